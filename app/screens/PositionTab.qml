import QtQuick
import QtQuick.Layouts
import Skyreckon

// The Position tab (its full layout comes with the tabs): the estimated position and the
// observer's inputs, edited in the model's texts.
PageFrame {
    id: page

    required property ObservationModel model

    SectionCard {
        title: "Estimated position"

        Flow {
            Layout.fillWidth: true
            spacing: 12

            NumberField {
                objectName: "latitudeField"
                label: "Latitude"
                suffix: "dd.mm"
                hint: "50.300"
                width: 150
                text: page.model.latitudeText
                onTextEdited: page.model.latitudeText = text
            }
            NumberField {
                objectName: "longitudeField"
                label: "Longitude"
                suffix: "dd.mm"
                hint: "-4.000"
                width: 150
                text: page.model.longitudeText
                onTextEdited: page.model.longitudeText = text
            }
            NumberField {
                label: "Height of eye"
                suffix: "m"
                signed: false
                text: page.model.eyeHeightText
                onTextEdited: page.model.eyeHeightText = text
            }
            NumberField {
                label: "Index error"
                suffix: "′"
                text: page.model.indexErrorText
                onTextEdited: page.model.indexErrorText = text
            }
            NumberField {
                label: "Course"
                suffix: "°"
                signed: false
                text: page.model.courseText
                onTextEdited: page.model.courseText = text
            }
            NumberField {
                label: "Speed"
                suffix: "kn"
                signed: false
                text: page.model.speedText
                onTextEdited: page.model.speedText = text
            }
        }

        FilledButton {
            objectName: "computeButton"
            text: "Compute"
            onClicked: page.model.compute()
        }

        MessageLine {
            message: page.model.message
        }
    }
}
