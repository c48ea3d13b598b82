import QtQuick
import QtQuick.Layouts
import Skyreckon

// The almanac's daily page from the ephemeris, opened from the top bar's menu: today's page (UTC)
// at first, any date typed, a day back or on, and the page saved as a PDF. The page itself is
// the text skyreckon-almanac prints, in a monospaced font so that its columns line up.
PushedPage {
    id: almanacPage

    title: "Almanac"

    AlmanacModel {
        id: almanac
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            OutlinedField {
                id: dateField
                objectName: "almanacDateField"
                label: "Date (UTC)"
                hint: "YYYY-MM-DD"
                text: almanac.date
                Layout.preferredWidth: 180
                onAccepted: almanac.showDate(text)
            }
            ActionButton {
                objectName: "almanacShowButton"
                text: "Show"
                iconName: "check"
                onClicked: almanac.showDate(dateField.text)
            }
            ActionButton {
                objectName: "almanacPreviousButton"
                text: "Previous day"
                iconName: "back"
                onClicked: almanac.showPreviousDay()
            }
            ActionButton {
                objectName: "almanacTodayButton"
                text: "Today"
                iconName: "sun"
                onClicked: almanac.showToday()
            }
            ActionButton {
                objectName: "almanacNextButton"
                text: "Next day"
                iconName: "play"
                onClicked: almanac.showNextDay()
            }
            Item {
                Layout.fillWidth: true
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            OutlinedField {
                id: pdfField
                objectName: "almanacPdfField"
                label: "PDF file"
                text: almanac.suggestedPdfPath
                Layout.fillWidth: true
                onAccepted: almanac.saveAsPdf(text)
            }
            ActionButton {
                objectName: "almanacSaveButton"
                text: "Save as PDF"
                onClicked: almanac.saveAsPdf(pdfField.text)
            }
        }

        MessageLine {
            objectName: "almanacMessage"
            message: almanac.message
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            color: Theme.surfaceContainerLow
            radius: Theme.fieldRadius
            border.width: pageText.activeFocus ? 2 : 1
            border.color: pageText.activeFocus ? Theme.primary : Theme.outlineVariant

            Flickable {
                id: flick
                anchors.fill: parent
                anchors.margins: 12
                clip: true
                contentWidth: pageText.contentWidth
                contentHeight: pageText.contentHeight
                boundsBehavior: Flickable.StopAtBounds

                // The arrow keys move the cursor through the page; the view follows it.
                function follow(r) {
                    if (r.y < contentY)
                        contentY = r.y;
                    else if (r.y + r.height > contentY + height)
                        contentY = r.y + r.height - height;
                    if (r.x < contentX)
                        contentX = r.x;
                    else if (r.x + r.width > contentX + width)
                        contentX = r.x + r.width - width;
                }

                TextEdit {
                    id: pageText
                    objectName: "almanacPageText"
                    text: almanac.pageText
                    readOnly: true
                    selectByMouse: true
                    selectByKeyboard: true
                    activeFocusOnTab: true
                    cursorVisible: activeFocus
                    textFormat: TextEdit.PlainText
                    color: Theme.textOnSurface
                    selectionColor: Theme.primary
                    selectedTextColor: Theme.textOnPrimary
                    font.family: "DejaVu Sans Mono"
                    font.pixelSize: Theme.bodyMediumSize
                    Accessible.role: Accessible.EditableText
                    Accessible.name: "Almanac page for " + almanac.date
                    Accessible.readOnly: true
                    // A new page opens at its top; the view follows the cursor only while the
                    // page text has the keyboard focus.
                    onTextChanged: {
                        cursorPosition = 0;
                        flick.contentX = 0;
                        flick.contentY = 0;
                    }
                    // Page Up and Page Down scroll by a screenful.
                    Keys.onPressed: event => {
                        if (event.key !== Qt.Key_PageDown && event.key !== Qt.Key_PageUp)
                            return;
                        const step = event.key === Qt.Key_PageDown ? flick.height : -flick.height;
                        flick.contentY = Math.max(0, Math.min(flick.contentY + step, flick.contentHeight - flick.height));
                        event.accepted = true;
                    }
                    onCursorRectangleChanged: {
                        if (activeFocus)
                            flick.follow(cursorRectangle);
                    }
                }
            }
        }
    }
}
