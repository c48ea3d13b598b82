import QtQuick
import QtQuick.Layouts
import Skyreckon

// The Stars tab: one card per selected star for its sight, "Compute fix", and beside or below them
// the position-line chart, the fix and the plotting data. Before a Compute has selected any star
// it holds only a pointer to the Position tab.
Item {
    id: page

    required property ObservationModel model

    // Return or Enter in a field (any key a control leaves unhandled) runs Compute fix.
    Keys.onReturnPressed: page.model.computeFix()
    Keys.onEnterPressed: page.model.computeFix()

    readonly property bool hasRows: sightCards.count > 0 || page.model.hasSky
    // Re-read whenever the reduced sights change.
    readonly property var lines: hasRows && model.reducedSights.length >= 0 ? model.plotLines() : []

    PageFrame {
        objectName: "starsPlaceholder"
        anchors.fill: parent
        visible: !page.hasRows

        BodyText {
            Layout.topMargin: 8
            text: "Press Compute on the Position tab first."
            color: Theme.textOnSurfaceVariant
        }
    }

    TwoColumnPage {
        anchors.fill: parent
        visible: page.hasRows
        leading: sightList
        trailing: resultList
    }

    ColumnLayout {
        id: sightList
        spacing: Theme.spacing
        visible: page.hasRows

        NoteText {
            text: "Measure each star at the time shown (UTC), then enter the sextant altitude and the time of the sight. Use Exclude to leave a doubtful sight out of the fix — the chart updates at once."
        }
        // One card per row of the model's list: the proposed stars, then the added bodies. A fix,
        // an Exclude or a Mark changes a row in place, so its card stays with its fields' focus,
        // cursor and text.
        Repeater {
            id: sightCards
            model: page.model.sightRows
            // The card's required `row` and `observations` come from the list's roles of those
            // names.
            delegate: StarRowCard {
                id: sightCard
                required property int index
                required property SightRowList list
                objectName: sightCard.added ? "bodyRow" + (sightCard.index - sightCard.list.starCount) : "starRow" + sightCard.index
                number: sightCard.index + 1
            }
        }
        AssistChip {
            objectName: "addBodyButton"
            text: "Add a body"
            Accessible.description: "Moon, planets, Sun, Polaris or any of the 57 stars"
            onClicked: addMenu.open()

            BodyMenu {
                id: addMenu
                objectName: "addBodyMenu"
                y: parent.height
                model: page.model
                names: page.model.addedBodyNames()
                // The new card's altitude takes the keyboard once the menu has gone (the menu
                // gives the focus back to the button as it closes).
                property bool added: false
                onChosen: index => addMenu.added = page.model.addBody(index) !== null
                onClosed: {
                    if (added && sightCards.count > 0)
                        (sightCards.itemAt(sightCards.count - 1) as StarRowCard).focusAltitude();
                    added = false;
                }
            }
        }
        ActionButton {
            objectName: "computeFixButton"
            Layout.topMargin: 4
            text: "Compute fix"
            iconName: "pin"
            onClicked: page.model.computeFix()
        }
        MessageLine {
            objectName: "messageLine"
            message: page.model.message
        }
    }

    ColumnLayout {
        id: resultList
        spacing: Theme.spacing
        visible: page.hasRows

        PositionLinesCard {
            lines: page.lines
            fix: page.model.fix
            spread: page.model.fixSpread
            observer: page.model.observer
            emptyText: "Enter the sights and press Compute fix"
        }
        FixView {
            model: page.model
            lines: page.lines
        }
        SkyPlotCard {
            model: page.model
        }
    }
}
