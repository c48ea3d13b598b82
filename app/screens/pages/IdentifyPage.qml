import QtQuick
import QtQuick.Layouts
import Skyreckon

// "Identify a body", opened from the top bar's menu: the rough sextant altitude of a body taken
// without its name, the bearing it stood on (true, or by compass with the variation and
// deviation) and the time of the sight give the bodies within 5° of that place, nearest first;
// pressing one adds it to the Stars tab as a sight with that altitude and time.
PushedPage {
    id: identifyPage

    title: "Identify a body"
    // The bodies found, as JavaScript sees a list.
    readonly property var found: finder.candidates

    BodyFinder {
        id: finder
        model: identifyPage.model
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        ReadText {
            Layout.fillWidth: true
            text: "The sextant altitude and the bearing of the body you shot, and the time of the sight (UTC, on the computed day)."
            wrapMode: Text.Wrap
            color: Theme.textOnSurfaceVariant
            font.pixelSize: Theme.bodyMediumSize
        }
        RowLayout {
            spacing: 12

            OutlinedField {
                objectName: "identifyAltDeg"
                label: "Altitude"
                suffix: "°"
                Layout.preferredWidth: 120
                text: finder.altitudeDegText
                onTextEdited: finder.altitudeDegText = text
                onAccepted: finder.find()
            }
            OutlinedField {
                objectName: "identifyAltMin"
                label: "Altitude"
                suffix: "′"
                Layout.preferredWidth: 120
                text: finder.altitudeMinText
                onTextEdited: finder.altitudeMinText = text
                onAccepted: finder.find()
            }
            OutlinedField {
                objectName: "identifyBearing"
                label: "Bearing"
                suffix: "°"
                Layout.preferredWidth: 120
                text: finder.bearingText
                onTextEdited: finder.bearingText = text
                onAccepted: finder.find()
            }
            ChipSlot {
                Chip {
                    objectName: "identifyCompassChip"
                    text: "By compass"
                    checked: finder.compassBearing
                    onClicked: finder.compassBearing = checked
                }
            }
            OutlinedField {
                objectName: "identifyVariation"
                label: "Variation"
                hint: "5 W"
                description: "East or west, as 5 W or 3 E"
                enabled: finder.compassBearing
                Layout.preferredWidth: 120
                text: finder.variationText
                onTextEdited: finder.variationText = text
                onAccepted: finder.find()
            }
            OutlinedField {
                objectName: "identifyDeviation"
                label: "Deviation"
                hint: "2 E"
                description: "East or west, as 5 W or 3 E"
                enabled: finder.compassBearing
                Layout.preferredWidth: 120
                text: finder.deviationText
                onTextEdited: finder.deviationText = text
                onAccepted: finder.find()
            }
        }
        RowLayout {
            spacing: 12

            OutlinedField {
                objectName: "identifyHour"
                label: "Hour"
                Layout.preferredWidth: 90
                text: finder.hourText
                onTextEdited: finder.hourText = text
                onAccepted: finder.find()
            }
            OutlinedField {
                objectName: "identifyMinute"
                label: "Minute"
                Layout.preferredWidth: 90
                text: finder.minuteText
                onTextEdited: finder.minuteText = text
                onAccepted: finder.find()
            }
            OutlinedField {
                objectName: "identifySecond"
                label: "Second"
                Layout.preferredWidth: 90
                text: finder.secondText
                onTextEdited: finder.secondText = text
                onAccepted: finder.find()
            }
            AssistChip {
                objectName: "identifyMark"
                text: "Mark"
                Accessible.description: "The time now into the time fields"
                onClicked: finder.markTime()
            }
            ActionButton {
                objectName: "identifyFindButton"
                text: "Find"
                iconName: "check"
                onClicked: finder.find()
            }
        }
        MessageLine {
            objectName: "identifyMessage"
            message: finder.message
        }
        Repeater {
            // Each body found with the finder that adds it (a delegate sees only its model's data).
            model: identifyPage.found.map((c, i) => ({
                            "text": c.text,
                            "place": i,
                            "finder": finder
                        }))
            delegate: AssistChip {
                required property var modelData
                objectName: "identifyCandidate" + modelData.place
                text: "Add " + modelData.text
                onClicked: modelData.finder.addCandidate(modelData.place)
            }
        }
        Item {
            Layout.fillHeight: true
        }
    }
}
