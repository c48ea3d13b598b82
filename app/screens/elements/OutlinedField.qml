import QtQuick
import QtQuick.Templates as T
import Skyreckon

// A one-line outlined text field (Material 3): the label rests inside the outline while the field
// is empty, unfocused and without a hint, and floats onto the top edge otherwise; a hint shows
// inside whenever the field is empty, focused or not; the suffix follows the entry at the right.
T.TextField {
    id: control

    property string label
    property string hint
    property string suffix
    // What a screen reader says of the field after its name (the hint when there is none). Qt's
    // text field makes its placeholder text its accessible description when the accessibility bus
    // comes up, over any other, so the description goes through the placeholder (bound here too,
    // for a reader that asks before the bus has come up).
    property string description

    readonly property bool floated: activeFocus || length > 0 || preeditText.length > 0 || hint.length > 0

    implicitWidth: 160
    implicitHeight: Theme.fieldHeight
    // Read as the label and the unit: "Eye height, metres".
    Accessible.name: suffix.length === 0 ? label : label + ", " + ({
            "m": "metres",
            "′": "minutes",
            "°": "degrees",
            "kn": "knots",
            "s": "seconds"
        }[suffix] ?? suffix)
    leftPadding: 12
    rightPadding: 12 + (suffix.length > 0 ? suffixText.implicitWidth + 4 : 0)
    topPadding: 0
    bottomPadding: 0
    verticalAlignment: TextInput.AlignVCenter
    font.pixelSize: Theme.bodyLargeSize
    color: enabled ? Theme.textOnSurface : Qt.rgba(Theme.textOnSurface.r, Theme.textOnSurface.g, Theme.textOnSurface.b, 0.38)
    selectionColor: Theme.primary
    selectedTextColor: Theme.textOnPrimary
    selectByMouse: true
    hoverEnabled: true
    placeholderText: description.length > 0 ? description : hint
    Accessible.description: placeholderText
    placeholderTextColor: Theme.textOnSurfaceVariant

    // The hint, while the field is empty.
    Text {
        x: control.leftPadding
        width: control.width - control.leftPadding - control.rightPadding
        height: control.height
        verticalAlignment: Text.AlignVCenter
        text: control.hint
        font: control.font
        color: control.placeholderTextColor
        elide: Text.ElideRight
        visible: control.hint.length > 0 && control.length === 0 && control.preeditText.length === 0
    }

    Text {
        id: suffixText
        Accessible.ignored: true
        anchors.right: parent.right
        anchors.rightMargin: 12
        height: control.height
        verticalAlignment: Text.AlignVCenter
        text: control.suffix
        font: control.font
        color: Theme.textOnSurfaceVariant
        visible: control.suffix.length > 0 && control.floated
    }

    // The label: 16 px inside the field, scaled to 12 px on the top edge when floated.
    Text {
        id: labelText
        Accessible.ignored: true
        readonly property real floatedScale: Theme.bodySmallSize / Theme.bodyLargeSize
        x: control.floated ? 12 : control.leftPadding
        y: control.floated ? -height * floatedScale / 2 : (control.height - height) / 2
        width: control.floated ? (control.width - 24) / floatedScale : control.width - control.leftPadding - 12
        transformOrigin: Item.TopLeft
        scale: control.floated ? floatedScale : 1
        text: control.label
        elide: Text.ElideRight
        font.pixelSize: Theme.bodyLargeSize
        color: !control.enabled ? Theme.outline : control.activeFocus ? Theme.primary : Theme.textOnSurfaceVariant

        Behavior on y  {
            NumberAnimation {
                duration: 120
                easing.type: Easing.OutCubic
            }
        }
        Behavior on scale  {
            NumberAnimation {
                duration: 120
                easing.type: Easing.OutCubic
            }
        }
    }

    background: OutlineFrame {
        implicitWidth: control.implicitWidth
        implicitHeight: control.implicitHeight
        radius: Theme.fieldRadius
        lineWidth: control.activeFocus ? 2 : 1
        color: !control.enabled ? Theme.outlineVariant : control.activeFocus ? Theme.primary : control.hovered ? Theme.textOnSurface : Theme.outline
        gapStart: labelText.x - 4
        gapWidth: control.floated && control.label.length > 0 ? Math.min(labelText.implicitWidth, labelText.width) * labelText.floatedScale + 8 : 0
    }
}
