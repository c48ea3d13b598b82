import QtQuick
import Skyreckon

// Holds a chip in a row of entry fields, centred on the fields' height.
Item {
    default property alias chip: slot.data
    implicitWidth: slot.childrenRect.width
    implicitHeight: Theme.fieldHeight

    Item {
        id: slot
        anchors.verticalCenter: parent.verticalCenter
        width: childrenRect.width
        height: childrenRect.height
    }
}
