import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Skyreckon

// The list of bodies the navigator can add to the Stars tab (the Moon's limbs, the planets,
// Polaris, the Sun's limbs and every star of the catalogue), in the model's order, with a search
// field above it: typing "ko" leaves Kochab, Return picks the first entry left, Down goes into the
// list, where Up and Down move and Return or Space picks. `chosen(index)` says which was picked
// (its place in the model's list). Each entry is a MenuEntry, so a screen reader's press picks it
// as a click does; each opening gives a screen reader new entries with their place on the screen
// (AccessibleObjects).
Popup {
    id: menu

    required property ObservationModel model
    property var names: []
    // The places in names of the entries that match the search, as the model finds them.
    readonly property var matches: menu.model.addedBodiesMatching(search.text)

    signal chosen(int index)

    function choose(index) {
        menu.chosen(index);
        menu.close();
    }

    focus: true
    // Kept inside the window: below its button when there is room, pushed up when not.
    margins: 8
    padding: 8
    width: 300
    height: Math.min(480, search.implicitHeight + list.contentHeight + 3 * padding + 8)
    // Each opening starts in an empty search, whatever had the keyboard when the list last closed.
    onAboutToShow: {
        search.text = "";
        list.currentIndex = 0;
        search.focus = true;
        AccessibleObjects.renew(contentItem.parent);
    }
    onOpened: search.forceActiveFocus(Qt.TabFocusReason)

    background: Rectangle {
        radius: 4
        color: Theme.surfaceContainerHigh
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 8

        OutlinedField {
            id: search
            objectName: "bodySearch"
            // The search has the keyboard as soon as the list opens.
            focus: true
            Layout.fillWidth: true
            label: "Find a body"
            description: "Type the first letters of its name"
            onAccepted: {
                if (menu.matches.length > 0)
                    menu.choose(menu.matches[0]);
            }
            Keys.onDownPressed: {
                if (menu.matches.length > 0) {
                    list.currentIndex = 0;
                    list.forceActiveFocus(Qt.TabFocusReason);
                }
            }
        }
        Text {
            objectName: "noBodyFound"
            visible: menu.matches.length === 0
            text: "No body by that name."
            color: Theme.error
            font.pixelSize: Theme.bodyMediumSize
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        ListView {
            id: list
            objectName: "bodyList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            keyNavigationWraps: false
            // Each entry with its place in the model's list and the menu it answers to (a
            // delegate sees only its model's data).
            model: menu.matches.map(i => ({
                            "choice": i,
                            "name": menu.names[i],
                            "menu": menu
                        }))
            Keys.onReturnPressed: {
                if (list.currentItem)
                    (list.currentItem as MenuEntry).triggered();
            }
            Keys.onEnterPressed: {
                if (list.currentItem)
                    (list.currentItem as MenuEntry).triggered();
            }
            // Up from the first entry goes back to the search.
            Keys.onUpPressed: event => {
                if (list.currentIndex === 0)
                    search.forceActiveFocus(Qt.TabFocusReason);
                else
                    event.accepted = false;
            }
            delegate: MenuEntry {
                required property var modelData
                required property int index
                objectName: "bodyEntry" + modelData.choice
                width: ListView.view ? ListView.view.width : 0
                text: modelData.name
                focus: ListView.isCurrentItem
                highlighted: ListView.isCurrentItem && activeFocus
                onTriggered: modelData.menu.choose(modelData.choice)
            }
        }
    }
}
