import QtQuick
import Skyreckon

// The sky plot as a control: the planner's sky drawn by the SkyPlot painter. A click on a body,
// or Return, Enter, Space or a screen reader's press on the body with the keyboard's mark, adds it
// as a sight; Left and Right move the mark round the horizon through the bodies above it (the
// planner's list, in azimuth order). The screen reader hears the plot's time and the marked body.
SkyPlot {
    id: plot

    required property SkyPlanner planner
    // Place of the marked body in the planner's list (−1: none yet).
    property int listPosition: -1
    readonly property var marked: listPosition >= 0 && listPosition < planner.listEntries.length ? planner.listEntries[listPosition] : undefined

    function step(by) {
        const count = plot.planner.listEntries.length;
        if (count === 0)
            return;
        plot.listPosition = plot.listPosition < 0 ? (by > 0 ? 0 : count - 1) : (plot.listPosition + by + count) % count;
    }
    function addMarked() {
        if (plot.marked !== undefined)
            plot.planner.addBodyAt(plot.marked.index);
    }

    activeFocusOnTab: true
    bodies: planner.bodies
    moonIlluminated: planner.moonIlluminated
    moonWaxing: planner.moonWaxing
    focusIndex: activeFocus && marked !== undefined ? marked.index : -1
    night: Theme.night
    backgroundColor: Theme.surfaceContainerHighest
    gridColor: Theme.outline
    inkColor: Theme.textOnSurfaceVariant
    // The good band a shade apart from the background, by night as by day.
    bandColor: Theme.night ? Theme.outlineVariant : Theme.secondaryContainer
    messageColor: Theme.error
    emptyText: planner.available ? "No body above the horizon" : planner.notice

    Accessible.role: Accessible.Graphic
    Accessible.name: "Sky plot" + (planner.available ? " at " + planner.timeText : ", empty") + (marked !== undefined ? ", " + marked.text : "")
    Accessible.description: "Left and Right: the next body round the horizon. Return: add it as a sight."
    Accessible.focusable: true
    Accessible.onPressAction: plot.addMarked()

    Keys.onLeftPressed: plot.step(-1)
    Keys.onRightPressed: plot.step(1)
    Keys.onReturnPressed: plot.addMarked()
    Keys.onEnterPressed: plot.addMarked()
    Keys.onSpacePressed: plot.addMarked()

    TapHandler {
        onTapped: eventPoint => {
            const index = plot.bodyAt(eventPoint.position.x, eventPoint.position.y);
            if (index >= 0)
                plot.planner.addBodyAt(index);
        }
    }

    Rectangle {
        objectName: "focusRing"
        anchors.fill: parent
        color: "transparent"
        border.width: 2
        border.color: Theme.primary
        visible: plot.activeFocus
    }
}
