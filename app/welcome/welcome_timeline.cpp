/*
 * Works out from a time t which scenes are drawn, how strongly, and with which caption, by looking
 * t up in the scene table. The scene and caption functions keep no state between calls.
 * WelcomeTimeline stores only the progress and evaluates them afresh at each read, so one
 * progressChanged covers all the values derived from it.
 */
#include "welcome/welcome_timeline.h"

#include <algorithm>
#include <cmath>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace skyreckon::welcome {

namespace {

double clamp01(double x) {
    return std::clamp(x, 0.0, 1.0);
}

constexpr int kLastScene = kSceneCount - 1;

std::optional<bool> g_animationsDisabledOverride;

}  // namespace

double sceneOpacity(int scene, double t) {
    // NaN passes both range tests below, since its comparisons are false, so it is caught here.
    if (scene < 0 || scene >= kSceneCount || std::isnan(t)) return 0.0;
    const Scene& s = kScenes[static_cast<std::size_t>(scene)];
    if (t < s.start - kFadeSeconds) return 0.0;
    // The last scene has no successor and stays at full strength after its end.
    if (t > s.end + kFadeSeconds && scene != kLastScene) return 0.0;
    const double local = t - s.start;
    // The incoming scene fades in during the half second before its start; the outgoing one fades
    // out beneath it during the half second after its end.
    const double fadeIn = scene == 0 ? 1.0 : clamp01((local + kFadeSeconds) / kFadeSeconds);
    // At t = 2.75 scene 1 is at 0.5 over scene 0 still at 1; at 3.25 scene 1 is at 1 and hides
    // scene 0 at 0.5.
    const double fadeOut =
        scene == kLastScene ? 1.0 : clamp01((s.end + kFadeSeconds - t) / kFadeSeconds);
    return std::min(fadeIn, fadeOut);
}

SceneLayers visibleScenes(double t) {
    SceneLayers result{};
    for (int i = 0; i < kSceneCount; ++i) {
        const double q = sceneOpacity(i, t);
        if (q <= 0.0) continue;
        const double local = t - kScenes[static_cast<std::size_t>(i)].start;
        // During its fade-in a scene has not started yet, so its local time is held at 0.
        result.layers[static_cast<std::size_t>(result.count++)] =
            SceneLayer{i, q, std::max(local, 0.0)};
    }
    return result;
}

int layerAlpha(double opacity) {
    return static_cast<int>(std::lround(255.0 * clamp01(opacity)));
}

int captionScene(double t) {
    for (int i = 0; i < kSceneCount; ++i) {
        const Scene& s = kScenes[static_cast<std::size_t>(i)];
        if (s.start <= t && t < s.end) return i;
    }
    // Times outside the table land on the last scene, whose empty caption draws nothing.
    return kLastScene;
}

double captionOpacity(double t) {
    if (std::isnan(t)) return 0.0;
    const Scene& s = kScenes[static_cast<std::size_t>(captionScene(t))];
    // For scene 0 this rises from 0.3 to 0.7 s, holds 1, then falls from 2.5 to 2.9 s.
    return std::min(clamp01((t - s.start - 0.3) / 0.4), clamp01((s.end - t - 0.1) / 0.4));
}

Caption captionAt(double t) {
    const char* text = kScenes[static_cast<std::size_t>(captionScene(t))].caption;
    const double p = captionOpacity(t);
    if (text[0] == '\0' || p <= 0.0) return Caption{"", 0.0};
    return Caption{text, p};
}

bool animationsDisabled() {
    if (g_animationsDisabledOverride) return *g_animationsDisabledOverride;
#ifdef Q_OS_WIN
    BOOL enabled = TRUE;
    // If the query fails, animations count as enabled.
    if (SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &enabled, 0)) return enabled == FALSE;
#endif
    return false;
}

void overrideAnimationsDisabled(std::optional<bool> disabled) {
    g_animationsDisabledOverride = disabled;
}

}  // namespace skyreckon::welcome

namespace skyreckon::welcome {

WelcomeTimeline::WelcomeTimeline(QObject* parent)
    : QObject(parent), m_animationsDisabled(welcome::animationsDisabled()) {}

void WelcomeTimeline::setProgress(double progress) {
    // Clamping would let NaN through, and as it equals nothing, every later call would signal a
    // change.
    if (std::isnan(progress)) return;
    progress = std::clamp(progress, 0.0, 1.0);
    if (progress == m_progress) return;
    m_progress = progress;
    emit progressChanged();
}

QList<qreal> WelcomeTimeline::sceneOpacities() const {
    QList<qreal> opacities(welcome::kSceneCount, 0.0);
    const welcome::SceneLayers visible = welcome::visibleScenes(t());
    for (int i = 0; i < visible.count; ++i) {
        const welcome::SceneLayer& layer = visible.layers[static_cast<std::size_t>(i)];
        opacities[layer.scene] = layer.opacity;
    }
    return opacities;
}

QString WelcomeTimeline::captionText() const {
    return QString::fromUtf8(welcome::captionAt(t()).text);
}

double WelcomeTimeline::captionOpacity() const {
    return welcome::captionAt(t()).opacity;
}

void WelcomeTimeline::setShowAtStart(bool showAtStart) {
    if (m_showAtStart == showAtStart) return;
    m_showAtStart = showAtStart;
    emit showAtStartChanged();
}

bool WelcomeTimeline::close() {
    if (m_closed) return false;
    // Set before the signals, so a handler that calls close() again gets false.
    m_closed = true;
    emit closedChanged();
    emit completed(m_showAtStart);
    return true;
}

}  // namespace skyreckon::welcome
