import QtQuick
import Skyreckon

// The entry of one sight: the sextant altitude in degrees and minutes and the UTC hour, minute and
// second it was taken at, in a row that wraps when the page is narrow. Bind the five texts to the
// model's input texts and write each back in its edited handler; items declared inside follow
// the five fields in the row. A screen reader names each field after `subject` (the star or the
// Sun): "Capella, altitude degrees", "Capella, hour" ...
// With `observations` set, Mark beside the time fields records the moment of the sight through
// the model (the star `row`'s, or the Sun sight's while row is null): the time fields flash and
// markedText holds the marked time ("19:04:37") for the row's accessible description. Ctrl+M in
// any of the row's fields does the same; Ctrl+Z right after a mark gives the texts from before it
// back, and otherwise is left to the field's own undo.
// In a run of shots (`shots` set, the entry being shot number `shot` of it, 0 the sight's own),
// Mark goes through the run: in its last shot, once that shot's altitude is typed, it appends
// the next shot at the marked time.
FieldRow {
    id: entry

    property string subject
    property ObservationModel observations: null
    property StarSightRow row: null
    property SightShots shots: null
    property int shot: 0
    // The shot's number in a run, shown before its fields ("" outside a run), struck through
    // while the shot is left out.
    property string heading
    property bool headingStruck: false
    property string markedText
    property real flashLevel: 0

    function mark() {
        if (entry.observations === null)
            return;
        const inRun = entry.shots !== null && entry.shots.count > 1;
        const marked = inRun ? entry.observations.markShot(entry.shots, entry.shot) : entry.row !== null ? entry.observations.markRow(entry.row) : entry.observations.markSun();
        if (marked.length === 0)
            return;
        entry.markedText = marked;
        flash.restart();
    }

    // Puts the keyboard in the altitude degrees field (a card just added).
    function focusAltitude() {
        altitudeDegrees.forceActiveFocus(Qt.TabFocusReason);
    }

    // Ctrl+M and Ctrl+Z in a field of the row.
    function sightKey(event) {
        if (entry.observations === null)
            return;
        if (event.key === Qt.Key_M && event.modifiers === Qt.ControlModifier) {
            entry.mark();
            event.accepted = true;
        } else if (event.matches(StandardKey.Undo) && ((entry.shots !== null && entry.observations.undoMarkShot(entry.shots)) || (entry.shot === 0 && (entry.row !== null ? entry.observations.undoMarkRow(entry.row) : entry.observations.undoMarkSun())))) {
            entry.markedText = "";
            flash.stop();
            entry.flashLevel = 0;
            event.accepted = true;
        }
    }

    NumberAnimation {
        id: flash
        target: entry
        property: "flashLevel"
        from: 0.45
        to: 0
        duration: 700
        easing.type: Easing.OutQuad
    }

    function spokenName(part) {
        return entry.subject.length > 0 ? entry.subject + ", " + part : part.charAt(0).toUpperCase() + part.slice(1);
    }

    property alias altitudeDegreesText: altitudeDegrees.text
    property alias altitudeMinutesText: altitudeMinutes.text
    property alias hourText: hour.text
    property alias minuteText: minute.text
    property alias secondText: second.text

    signal altitudeDegreesEdited(string text)
    signal altitudeMinutesEdited(string text)
    signal hourEdited(string text)
    signal minuteEdited(string text)
    signal secondEdited(string text)

    Text {
        visible: entry.heading.length > 0
        width: 22
        height: Theme.fieldHeight
        verticalAlignment: Text.AlignVCenter
        text: entry.heading
        color: entry.headingStruck ? Theme.error : Theme.textOnSurfaceVariant
        font.pixelSize: 16
        font.weight: 700
        font.strikeout: entry.headingStruck
        // The fields' own names say the shot.
        Accessible.ignored: true
    }
    NumberField {
        id: altitudeDegrees
        Keys.onPressed: event => entry.sightKey(event)
        Accessible.name: entry.spokenName("altitude degrees")
        objectName: "altitudeDegreesField"
        width: 100
        label: "Altitude °"
        signed: false
        decimal: false
        onTextEdited: entry.altitudeDegreesEdited(text)
    }
    NumberField {
        id: altitudeMinutes
        Keys.onPressed: event => entry.sightKey(event)
        Accessible.name: entry.spokenName("altitude minutes")
        objectName: "altitudeMinutesField"
        width: 100
        label: "Altitude ′"
        signed: false
        onTextEdited: entry.altitudeMinutesEdited(text)
    }
    NumberField {
        id: hour
        Keys.onPressed: event => entry.sightKey(event)
        Accessible.name: entry.spokenName("hour")
        objectName: "hourField"
        width: 75
        label: "Hour"
        signed: false
        decimal: false
        onTextEdited: entry.hourEdited(text)

        TimeFlash {
            level: entry.flashLevel
        }
    }
    NumberField {
        id: minute
        Keys.onPressed: event => entry.sightKey(event)
        Accessible.name: entry.spokenName("minute")
        objectName: "minuteField"
        width: 85
        label: "Minute"
        signed: false
        decimal: false
        onTextEdited: entry.minuteEdited(text)

        TimeFlash {
            level: entry.flashLevel
        }
    }
    NumberField {
        id: second
        Keys.onPressed: event => entry.sightKey(event)
        Accessible.name: entry.spokenName("second")
        objectName: "secondField"
        width: 85
        label: "Second"
        signed: false
        decimal: false
        onTextEdited: entry.secondEdited(text)

        TimeFlash {
            level: entry.flashLevel
        }
    }
    ChipSlot {
        visible: entry.observations !== null

        AssistChip {
            objectName: "markButton"
            text: "Mark"
            Accessible.name: entry.spokenName("mark")
            Keys.onPressed: event => entry.sightKey(event)
            onClicked: entry.mark()
        }
    }

    // The flash of a time field when the time was marked.
    component TimeFlash: Rectangle {
        required property real level
        anchors.fill: parent
        radius: Theme.fieldRadius
        color: Theme.primary
        opacity: level
        visible: level > 0
    }
}
