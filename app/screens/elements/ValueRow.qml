import QtQuick
import QtQuick.Layouts
import Skyreckon

// One line of a result: the label takes the free width at the left, the value follows at the right
// in weight 600 (DejaVu Sans digits are tabular, so columns of numbers line up), in the value
// colour where one is given.
// The two texts are anchored, not laid out by a RowLayout: Qt 6.4's row kept a value that was
// first laid out empty (before its result) at the width of nought it had then, and cut the text
// that came later.
Item {
    id: row

    property string label
    property string value
    property color valueColor: Theme.textOnSurface

    Layout.fillWidth: true
    implicitWidth: labelText.implicitWidth + 12 + valueText.implicitWidth
    implicitHeight: Math.max(labelText.implicitHeight, valueText.implicitHeight)

    // Read as one line, "label, value", with the degree and minute signs spoken as words.
    Accessible.role: Accessible.StaticText
    Accessible.name: label + ", " + Format.spoken(value)

    Text {
        id: labelText
        anchors.left: parent.left
        anchors.right: valueText.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: row.label
        color: Theme.textOnSurfaceVariant
        font.pixelSize: Theme.bodyMediumSize
        elide: Text.ElideRight
        Accessible.ignored: true
    }
    Text {
        id: valueText
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: row.value
        color: row.valueColor
        font.pixelSize: Theme.bodyLargeSize
        font.weight: Theme.valueWeight
        Accessible.ignored: true
    }
}
