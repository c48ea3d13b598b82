import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Skyreckon

// A tab page's scrolling list of blocks: at most 820 logical pixels wide, centred horizontally at
// the top of the page.
Flickable {
    id: frame

    default property alias blocks: column.data
    property int padding: Theme.pagePadding

    clip: true
    contentWidth: width
    contentHeight: column.implicitHeight + 2 * padding
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {
    }

    readonly property FocusFollower focusFollower: FocusFollower {
        flickable: frame
    }

    ColumnLayout {
        id: column
        width: Math.min(frame.width - 2 * frame.padding, Theme.pageMaxWidth)
        x: (frame.width - width) / 2
        y: frame.padding
        spacing: Theme.spacing
    }
}
