import QtQuick
import QtQuick.Templates as T
import Skyreckon

// A pill-shaped button (Material 3 assist chip): an outline and its text, for a quick action
// beside entry fields.
T.Button {
    id: chip

    hoverEnabled: true
    implicitHeight: Theme.chipHeight
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    leftPadding: 16
    rightPadding: 16
    font.pixelSize: Theme.labelLargeSize
    font.weight: 500
    font.capitalization: Font.MixedCase

    // What a click does; a screen reader's press, Return and Enter do the same.
    function activate() {
        if (chip.enabled)
            chip.clicked();
    }

    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: activate()
    Keys.onReturnPressed: activate()
    Keys.onEnterPressed: activate()

    contentItem: Text {
        verticalAlignment: Text.AlignVCenter
        text: chip.text
        color: Theme.primary
        font: chip.font
    }

    background: Rectangle {
        radius: height / 2
        color: "transparent"
        border.width: 1
        border.color: Theme.outline

        // State layer: hover and press.
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Theme.primary
            opacity: chip.pressed ? 0.12 : chip.hovered ? 0.08 : 0
        }
        FocusRing {
            shown: chip.visualFocus
        }
    }
}
