import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Skyreckon

// The narrated how-it-works animation: a 16:9 frame on the night background, its seven scenes
// cross-fading along the 28.5 s timeline with the caption above them, "Skip ›" over the frame's
// top-right corner and, when shown at start, the option row below the frame. It closes once, by
// "Skip ›" or 1.5 s after the timeline's end, and then emits completed(showAtStart).
Rectangle {
    id: screen

    // Shown at start (true) or replayed from the top bar (false).
    property bool atStart: true

    // The completion callback: emitted once, with the show-at-start choice.
    signal completed(bool showAtStart)

    readonly property WelcomeTimeline timeline: timeline
    readonly property NumberAnimation timelineAnimation: animation

    color: Theme.welcomeBackground

    // Closes once: the timeline marks itself closed, which stops the animation and the close
    // timer (onClosedChanged below), and only then calls back.
    function close() {
        timeline.close();
    }

    // Runs the timeline from its start, or shows the finished fix as a still picture when the
    // platform disables animations.
    function startTimeline() {
        if (timeline.closed || timeline.progress !== 0 || animation.running)
            return;
        if (timeline.animationsDisabled)
            timeline.progress = timeline.stillProgress;
        else
            animation.start();
    }

    Component.onCompleted: startTimeline()

    WelcomeTimeline {
        id: timeline
        onClosedChanged: {
            animation.stop();
            closeTimer.stop();
        }
        onCompleted: showAtStart => screen.completed(showAtStart)
    }

    NumberAnimation {
        id: animation
        target: timeline
        property: "progress"
        from: 0
        to: 1
        duration: timeline.durationMs
        onFinished: closeTimer.start()
    }

    Timer {
        id: closeTimer
        interval: timeline.closeDelayMs
        onTriggered: screen.close()
    }

    // The space above the option row; the frame is as large as fits in it, centred.
    Item {
        id: frameArea
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: optionRow.visible ? optionRow.top : parent.bottom
        anchors.topMargin: 16
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.bottomMargin: optionRow.visible ? 8 : 16

        Item {
            id: frame
            objectName: "welcomeFrame"
            readonly property real u: height / 100
            width: Math.min(frameArea.width, frameArea.height * 16 / 9)
            height: width * 9 / 16
            anchors.centerIn: parent
            clip: true

            // Every frame is painted from the timeline's t: the scenes with their cross-fades
            // and the caption on its plate.
            WelcomePainter {
                objectName: "welcomePainter"
                anchors.fill: parent
                t: screen.timeline.t
                night: Theme.night
            }

            T.Button {
                id: skipButton
                objectName: "skipButton"
                text: "Skip \u203A"
                hoverEnabled: true
                leftPadding: 14
                rightPadding: 14
                topPadding: 6
                bottomPadding: 6
                implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
                implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
                font.pixelSize: 14
                font.weight: 500
                font.capitalization: Font.MixedCase
                Accessible.role: Accessible.Button
                Accessible.name: "Skip"
                Accessible.onPressAction: skipButton.clicked()
                Keys.onReturnPressed: skipButton.clicked()
                Keys.onEnterPressed: skipButton.clicked()
                contentItem: Text {
                    text: skipButton.text
                    font: skipButton.font
                    color: Theme.welcomeText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle {
                    radius: height / 2
                    color: skipButton.pressed ? Qt.rgba(Theme.welcomeText.r, Theme.welcomeText.g, Theme.welcomeText.b, 0.22) : skipButton.hovered ? Qt.rgba(Theme.welcomeText.r, Theme.welcomeText.g, Theme.welcomeText.b, 0.14) : Qt.rgba(Theme.welcomeBackground.r, Theme.welcomeBackground.g, Theme.welcomeBackground.b, 0.55)
                    border.width: 1
                    border.color: Qt.rgba(Theme.welcomeText.r, Theme.welcomeText.g, Theme.welcomeText.b, 0.45)

                    FocusRing {
                        shown: skipButton.visualFocus
                    }
                }
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.topMargin: 10
                anchors.rightMargin: 10
                onClicked: screen.close()
            }
        }
    }

    // Only at start: the check box and the replay hint, centred side by side below the frame.
    Row {
        id: optionRow
        objectName: "welcomeOptions"
        visible: screen.atStart
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        height: visible ? 48 : 0
        spacing: 24

        T.CheckBox {
            id: dontShow
            objectName: "dontShowAtStart"
            anchors.verticalCenter: parent.verticalCenter
            text: "Don't show at start"
            checked: !timeline.showAtStart
            onToggled: timeline.showAtStart = !checked
            hoverEnabled: true
            spacing: 10
            padding: 6
            implicitWidth: implicitIndicatorWidth + spacing + implicitContentWidth + leftPadding + rightPadding
            implicitHeight: Math.max(implicitIndicatorHeight, implicitContentHeight) + topPadding + bottomPadding
            font.pixelSize: 14

            // What a click does: the check flips and toggled is emitted, which sets the choice.
            // A screen reader's toggle or press does the same.
            function activate() {
                dontShow.toggle();
                dontShow.toggled();
                dontShow.clicked();
            }

            Accessible.role: Accessible.CheckBox
            Accessible.name: text
            Accessible.checkable: true
            Accessible.checked: checked
            Accessible.onToggleAction: activate()
            Accessible.onPressAction: activate()

            indicator: Rectangle {
                x: dontShow.leftPadding
                y: (dontShow.height - height) / 2
                implicitWidth: 18
                implicitHeight: 18
                radius: 2
                color: dontShow.checked ? Theme.primary : "transparent"
                border.width: dontShow.checked ? 0 : 2
                border.color: Theme.welcomeSecondary

                IconGlyph {
                    anchors.fill: parent
                    anchors.margins: 1
                    visible: dontShow.checked
                    icon: "check"
                    color: Theme.textOnPrimary
                }
                // State layer: hover and press.
                Rectangle {
                    anchors.centerIn: parent
                    width: 36
                    height: 36
                    radius: 18
                    color: Theme.welcomeText
                    opacity: dontShow.pressed ? 0.12 : dontShow.hovered ? 0.08 : 0
                }
                // The keyboard focus: the state layer's circle drawn as a ring.
                Rectangle {
                    objectName: "focusRing"
                    anchors.centerIn: parent
                    width: 36
                    height: 36
                    radius: 18
                    color: "transparent"
                    border.width: 2
                    border.color: Theme.primary
                    visible: dontShow.visualFocus
                }
            }
            contentItem: Text {
                leftPadding: dontShow.indicator.width + dontShow.spacing
                text: dontShow.text
                font: dontShow.font
                color: Theme.welcomeSecondary
                verticalAlignment: Text.AlignVCenter
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "Replay any time with \u25B6 in the top bar"
            color: Theme.welcomeSecondary
            font.pixelSize: 12
        }
    }
}
