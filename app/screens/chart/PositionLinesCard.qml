import QtQuick
import QtQuick.Layouts
import Skyreckon

// The "Position lines" card: the chart at 3 : 2, as wide as the card allows, with the DR at its
// centre, the given lines and, when one is given, the fix.
Card {
    id: card

    property var lines: []
    property var fix: undefined
    // The fix's spread (FixSpread) or undefined: its ellipse is drawn round the fix.
    property var spread: undefined
    property string emptyText
    property var observer: undefined

    title: "Position lines"

    PositionLinePlot {
        id: plot
        objectName: "positionLinePlot"
        // A picture to a screen reader, described by what it holds; the numbers themselves are
        // read in the fix and plotting cards.
        Accessible.role: Accessible.Graphic
        Accessible.name: plot.lineCount === 0 ? "Position lines chart, empty" : "Position lines chart, " + plot.lineCount + (plot.lineCount === 1 ? " line" : " lines") + (plot.fixShown ? " and the fix" : "") + (plot.fixShown && card.spread !== undefined ? " with its error ellipse" : "")
        Layout.fillWidth: true
        Layout.preferredHeight: width / 1.5
        lines: card.lines
        fix: card.fix
        spread: card.spread
        night: Theme.night
        emptyText: card.lines.length === 0 ? card.emptyText : ""
        drLatitude: card.observer?.lat ?? 0
        drLongitude: card.observer?.lon ?? 0
        backgroundColor: Theme.surfaceContainerHighest
        gridColor: Theme.outlineVariant
        inkColor: Theme.textOnSurfaceVariant
        messageColor: Theme.error
    }
}
