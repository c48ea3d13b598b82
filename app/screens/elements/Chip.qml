import QtQuick
import QtQuick.Templates as T
import Skyreckon

// A pill-shaped checkable chip (Material 3 filter chip): outlined when off, filled with the
// secondary container and a check mark when on.
T.AbstractButton {
    id: chip

    checkable: true
    hoverEnabled: true
    implicitHeight: Theme.chipHeight
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    leftPadding: checked ? 8 : 16
    rightPadding: 16
    font.pixelSize: Theme.labelLargeSize
    font.weight: 500

    // What a click does: the check state flips, then toggled and clicked are emitted, so the
    // handler that tells the model runs. A screen reader's toggle or press does the same.
    function activate() {
        if (!chip.enabled)
            return;
        chip.toggle();
        chip.toggled();
        chip.clicked();
    }

    // A screen reader announces a filter chip as a check box: its text and whether it is on.
    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: checked
    Accessible.onToggleAction: activate()
    Accessible.onPressAction: activate()

    contentItem: Row {
        spacing: 8

        Text {
            visible: chip.checked
            height: parent.height
            verticalAlignment: Text.AlignVCenter
            text: "\u2713"
            color: Theme.textOnSecondaryContainer
            font.pixelSize: 16
            font.weight: 700
        }
        Text {
            height: parent.height
            verticalAlignment: Text.AlignVCenter
            text: chip.text
            color: chip.checked ? Theme.textOnSecondaryContainer : Theme.textOnSurfaceVariant
            font: chip.font
        }
    }

    background: Rectangle {
        radius: height / 2
        color: chip.checked ? Theme.secondaryContainer : "transparent"
        border.width: chip.checked ? 0 : 1
        border.color: Theme.outline

        // State layer: hover and press.
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Theme.textOnSurface
            opacity: chip.pressed ? 0.12 : chip.hovered ? 0.08 : 0
        }
        FocusRing {
            shown: chip.visualFocus
        }
    }
}
