import QtQuick
import QtQuick.Layouts
import Skyreckon

// About Skyreckon, opened from the top bar's menu: the release and the core's version, the
// licence, where the preferences, the logbook and the program are kept, and what the built-in
// almanac is with its measured accuracy. Every fact comes from AboutFacts.
PushedPage {
    id: page

    title: "About Skyreckon"

    AboutFacts {
        id: facts
    }

    // One fact: its name in small type above its text, which wraps (paths are long); read as
    // "name, text".
    component Fact: ColumnLayout {
        id: fact

        property string label
        property string value

        Layout.fillWidth: true
        spacing: 2
        Accessible.role: Accessible.StaticText
        Accessible.name: label + ", " + value

        NoteText {
            text: fact.label
            Accessible.ignored: true
        }
        BodyText {
            text: fact.value
            Accessible.ignored: true
        }
    }

    PageFrame {
        objectName: "aboutFrame"
        anchors.fill: parent

        Card {
            objectName: "aboutVersionCard"
            title: "Skyreckon " + facts.release

            BodyText {
                text: "Celestial navigation with a marine sextant: Sun and star sights reduced to a fix."
            }
            Fact {
                objectName: "releaseFact"
                label: "Version"
                value: facts.release
            }
            Fact {
                objectName: "coreFact"
                label: "Computation core"
                value: facts.coreVersion
            }
            Fact {
                objectName: "licenceFact"
                label: "Licence"
                value: facts.licence
            }
        }

        Card {
            objectName: "aboutPlacesCard"
            title: "Where things are kept"

            Fact {
                objectName: "preferencesFact"
                label: "Preferences"
                value: facts.preferencesLocation
            }
            Fact {
                objectName: "logbookFact"
                label: "Logbook"
                value: facts.logbookLocation
            }
            Fact {
                objectName: "programFact"
                label: "Program"
                value: facts.programLocation
            }
        }

        Card {
            objectName: "aboutAlmanacCard"
            title: "The built-in almanac"

            BodyText {
                objectName: "almanacText"
                text: facts.almanac
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }
    }
}
