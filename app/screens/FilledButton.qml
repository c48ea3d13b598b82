import QtQuick
import QtQuick.Templates as T
import Skyreckon

// A Material 3 filled button: a pill in the primary colour with its label in sentence case.
// `tonal` gives the quieter secondary-container variant.
T.Button {
    id: button

    property bool tonal: false

    hoverEnabled: true
    implicitWidth: Math.max(64, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: 40
    leftPadding: 24
    rightPadding: 24
    font.pixelSize: Theme.labelLargeSize
    font.weight: 500
    font.capitalization: Font.MixedCase

    contentItem: Text {
        text: button.text
        font: button.font
        color: !button.enabled ? Qt.rgba(Theme.textOnSurface.r, Theme.textOnSurface.g, Theme.textOnSurface.b, 0.38) : button.tonal ? Theme.textOnSecondaryContainer : Theme.textOnPrimary
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }

    background: Rectangle {
        radius: height / 2
        color: !button.enabled ? Qt.rgba(Theme.textOnSurface.r, Theme.textOnSurface.g, Theme.textOnSurface.b, 0.12) : button.tonal ? Theme.secondaryContainer : Theme.primary

        // State layer: hover, press and keyboard focus.
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: button.tonal ? Theme.textOnSecondaryContainer : Theme.textOnPrimary
            opacity: !button.enabled ? 0 : button.pressed ? 0.12 : button.visualFocus ? 0.12 : button.hovered ? 0.08 : 0
        }
    }
}
