import QtQuick
import QtQuick.Layouts
import Skyreckon

// The fix in numbers ("Fix"): its time, latitude and longitude, the correction of the estimated
// position, the sights used, the spread and how the fix settled, with the fix saved as PDF or
// GPX. The fix view makes it while a valid fix with its time is shown.
Card {
    id: card
    objectName: "fixCard"
    title: "Fix"

    required property ObservationModel model
    // The fix and its time while there is a valid fix with a time (the view makes this card only
    // then; while the model changes, every value reads these alone).
    readonly property var fix: model.fix !== undefined && model.fix.valid && model.fixTime !== undefined ? model.fix : undefined
    readonly property var fixTime: fix !== undefined ? model.fixTime : undefined

    ValueRow {
        label: "Valid for"
        value: Format.utcTime(card.fixTime)
    }
    ValueRow {
        label: "Latitude"
        value: Format.hemisphereAngle("N", "S", card.fix?.lat)
    }
    ValueRow {
        label: "Longitude"
        value: Format.hemisphereAngle("E", "W", card.fix?.lon)
    }
    ValueRow {
        label: "Decimal degrees"
        value: Format.fixed(card.fix?.lat, 4, "%1° / ") + Format.fixed(card.fix?.lon, 4, "%1°")
    }
    ValueRow {
        label: "Correction of estimated position"
        value: Format.positionCorrection(card.fix?.dlat_nm, card.fix?.ddep_nm)
    }
    ValueRow {
        label: "Sights used"
        value: Format.fixed(card.fix?.count, 0)
    }
    // The almanac the Sun's and the stars' places came from (the navigator's choice).
    ValueRow {
        objectName: "fixAlmanacRow"
        label: "Almanac"
        value: card.model.fixAlmanacName
    }
    ValueRow {
        objectName: "spreadRow"
        label: "Spread"
        value: card.model.fixSpread !== undefined ? Format.spread(card.model.fixSpread.semiMajorNm, card.model.fixSpread.majorAxisDeg) : card.model.fixSpreadNote
        visible: value.length > 0
    }
    // How Compute fix worked it: the passes it took to settle, each from the last fix, and how
    // far the fix lies from the DR run on to the fix's time; a warning instead when it did not.
    ValueRow {
        objectName: "passesRow"
        label: "Settled"
        value: (card.model.fixPasses === 1 ? "1 pass, " : Format.fixed(card.model.fixPasses, 0, "%1 passes, ")) + Format.fixed(card.model.fixDistanceFromDrNm, 1, "%1 NM from the DR")
        visible: card.model.fixConverged
    }
    // The runs of shots among the sights, each with the uncertainty of its fitted altitude.
    ReadText {
        objectName: "fixRunsText"
        Layout.fillWidth: true
        visible: text.length > 0
        text: card.model.fixRunsText.length > 0 ? "Runs: " + card.model.fixRunsText : ""
        wrapMode: Text.Wrap
        color: Theme.textOnSurfaceVariant
        font.pixelSize: Theme.bodyMediumSize
    }
    MessageLine {
        objectName: "unsettledLine"
        message: card.model.fixConverged ? "" : Format.fixed(card.model.fixPasses, 0, "Did not settle in %1 passes: the lines cross too flat; this is the last of them")
    }
    // Every sight reading alike too high or too low, as an index error not applied would make
    // them; nothing when the sights do not show one. Read with the minute sign spoken as a word.
    MessageLine {
        objectName: "constantErrorLine"
        message: card.model.constantErrorText
        Accessible.name: Format.spoken(message)
    }
    // The fix on paper (the sight-reduction form and a plotting sheet) and for a chart
    // plotter (a GPX waypoint), when the session and the log are kept.
    Row {
        Layout.topMargin: 4
        spacing: 8
        visible: card.model.session !== null

        ActionButton {
            objectName: "saveFixPdfButton"
            text: "Save PDF"
            iconName: "pin"
            onClicked: fixSaveDialog.ask("pdf", card.model.session.suggestedFixPath("pdf"), card.model.session.letterByDefault)
        }
        ActionButton {
            objectName: "saveFixGpxButton"
            text: "Save GPX"
            iconName: "pin"
            onClicked: fixSaveDialog.ask("gpx", card.model.session.suggestedFixPath("gpx"), false)
        }
    }
    SaveFileDialog {
        id: fixSaveDialog
        saver: card.model.session
        onWriteFile: (path, letterPaper) => fixSaveDialog.kind === "gpx" ? card.model.session.saveFixGpx(path) : card.model.session.saveFixPdf(path, letterPaper)
    }
}
