import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Skyreckon

// The navigator's log, opened from the top bar's menu: every fix, Sun line and compass check,
// newest first (time, position or the check's figures, number of sights, spread), each opening to
// its sights or figures; an entry is saved as a PDF (sight-reduction form and plotting sheet, or
// the compass check's page) or GPX, the whole log as GPX or CSV, and deleted with an undo that
// lasts until the page closes. The log list reads the logbook a page at a time. Beside the
// entries (under them in a narrow window) the deviation table: the compass checks with a heading,
// by heading.
PushedPage {
    id: page
    objectName: "logbookPage"
    title: "Logbook"

    readonly property var logbook: page.model !== null && page.model.session !== null ? page.model.session.logbook : null

    LogList {
        id: entries
        logbook: page.logbook
        onSaveRequested: (kind, row) => page.askSave(kind, row)
    }

    DeviationTable {
        id: deviations
        logbook: page.logbook
    }

    // A deletion, or its undoing, changes the table too.
    Connections {
        target: entries
        function onCountChanged() {
            deviations.reload();
        }
    }

    // The page closes: deletions are final.
    Component.onDestruction: entries.close()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        NoticeBanner {
            objectName: "logNotice"
            Layout.fillWidth: true
            text: page.logbook !== null ? page.logbook.notice : ""
            onDismissed: page.logbook.dismissNotice()
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 12

            Text {
                Layout.fillWidth: true
                text: entries.totalCount === 1 ? "1 entry" : entries.totalCount + " entries"
                color: Theme.textOnSurfaceVariant
                font.pixelSize: Theme.bodyMediumSize
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            LogButton {
                objectName: "saveLogGpx"
                text: "Save log as GPX"
                enabled: entries.totalCount > 0
                onClicked: page.askSave("gpx", -1)
            }
            LogButton {
                objectName: "saveLogCsv"
                text: "Save log as CSV"
                enabled: entries.totalCount > 0
                onClicked: page.askSave("csv", -1)
            }
        }

        // The entries, then the deviation table: side by side in a wide window, one above the other
        // in a narrow one; the entries first in reading order either way.
        GridLayout {
            id: panes
            Layout.fillWidth: true
            Layout.fillHeight: true
            columns: page.width >= 960 ? 2 : 1
            columnSpacing: 0
            rowSpacing: 0

            ListView {
                id: list
                objectName: "logList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                model: entries
                spacing: 8
                leftMargin: 16
                rightMargin: 16
                bottomMargin: 16
                Accessible.role: Accessible.List
                Accessible.name: "Log entries"
                ScrollBar.vertical: ScrollBar {
                }

                delegate: Rectangle {
                    id: entry
                    required property int index
                    required property var entryId
                    required property string time
                    required property string position
                    required property int sightCount
                    required property string spread
                    required property bool sunLine
                    required property bool compassCheck
                    required property string summary
                    required property string almanac
                    required property LogList list
                    property bool expanded: false
                    property var sights: []
                    property var figures: []

                    width: ListView.view.width - 32
                    height: column.implicitHeight + 16
                    radius: 12
                    color: Theme.surfaceContainer

                    function toggle() {
                        entry.expanded = !entry.expanded;
                        if (entry.expanded && entry.compassCheck)
                            entry.figures = entry.list.checkFigures(entry.index);
                        else if (entry.expanded)
                            entry.sights = entry.list.sights(entry.index);
                    }

                    ColumnLayout {
                        id: column
                        anchors.fill: parent
                        anchors.margins: 8
                        spacing: 4

                        T.Button {
                            id: header
                            objectName: "entryHeader"
                            Layout.fillWidth: true
                            implicitHeight: 48
                            focusPolicy: Qt.StrongFocus
                            Accessible.role: Accessible.Button
                            Accessible.name: entry.summary + (entry.expanded ? ", open" : "")
                            Accessible.onPressAction: entry.toggle()
                            // Tab moves from entry to entry: the list scrolls to the one it lands on.
                            onActiveFocusChanged: {
                                if (activeFocus)
                                    entry.ListView.view.positionViewAtIndex(entry.index, ListView.Contain);
                            }
                            Keys.onReturnPressed: entry.toggle()
                            Keys.onEnterPressed: entry.toggle()
                            onClicked: entry.toggle()
                            background: Rectangle {
                                radius: 8
                                color: header.hovered ? Theme.surfaceContainerHigh : "transparent"
                                FocusRing {
                                    shown: header.visualFocus
                                    radius: 10
                                }
                            }
                            contentItem: RowLayout {
                                spacing: 16
                                Text {
                                    text: entry.expanded ? "▾" : "▸"
                                    color: Theme.textOnSurface
                                    font.pixelSize: Theme.bodyLargeSize
                                }
                                Text {
                                    text: entry.time
                                    color: Theme.textOnSurface
                                    font.pixelSize: Theme.bodyLargeSize
                                    font.weight: 600
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: entry.position
                                    color: Theme.textOnSurface
                                    font.pixelSize: Theme.bodyLargeSize
                                    elide: Text.ElideRight
                                }
                                Text {
                                    text: entry.compassCheck ? "compass check" : entry.sightCount === 1 ? "1 sight" : entry.sightCount + " sights"
                                    color: Theme.textOnSurfaceVariant
                                    font.pixelSize: Theme.bodyMediumSize
                                }
                                // A compass check has no spread: its figures take the room.
                                Text {
                                    Layout.preferredWidth: entry.compassCheck ? 0 : 120
                                    text: entry.spread.length > 0 ? "spread " + entry.spread : ""
                                    color: Theme.textOnSurfaceVariant
                                    font.pixelSize: Theme.bodyMediumSize
                                }
                            }
                        }

                        // The sights: body, time, Hs, Ho, Zn, intercept, residual, and for a run
                        // its shots in a word.
                        Repeater {
                            model: entry.expanded ? entry.sights : []
                            delegate: Text {
                                required property var modelData
                                Layout.fillWidth: true
                                Layout.leftMargin: 40
                                text: modelData.excluded ? modelData.body + "  " + modelData.time + "  excluded" : [modelData.body, modelData.time, "Hs " + modelData.hs, "Ho " + modelData.ho, "Zn " + modelData.zn, modelData.intercept].concat(modelData.residual.length > 0 ? ["residual " + modelData.residual] : []).concat(modelData.run.length > 0 ? [modelData.run] : []).join("   ")
                                color: modelData.excluded ? Theme.textOnSurfaceVariant : Theme.textOnSurface
                                font.pixelSize: Theme.bodyMediumSize
                                wrapMode: Text.Wrap
                                Accessible.role: Accessible.StaticText
                                Accessible.name: text
                            }
                        }

                        // The almanac the entry's sights were worked with.
                        ReadText {
                            objectName: "entryAlmanac"
                            visible: entry.expanded && entry.almanac.length > 0
                            Layout.fillWidth: true
                            Layout.leftMargin: 40
                            text: "Almanac: " + entry.almanac
                            color: Theme.textOnSurfaceVariant
                            font.pixelSize: Theme.bodyMediumSize
                        }

                        // A compass check's figures: label and value, one a line.
                        Repeater {
                            model: entry.expanded ? entry.figures : []
                            delegate: ReadText {
                                required property var modelData
                                objectName: "checkFigure"
                                Layout.fillWidth: true
                                Layout.leftMargin: 40
                                text: modelData.label + ":  " + modelData.value
                                color: Theme.textOnSurface
                                font.pixelSize: Theme.bodyMediumSize
                                wrapMode: Text.Wrap
                            }
                        }

                        RowLayout {
                            visible: entry.expanded
                            Layout.leftMargin: 40
                            Layout.topMargin: 4
                            spacing: 12
                            LogButton {
                                objectName: "savePdf"
                                text: "Save PDF"
                                onClicked: entry.list.requestSave("pdf", entry.index)
                            }
                            LogButton {
                                objectName: "saveGpx"
                                text: "Save GPX"
                                // A compass check has no position to mark.
                                visible: !entry.sunLine && !entry.compassCheck
                                onClicked: entry.list.requestSave("gpx", entry.index)
                            }
                            LogButton {
                                objectName: "deleteEntry"
                                text: "Delete"
                                onClicked: entry.list.remove(entry.index)
                            }
                        }
                    }
                }
            }

            DeviationPane {
                table: deviations
                Layout.fillWidth: panes.columns === 1
                Layout.fillHeight: panes.columns === 2
                Layout.preferredWidth: panes.columns === 2 ? 460 : -1
                Layout.preferredHeight: panes.columns === 2 ? -1 : Math.min(implicitHeight, page.height * 0.4)
            }
        }

        // After a deletion: Undo, until the page closes.
        Rectangle {
            objectName: "undoBar"
            Layout.fillWidth: true
            implicitHeight: entries.canUndo ? 56 : 0
            visible: entries.canUndo
            color: Theme.surfaceContainerHigh
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 24
                anchors.rightMargin: 16
                Text {
                    Layout.fillWidth: true
                    text: "Entry deleted."
                    color: Theme.textOnSurface
                    font.pixelSize: Theme.bodyMediumSize
                    Accessible.role: Accessible.AlertMessage
                    Accessible.name: text
                }
                LogButton {
                    objectName: "undoDelete"
                    text: "Undo"
                    onClicked: entries.undoRemove()
                }
            }
        }
    }

    // Where to save; row -1 with GPX or CSV: the whole log.
    property int saveRow: -1
    SaveFileDialog {
        id: saveDialog
        saver: entries
        onWriteFile: (path, letterPaper) => saveDialog.kind === "pdf" ? entries.savePdf(page.saveRow, path, letterPaper) : saveDialog.kind === "gpx" ? entries.saveGpx(page.saveRow, path) : entries.saveCsv(path)
    }
    function askSave(kind, row) {
        page.saveRow = row;
        saveDialog.ask(kind, entries.suggestedPath(kind, row), entries.letterByDefault);
    }

    // The deviation table: a heading, the columns' names and a row per compass check with a
    // heading, each row one stop of Tab that a screen reader reads whole; or what fills it.
    component DeviationPane: ColumnLayout {
        id: pane
        objectName: "deviationPane"
        spacing: 8

        required property DeviationTable table

        Text {
            Layout.topMargin: 16
            Layout.leftMargin: 16
            text: "Deviation table"
            color: Theme.textOnSurface
            font.pixelSize: Theme.titleMediumSize
            font.weight: 600
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        ReadText {
            objectName: "deviationEmpty"
            visible: pane.table.count === 0
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            text: "No compass check with a heading in the log yet. A check on the Compass check page with the ship's heading by compass and the variation typed gives the deviation on that heading here."
            color: Theme.textOnSurfaceVariant
            font.pixelSize: Theme.bodyMediumSize
            wrapMode: Text.Wrap
        }
        // The columns' names, for the eye: each row says its own to a screen reader.
        RowLayout {
            visible: pane.table.count > 0
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            spacing: 8
            Repeater {
                model: [["Heading", 72], ["Deviation", 88], ["Body", -1], ["Date and time", 150]]
                delegate: Text {
                    required property var modelData
                    Layout.preferredWidth: modelData[1]
                    Layout.fillWidth: modelData[1] < 0
                    text: modelData[0]
                    color: Theme.textOnSurfaceVariant
                    font.pixelSize: Theme.labelMediumSize
                    font.weight: 600
                    Accessible.ignored: true
                }
            }
        }
        ListView {
            id: deviationList
            objectName: "deviationList"
            visible: pane.table.count > 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            implicitHeight: contentHeight
            clip: true
            model: pane.table
            leftMargin: 16
            rightMargin: 16
            bottomMargin: 16
            Accessible.role: Accessible.List
            Accessible.name: "Deviation table"
            ScrollBar.vertical: ScrollBar {
            }

            delegate: T.ItemDelegate {
                id: row
                required property int index
                required property string heading
                required property string deviation
                required property string body
                required property string time
                required property string name
                objectName: "deviationRow"
                width: ListView.view.width - 32
                implicitHeight: 40
                leftPadding: 8
                rightPadding: 8
                focusPolicy: Qt.StrongFocus
                hoverEnabled: true
                Accessible.role: Accessible.ListItem
                Accessible.name: row.name
                // A row is read, not acted on: a click or a screen reader's press puts the focus
                // on it, and the keyboard goes on from there.
                Accessible.onPressAction: row.forceActiveFocus(Qt.OtherFocusReason)
                onClicked: row.forceActiveFocus(Qt.MouseFocusReason)
                // Tab moves from row to row: the table scrolls to the one it lands on.
                onActiveFocusChanged: {
                    if (activeFocus)
                        row.ListView.view.positionViewAtIndex(row.index, ListView.Contain);
                }
                contentItem: RowLayout {
                    spacing: 8
                    Text {
                        Layout.preferredWidth: 72
                        text: row.heading
                        color: Theme.textOnSurface
                        font.pixelSize: Theme.bodyMediumSize
                        font.weight: 600
                    }
                    Text {
                        Layout.preferredWidth: 88
                        text: row.deviation
                        color: Theme.textOnSurface
                        font.pixelSize: Theme.bodyMediumSize
                    }
                    Text {
                        Layout.fillWidth: true
                        text: row.body
                        color: Theme.textOnSurface
                        font.pixelSize: Theme.bodyMediumSize
                        elide: Text.ElideRight
                    }
                    Text {
                        Layout.preferredWidth: 150
                        text: row.time
                        color: Theme.textOnSurfaceVariant
                        font.pixelSize: Theme.bodyMediumSize
                    }
                }
                background: Rectangle {
                    radius: 8
                    color: row.hovered ? Theme.surfaceContainerHigh : row.index % 2 === 1 ? Theme.surfaceContainer : "transparent"
                    FocusRing {
                        shown: row.activeFocus && row.focusReason !== Qt.MouseFocusReason
                        radius: 10
                    }
                }
            }
        }
    }

    // A text button of the page, with the keyboard's focus ring.
    component LogButton: T.Button {
        id: button
        implicitHeight: 40
        implicitWidth: implicitContentWidth + 32
        focusPolicy: Qt.StrongFocus
        hoverEnabled: true
        Accessible.role: Accessible.Button
        Accessible.name: text
        Accessible.onPressAction: button.activate()
        Keys.onReturnPressed: button.activate()
        Keys.onEnterPressed: button.activate()
        function activate() {
            if (button.enabled)
                button.clicked();
        }
        contentItem: Text {
            text: button.text
            color: button.enabled ? Theme.primary : Theme.textOnSurfaceVariant
            font.pixelSize: Theme.labelLargeSize
            font.weight: 600
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: height / 2
            color: "transparent"
            border.width: 1
            border.color: Theme.outline
            FocusRing {
                shown: button.visualFocus
            }
        }
    }
}
