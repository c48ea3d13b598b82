import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Skyreckon

// The tabbed shell: the top bar with the title, the night-mode toggle, the replay button and the
// menu, the page of the selected tab, and the bottom navigation bar. The page is created when its tab is selected and discarded
// when another is. While it is shown, every value, text and list on it is bound to the model, so
// each notification of the model brings the whole page up to the model's current inputs, results
// and message in place: the page keeps its scroll positions and the focused field keeps its focus
// and cursor, and only what changed is redrawn.
Rectangle {
    id: home

    required property ObservationModel model
    property int selectedTab: 0

    // The top bar's replay button was pressed.
    signal replayRequested
    // The top bar's night-mode toggle was pressed; on is its new state.
    signal nightModeToggled(bool on)
    // An entry of the top bar's menu was chosen: the page's QML file (a PushedPage), relative to
    // this file.
    signal pageRequested(string page)

    color: Theme.surface

    readonly property QtObject page: pageLoader.item
    // The restored-session notice was dismissed.
    property bool restoredNoticeSeen: false

    // New session: at once when no sight is typed, else after the navigator confirms.
    function askNewSession() {
        if (home.model.session === null)
            return;
        if (home.model.session.hasTypedSights())
            newSessionDialog.open();
        else
            home.model.session.newSession();
    }

    ProgramDialog {
        id: newSessionDialog
        objectName: "newSessionDialog"
        parent: home
        title: "Start a new session?"
        standardButtons: Dialog.Ok | Dialog.Cancel

        BodyText {
            width: 360
            text: "The star rows, the fix and the Sun sight are cleared. The fixes already computed stay in the logbook."
        }
        onAccepted: home.model.session.newSession()
    }

    readonly property var pageFiles: ["pages/PositionTab.qml", "pages/StarsTab.qml", "pages/SunTab.qml"]

    // Creates the page of the selected tab, with the model and nothing else.
    function loadPage() {
        pageLoader.setSource(home.pageFiles[home.selectedTab], {
                "model": home.model
            });
    }

    onSelectedTabChanged: loadPage()
    Component.onCompleted: loadPage()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Top bar: the title and the replay button.
        Rectangle {
            id: topBar
            objectName: "topBar"
            Layout.fillWidth: true
            Layout.preferredHeight: Theme.topBarHeight
            color: Theme.surfaceContainer
            z: 1

            ReadText {
                anchors.left: parent.left
                anchors.leftMargin: 24
                anchors.verticalCenter: parent.verticalCenter
                text: Theme.appTitle
                color: Theme.textOnSurface
                font.pixelSize: Theme.titleLargeSize
                font.weight: 500
            }

            Row {
                objectName: "topBarActions"
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4

                TopBarButton {
                    id: nightButton
                    objectName: "nightModeButton"
                    iconName: "moon"
                    toolTip: "Night mode"
                    checkable: true
                    checked: Theme.night
                    onClicked: home.nightModeToggled(checked)
                }
                TopBarButton {
                    objectName: "replayButton"
                    iconName: "play"
                    toolTip: "How it works (welcome animation)"
                    onClicked: home.replayRequested()
                }
                TopBarButton {
                    id: menuButton
                    objectName: "menuButton"
                    iconName: "more"
                    toolTip: "More"
                    visible: overflowMenu.count > 0
                    onClicked: overflowMenu.open()

                    Menu {
                        id: overflowMenu
                        objectName: "overflowMenu"
                        y: menuButton.height
                        x: menuButton.width - width
                        // New entries for a screen reader at each opening, with their place
                        // on the screen (they had none while the menu was closed).
                        onAboutToShow: AccessibleObjects.renew(contentItem.parent)
                        background: Rectangle {
                            implicitWidth: 200
                            radius: 4
                            color: Theme.surfaceContainerHigh
                        }

                        // The entries, in menu order, each opening its page (a PushedPage):
                        // MenuEntry { text: "…"; onTriggered: home.pageRequested("pages/….qml") }
                        MenuEntry {
                            objectName: "newSessionEntry"
                            text: "New session"
                            enabled: home.model.session !== null
                            onTriggered: home.askNewSession()
                        }
                        MenuEntry {
                            objectName: "logbookEntry"
                            text: "Logbook"
                            enabled: home.model.session !== null
                            onTriggered: home.pageRequested("pages/LogbookPage.qml")
                        }
                        MenuEntry {
                            objectName: "skyPlotMenuEntry"
                            text: "Sky plot"
                            onTriggered: home.pageRequested("pages/SkyPage.qml")
                        }
                        MenuEntry {
                            objectName: "identifyMenuEntry"
                            text: "Identify a body"
                            onTriggered: home.pageRequested("pages/IdentifyPage.qml")
                        }
                        MenuEntry {
                            objectName: "compassMenuEntry"
                            text: "Compass check"
                            onTriggered: home.pageRequested("pages/CompassPage.qml")
                        }
                        MenuEntry {
                            objectName: "almanacMenuEntry"
                            text: "Almanac"
                            onTriggered: home.pageRequested("pages/AlmanacPage.qml")
                        }
                        MenuEntry {
                            objectName: "aboutEntry"
                            text: "About Skyreckon"
                            onTriggered: home.pageRequested("pages/AboutPage.qml")
                        }
                    }
                }
            }
        }

        // The session restored from an earlier run, and what the log says about itself.
        NoticeBanner {
            objectName: "sessionBanner"
            Layout.fillWidth: true
            readonly property var keeper: home.model.session
            text: keeper === null ? "" : keeper.logbook.notice.length > 0 ? keeper.logbook.notice : keeper.restoredComputedAt > 0 ? "Session restored: last computed " + Format.utcDate(keeper.restoredComputedAt) + " " + Format.utcTime(keeper.restoredComputedAt) + "." : ""
            onDismissed: {
                if (keeper.logbook.notice.length > 0)
                    keeper.logbook.dismissNotice();
                else
                    home.restoredNoticeSeen = true;
            }
            visible: text.length > 0 && !(home.restoredNoticeSeen && keeper.logbook.notice.length === 0)
        }

        Loader {
            id: pageLoader
            objectName: "pageLoader"
            Layout.fillWidth: true
            Layout.fillHeight: true
        }

        // Bottom navigation bar: three destinations, labels always shown.
        T.TabBar {
            id: navigation
            objectName: "navigationBar"
            Layout.fillWidth: true
            implicitHeight: Theme.navigationBarHeight
            position: T.TabBar.Footer
            currentIndex: home.selectedTab
            onCurrentIndexChanged: home.selectedTab = currentIndex
            contentItem: ListView {
                model: navigation.contentModel
                currentIndex: navigation.currentIndex
                orientation: ListView.Horizontal
                interactive: false
                spacing: 0
            }
            background: Rectangle {
                color: Theme.surfaceContainer
            }

            NavigationButton {
                text: "Position"
                icon.name: "target"
            }
            NavigationButton {
                text: "Stars"
                icon.name: "star"
            }
            NavigationButton {
                text: "Sun"
                icon.name: "sun"
            }
        }
    }

    // A destination of the navigation bar: the icon in a pill that is filled when selected, and
    // the label below it.
    component NavigationButton: T.TabButton {
        id: destination
        implicitHeight: Theme.navigationBarHeight
        implicitWidth: 96
        hoverEnabled: true
        focusPolicy: Qt.StrongFocus

        // What a click does: the tab is checked and the bar shows its page. A screen reader's
        // press, Return and Enter do the same.
        function select() {
            destination.checked = true;
            destination.clicked();
        }

        Accessible.role: Accessible.PageTab
        Accessible.name: text
        Accessible.selectable: true
        Accessible.selected: checked
        Accessible.onPressAction: select()
        Keys.onReturnPressed: select()
        Keys.onEnterPressed: select()

        contentItem: Item {
        }
        background: Item {
        }

        Rectangle {
            id: indicator
            anchors.horizontalCenter: parent.horizontalCenter
            y: 12
            width: 64
            height: 32
            radius: 16
            color: destination.checked ? Theme.secondaryContainer : Theme.textOnSurface
            opacity: destination.checked ? 1 : destination.pressed ? 0.12 : destination.hovered ? 0.08 : 0
        }
        // The focus ring goes round the pill, outside the indicator (whose opacity may be 0).
        Item {
            x: indicator.x
            y: indicator.y
            width: indicator.width
            height: indicator.height

            FocusRing {
                shown: destination.visualFocus
            }
        }
        IconGlyph {
            x: indicator.x + (indicator.width - width) / 2
            y: indicator.y + (indicator.height - height) / 2
            width: 24
            height: 24
            icon: destination.icon.name
            color: destination.checked ? Theme.textOnSecondaryContainer : Theme.textOnSurfaceVariant
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            y: indicator.y + indicator.height + 4
            text: destination.text
            color: destination.checked ? Theme.textOnSurface : Theme.textOnSurfaceVariant
            font.pixelSize: Theme.labelMediumSize
            font.weight: destination.checked ? 700 : 500
        }
    }
}
