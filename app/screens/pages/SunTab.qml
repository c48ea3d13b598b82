import QtQuick
import QtQuick.Layouts
import Skyreckon

// The Sun tab: one sight of the Sun's lower limb reduced to an intercept and azimuth, with the
// corrections that went into it, a sentence on plotting it by hand, and its line on the chart.
Item {
    id: page

    required property ObservationModel model

    // Return or Enter in a field (any key a control leaves unhandled) runs Compute Sun.
    Keys.onReturnPressed: page.model.computeSun()
    Keys.onEnterPressed: page.model.computeSun()

    readonly property bool hasSky: model.hasSky
    readonly property var sunSight: model.sunSight
    readonly property bool hasResult: sunSight !== undefined
    readonly property var sight: sunSight?.sight
    readonly property bool toward: sight !== undefined && sight.intercept_nm >= 0

    PageFrame {
        objectName: "sunPlaceholder"
        anchors.fill: parent
        visible: !page.hasSky

        BodyText {
            Layout.topMargin: 8
            text: "Press Compute on the Position tab first."
            color: Theme.textOnSurfaceVariant
        }
    }

    TwoColumnPage {
        anchors.fill: parent
        visible: page.hasSky
        leading: sightList
        trailing: resultList
    }

    ColumnLayout {
        id: sightList
        spacing: Theme.spacing

        Card {
            title: "Sun sight (lower limb)"
            Accessible.description: sunEntry.markedText.length > 0 ? "Marked " + sunEntry.markedText : ""

            SightEntry {
                id: sunEntry
                objectName: "sunSightEntry"
                subject: "Sun"
                observations: page.model
                altitudeDegreesText: page.model.sunAltitudeDegText
                altitudeMinutesText: page.model.sunAltitudeMinText
                hourText: page.model.sunHourText
                minuteText: page.model.sunMinuteText
                secondText: page.model.sunSecondText
                onAltitudeDegreesEdited: text => page.model.sunAltitudeDegText = text
                onAltitudeMinutesEdited: text => page.model.sunAltitudeMinText = text
                onHourEdited: text => page.model.sunHourText = text
                onMinuteEdited: text => page.model.sunMinuteText = text
                onSecondEdited: text => page.model.sunSecondText = text
                shots: page.model.sunShots
                shot: 0
                heading: sunRun.isRun ? "1" : ""
                headingStruck: sunRun.isRun && page.model.sunShots.shotStates[0].leftOut

                ChipSlot {
                    visible: !sunRun.isRun

                    AssistChip {
                        objectName: "addShotButton"
                        text: "Add a shot"
                        Accessible.name: "Sun, add a shot"
                        onClicked: page.model.addShot(page.model.sunShots)
                    }
                }
                ChipSlot {
                    visible: sunRun.isRun

                    AssistChip {
                        objectName: "shotLeaveOutButton"
                        text: sunRun.firstShotAction
                        Accessible.name: sunEntry.spokenName("shot 1, " + text.toLowerCase())
                        Accessible.description: sunRun.isRun ? page.model.sunShots.shotStates[0].status : ""
                        onClicked: page.model.toggleShot(page.model.sunShots, 0)
                    }
                }
            }
            ShotRunView {
                id: sunRun
                objectName: "sunShotRun"
                Layout.fillWidth: true
                observations: page.model
                shots: page.model.sunShots
                subject: "Sun"
            }
            NoteText {
                text: "The semi-diameter of the Sun, dip, refraction and sextant error are added automatically."
            }
            ActionButton {
                objectName: "computeSunButton"
                Layout.topMargin: 4
                text: "Compute Sun"
                iconName: "sunFilled"
                onClicked: page.model.computeSun()
            }
            MessageLine {
                objectName: "messageLine"
                message: page.model.message
            }
        }
    }

    ColumnLayout {
        id: resultList
        spacing: Theme.spacing

        PositionLinesCard {
            // Re-read whenever the model notifies (each Compute Sun gives a new sight).
            lines: page.model.sunSight !== undefined ? page.model.sunPlotLines() : []
            observer: page.model.observer
            emptyText: "Enter the Sun sight and press Compute Sun"
        }

        Card {
            objectName: "resultCard"
            visible: page.hasResult
            title: "Result"

            ValueRow {
                label: "Computed altitude"
                value: Format.fixed(page.sight?.hc_deg, 2, "%1°")
            }
            ValueRow {
                label: "Observed altitude (corrected)"
                value: Format.fixed(page.sight?.ho_adv_deg, 2, "%1°")
            }
            ValueRow {
                label: "Dip"
                value: Format.fixed(page.sight?.dip_arcmin, 1, "−%1′")
            }
            ValueRow {
                label: "Refraction"
                value: Format.fixed(page.sight?.refraction_arcmin, 1, "−%1′")
            }
            ValueRow {
                label: "Semi-diameter + parallax"
                value: Format.fixed(page.sight?.sd_parallax_arcmin, 1, "+%1′")
            }
            ValueRow {
                label: "True azimuth"
                value: Format.fixed(page.sight?.zn_deg, 1, "%1°")
            }
            ValueRow {
                objectName: "sunAlmanacRow"
                label: "Almanac"
                value: page.model.sunAlmanacName
            }
            ValueRow {
                objectName: "interceptRow"
                label: "Intercept"
                value: Format.intercept(page.sight?.intercept_nm)
                valueColor: page.toward ? Theme.towardAccent : Theme.awayAccent
            }
            NoteText {
                objectName: "plottingSentence"
                Layout.topMargin: 6
                text: Format.sunPlotting(page.sight?.zn_deg, page.sight?.intercept_nm)
            }
        }
    }
}
