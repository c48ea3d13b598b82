import QtQuick
import QtQuick.Layouts

// A row of entry fields and chips that wraps onto further lines when the page is narrow.
Flow {
    Layout.fillWidth: true
    spacing: 12
}
