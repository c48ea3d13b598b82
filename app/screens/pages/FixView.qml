import QtQuick
import QtQuick.Layouts
import Skyreckon

// The fix in numbers (FixCard, only for a valid fix with its time) and the azimuth and intercept of
// every line for plotting by hand ("Plotting data (for a paper chart)", only when there are lines).
ColumnLayout {
    id: view

    required property ObservationModel model
    // The model's plotLines(), read once by the page.
    property var lines: []

    // A valid fix with its time is shown (FixCard reads the two itself).
    readonly property bool fixShown: model.fix !== undefined && model.fix.valid && model.fixTime !== undefined

    Layout.fillWidth: true
    spacing: Theme.spacing

    // Made when a fix is shown, not shown from hidden: a screen reader that read the page before
    // meets its rows and buttons as new objects with a place on the screen, so it can focus them.
    Loader {
        id: fixCard
        objectName: "fixCardLoader"
        Layout.fillWidth: true
        visible: item !== null

        readonly property bool wanted: view.fixShown
        function load() {
            if (wanted)
                setSource("FixCard.qml", {
                        "model": view.model
                    });
            else
                source = "";
        }
        onWantedChanged: load()
        Component.onCompleted: load()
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
