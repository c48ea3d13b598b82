import QtQuick
import QtQuick.Layouts
import Skyreckon

// The run of shots of one sight, below the sight's own entry: each more shot's altitude and time
// (with Mark, Leave out or Put back, and Remove), "Add a shot", and once two shots read, the run's
// plot (the shots against time and the line of the body's own rate through them) with its text
// twin for a screen reader (each shot and its distance from the line), the fit's summary and its
// warning. The sight's own entry carries the first shot's Leave out chip (firstShotAction).
ColumnLayout {
    id: run

    required property ObservationModel observations
    required property SightShots shots
    // The body's name, for the fields' spoken names: "Capella, shot 2, altitude degrees".
    property string subject
    readonly property bool isRun: shots.count > 1
    // The Leave out / Put back label of the first shot, for the sight's own entry.
    readonly property string firstShotAction: isRun && shots.shotStates.length > 0 ? shots.shotStates[0].action : ""

    spacing: 6
    // Nothing of it is there for a single shot (its Add a shot stands among the sight's chips).
    visible: isRun

    // A shot added (by Add a shot or by Mark) takes the keyboard in its altitude, once its entry
    // is there.
    // (Set once, not bound: a binding would follow the count before the handler below sees it.)
    property int seenCount: 0
    Component.onCompleted: seenCount = shots.count
    Connections {
        target: run.shots
        function onShotsChanged() {
            const grew = run.shots.count > run.seenCount;
            run.seenCount = run.shots.count;
            if (grew)
                focusNewShot.restart();
        }
    }
    Timer {
        id: focusNewShot
        interval: 0
        onTriggered: {
            if (moreShots.count > 0)
                (moreShots.itemAt(moreShots.count - 1) as SightEntry).focusAltitude();
        }
    }

    Repeater {
        id: moreShots
        // One entry per more shot; each element carries what its entry needs, since a delegate
        // sees only its model's data.
        model: {
            const entries = [];
            for (let number = 1; number < run.shots.count; ++number)
                entries.push({
                        "number": number,
                        "shots": run.shots,
                        "observations": run.observations,
                        "subject": run.subject
                    });
            return entries;
        }

        delegate: SightEntry {
            id: shotEntry
            required property var modelData
            readonly property int number: modelData.number
            readonly property var texts: modelData.shots.moreTexts[number - 1] ?? ["", "", "", "", ""]
            readonly property var verdict: modelData.shots.shotStates[number] ?? ({})

            objectName: "shotEntry" + number
            Layout.fillWidth: true
            subject: modelData.subject + ", shot " + (number + 1)
            observations: modelData.observations
            shots: modelData.shots
            shot: number
            heading: String(number + 1)
            headingStruck: verdict.leftOut ?? false
            altitudeDegreesText: texts[0]
            altitudeMinutesText: texts[1]
            hourText: texts[2]
            minuteText: texts[3]
            secondText: texts[4]
            onAltitudeDegreesEdited: text => shotEntry.observations.typeShot(shotEntry.shots, shotEntry.number, 0, text)
            onAltitudeMinutesEdited: text => shotEntry.observations.typeShot(shotEntry.shots, shotEntry.number, 1, text)
            onHourEdited: text => shotEntry.observations.typeShot(shotEntry.shots, shotEntry.number, 2, text)
            onMinuteEdited: text => shotEntry.observations.typeShot(shotEntry.shots, shotEntry.number, 3, text)
            onSecondEdited: text => shotEntry.observations.typeShot(shotEntry.shots, shotEntry.number, 4, text)

            ChipSlot {
                AssistChip {
                    objectName: "shotLeaveOutButton"
                    text: shotEntry.verdict.action ?? "Leave out"
                    Accessible.name: shotEntry.spokenName(text.toLowerCase())
                    Accessible.description: shotEntry.verdict.status ?? ""
                    onClicked: shotEntry.observations.toggleShot(shotEntry.shots, shotEntry.number)
                }
            }
            ChipSlot {
                AssistChip {
                    objectName: "shotRemoveButton"
                    text: "Remove"
                    Accessible.name: shotEntry.spokenName("remove")
                    onClicked: shotEntry.observations.removeShot(shotEntry.shots, shotEntry.number)
                }
            }
        }
    }

    // A single shot's Add a shot stands among the sight's own chips, beside Exclude.
    AssistChip {
        objectName: "addShotButton"
        visible: run.isRun && run.shots.canAdd
        text: "Add a shot"
        Accessible.name: run.subject.length > 0 ? run.subject + ", add a shot" : "Add a shot"
        Accessible.description: run.isRun ? run.shots.count + " shots" : ""
        onClicked: run.observations.addShot(run.shots)
    }

    ShotRunPlot {
        objectName: "shotRunPlot"
        visible: run.isRun && run.shots.plotShots.length > 0
        Layout.fillWidth: true
        Layout.preferredHeight: 112
        shots: run.shots.plotShots
        hasLine: run.shots.hasLine
        slope: run.shots.slope
        meanTime: run.shots.meanTime
        fittedAltitude: run.shots.fittedAltitude
        night: Theme.night
        backgroundColor: Theme.surfaceContainer
        gridColor: Theme.outlineVariant
        inkColor: Theme.textOnSurfaceVariant
        lineColor: Theme.primary
        usedColor: Theme.towardAccent
        leftOutColor: Theme.messageOrange
        // The list below says everything the plot shows.
        Accessible.ignored: true
    }

    // The plot's twin: each shot, its distance from the line and whether it is used.
    Repeater {
        model: run.isRun ? run.shots.shotLines : []

        delegate: ReadText {
            required property string modelData
            objectName: "shotLine"
            Layout.fillWidth: true
            text: modelData
            wrapMode: Text.Wrap
            color: Theme.textOnSurfaceVariant
            font.pixelSize: Theme.bodyMediumSize
        }
    }
    ReadText {
        objectName: "runSummary"
        Layout.fillWidth: true
        visible: run.isRun && text.length > 0
        text: run.shots.summary
        wrapMode: Text.Wrap
        color: Theme.textOnSurface
        font.pixelSize: Theme.bodyMediumSize
        font.weight: 600
    }
    Text {
        objectName: "runWarning"
        Layout.fillWidth: true
        visible: run.isRun && text.length > 0
        text: run.shots.warning
        wrapMode: Text.Wrap
        color: Theme.error
        font.pixelSize: Theme.bodyMediumSize
        font.weight: 600
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
    }
}
