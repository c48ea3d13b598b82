import QtQuick
import QtQuick.Templates as T
import Skyreckon

// A round icon button of the top bar with its tooltip (Material 3 plain tooltip: inverse surface,
// small type, rounded corners). The tooltip's text is the button's accessible name. A checkable
// button is a toggle: the screen reader hears its state, and its circle stays tinted while on.
T.ToolButton {
    id: button

    required property string iconName
    required property string toolTip

    implicitWidth: 48
    implicitHeight: 48
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: checkable ? Accessible.CheckBox : Accessible.Button
    Accessible.name: toolTip
    Accessible.checkable: checkable
    Accessible.checked: checked
    Accessible.onPressAction: button.activate()
    Accessible.onToggleAction: button.activate()
    Keys.onReturnPressed: button.activate()
    Keys.onEnterPressed: button.activate()

    // What a click does, also for Return, Enter and a screen reader's press.
    function activate() {
        if (checkable)
            toggle();
        clicked();
    }

    T.ToolTip {
        objectName: button.objectName + "ToolTip"
        text: button.toolTip
        visible: button.hovered
        delay: 500
        x: button.width - width
        y: button.height + 4
        leftPadding: 8
        rightPadding: 8
        topPadding: 4
        bottomPadding: 4
        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: implicitContentHeight + topPadding + bottomPadding
        contentItem: Text {
            text: button.toolTip
            color: Theme.inverseOnSurface
            font.pixelSize: Theme.bodySmallSize
        }
        background: Rectangle {
            radius: 4
            color: Theme.inverseSurface
        }
    }

    contentItem: IconGlyph {
        icon: button.iconName
        color: button.checked ? Theme.primary : Theme.textOnSurfaceVariant
    }
    padding: 12
    // The ring sits beside the tint, not inside it: the tint's opacity is 0 at rest.
    background: Item {
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: button.checked ? Theme.primary : Theme.textOnSurfaceVariant
            opacity: button.pressed ? 0.16 : button.checked ? 0.12 : button.hovered ? 0.08 : 0
        }
        FocusRing {
            shown: button.visualFocus
        }
    }
}
