pragma Singleton
import QtQuick

// The application's look: the role colours the screens use from the Material 3 dark scheme
// generated from the seed colour #2F6FDE, the accents, the type scale and the shapes. Screens name
// these constants; no colour is written anywhere else (the chart's six line colours and its fix
// colour, which belong to its drawing, are in chart/position_line_plot.cpp).
QtObject {
    readonly property string appTitle: "Skyreckon"

    // Material 3 dark scheme from seed #2F6FDE (tonal spot, contrast 0). Material's "on" roles
    // (the colour of content on a role colour) are named textOn... here, because QML reads a
    // property named onPrimary as a signal handler.
    readonly property color primary: "#AFC6FF"
    readonly property color textOnPrimary: "#142F60"
    readonly property color secondaryContainer: "#404759"
    readonly property color textOnSecondaryContainer: "#DBE2F9"
    readonly property color error: "#FFB4AB"
    readonly property color background: "#121318"
    readonly property color surface: "#121318"
    readonly property color textOnSurface: "#E2E2E9"
    readonly property color textOnSurfaceVariant: "#C5C6D0"
    readonly property color outline: "#8F9099"
    readonly property color outlineVariant: "#44464F"
    readonly property color shadow: "#000000"
    readonly property color inverseSurface: "#E2E2E9"
    readonly property color inverseOnSurface: "#2F3036"
    readonly property color surfaceContainerLow: "#1A1B20"
    readonly property color surfaceContainer: "#1E1F25"
    readonly property color surfaceContainerHigh: "#282A2F"
    readonly property color surfaceContainerHighest: "#33353A"

    // Messages of the model ("orange accent").
    readonly property color messageOrange: "#FFAB40"
    // A Sun sight's intercept: toward the Sun (green accent) or away from it (red accent).
    readonly property color towardAccent: "#69F0AE"
    readonly property color awayAccent: "#FF5252"
    // The intercept chip of a doubtful star sight (more than 60 NM).
    readonly property color doubtfulOrange: "#EF6C00"
    readonly property color textOnDoubtful: "#FFFFFF"

    // The welcome animation's own palette.
    readonly property color welcomeBackground: "#050A14"
    readonly property color welcomeText: "#E6EBF3"
    readonly property color welcomeSecondary: "#93A0B8"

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
