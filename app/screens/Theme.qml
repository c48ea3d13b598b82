pragma Singleton
import QtQuick

// The application's look: the role colours the screens use from the Material 3 dark scheme
// generated from the seed colour #2F6FDE and their night-mode red counterparts, the accents, the
// type scale and the shapes. Screens name
// these constants; no colour is written anywhere else (the chart's six line colours and its fix
// colour, which belong to its drawing, are in chart/position_line_plot.cpp).
QtObject {
    readonly property string appTitle: "Skyreckon"

    // Night mode: every colour below switches to its red-on-black value, which keeps the eyes
    // adapted to the dark. No night colour has a green or blue channel above 40 or a red channel
    // above 230; primary text keeps 4 : 1 against its background and secondary text 2.5 : 1.
    property bool night: false

    // Material 3 dark scheme from seed #2F6FDE (tonal spot, contrast 0). Material's "on" roles
    // (the colour of content on a role colour) are named textOn... here, because QML reads a
    // property named onPrimary as a signal handler.
    readonly property color primary: night ? "#E02626" : "#AFC6FF"
    readonly property color textOnPrimary: night ? "#000000" : "#142F60"
    readonly property color secondaryContainer: night ? "#2A0606" : "#404759"
    readonly property color textOnSecondaryContainer: night ? "#E62828" : "#DBE2F9"
    readonly property color error: night ? "#E62828" : "#FFB4AB"
    readonly property color background: night ? "#0A0000" : "#121318"
    readonly property color surface: night ? "#0A0000" : "#121318"
    readonly property color textOnSurface: night ? "#E62828" : "#E2E2E9"
    readonly property color textOnSurfaceVariant: night ? "#B41E1E" : "#C5C6D0"
    readonly property color outline: night ? "#8C1A1A" : "#8F9099"
    readonly property color outlineVariant: night ? "#3A0808" : "#44464F"
    readonly property color shadow: "#000000"
    readonly property color inverseSurface: night ? "#E02626" : "#E2E2E9"
    readonly property color inverseOnSurface: night ? "#000000" : "#2F3036"
    readonly property color surfaceContainerLow: night ? "#110000" : "#1A1B20"
    readonly property color surfaceContainer: night ? "#160000" : "#1E1F25"
    readonly property color surfaceContainerHigh: night ? "#1E0202" : "#282A2F"
    readonly property color surfaceContainerHighest: night ? "#260404" : "#33353A"

    // Messages of the model ("orange accent").
    readonly property color messageOrange: night ? "#E62828" : "#FFAB40"
    // A Sun sight's intercept: toward the Sun (green accent) or away from it (red accent).
    readonly property color towardAccent: night ? "#E62828" : "#69F0AE"
    readonly property color awayAccent: night ? "#B41E1E" : "#FF5252"
    // The intercept chip of a doubtful star sight (more than 60 NM).
    readonly property color doubtfulOrange: night ? "#340000" : "#EF6C00"
    readonly property color textOnDoubtful: night ? "#E62828" : "#FFFFFF"

    // The welcome animation's own palette.
    readonly property color welcomeBackground: night ? "#0A0000" : "#050A14"
    readonly property color welcomeText: night ? "#E62828" : "#E6EBF3"
    readonly property color welcomeSecondary: night ? "#B41E1E" : "#93A0B8"

    // Type scale (pixel sizes and weights of the Material 3 roles used here).
    readonly property int titleLargeSize: 22
    readonly property int titleMediumSize: 16
    readonly property int bodyLargeSize: 16
    readonly property int bodyMediumSize: 14
    readonly property int bodySmallSize: 12
    readonly property int labelLargeSize: 14
    readonly property int labelMediumSize: 12
    readonly property int titleWeight: 600
    readonly property int valueWeight: 600

    // Shapes and spacing.
    readonly property int cardRadius: 12
    readonly property int fieldRadius: 4
    readonly property int chipRadius: 16
    readonly property int chipHeight: 32
    readonly property int fieldHeight: 56
    readonly property int topBarHeight: 64
    readonly property int navigationBarHeight: 80
    readonly property int pageMaxWidth: 820
    readonly property int pagePadding: 16
    readonly property int cardPadding: 16
    readonly property int spacing: 12
}
