import QtQuick
import QtQuick.Layouts
import Skyreckon

// The Sun tab (its full layout comes with the tabs): one Sun sight, lower limb.
PageFrame {
    id: page

    required property ObservationModel model

    SectionCard {
        title: "Sun sight (lower limb)"

        Flow {
            Layout.fillWidth: true
            spacing: 12

            NumberField {
                objectName: "sunAltitudeDegreesField"
                label: "Altitude °"
                signed: false
                decimal: false
                text: page.model.sunAltitudeDegText
                onTextEdited: page.model.sunAltitudeDegText = text
            }
            NumberField {
                label: "Altitude ′"
                signed: false
                text: page.model.sunAltitudeMinText
                onTextEdited: page.model.sunAltitudeMinText = text
            }
        }

        FilledButton {
            text: "Compute Sun"
            onClicked: page.model.computeSun()
        }

        MessageLine {
            message: page.model.message
        }
    }
}
