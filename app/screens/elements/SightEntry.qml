import QtQuick
import Skyreckon

// The entry of one sight: the sextant altitude in degrees and minutes and the UTC hour, minute and
// second it was taken at, in a row that wraps when the page is narrow. Bind the five texts to the
// model's input texts and write each back in its edited handler; items declared inside follow
// the five fields in the row. A screen reader names each field after `subject` (the star or the
// Sun): "Capella, altitude degrees", "Capella, hour" ...
FieldRow {
    id: entry

    property string subject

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

    NumberField {
        id: altitudeDegrees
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
        Accessible.name: entry.spokenName("altitude minutes")
        objectName: "altitudeMinutesField"
        width: 100
        label: "Altitude ′"
        signed: false
        onTextEdited: entry.altitudeMinutesEdited(text)
    }
    NumberField {
        id: hour
        Accessible.name: entry.spokenName("hour")
        objectName: "hourField"
        width: 75
        label: "Hour"
        signed: false
        decimal: false
        onTextEdited: entry.hourEdited(text)
    }
    NumberField {
        id: minute
        Accessible.name: entry.spokenName("minute")
        objectName: "minuteField"
        width: 85
        label: "Minute"
        signed: false
        decimal: false
        onTextEdited: entry.minuteEdited(text)
    }
    NumberField {
        id: second
        Accessible.name: entry.spokenName("second")
        objectName: "secondField"
        width: 85
        label: "Second"
        signed: false
        decimal: false
        onTextEdited: entry.secondEdited(text)
    }
}
