import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Skyreckon

// The navigator's log, opened from the top bar's menu: every fix and Sun line, newest first
// (time, position, number of sights, spread), each opening to its sights; an entry is saved as a
// PDF (sight-reduction form and plotting sheet) or GPX, the whole log as GPX or CSV, and deleted
// with an undo that lasts until the page closes. The log list reads the logbook a page at a time.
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
                required property LogList list
                property bool expanded: false
                property var sights: []

                width: ListView.view.width - 32
                height: column.implicitHeight + 16
                radius: 12
                color: Theme.surfaceContainer

                function toggle() {
                    entry.expanded = !entry.expanded;
                    if (entry.expanded)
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
                        readonly property string summary: (entry.sunLine ? "Sun line " : "Fix ") + entry.time + ", " + entry.position + ", " + (entry.sightCount === 1 ? "1 sight" : entry.sightCount + " sights") + (entry.spread.length > 0 ? ", spread " + entry.spread : "")
                        Accessible.role: Accessible.Button
                        Accessible.name: header.summary + (entry.expanded ? ", open" : "")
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
                            }
                            Text {
                                text: entry.sightCount === 1 ? "1 sight" : entry.sightCount + " sights"
                                color: Theme.textOnSurfaceVariant
                                font.pixelSize: Theme.bodyMediumSize
                            }
                            Text {
                                Layout.preferredWidth: 120
                                text: entry.spread.length > 0 ? "spread " + entry.spread : ""
                                color: Theme.textOnSurfaceVariant
                                font.pixelSize: Theme.bodyMediumSize
                            }
                        }
                    }

                    // The sights: body, time, Hs, Ho, Zn, intercept, residual.
                    Repeater {
                        model: entry.expanded ? entry.sights : []
                        delegate: Text {
                            required property var modelData
                            Layout.fillWidth: true
                            Layout.leftMargin: 40
                            text: modelData.excluded ? modelData.body + "  " + modelData.time + "  excluded" : [modelData.body, modelData.time, "Hs " + modelData.hs, "Ho " + modelData.ho, "Zn " + modelData.zn, modelData.intercept].concat(modelData.residual.length > 0 ? ["residual " + modelData.residual] : []).join("   ")
                            color: modelData.excluded ? Theme.textOnSurfaceVariant : Theme.textOnSurface
                            font.pixelSize: Theme.bodyMediumSize
                            wrapMode: Text.Wrap
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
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
                            visible: !entry.sunLine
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
