import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs as Dialogs
import QtQuick.Layouts
import Skyreckon

// Where to save an exported file: the path (a suggestion given by ask(), typed, or chosen in the
// file dialog that "Choose…" opens), the paper for a PDF;
// an existing file is replaced only once the navigator confirms, and a failed write says why and
// stays open. What it checks and writes comes from its user: saver.fileExists(path), and a
// handler of writeFile(path, letterPaper), which saves through saver; a save that writes nothing
// says why with saver's operationFailed(reason) before it returns.
ProgramDialog {
    id: dialog
    objectName: "saveDialog"

    property string kind: "pdf"
    property bool confirmReplace: false
    property string error: ""
    signal writeFile(string path, bool letterPaper)
    property var saver: null
    // The reason the write under way gave, if it failed.
    property string failure: ""

    // Opens the dialog again once its close has run (a dialog accepted closes itself).
    Timer {
        id: reopen
        interval: 0
        onTriggered: dialog.open()
    }

    Connections {
        target: dialog.saver
        function onOperationFailed(reason) {
            dialog.failure = reason;
        }
    }

    parent: Overlay.overlay
    width: 560
    title: confirmReplace ? "Replace the existing file?" : "Save " + kind.toUpperCase()
    standardButtons: Dialog.Save | Dialog.Cancel

    function ask(kind, path, letterPaper) {
        dialog.kind = kind;
        dialog.confirmReplace = false;
        dialog.error = "";
        pathField.text = path;
        letterBox.checked = letterPaper;
        dialog.open();
        pathField.forceActiveFocus();
    }

    onAccepted: {
        if (!dialog.confirmReplace && dialog.saver.fileExists(pathField.text)) {
            dialog.confirmReplace = true;
            reopen.start();
            return;
        }
        dialog.failure = "";
        dialog.writeFile(pathField.text, letterBox.checked);
        if (dialog.failure.length > 0) {
            dialog.error = dialog.failure;
            dialog.confirmReplace = false;
            reopen.start();
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 12
        RowLayout {
            spacing: 8
            Layout.fillWidth: true

            OutlinedField {
                id: pathField
                objectName: "savePath"
                Layout.fillWidth: true
                label: "File"
                enabled: !dialog.confirmReplace
                Keys.onReturnPressed: dialog.accept()
                Keys.onEnterPressed: dialog.accept()
            }
            AssistChip {
                objectName: "chooseFile"
                visible: !dialog.confirmReplace
                text: "Choose…"
                Accessible.name: "Choose the file"
                onClicked: {
                    chooser.selectedFile = FileLocations.urlOfPath(pathField.text);
                    chooser.open();
                }
            }
        }
        // The program's own check chip: the style's check box would load its pictures into Qt's
        // picture cache, which keeps them for the whole process.
        Chip {
            id: letterBox
            objectName: "letterPaper"
            visible: dialog.kind === "pdf" && !dialog.confirmReplace
            text: "US Letter paper (A4 otherwise)"
        }
        BodyText {
            visible: dialog.confirmReplace
            text: pathField.text + " exists. Save replaces it."
        }
        BodyText {
            objectName: "saveError"
            visible: dialog.error.length > 0
            color: Theme.error
            text: "Not saved: " + dialog.error
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }
    }

    // The system's file dialog (or Qt's own where there is none), in save mode.
    Dialogs.FileDialog {
        id: chooser
        objectName: "fileChooser"
        title: "Save " + dialog.kind.toUpperCase()
        fileMode: Dialogs.FileDialog.SaveFile
        onAccepted: pathField.text = FileLocations.pathOfUrl(chooser.selectedFile)
    }
}
