import QtQuick
import Skyreckon

// The Position tab's manual UTC date and time, each field editing one of the model's texts. The
// tab makes them when manual UTC is turned on and drops them when it is turned off.
FieldRow {
    id: fields
    objectName: "manualTimeRow"

    required property ObservationModel model

    NumberField {
        objectName: "dateField"
        width: 150
        label: "Date yyyy-mm-dd"
        hint: "2026-11-13"
        // Signed: the keyboard offers the "-" between the parts and before a year below 1.
        decimal: false
        text: fields.model.dateText
        onTextEdited: fields.model.dateText = text
    }
    NumberField {
        objectName: "hourField"
        width: 75
        label: "Hour"
        signed: false
        decimal: false
        text: fields.model.hourText
        onTextEdited: fields.model.hourText = text
    }
    NumberField {
        objectName: "minuteField"
        width: 85
        label: "Minute"
        signed: false
        decimal: false
        text: fields.model.minuteText
        onTextEdited: fields.model.minuteText = text
    }
    NumberField {
        objectName: "secondField"
        width: 85
        label: "Second"
        signed: false
        decimal: false
        text: fields.model.secondText
        onTextEdited: fields.model.secondText = text
    }
}
