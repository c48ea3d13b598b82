import QtQuick
import QtQuick.Layouts
import Skyreckon

// A rounded elevated card: a surface-container-low plate with a soft shadow beneath, holding a
// column of blocks, with an optional title above them.
Item {
    id: card

    property string title
    property int padding: Theme.cardPadding
    property color color: Theme.surfaceContainerLow
    default property alias content: column.data

    Layout.fillWidth: true
    // A group named by its title; the title's own text is not read a second time.
    Accessible.role: Accessible.Grouping
    Accessible.name: title
    implicitWidth: column.implicitWidth + 2 * padding
    implicitHeight: column.implicitHeight + 2 * padding

    // Shadow of elevation level 1 (drawn by hand: the software renderer draws none).
    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 1
        anchors.bottomMargin: -3
        anchors.leftMargin: -1
        anchors.rightMargin: -1
        radius: Theme.cardRadius + 1
        color: Theme.shadow
        opacity: 0.18
    }
    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 1
        anchors.bottomMargin: -1
        radius: Theme.cardRadius
        color: Theme.shadow
        opacity: 0.35
    }
    Rectangle {
        anchors.fill: parent
        radius: Theme.cardRadius
        color: card.color
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.04)
    }

    ColumnLayout {
        id: column
        x: card.padding
        y: card.padding
        width: card.width - 2 * card.padding
        spacing: 10

        Text {
            Layout.fillWidth: true
            visible: card.title.length > 0
            text: card.title
            color: Theme.textOnSurface
            font.pixelSize: Theme.titleMediumSize
            font.weight: Theme.titleWeight
            // On a narrow window a long title goes on over a second line rather than lose its end.
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
    }
}
