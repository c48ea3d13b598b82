import QtQuick
import QtQuick.Layouts
import Skyreckon

// The Stars tab (its full layout comes with the tabs): the proposed stars for the sights.
PageFrame {
    id: page

    required property ObservationModel model

    SectionCard {
        title: "Star sights"

        Text {
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: page.model.hasSky
                  ? "The stars proposed for this twilight are ready for your sights."
                  : "Press Compute on the Position tab to get the stars to observe."
            color: Theme.textOnSurfaceVariant
            font.pixelSize: Theme.bodyMediumSize
        }

        MessageLine {
            message: page.model.message
        }
    }
}
