import QtQuick
import QtQuick.Layouts
import Skyreckon

// A note or hint in small type (12 px) that wraps to the width it is given, read by a screen
// reader.
ReadText {
    Layout.fillWidth: true
    wrapMode: Text.Wrap
    color: Theme.textOnSurfaceVariant
    font.pixelSize: Theme.bodySmallSize
    lineHeight: 1.15
}
