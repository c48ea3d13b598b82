import QtQuick
import QtQuick.Layouts
import Skyreckon

// A sentence in body type that wraps to the width it is given.
Text {
    Layout.fillWidth: true
    wrapMode: Text.Wrap
    color: Theme.textOnSurface
    font.pixelSize: Theme.bodyMediumSize
}
