import QtQuick
import Skyreckon

// An outlined field for one of the model's number texts. Typed and pasted text keeps only digits,
// point, comma, minus and plus; a text set from the model is shown as it is stored (the filter is
// the validator's, which tells the two apart). `signed` and `decimal` only choose the on-screen
// keyboard. On
// gaining focus the whole text is selected after the next frame (after the press that gave the
// focus has placed the cursor), and a tap selects it all again, so a new entry replaces the old.
// Bind `text` to the model's input text and write it back in onTextEdited.
OutlinedField {
    id: field

    property bool signed: true
    property bool decimal: true

    property bool selectAfterFrame: false

    implicitWidth: 110
    validator: NumberInputValidator {
    }
    inputMethodHints: Qt.ImhNoPredictiveText | (signed || decimal ? Qt.ImhFormattedNumbersOnly : Qt.ImhDigitsOnly)

    onActiveFocusChanged: {
        if (activeFocus) {
            selectAfterFrame = true;
            if (Window.window)
                Window.window.update();
        } else {
            selectAfterFrame = false;
        }
    }

    // A tap (press and release without dragging out a selection) selects the whole text. The
    // field hands the press to the text input only after the release, so select after both.
    onReleased: tapSelection.restart()

    Timer {
        id: tapSelection
        interval: 0
        onTriggered: {
            if (field.selectionStart === field.selectionEnd)
                field.selectAll();
        }
    }

    // A key typed before the pending selection happens wins: the selection is dropped, so
    // fast typing right after focusing never selects (and then replaces) its own first digits.
    Connections {
        target: field
        function onTextEdited() {
            field.selectAfterFrame = false;
            tapSelection.stop();
        }
    }

    Connections {
        target: field.Window.window
        enabled: field.selectAfterFrame
        function onFrameSwapped() {
            field.selectAfterFrame = false;
            if (field.activeFocus)
                field.selectAll();
        }
    }
}
