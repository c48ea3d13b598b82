import QtQuick
import QtQuick.Layouts
import Skyreckon

// The Position tab: the estimated position and observer values, the clock, "Compute", and after
// a Compute the Sun, the star-sight twilight windows and the Sun's day. Every field edits one of
// the model's texts; every value shown comes from the model and is formatted by Format.
PageFrame {
    id: page

    required property ObservationModel model

    // Return or Enter in a field (any key a control leaves unhandled) runs Compute.
    Keys.onReturnPressed: page.model.compute()
    Keys.onEnterPressed: page.model.compute()

    readonly property var sunPanel: model.sunPanel
    // The model seen without its declared types (the computation time is a 64-bit integer).
    readonly property var modelValues: model
    readonly property bool hasResults: sunPanel !== undefined

    // The device clock plus the correction, read afresh once a second while the page is shown.
    property double clockNow: model.clockNow()

    Timer {
        id: clockTimer
        interval: 1000
        repeat: true
        running: page.visible
        onTriggered: page.clockNow = page.model.clockNow()
    }
    // A notification may bring a new clock correction: shown at once, not at the next tick.
    Connections {
        target: page.model
        function onChanged() {
            page.clockNow = page.model.clockNow();
        }
    }
    // Shown again (after a replay of the welcome animation, or another tab): the clock as it is
    // now, not as it was when the page was hidden, without waiting for the next tick.
    onVisibleChanged: {
        if (visible)
            clockNow = model.clockNow();
    }
    // A discarded page is never redrawn by its timer.
    Component.onDestruction: clockTimer.stop()

    // 1. Observer
    Card {
        title: "Observer (estimated position, dd.mm: 50.300 = 50°30.0′, negative = S / W)"

        FieldRow {
            NumberField {
                objectName: "latitudeField"
                width: 110
                label: "Latitude"
                hint: "50.000"
                text: page.model.latitudeText
                onTextEdited: page.model.latitudeText = text
            }
            NumberField {
                objectName: "longitudeField"
                width: 110
                label: "Longitude"
                hint: "-2.000"
                text: page.model.longitudeText
                onTextEdited: page.model.longitudeText = text
            }
            NumberField {
                objectName: "eyeHeightField"
                width: 110
                label: "Eye height"
                suffix: "m"
                signed: false
                text: page.model.eyeHeightText
                onTextEdited: page.model.eyeHeightText = text
            }
            NumberField {
                objectName: "indexErrorField"
                width: 110
                label: "Sextant error"
                suffix: "′"
                // The stored value is the index correction, added to every reading.
                description: "+ when the sextant reads low, − when it reads high"
                text: page.model.indexErrorText
                onTextEdited: page.model.indexErrorText = text
            }
            NumberField {
                objectName: "courseField"
                width: 110
                label: "Course"
                suffix: "°"
                signed: false
                text: page.model.courseText
                onTextEdited: page.model.courseText = text
            }
            NumberField {
                objectName: "speedField"
                width: 110
                label: "Speed"
                suffix: "kn"
                signed: false
                text: page.model.speedText
                onTextEdited: page.model.speedText = text
            }
        }
        NoteText {
            objectName: "sextantErrorSign"
            text: "Sextant error: + when the sextant reads low, − when it reads high; it is added to every reading."
        }
    }

    // 2. Time
    Card {
        title: "Time (UTC)"

        ReadText {
            objectName: "clockLine"
            Layout.fillWidth: true
            text: "UTC now: " + Format.utcTime(page.clockNow) + "   " + Format.utcDate(page.clockNow)
            color: Theme.textOnSurface
            font.pixelSize: 18
            font.weight: 600
            elide: Text.ElideRight
        }
        NoteText {
            text: "Taken from the clock of this device, independent of the mobile network. Add a correction if your watch/GPS differs."
        }
        FieldRow {
            NumberField {
                objectName: "clockCorrectionField"
                width: 150
                label: "Clock correction"
                suffix: "s"
                text: page.model.clockCorrectionText
                onTextEdited: page.model.clockCorrectionText = text
            }
            ChipSlot {
                Chip {
                    objectName: "manualUtcChip"
                    text: "Enter UTC manually"
                    checked: page.model.manualUtc
                    onClicked: page.model.setManualUtc(checked)
                }
            }
        }
        // The date and time fields are made when manual UTC is turned on, not shown from hidden: a
        // screen reader that met them hidden would keep them as having no place on the screen.
        Loader {
            id: manualTime
            objectName: "manualTimeLoader"
            Layout.fillWidth: true
            visible: item !== null

            readonly property bool wanted: page.model.manualUtc
            function load() {
                if (wanted)
                    setSource("ManualTimeFields.qml", {
                            "model": page.model
                        });
                else
                    source = "";
            }
            onWantedChanged: load()
            Component.onCompleted: load()
        }
    }

    // 3. Compute
    ActionButton {
        objectName: "computeButton"
        text: "Compute"
        iconName: "calculator"
        onClicked: page.model.compute()
    }

    // 4. Message
    MessageLine {
        objectName: "messageLine"
        message: page.model.message
    }

    // The built-in almanac's years: a notice when the instant computed lies outside them.
    MessageLine {
        objectName: "almanacNotice"
        message: page.model.almanacNotice
    }
    AssistChip {
        objectName: "preciseAlmanacSwitch"
        visible: page.model.almanacSwitchOffered
        text: "Use the precise ephemeris"
        onClicked: page.model.preciseAlmanac = true
    }

    // 5. Results of the last Compute
    Card {
        objectName: "sunCard"
        visible: page.hasResults
        title: "Sun at " + Format.utcTime(page.modelValues.computeTime)

        ValueRow {
            objectName: "ghaRow"
            label: "Greenwich hour angle"
            value: Format.fixed(page.sunPanel?.sun.gha, 3, "%1°")
        }
        ValueRow {
            objectName: "declinationRow"
            label: "Declination"
            value: Format.signedFixed(page.sunPanel?.sun.dec, 3, "%1°")
        }
        ValueRow {
            objectName: "altitudeRow"
            label: "Altitude"
            value: Format.fixed(page.sunPanel?.sun.alt, 2, "%1°")
        }
        ValueRow {
            objectName: "azimuthRow"
            label: "Azimuth"
            value: Format.fixed(page.sunPanel?.sun.az, 1, "%1°")
        }
        ValueRow {
            objectName: "skyAlmanacRow"
            label: "Almanac"
            value: page.model.skyAlmanacName
        }
    }

    Card {
        id: dayCard
        objectName: "dayCard"
        visible: page.hasResults
        title: "Star sights — best time · Sunrise & sunset"

        readonly property var twilight: page.sunPanel?.twilight ?? []
        readonly property var riseSet: page.sunPanel?.riseSet
        readonly property int riseSetStatus: riseSet?.status ?? 0

        BodyText {
            objectName: "noTwilightText"
            visible: dayCard.twilight.length === 0
            text: "No nautical twilight window on this date and latitude."
        }
        Repeater {
            model: dayCard.twilight
            delegate: ValueRow {
                required property var modelData
                label: (modelData.evening ? "Evening" : "Morning") + " star sights"
                value: Format.minuteOfDay(modelData.start_min) + " – " + Format.minuteOfDay(modelData.end_min) + " UTC"
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.topMargin: 2
            Layout.bottomMargin: 2
            implicitHeight: 1
            color: Theme.outlineVariant
        }

        BodyText {
            objectName: "polarDayText"
            visible: dayCard.riseSetStatus === 1
            text: "The Sun does not set on this date at this latitude."
        }
        BodyText {
            objectName: "polarNightText"
            visible: dayCard.riseSetStatus === 2
            text: "The Sun does not rise on this date at this latitude."
        }
        ValueRow {
            objectName: "sunriseRow"
            visible: dayCard.riseSetStatus !== 1 && dayCard.riseSetStatus !== 2
            label: "Sunrise"
            value: Format.sunEvent(dayCard.riseSet, true)
        }
        ValueRow {
            objectName: "sunsetRow"
            visible: dayCard.riseSetStatus !== 1 && dayCard.riseSetStatus !== 2
            label: "Sunset"
            value: Format.sunEvent(dayCard.riseSet, false)
        }
        ValueRow {
            objectName: "passageRow"
            label: "Meridian passage"
            value: Format.minuteOfDay(page.sunPanel?.passage.minute, "%1 UTC   altitude ") + Format.fixed(page.sunPanel?.passage.max_alt, 1, "%1°")
        }
    }

    // The Moon and the planets at the computed instant: where each stands, those 10° and more
    // above the horizon (good sights) in full colour and marked, and the Moon's phase.
    Card {
        id: bodiesCard
        objectName: "moonPlanetsCard"
        visible: page.hasResults
        title: "Moon and planets"

        readonly property var panel: page.modelValues.moonPlanets

        BodyText {
            objectName: "moonPlanetsNotice"
            visible: text.length > 0
            text: page.model.moonPlanetsNotice
        }
        Repeater {
            model: bodiesCard.panel?.bodies ?? []
            delegate: ValueRow {
                required property var modelData
                label: (modelData.wellPlaced ? "● " : "") + modelData.name
                value: "Altitude " + Format.signedFixed(modelData.alt, 1, "%1°") + "   Azimuth " + Format.fixed(modelData.az, 1, "%1°")
                valueColor: modelData.wellPlaced ? Theme.textOnSurface : Theme.textOnSurfaceVariant
                // Read without the mark: "Moon, altitude ... , 10 degrees or more up".
                Accessible.name: modelData.name + ", " + value.replace(/°/g, " degrees").replace(/\s+/g, " ") + (modelData.wellPlaced ? ", 10 degrees or more above the horizon" : "")
            }
        }
        ValueRow {
            objectName: "moonPhaseRow"
            visible: bodiesCard.panel !== undefined
            label: "Moon illuminated"
            value: Format.fixed(bodiesCard.panel === undefined ? undefined : 100 * bodiesCard.panel.moonIlluminated, 0, "%1 %")
        }
        NoteText {
            visible: bodiesCard.panel !== undefined
            text: "● 10° or more above the horizon: a good sight. Add a body on the Stars tab to reduce its sight."
        }
    }

    // The almanac the Sun and the stars are worked with: one of two, as the navigator chooses;
    // last on the page, as a setting seldom changed, so that Compute stays near the clock.
    Card {
        objectName: "almanacCard"
        title: "Almanac for the sights"

        FieldRow {
            ChipSlot {
                Chip {
                    objectName: "compactAlmanacChip"
                    text: "Built-in compact almanac"
                    checked: !page.model.preciseAlmanac
                    onClicked: {
                        page.model.preciseAlmanac = false;
                        checked = Qt.binding(() => !page.model.preciseAlmanac);
                    }
                }
            }
            ChipSlot {
                Chip {
                    objectName: "preciseAlmanacChip"
                    text: "Precise ephemeris (1950–2100)"
                    checked: page.model.preciseAlmanac
                    onClicked: {
                        page.model.preciseAlmanac = true;
                        checked = Qt.binding(() => page.model.preciseAlmanac);
                    }
                }
            }
        }
        NoteText {
            text: "The compact almanac keeps the Sun and the stars within 1′ from 2024 to 2028; the precise ephemeris within 0.1′ from 1950 to 2100."
        }
    }
}
