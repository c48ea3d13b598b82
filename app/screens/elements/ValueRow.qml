import QtQuick
import QtQuick.Layouts
import Skyreckon

// One line of a result: the label takes the free width at the left, the value follows at the right
// in weight 600 (DejaVu Sans digits are tabular, so columns of numbers line up), in the value
// colour where one is given.
RowLayout {
    id: row

    property string label
    property string value
    property color valueColor: Theme.textOnSurface

    Layout.fillWidth: true
    spacing: 12

    // Read as one line, "label, value", with the degree and minute signs spoken as words.
    Accessible.role: Accessible.StaticText
    Accessible.name: label + ", " + Format.spoken(value)

    Text {
        Layout.fillWidth: true
        text: row.label
        color: Theme.textOnSurfaceVariant
        font.pixelSize: Theme.bodyMediumSize
        elide: Text.ElideRight
        Accessible.ignored: true
    }
    Text {
        text: row.value
        color: row.valueColor
        font.pixelSize: Theme.bodyLargeSize
        font.weight: Theme.valueWeight
        Accessible.ignored: true
    }
}
