import QtQuick
import QtQuick.Layouts
import Skyreckon

// The compass check, opened from the top bar's menu: a body (the Sun at first) and the time of its
// bearing by compass give its true azimuth at the DR, the compass error and, with the variation,
// the deviation for the heading. At the Sun's rising or setting the amplitude gives the true
// bearing without a precise time. Each check that works is entered in the logbook, when the
// program keeps one.
PushedPage {
    id: compassPage

    title: "Compass check"

    CompassChecker {
        id: checker
        model: compassPage.model
        logbook: compassPage.model !== null && compassPage.model.session !== null ? compassPage.model.session.logbook : null
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        RowLayout {
            spacing: 12

            AssistChip {
                id: bodyChooser
                objectName: "compassBody"
                text: checker.bodyName + "  ▾"
                Accessible.name: "Body, " + checker.bodyName
                Accessible.description: "Choose another body"
                onClicked: bodyMenu.open()

                BodyMenu {
                    id: bodyMenu
                    y: parent.height
                    model: compassPage.model
                    names: compassPage.model.addedBodyNames()
                    onChosen: index => checker.body = index
                    onClosed: bodyChooser.forceActiveFocus(Qt.TabFocusReason)
                }
            }
            ChipSlot {
                Chip {
                    objectName: "compassAmplitudeChip"
                    text: "At rising or setting (amplitude)"
                    checked: checker.amplitude
                    onClicked: checker.amplitude = checked
                }
            }
        }
        RowLayout {
            spacing: 12

            OutlinedField {
                objectName: "compassHour"
                label: "Hour"
                Layout.preferredWidth: 90
                text: checker.hourText
                onTextEdited: checker.hourText = text
                onAccepted: checker.check()
            }
            OutlinedField {
                objectName: "compassMinute"
                label: "Minute"
                Layout.preferredWidth: 90
                text: checker.minuteText
                onTextEdited: checker.minuteText = text
                onAccepted: checker.check()
            }
            OutlinedField {
                objectName: "compassSecond"
                label: "Second"
                Layout.preferredWidth: 90
                text: checker.secondText
                onTextEdited: checker.secondText = text
                onAccepted: checker.check()
            }
            AssistChip {
                objectName: "compassMark"
                text: "Mark"
                Accessible.description: "The time now into the time fields"
                onClicked: checker.markTime()
            }
        }
        RowLayout {
            spacing: 12

            OutlinedField {
                objectName: "compassBearing"
                label: "Bearing by compass"
                suffix: "°"
                Layout.preferredWidth: 180
                text: checker.bearingText
                onTextEdited: checker.bearingText = text
                onAccepted: checker.check()
            }
            OutlinedField {
                objectName: "compassVariation"
                label: "Variation"
                hint: "5 W"
                description: "East or west, as 5 W or 3 E; remembered"
                Layout.preferredWidth: 140
                text: checker.variationText
                onTextEdited: checker.variationText = text
                onAccepted: checker.check()
            }
            OutlinedField {
                objectName: "compassHeading"
                label: "Heading by compass"
                suffix: "°"
                description: "Optional: the deviation is for this heading"
                Layout.preferredWidth: 180
                text: checker.headingText
                onTextEdited: checker.headingText = text
                onAccepted: checker.check()
            }
            ActionButton {
                objectName: "compassCheckButton"
                text: "Check"
                iconName: "check"
                onClicked: checker.check()
            }
        }
        MessageLine {
            objectName: "compassMessage"
            message: checker.message
        }
        Repeater {
            model: [checker.azimuthText, checker.errorText, checker.deviationText]
            delegate: ReadText {
                required property string modelData
                visible: modelData.length > 0
                text: modelData
                color: Theme.textOnSurface
                font.pixelSize: Theme.titleMediumSize
                font.weight: Theme.valueWeight
            }
        }
        ReadText {
            objectName: "compassLogged"
            visible: text.length > 0
            text: checker.loggedText
            color: Theme.textOnSurfaceVariant
            font.pixelSize: Theme.bodyMediumSize
        }
        Item {
            Layout.fillHeight: true
        }
    }
}
