import QtQuick
import QtQuick.Layouts
import Skyreckon

// The Stars tab's compact sky plot: the sky at the computed instant from the DR, with the best
// three beneath it. A body clicked (or marked with the arrows and Return) is added as a sight; the
// Sky plot page of the menu has the same plot larger, with its time steps and its list.
Card {
    id: card

    required property ObservationModel model

    title: "Sky at the computed time"

    SkyPlanner {
        id: planner
        model: card.model
    }

    SkyPlotView {
        objectName: "compactSkyPlot"
        planner: planner
        Layout.fillWidth: true
        Layout.preferredHeight: width * 0.8
    }
    ReadText {
        objectName: "compactBestThree"
        Layout.fillWidth: true
        visible: planner.available
        text: "Best three: " + planner.bestThreeText
        wrapMode: Text.Wrap
        color: Theme.textOnSurfaceVariant
        font.pixelSize: Theme.bodyMediumSize
    }
}
