import QtQuick
import QtQuick.Layouts
import Skyreckon

// A banner under the top bar: one notice of the program about the navigator's data (the session
// restored from an earlier run, a log that cannot be saved), read out as an alert when it comes,
// with a button that dismisses it.
Rectangle {
    id: banner

    property string text
    signal dismissed

    visible: text.length > 0
    implicitHeight: visible ? Math.max(48, row.implicitHeight + 16) : 0
    color: Theme.secondaryContainer

    Accessible.role: Accessible.AlertMessage
    Accessible.name: text

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 24
        anchors.rightMargin: 12
        spacing: 12

        Text {
            Layout.fillWidth: true
            text: banner.text
            color: Theme.textOnSecondaryContainer
            font.pixelSize: Theme.bodyMediumSize
            wrapMode: Text.Wrap
        }
        TopBarButton {
            objectName: "noticeDismissButton"
            iconName: "close"
            toolTip: "Dismiss"
            onClicked: banner.dismissed()
        }
    }
}
