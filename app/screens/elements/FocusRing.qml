import QtQuick
import Skyreckon

// The keyboard focus indicator of a control: a 2 px ring in the primary colour 2 px outside the
// control's outline, shown while the control has focus that came from the keyboard (Tab), not
// from a click. Declare it inside the control's background; `target` is the control.
Rectangle {
    objectName: "focusRing"
    required property Item target
    // The control's corner radius; a pill by default.
    property real targetRadius: height / 2

    anchors.fill: parent
    anchors.margins: -4
    radius: targetRadius + 4
    color: "transparent"
    border.width: 2
    border.color: Theme.primary
    visible: target.visualFocus === true
}
