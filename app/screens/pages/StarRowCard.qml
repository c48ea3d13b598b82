import QtQuick
import QtQuick.Layouts
import Skyreckon

// One star of the Stars tab: its numbered name (struck through while excluded), where to look for
// it at the computation time, the sextant altitude and time of the sight, the Exclude chip and,
// after a Compute fix, the intercept with the sight's residual, and the word when the sight
// disagrees with the others. A body the navigator added has, in place of its name, the chooser of
// the body and a Remove button, says when the body is no good sight at the computed instant, and
// after a fix gives the latitude by Polaris or by noon sight where there is one.
Card {
    id: card

    required property ObservationModel observations
    required property StarSightRow row
    required property int number
    readonly property bool added: row.addedBody >= 0
    // The intercept in NM of this star's reduced sight, or undefined while it has none.
    property var intercept: row.intercept

    readonly property bool hasIntercept: intercept !== undefined
    readonly property bool doubtful: Format.interceptDoubtful(intercept)

    Accessible.name: number + ". " + row.star.name + (row.excluded ? ", excluded" : "")

    // The keyboard to the sight's altitude, as when the card has just been added.
    function focusAltitude() {
        entry.focusAltitude();
    }
    Accessible.description: entry.markedText.length > 0 ? "Marked " + entry.markedText : ""

    Text {
        objectName: "starTitle"
        Layout.fillWidth: true
        visible: !card.added
        text: card.number + ". " + card.row.star.name
        color: card.row.excluded ? Theme.textOnSurfaceVariant : Theme.textOnSurface
        font.pixelSize: 16
        font.weight: 700
        font.strikeout: card.row.excluded
        elide: Text.ElideRight
        Accessible.ignored: true
    }
    Flow {
        Layout.fillWidth: true
        visible: card.added
        spacing: 8

        Text {
            height: Theme.chipHeight
            verticalAlignment: Text.AlignVCenter
            text: card.number + "."
            color: Theme.textOnSurface
            font.pixelSize: 16
            font.weight: 700
            Accessible.ignored: true
        }
        AssistChip {
            id: chooser
            objectName: "bodyChooser"
            text: card.row.star.name + "  ▾"
            font.strikeout: card.row.excluded
            Accessible.name: "Body, " + card.row.star.name
            Accessible.description: "Choose another body"
            onClicked: bodyMenu.open()

            BodyMenu {
                id: bodyMenu
                objectName: "bodyMenu"
                y: parent.height
                model: card.observations
                names: card.observations.addedBodyNames()
                onChosen: index => card.observations.setBodyChoice(card.row, index)
                // The keyboard comes back to the chooser when the menu has gone.
                onClosed: chooser.forceActiveFocus(Qt.TabFocusReason)
            }
        }
        AssistChip {
            objectName: "removeBodyButton"
            text: "Remove"
            Accessible.name: "Remove " + card.row.star.name
            onClicked: card.observations.removeBody(card.row)
        }
    }
    Text {
        objectName: "bodyNotice"
        Layout.fillWidth: true
        visible: text.length > 0
        text: card.row.notice
        wrapMode: Text.Wrap
        color: Theme.error
        font.pixelSize: Theme.bodyMediumSize
        font.weight: 600
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    ReadText {
        objectName: "prediction"
        visible: card.row.placed
        Layout.fillWidth: true
        Layout.topMargin: -4
        text: "Azimuth " + Format.fixed(card.row.star.pos.az, 1) + "°   ·   Altitude " + Format.fixed(card.row.star.pos.alt, 1) + "°"
        color: Theme.textOnSurfaceVariant
        font.pixelSize: Theme.bodyMediumSize
        elide: Text.ElideRight
    }

    SightEntry {
        id: entry
        Layout.topMargin: 6
        subject: card.row.star.name
        observations: card.observations
        row: card.row
        shots: card.row.shots
        shot: 0
        heading: shotRun.isRun ? "1" : ""
        headingStruck: shotRun.isRun && card.row.shots.shotStates[0].leftOut
        altitudeDegreesText: card.row.altDegText
        altitudeMinutesText: card.row.altMinText
        hourText: card.row.hourText
        minuteText: card.row.minuteText
        secondText: card.row.secondText
        onAltitudeDegreesEdited: text => card.row.altDegText = text
        onAltitudeMinutesEdited: text => card.row.altMinText = text
        onHourEdited: text => card.row.hourText = text
        onMinuteEdited: text => card.row.minuteText = text
        onSecondEdited: text => card.row.secondText = text

        ChipSlot {
            visible: shotRun.isRun

            AssistChip {
                objectName: "shotLeaveOutButton"
                text: shotRun.firstShotAction
                Accessible.name: entry.spokenName("shot 1, " + text.toLowerCase())
                Accessible.description: shotRun.isRun ? card.row.shots.shotStates[0].status : ""
                onClicked: card.observations.toggleShot(card.row.shots, 0)
            }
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
            visible: !shotRun.isRun

            AssistChip {
                objectName: "addShotButton"
                text: "Add a shot"
                Accessible.name: card.row.star.name + ", add a shot"
                onClicked: card.observations.addShot(card.row.shots)
            }
        }
        ChipSlot {
            visible: card.hasIntercept

            Rectangle {
                objectName: "interceptChip"
                readonly property string text: Format.intercept(card.intercept, "Intercept %1")
                implicitWidth: interceptText.implicitWidth + 32
                implicitHeight: Theme.chipHeight
                width: implicitWidth
                height: implicitHeight
                radius: Theme.chipRadius
                color: card.doubtful ? Theme.doubtfulOrange : Theme.surfaceContainerHigh
                border.width: card.doubtful ? 0 : 1
                border.color: Theme.outlineVariant

                ReadText {
                    id: interceptText
                    anchors.centerIn: parent
                    text: parent.text
                    color: card.doubtful ? Theme.textOnDoubtful : Theme.textOnSurface
                    font.pixelSize: Theme.labelLargeSize
                    font.weight: 600
                }
            }
        }
    }

    ShotRunView {
        id: shotRun
        Layout.fillWidth: true
        observations: card.observations
        shots: card.row.shots
        subject: card.row.star.name
    }

    ReadText {
        objectName: "residualText"
        Layout.fillWidth: true
        visible: text.length > 0
        text: Format.residual(card.row.residual)
        color: Theme.textOnSurfaceVariant
        font.pixelSize: Theme.bodyMediumSize
    }
    ValueRow {
        objectName: "latitudeRow"
        visible: card.row.latitude !== undefined
        label: card.row.latitudeLabel
        value: Format.hemisphereAngle("N", "S", card.row.latitude)
    }
    Text {
        objectName: "doubtfulText"
        Layout.fillWidth: true
        visible: card.row.doubtful
        text: "Doubtful — try Exclude"
        color: Theme.error
        font.pixelSize: Theme.bodyMediumSize
        font.weight: 600
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
    }
}
