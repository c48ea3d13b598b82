import QtQuick
import QtQuick.Templates as T
import Skyreckon

// A filled Material 3 button with a leading icon: the primary action of a tab page.
T.Button {
    id: button

    property string iconName

    hoverEnabled: true
    implicitHeight: 48
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    leftPadding: 20
    rightPadding: 24
    font.pixelSize: Theme.labelLargeSize
    font.weight: 600
    font.capitalization: Font.MixedCase

    // What a click does; a screen reader's press and the Return key do the same.
    function activate() {
        if (button.enabled)
            button.clicked();
    }

    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: activate()
    Keys.onReturnPressed: activate()
    Keys.onEnterPressed: activate()

    contentItem: Row {
        spacing: 8

        IconGlyph {
            anchors.verticalCenter: parent.verticalCenter
            width: 18
            height: 18
            icon: button.iconName
            color: Theme.textOnPrimary
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            color: Theme.textOnPrimary
            font: button.font
        }
    }

    background: Rectangle {
        radius: height / 2
        color: Theme.primary

        // State layer: hover, press and keyboard focus.
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Theme.textOnPrimary
            opacity: button.pressed ? 0.12 : (button.hovered || button.visualFocus) ? 0.08 : 0
        }
        FocusRing {
            shown: button.visualFocus
        }
    }
}
