import QtQuick
import Skyreckon

// The keyboard focus indicator of a pill-shaped or round control: a 2 px ring in the primary colour 2 px outside the
// control's outline, shown while the control has focus that came from the keyboard (Tab), not
// from a click. Declare it inside the control's background with `shown` bound to the control's
// visualFocus.
Rectangle {
    objectName: "focusRing"
    required property bool shown

    anchors.fill: parent
    anchors.margins: -4
    radius: height / 2
    color: "transparent"
    border.width: 2
    border.color: Theme.primary
    visible: shown
}
