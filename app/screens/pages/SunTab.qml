import QtQuick
import QtQuick.Layouts
import Skyreckon

// The Sun tab: one sight of the Sun's lower limb reduced to an intercept and azimuth, with the
// corrections that went into it, a sentence on plotting it by hand, and its line on the chart.
Item {
    id: page

    required property ObservationModel model

    readonly property bool hasSky: model.hasSky
    readonly property var sunSight: model.sunSight
    readonly property bool hasResult: sunSight !== undefined
    readonly property var sight: sunSight !== undefined ? sunSight.sight : undefined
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

        SectionCard {
            title: "Sun sight (lower limb)"

            FieldRow {
                NumberField {
                    objectName: "sunAltitudeDegreesField"
                    width: 100
                    label: "Altitude °"
                    signed: false
                    decimal: false
                    text: page.model.sunAltitudeDegText
                    onTextEdited: page.model.sunAltitudeDegText = text
                }
                NumberField {
                    objectName: "sunAltitudeMinutesField"
                    width: 100
                    label: "Altitude ′"
                    signed: false
                    text: page.model.sunAltitudeMinText
                    onTextEdited: page.model.sunAltitudeMinText = text
                }
                NumberField {
                    objectName: "sunHourField"
                    width: 75
                    label: "Hour"
                    signed: false
                    decimal: false
                    text: page.model.sunHourText
                    onTextEdited: page.model.sunHourText = text
                }
                NumberField {
                    objectName: "sunMinuteField"
                    width: 85
                    label: "Minute"
                    signed: false
                    decimal: false
                    text: page.model.sunMinuteText
                    onTextEdited: page.model.sunMinuteText = text
                }
                NumberField {
                    objectName: "sunSecondField"
                    width: 85
                    label: "Second"
                    signed: false
                    decimal: false
                    text: page.model.sunSecondText
                    onTextEdited: page.model.sunSecondText = text
                }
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

        SectionCard {
            objectName: "resultCard"
            visible: page.hasResult
            title: "Result"

            ValueRow {
                label: "Computed altitude"
                value: page.sight !== undefined ? Format.fixed(page.sight.hc_deg, 2) + "°" : ""
            }
            ValueRow {
                label: "Observed altitude (corrected)"
                value: page.sight !== undefined ? Format.fixed(page.sight.ho_adv_deg, 2) + "°" : ""
            }
            ValueRow {
                label: "Dip"
                value: page.sight !== undefined ? "−" + Format.fixed(page.sight.dip_arcmin, 1) + "′" : ""
            }
            ValueRow {
                label: "Refraction"
                value: page.sight !== undefined ? "−" + Format.fixed(page.sight.refraction_arcmin, 1) + "′" : ""
            }
            ValueRow {
                label: "Semi-diameter + parallax"
                value: page.sight !== undefined ? "+" + Format.fixed(page.sight.sd_parallax_arcmin, 1) + "′" : ""
            }
            ValueRow {
                label: "True azimuth"
                value: page.sight !== undefined ? Format.fixed(page.sight.zn_deg, 1) + "°" : ""
            }
            ValueRow {
                objectName: "interceptRow"
                label: "Intercept"
                value: page.sight !== undefined ? Format.intercept(page.sight.intercept_nm) : ""
                valueColor: page.toward ? Theme.towardAccent : Theme.awayAccent
            }
            NoteText {
                objectName: "plottingSentence"
                Layout.topMargin: 6
                text: page.sight !== undefined ? "To plot: from the estimated position (DR) draw azimuth " + Format.fixed(page.sight.zn_deg, 0) + "°, mark " + Format.fixed(Math.abs(page.sight.intercept_nm), 1) + " NM " + (page.toward ? "toward" : "away from") + " the Sun along it and draw the position line at right angles through that point." : ""
            }
        }
    }
}
