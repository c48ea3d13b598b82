import QtQuick
import QtQuick.Templates as T
import Skyreckon

// The sky plot's twin for reading: every body above the horizon, in azimuth order, with its
// altitude, azimuth and magnitude. One stop of Tab; Up and Down move through the entries; Return,
// Enter, Space, a click or a screen reader's press adds the entry's body as a sight.
FocusScope {
    id: list

    required property SkyPlanner planner
    property int current: 0
    // The planner's entries, as JavaScript sees a list.
    readonly property var entries: planner.listEntries

    activeFocusOnTab: true
    implicitHeight: column.implicitHeight
    Accessible.role: Accessible.List
    Accessible.name: "Bodies above the horizon"

    Keys.onUpPressed: list.current = Math.max(0, list.current - 1)
    Keys.onDownPressed: list.current = Math.min(list.planner.listEntries.length - 1, list.current + 1)

    Column {
        id: column
        width: parent.width
        spacing: 0

        Repeater {
            // Each entry with the list it belongs to (a delegate sees only its model's data).
            model: list.entries.map(e => ({
                            "body": e,
                            "list": list
                        }))
            delegate: T.ItemDelegate {
                id: entry
                required property var modelData
                required property int index
                objectName: "skyBodyEntry" + index
                width: parent?.width ?? 0
                implicitHeight: 36
                leftPadding: 12
                focus: entry.index === entry.modelData.list.current
                text: entry.modelData.body.text

                function activate() {
                    entry.modelData.list.current = entry.index;
                    entry.modelData.list.planner.addBodyAt(entry.modelData.body.index);
                }

                onClicked: activate()
                Keys.onReturnPressed: activate()
                Keys.onEnterPressed: activate()
                Accessible.role: Accessible.ListItem
                Accessible.name: text
                Accessible.onPressAction: activate()

                contentItem: Text {
                    text: entry.text
                    color: Theme.textOnSurface
                    font.pixelSize: Theme.bodyMediumSize
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                }
                background: Rectangle {
                    color: entry.hovered ? Theme.surfaceContainerHighest : "transparent"
                    border.width: entry.activeFocus ? 2 : 0
                    border.color: Theme.primary
                    radius: 4
                }
            }
        }
    }
}
