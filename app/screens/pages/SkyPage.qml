import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Skyreckon

// The sky plot, opened from the top bar's menu: the sky at the computed instant (moved in steps
// through the twilight window) from the Compute's DR, the best three and the best four bodies to
// shoot with the reason and a button that adds them as sights, and the bodies above the horizon
// as a list. A body of the plot or of the list is added as a sight by a click or Return.
PushedPage {
    id: skyPage

    title: "Sky plot"

    SkyPlanner {
        id: planner
        model: skyPage.model
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 16

        SkyPlotView {
            objectName: "skyPlot"
            planner: planner
            Layout.fillHeight: true
            Layout.preferredWidth: height
            Layout.minimumWidth: 320
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 10

            ReadText {
                objectName: "skyNotice"
                Layout.fillWidth: true
                visible: !planner.available
                text: planner.notice
                wrapMode: Text.Wrap
                color: Theme.error
                font.pixelSize: Theme.bodyLargeSize
            }

            // The time shown, and the steps through the twilight window.
            RowLayout {
                visible: planner.available
                spacing: 8

                ReadText {
                    objectName: "skyTime"
                    text: planner.timeText
                    color: Theme.textOnSurface
                    font.pixelSize: Theme.titleMediumSize
                    font.weight: Theme.valueWeight
                    Layout.rightMargin: 8
                }
                AssistChip {
                    objectName: "skyStepMinus10"
                    text: "−10 min"
                    Accessible.name: "Ten minutes earlier"
                    enabled: planner.offsetMinutes > planner.firstOffset
                    onClicked: planner.offsetMinutes = planner.offsetMinutes + (-10)
                }
                AssistChip {
                    objectName: "skyStepMinus2"
                    text: "−2 min"
                    Accessible.name: "Two minutes earlier"
                    enabled: planner.offsetMinutes > planner.firstOffset
                    onClicked: planner.offsetMinutes = planner.offsetMinutes + (-2)
                }
                AssistChip {
                    objectName: "skyStepPlus2"
                    text: "+2 min"
                    Accessible.name: "Two minutes later"
                    enabled: planner.offsetMinutes < planner.lastOffset
                    onClicked: planner.offsetMinutes = planner.offsetMinutes + (2)
                }
                AssistChip {
                    objectName: "skyStepPlus10"
                    text: "+10 min"
                    Accessible.name: "Ten minutes later"
                    enabled: planner.offsetMinutes < planner.lastOffset
                    onClicked: planner.offsetMinutes = planner.offsetMinutes + (10)
                }
                AssistChip {
                    objectName: "skyComputedTime"
                    text: "Computed time"
                    enabled: planner.offsetMinutes !== 0
                    onClicked: planner.offsetMinutes = 0
                }
            }

            // The best three and four.
            RowLayout {
                visible: planner.available
                Layout.fillWidth: true
                spacing: 12

                AssistChip {
                    objectName: "bestThreeButton"
                    text: "Add best three"
                    enabled: planner.hasBestThree
                    Accessible.description: planner.bestThreeText
                    onClicked: planner.addBest(3)
                }
                ReadText {
                    objectName: "bestThreeText"
                    Layout.fillWidth: true
                    text: planner.bestThreeText
                    wrapMode: Text.Wrap
                    color: planner.hasBestThree ? Theme.textOnSurface : Theme.error
                    font.pixelSize: Theme.bodyMediumSize
                }
            }
            RowLayout {
                visible: planner.available
                Layout.fillWidth: true
                spacing: 12

                AssistChip {
                    objectName: "bestFourButton"
                    text: "Add best four"
                    enabled: planner.hasBestFour
                    Accessible.description: planner.bestFourText
                    onClicked: planner.addBest(4)
                }
                ReadText {
                    objectName: "bestFourText"
                    Layout.fillWidth: true
                    text: planner.bestFourText
                    wrapMode: Text.Wrap
                    color: planner.hasBestFour ? Theme.textOnSurface : Theme.error
                    font.pixelSize: Theme.bodyMediumSize
                }
            }
            ReadText {
                visible: planner.available
                text: "Bodies above the horizon, by azimuth (15° to 70°: the good band)"
                color: Theme.textOnSurfaceVariant
                font.pixelSize: Theme.labelLargeSize
                font.weight: Theme.titleWeight
            }
            ScrollView {
                id: scroll
                visible: planner.available
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                contentWidth: availableWidth

                SkyBodyList {
                    objectName: "skyBodyList"
                    width: scroll.availableWidth
                    planner: planner
                }
            }
        }
    }
}
