import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Skyreckon

// The application's root. It owns the start-up state with the one ObservationModel, runs the
// start-up sequence as soon as it is in place, and shows, first match wins: the start-up error
// screen, the loading indicator, the welcome animation (at start, in place of the home screen),
// or the home screen, over which a replay of the animation and the pages of the top bar's menu
// are pushed. It also holds night mode: the toggle, its shortcut and its stored preference.
Item {
    id: root

    // The program's command-line arguments after its name, as given (none is interpreted).
    property var commandLineArguments: []
    // Night mode as stored, read by the program before the window is shown, so that even the
    // first frame is drawn in the night colours.
    property bool nightMode: false

    readonly property AppState state: appState
    readonly property string screen: appState.startupFailed ? "error" : !appState.startupFinished ? "loading" : appState.showWelcome ? "welcome" : "home"

    Material.theme: Material.Dark
    Material.primary: Theme.primary
    Material.accent: Theme.primary
    Material.foreground: Theme.textOnSurface

    AppState {
        id: appState
    }

    Component.onCompleted: Theme.night = root.nightMode

    // Switches night mode and remembers the choice.
    function setNightMode(on) {
        Theme.night = on;
        appState.model.writePreference("ui.nightMode", on ? "1" : "0");
    }

    Shortcut {
        sequence: "Ctrl+Shift+N"
        context: Qt.ApplicationShortcut
        enabled: root.screen === "home"
        onActivated: root.setNightMode(!Theme.night)
    }

    // Asynchronously, once the root is in place.
    Timer {
        interval: 0
        running: true
        onTriggered: appState.start()
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    // The start-up error screen: the one text, centred; nothing on it can be operated.
    Text {
        objectName: "startupErrorText"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 720)
        visible: root.screen === "error"
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: "Startup error:\n" + appState.startupError
        color: Theme.textOnSurface
        font.pixelSize: Theme.bodyLargeSize
    }

    BusyIndicator {
        objectName: "loadingIndicator"
        anchors.centerIn: parent
        visible: running
        running: root.screen === "loading"
    }

    // The welcome animation at start, in place of the home screen.
    Loader {
        id: welcomeLoader
        objectName: "startWelcomeLoader"
        anchors.fill: parent
        active: root.screen === "welcome"
        sourceComponent: WelcomeAnimation {
            atStart: true
            onCompleted: showAtStart => appState.finishWelcome(showAtStart)
        }
    }

    // Home: the home screen, with replays of the animation pushed over it as pages.
    StackView {
        id: stack
        objectName: "homeStack"
        anchors.fill: parent
        visible: root.screen === "home"
        enabled: visible
    }

    onScreenChanged: {
        if (screen === "home" && stack.depth === 0)
            root.showHome();
    }

    function showHome() {
        const home = stack.push(homeComponent, {
                "model": appState.model
            }, StackView.Immediate);
        home.replayRequested.connect(root.replay);
        home.nightModeToggled.connect(root.setNightMode);
        home.pageRequested.connect(root.openPage);
    }

    // Opens a page of the top bar's menu over the home screen; its Back pops it, which returns to
    // the tab that was shown.
    function openPage(file) {
        if (stack.depth !== 1)
            return;
        const page = stack.push(Qt.resolvedUrl(file), {
                "model": appState.model
            }, StackView.Immediate);
        if (page === null)
            return;
        page.closeRequested.connect(() => {
                if (stack.currentItem === page)
                    stack.pop(StackView.Immediate);
            });
        page.forceActiveFocus();
    }

    // Replays the animation as a page over the home screen; its end pops it, which returns to
    // the tab that was shown. The stored flag is left alone.
    function replay() {
        if (stack.depth !== 1)
            return;
        const page = stack.push(replayComponent);
        page.completed.connect(() => {
                if (stack.currentItem === page)
                    stack.pop();
            });
    }

    Component {
        id: homeComponent
        HomeScreen {
        }
    }

    Component {
        id: replayComponent
        WelcomeAnimation {
            atStart: false
        }
    }
}
