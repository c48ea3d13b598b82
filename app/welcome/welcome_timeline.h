// The welcome animation's timeline: seven scenes on 28.5 seconds with half-second cross-fades and
// one caption line. Everything here is a pure function of the time t in seconds, evaluated at
// every paint without allocating; WelcomeTimeline carries t for the screen and the painter and
// closes the screen exactly once.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <optional>

namespace skyreckon::welcome {

inline constexpr double kDurationSeconds = 28.5;
inline constexpr int kDurationMs = 28500;
// The still picture shown when the platform disables animations: the finished fix, before the
// title card begins.
inline constexpr double kStillSeconds = 25.0;
// The wait between the end of the timeline and closing.
inline constexpr int kCloseDelayMs = 1500;
// Length of each cross-fade, in seconds.
inline constexpr double kFadeSeconds = 0.5;

enum SceneIndex : int {
    kTwilight = 0,
    kSextantView = 1,
    kMicrometer = 2,
    kChronometer = 3,
    kSightEntry = 4,
    kFix = 5,
    kTitleCard = 6,
    kSceneCount = 7,
};

struct Scene {
    double start;         // seconds
    double end;           // seconds
    const char* caption;  // UTF-8; empty for none
};

inline constexpr std::array<Scene, kSceneCount> kScenes{{
    {0.0, 3.0, "Evening nautical twilight. The horizon is still sharp."},
    {3.0, 8.5, "Bring Mirfak down to the horizon. Start the stopwatch at the touch."},
    {8.5, 11.0, "Read the arc and the micrometer drum."},
    {11.0, 16.5, "Stop the stopwatch against the UTC chronometer."},
    {16.5, 20.5, "Enter altitude and time. Five more stars follow."},
    {20.5, 25.5, "Six position lines. One fix."},
    {25.5, 28.5, ""},
}};

// One scene to draw: its index, the opacity of its layer (0 < opacity <= 1) and its local time
// (seconds since its start, never negative).
struct SceneLayer {
    int scene;
    double opacity;
    double localTime;
};

// The scenes to draw at one instant, in drawing order (table order: an incoming scene lies above
// the outgoing one).
struct SceneLayers {
    std::array<SceneLayer, kSceneCount> layers;
    int count;
};

// The scenes visible at t with their cross-fade opacities.
SceneLayers visibleScenes(double t);

// The opacity of scene `scene` at t: 0 when it is not drawn.
double sceneOpacity(int scene, double t);

// The alpha of a layer drawn with opacity q: 255 × q to the nearest integer.
int layerAlpha(double opacity);

// The scene whose caption is shown at t: the first with start <= t < end, else the last.
int captionScene(double t);

// The caption's opacity at t: fades in from 0.3 s to 0.7 s after its scene's start and is gone
// 0.1 s before its end.
double captionOpacity(double t);

struct Caption {
    const char* text;  // UTF-8; empty when no caption is drawn
    double opacity;    // 0 when no caption is drawn
};

// The caption drawn at t; empty text and opacity 0 when there is none.
Caption captionAt(double t);

// The platform's accessibility setting that disables animations (client-area animations on
// Windows; other platforms have none, so the timeline runs). Tests may override it.
bool animationsDisabled();
void overrideAnimationsDisabled(std::optional<bool> disabled);

}  // namespace skyreckon::welcome

namespace skyreckon::welcome {

// The screen's timeline state: the progress v (0 to 1, driven by the screen's animation), the time
// t = 28.5 × v derived from it with the scene opacities and caption, the show-at-start choice and
// the close-once logic.
class WelcomeTimeline : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY progressChanged)
    Q_PROPERTY(double t READ t NOTIFY progressChanged)
    Q_PROPERTY(QList<qreal> sceneOpacities READ sceneOpacities NOTIFY progressChanged)
    Q_PROPERTY(QString captionText READ captionText NOTIFY progressChanged)
    Q_PROPERTY(double captionOpacity READ captionOpacity NOTIFY progressChanged)
    Q_PROPERTY(bool showAtStart READ showAtStart WRITE setShowAtStart NOTIFY showAtStartChanged)
    Q_PROPERTY(bool closed READ closed NOTIFY closedChanged)
    Q_PROPERTY(bool animationsDisabled READ animationsDisabled CONSTANT)
    Q_PROPERTY(int durationMs READ durationMs CONSTANT)
    Q_PROPERTY(int closeDelayMs READ closeDelayMs CONSTANT)
    Q_PROPERTY(double stillProgress READ stillProgress CONSTANT)

public:
    explicit WelcomeTimeline(QObject* parent = nullptr);

    double progress() const { return m_progress; }
    void setProgress(double progress);
    double t() const { return welcome::kDurationSeconds * m_progress; }
    QList<qreal> sceneOpacities() const;
    QString captionText() const;
    double captionOpacity() const;

    bool showAtStart() const { return m_showAtStart; }
    void setShowAtStart(bool showAtStart);
    bool closed() const { return m_closed; }
    bool animationsDisabled() const { return m_animationsDisabled; }
    int durationMs() const { return welcome::kDurationMs; }
    int closeDelayMs() const { return welcome::kCloseDelayMs; }
    double stillProgress() const { return welcome::kStillSeconds / welcome::kDurationSeconds; }

    // Closes the screen: the first call marks it closed (closedChanged, on which the screen stops
    // its animation and timers) and then emits completed(showAtStart); later calls do nothing.
    // Returns whether this call closed it.
    Q_INVOKABLE bool close();

signals:
    void progressChanged();
    void showAtStartChanged();
    void closedChanged();
    void completed(bool showAtStart);

private:
    double m_progress = 0.0;
    bool m_showAtStart = false;
    bool m_closed = false;
    bool m_animationsDisabled;
};

}  // namespace skyreckon::welcome
