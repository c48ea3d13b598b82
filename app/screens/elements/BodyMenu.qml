import QtQuick
import QtQuick.Controls
import Skyreckon

// The list of bodies the navigator can add to the Stars tab (the Moon's limbs, the planets,
// Polaris, the Sun's limbs), in the model's order, as a menu: `chosen(index)` says which was
// picked. Each entry is a MenuEntry, so a screen reader's press picks it as a click does; each
// opening gives a screen reader new entries with their place on the screen (AccessibleObjects).
Menu {
    id: menu

    property var names: []

    signal chosen(int index)

    onAboutToShow: AccessibleObjects.renew(contentItem.parent)

    background: Rectangle {
        implicitWidth: 220
        radius: 4
        color: Theme.surfaceContainerHigh
    }

    Repeater {
        // Each entry with the menu it answers to (a delegate sees only its model's data).
        model: menu.names.map(name => ({
                        "name": name,
                        "menu": menu
                    }))
        delegate: MenuEntry {
            required property var modelData
            required property int index
            objectName: "bodyEntry" + index
            text: modelData.name
            onTriggered: modelData.menu.chosen(index)
        }
    }
}
