import QtQuick
import QtQuick.Layouts
import Skyreckon

// A page opened from the top bar's menu over the home screen: its own top bar with a back button
// and the page's title, and the page's content below. Back, Escape and a screen reader's press on
// Back ask to close it; the home screen then shows again with the tab that was selected.
FocusScope {
    id: page

    required property string title
    // The program's one model, given when the page is opened.
    property ObservationModel model
    // The page's content fills the space below its bar.
    default property alias content: body.data

    signal closeRequested

    Keys.onEscapePressed: page.closeRequested()

    Rectangle {
        anchors.fill: parent
        color: Theme.surface
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            objectName: "pageBar"
            Layout.fillWidth: true
            Layout.preferredHeight: Theme.topBarHeight
            color: Theme.surfaceContainer
            z: 1

            TopBarButton {
                id: backButton
                objectName: "backButton"
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                iconName: "back"
                toolTip: "Back"
                focus: true
                onClicked: page.closeRequested()
            }
            Text {
                anchors.left: backButton.right
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: page.title
                color: Theme.textOnSurface
                font.pixelSize: Theme.titleLargeSize
                font.weight: 500
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
        }

        Item {
            id: body
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
}
