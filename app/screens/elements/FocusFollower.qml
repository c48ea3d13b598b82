import QtQuick
import QtQuick.Templates as T
import Skyreckon

// Keeps the keyboard focus in sight: when Tab or Shift+Tab, or the program or a screen reader
// (its SetFocus), moves the focus to an item inside the flickable's content (a field or button
// below the fold), the flickable scrolls just enough to show it whole, with a small margin. Focus
// from a click never scrolls, so the page never moves under the pointer between the press and the
// release.
QtObject {
    id: follower

    required property Flickable flickable
    property real margin: 16

    function reveal(item: Item) {
        const content = follower.flickable.contentItem;
        let inside = false;
        for (let p = item; p !== null && !inside; p = p.parent)
            inside = p === content;
        if (!inside)
            return;
        const r = item.mapToItem(content, 0, 0, item.width, item.height);
        const view = follower.flickable;
        const last = Math.max(0, view.contentHeight - view.height);
        if (r.y - follower.margin < view.contentY)
            view.contentY = Math.max(0, r.y - follower.margin);
        else if (r.y + r.height + follower.margin > view.contentY + view.height)
            view.contentY = Math.min(last, r.y + r.height + follower.margin - view.height);
    }

    property Connections watcher: Connections {
        target: follower.flickable.Window.window
        function onActiveFocusItemChanged() {
            const item = follower.flickable.Window.window.activeFocusItem;
            if (!item)
                return;
            const reason = (item as T.Control)?.focusReason ?? (item as T.TextField)?.focusReason ?? (item as SkyPlot)?.focusReason;
            if (reason === Qt.TabFocusReason || reason === Qt.BacktabFocusReason || reason === Qt.OtherFocusReason)
                follower.reveal(item);
        }
    }
}
