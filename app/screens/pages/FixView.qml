import QtQuick
import QtQuick.Layouts
import Skyreckon

// The fix in numbers ("Fix", only for a valid fix with its time) and the azimuth and intercept of
// every line for plotting by hand ("Plotting data (for a paper chart)", only when there are lines).
ColumnLayout {
    id: view

    required property ObservationModel model
    // The model's plotLines(), read once by the page.
    property var lines: []

    // The fix and its time while there is a valid fix with a time, else undefined. Every value
    // below reads them alone, so none sees a fix that is gone while the model changes.
    readonly property var fix: model.fix !== undefined && model.fix.valid && model.fixTime !== undefined ? model.fix : undefined
    readonly property var fixTime: fix !== undefined ? model.fixTime : undefined
    readonly property bool fixShown: fix !== undefined

    Layout.fillWidth: true
    spacing: Theme.spacing

    // Made when a fix is shown, not shown from hidden: a screen reader that read the page before
    // meets its rows and buttons as new objects with a place on the screen, so it can focus them.
    Loader {
        objectName: "fixCardLoader"
        Layout.fillWidth: true
        active: view.fixShown
        visible: active

        sourceComponent: Card {
            objectName: "fixCard"
            title: "Fix"

            ValueRow {
                label: "Valid for"
                value: Format.utcTime(view.fixTime)
            }
            ValueRow {
                label: "Latitude"
                value: Format.hemisphereAngle("N", "S", view.fix?.lat)
            }
            ValueRow {
                label: "Longitude"
                value: Format.hemisphereAngle("E", "W", view.fix?.lon)
            }
            ValueRow {
                label: "Decimal degrees"
                value: Format.fixed(view.fix?.lat, 4, "%1° / ") + Format.fixed(view.fix?.lon, 4, "%1°")
            }
            ValueRow {
                label: "Correction of estimated position"
                value: Format.positionCorrection(view.fix?.dlat_nm, view.fix?.ddep_nm)
            }
            ValueRow {
                label: "Sights used"
                value: Format.fixed(view.fix?.count, 0)
            }
            ValueRow {
                objectName: "spreadRow"
                label: "Spread"
                value: view.model.fixSpread !== undefined ? Format.spread(view.model.fixSpread.semiMajorNm, view.model.fixSpread.majorAxisDeg) : view.model.fixSpreadNote
                visible: value.length > 0
            }
            // The fix on paper (the sight-reduction form and a plotting sheet) and for a chart
            // plotter (a GPX waypoint), when the session and the log are kept.
            Row {
                Layout.topMargin: 4
                spacing: 8
                visible: view.model.session !== null

                ActionButton {
                    objectName: "saveFixPdfButton"
                    text: "Save PDF"
                    iconName: "pin"
                    onClicked: fixSaveDialog.ask("pdf", view.model.session.suggestedFixPath("pdf"), view.model.session.letterByDefault)
                }
                ActionButton {
                    objectName: "saveFixGpxButton"
                    text: "Save GPX"
                    iconName: "pin"
                    onClicked: fixSaveDialog.ask("gpx", view.model.session.suggestedFixPath("gpx"), false)
                }
            }
            SaveFileDialog {
                id: fixSaveDialog
                saver: view.model.session
                onWriteFile: (path, letterPaper) => fixSaveDialog.kind === "gpx" ? view.model.session.saveFixGpx(path) : view.model.session.saveFixPdf(path, letterPaper)
            }
        }
    }

    Card {
        objectName: "plottingCard"
        visible: view.lines.length > 0
        title: "Plotting data (for a paper chart)"

        Repeater {
            model: view.lines
            delegate: ValueRow {
                required property var modelData
                label: modelData.label
                value: "Azimuth " + Format.fixed(modelData.azimuth, 1) + "°   " + Format.intercept(modelData.intercept)
            }
        }
        NoteText {
            Layout.topMargin: 4
            text: "From the estimated position (DR) draw a line in the direction of the azimuth. Measure the intercept along it — toward the body, or away from it — and draw the position line at right angles through that point."
        }
    }
}
