import QtQuick
import QtQuick.Layouts
import Skyreckon

// The model's message in orange; nothing at all (zero size) when there is none.
Item {
    id: line

    property string message

    readonly property bool shown: message.length > 0

    Layout.fillWidth: true
    visible: shown
    Accessible.role: Accessible.AlertMessage
    Accessible.name: message
    implicitWidth: shown ? text.implicitWidth : 0
    implicitHeight: shown ? text.implicitHeight : 0

    Text {
        id: text
        width: line.width
        text: line.message
        color: Theme.messageOrange
        font.pixelSize: Theme.bodyMediumSize
        wrapMode: Text.Wrap
        Accessible.ignored: true
    }
}
