import QtQuick
import QtQuick.Layouts
import Skyreckon

// A sentence in body type that wraps to the width it is given, read by a screen reader.
ReadText {
    Layout.fillWidth: true
    wrapMode: Text.Wrap
    color: Theme.textOnSurface
    font.pixelSize: Theme.bodyMediumSize
}
