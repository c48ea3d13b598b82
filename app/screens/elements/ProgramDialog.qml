import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Skyreckon

// A modal dialog in the program's own colours, by day and night, centred on its parent. Its
// standard buttons answer a screen reader's Press as a click: Qt's own dialog buttons offer Press
// and do nothing with it. Each opening gives a screen reader new objects with their place on the
// screen (AccessibleObjects).
Dialog {
    id: dialog

    // A popup does not inherit the root's Material colours: the program's own, by day and night.
    Material.theme: Material.Dark
    Material.background: Theme.surfaceContainerHigh
    Material.foreground: Theme.textOnSurface
    Material.accent: Theme.primary
    background: Rectangle {
        color: Theme.surfaceContainerHigh
        radius: 16
    }
    Overlay.modal: Rectangle {
        color: "#99000000"
    }
    anchors.centerIn: parent
    modal: true
    onAboutToShow: AccessibleObjects.renew(contentItem.parent)

    footer: DialogButtonBox {
        visible: count > 0
        delegate: Button {
            flat: true
            Accessible.name: text
            Accessible.onPressAction: clicked()
        }
    }
}
