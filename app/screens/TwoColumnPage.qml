import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Skyreckon

// A page of two lists of blocks, laid out by the width available: 1100 logical pixels or more
// gives two columns side by side, the leading list taking 5 parts of the width and the trailing
// list 4, each scrolling by itself; less gives one PageFrame (at most 820 wide) with the leading
// list above the trailing one, scrolling together.
Item {
    id: page

    // Each builds a ColumnLayout-friendly item (a column of blocks).
    property Component leading
    property Component trailing

    readonly property bool wide: width >= 1100
    readonly property int gap: Theme.pagePadding

    Loader {
        id: layoutLoader
        width: page.width
        height: page.height
        // Built once the page has its width, so that the first layout is the right one.
        active: page.width > 0
        sourceComponent: page.wide ? twoColumns : oneColumn
    }

    Component {
        id: oneColumn

        PageFrame {
            objectName: "oneColumn"

            Loader {
                Layout.fillWidth: true
                sourceComponent: page.leading
            }
            Loader {
                Layout.fillWidth: true
                sourceComponent: page.trailing
            }
        }
    }

    Component {
        id: twoColumns

        Item {
            objectName: "twoColumns"

            readonly property real available: width - 3 * page.gap

            ColumnFlickable {
                objectName: "leadingColumn"
                x: page.gap
                width: parent.available * 5 / 9
                height: parent.height
                block: page.leading
            }
            ColumnFlickable {
                objectName: "trailingColumn"
                x: 2 * page.gap + parent.available * 5 / 9
                width: parent.available * 4 / 9
                height: parent.height
                block: page.trailing
            }
        }
    }

    // One column of the wide layout: its own vertical scrolling.
    component ColumnFlickable: Flickable {
        id: column

        property Component block

        clip: true
        contentWidth: width
        contentHeight: blockLoader.implicitHeight + 2 * page.gap
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Loader {
            id: blockLoader
            y: page.gap
            width: column.width
            sourceComponent: column.block
        }
    }
}
