import QtQuick
import QtQuick.Controls
import Skyreckon

// An entry of the top bar's menu in the program's colours: its text, read by a screen reader as a
// menu item. The home screen says what it opens in its onTriggered.
MenuItem {
    id: entry

    // No check mark and no submenu arrow: the style's pictures for them would be loaded (and kept
    // by Qt's picture cache for the whole process) though never shown.
    indicator: null
    arrow: null

    Accessible.role: Accessible.MenuItem
    Accessible.name: text
    // A screen reader's press chooses the entry as a click does (MenuItem offers none of its own).
    Accessible.onPressAction: entry.triggered()

    contentItem: Text {
        text: entry.text
        color: Theme.textOnSurface
        font.pixelSize: Theme.bodyLargeSize
        verticalAlignment: Text.AlignVCenter
        leftPadding: 4
    }
    background: Rectangle {
        implicitWidth: 200
        implicitHeight: 48
        color: entry.highlighted ? Theme.surfaceContainerHighest : "transparent"
        border.width: entry.visualFocus ? 2 : 0
        border.color: Theme.primary
    }
}
