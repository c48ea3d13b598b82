import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Skyreckon

// A page of two lists of blocks, laid out by the width available: 1100 logical pixels or more
// gives two columns side by side, the leading list taking 5 parts of the width and the trailing
// list 4, each scrolling by itself; less gives one PageFrame (at most 820 wide) with the leading
// list above the trailing one, scrolling together. The two lists are moved between the layouts,
// never rebuilt.
Item {
    id: page

    property Item leading
    property Item trailing

    readonly property bool wide: width >= 1100
    readonly property int gap: Theme.pagePadding
    // Room at the right of each column for its scroll bar, so that the bar never covers a value.
    readonly property int scrollBarRoom: 10

    function place() {
        if (page.leading) {
            page.leading.parent = page.wide ? leadingSlot : narrowLeadingSlot;
            page.leading.width = Qt.binding(() => page.leading.parent ? page.leading.parent.width : 0);
        }
        if (page.trailing) {
            page.trailing.parent = page.wide ? trailingSlot : narrowTrailingSlot;
            page.trailing.width = Qt.binding(() => page.trailing.parent ? page.trailing.parent.width : 0);
        }
    }
    onWideChanged: place()
    onLeadingChanged: place()
    onTrailingChanged: place()
    Component.onCompleted: place()

    PageFrame {
        objectName: "oneColumn"
        anchors.fill: parent
        visible: !page.wide

        Item {
            id: narrowLeadingSlot
            Layout.fillWidth: true
            implicitHeight: page.leading && !page.wide ? page.leading.implicitHeight : 0
        }
        Item {
            id: narrowTrailingSlot
            Layout.fillWidth: true
            implicitHeight: page.trailing && !page.wide ? page.trailing.implicitHeight : 0
        }
    }

    // Each column scrolls to the keyboard focus when it moves into the column.
    FocusFollower {
        flickable: leadingColumn
    }
    FocusFollower {
        flickable: trailingColumn
    }

    Item {
        objectName: "twoColumns"
        anchors.fill: parent
        visible: page.wide

        readonly property real available: width - 3 * page.gap + page.scrollBarRoom

        Flickable {
            id: leadingColumn
            objectName: "leadingColumn"
            x: page.gap
            width: parent.available * 5 / 9
            height: parent.height
            clip: true
            contentWidth: width
            contentHeight: leadingSlot.height + 2 * page.gap
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
            }

            Item {
                id: leadingSlot
                y: page.gap
                width: parent.width - page.scrollBarRoom
                height: page.leading && page.wide ? page.leading.implicitHeight : 0
            }
        }
        Flickable {
            id: trailingColumn
            objectName: "trailingColumn"
            x: 2 * page.gap + parent.available * 5 / 9
            width: parent.available * 4 / 9
            height: parent.height
            clip: true
            contentWidth: width
            contentHeight: trailingSlot.height + 2 * page.gap
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
            }

            Item {
                id: trailingSlot
                y: page.gap
                width: parent.width - page.scrollBarRoom
                height: page.trailing && page.wide ? page.trailing.implicitHeight : 0
            }
        }
    }
}
