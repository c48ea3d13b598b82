import QtQuick
import QtQuick.Layouts
import Skyreckon

// One star of the Stars tab: its numbered name (struck through while excluded), where to look for
// it at the computation time, the sextant altitude and time of the sight, the Exclude chip and,
// after a Compute fix, the intercept.
Card {
    id: card

    required property ObservationModel observations
    required property StarSightRow row
    required property int number
    // The intercept in NM of the reduced sight of this star (the last one when several match), or
    // undefined when there is none; follows the model's reduced sights.
    property var intercept: {
        const reduced = card.observations.reducedSights;
        let found = undefined;
        for (let i = 0; i < reduced.length; ++i) {
            if (reduced[i].body === card.row.star.number)
                found = reduced[i].intercept_nm;
        }
        return found;
    }

    readonly property bool hasIntercept: intercept !== undefined
    readonly property bool doubtful: hasIntercept && Math.abs(intercept) > 60

    Text {
        objectName: "starTitle"
        Layout.fillWidth: true
        text: card.number + ". " + card.row.star.name
        color: card.row.excluded ? Theme.textOnSurfaceVariant : Theme.textOnSurface
        font.pixelSize: 16
        font.weight: 700
        font.strikeout: card.row.excluded
        elide: Text.ElideRight
    }
    Text {
        objectName: "prediction"
        Layout.fillWidth: true
        Layout.topMargin: -4
        text: "Azimuth " + Format.fixed(card.row.star.pos.az, 1) + "°   ·   Altitude " + Format.fixed(card.row.star.pos.alt, 1) + "°"
        color: Theme.textOnSurfaceVariant
        font.pixelSize: Theme.bodyMediumSize
        elide: Text.ElideRight
    }

    FieldRow {
        Layout.topMargin: 6

        NumberField {
            objectName: "altitudeDegreesField"
            width: 100
            label: "Altitude °"
            signed: false
            decimal: false
            text: card.row.altDegText
            onTextEdited: card.row.altDegText = text
        }
        NumberField {
            objectName: "altitudeMinutesField"
            width: 100
            label: "Altitude ′"
            signed: false
            text: card.row.altMinText
            onTextEdited: card.row.altMinText = text
        }
        NumberField {
            objectName: "hourField"
            width: 75
            label: "Hour"
            signed: false
            decimal: false
            text: card.row.hourText
            onTextEdited: card.row.hourText = text
        }
        NumberField {
            objectName: "minuteField"
            width: 85
            label: "Minute"
            signed: false
            decimal: false
            text: card.row.minuteText
            onTextEdited: card.row.minuteText = text
        }
        NumberField {
            objectName: "secondField"
            width: 85
            label: "Second"
            signed: false
            decimal: false
            text: card.row.secondText
            onTextEdited: card.row.secondText = text
        }
        ChipSlot {
            Chip {
                objectName: "excludeChip"
                text: "Exclude"
                checked: card.row.excluded
                onClicked: card.observations.setExcluded(card.row, checked)
            }
        }
        ChipSlot {
            visible: card.hasIntercept

            Rectangle {
                objectName: "interceptChip"
                readonly property string text: card.hasIntercept ? "Intercept " + Format.intercept(card.intercept) : ""
                implicitWidth: interceptText.implicitWidth + 32
                implicitHeight: Theme.chipHeight
                width: implicitWidth
                height: implicitHeight
                radius: Theme.chipRadius
                color: card.doubtful ? Theme.doubtfulOrange : Theme.surfaceContainerHigh
                border.width: card.doubtful ? 0 : 1
                border.color: Theme.outlineVariant

                Text {
                    id: interceptText
                    anchors.centerIn: parent
                    text: parent.text
                    color: card.doubtful ? "#FFFFFF" : Theme.textOnSurface
                    font.pixelSize: Theme.labelLargeSize
                    font.weight: 600
                }
            }
        }
    }
}
