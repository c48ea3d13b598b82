// The worked example the animation tells, and when each of its seven scenes is on screen.
#pragma once

#include <QString>

#include <array>

namespace welcomeart {

enum class SceneId { Twilight, SextantView, Micrometer, Chronometer, SightEntry, Fix, TitleCard };

struct SceneSpan {
    SceneId id;
    double start;  // s on the timeline
    double end;
    const char16_t* caption;
};

inline constexpr double kTimelineSeconds = 28.5;
inline constexpr int kSceneCount = 7;

const std::array<SceneSpan, kSceneCount>& scenes();

// One sight of the worked example, in the order the navigator took them.
struct DemoSight {
    const char16_t* star;
    double azimuth;        // degrees true
    double altitude;       // degrees
    int sextantDegrees;    // sextant altitude: whole degrees ...
    double sextantMinutes; // ... plus minutes of arc
    double interceptNm;    // positive toward the star
    int hour;              // UTC, seconds always 00
    int minute;
    unsigned lineRgb;      // colour of its position line
};

const std::array<DemoSight, 6>& demoSights();

// A scene as drawn at one instant: its layer's opacity and its local time.
struct SceneLayer {
    int index = -1;
    double opacity = 0;
    double localTime = 0;
};

// The scenes drawn at time t, bottom to top, with their cross-fade opacities. Returns the count.
int visibleScenes(double t, std::array<SceneLayer, kSceneCount>& out);

// The caption line at time t and its opacity (0 when nothing is shown).
struct Caption {
    QString text;
    double opacity = 0;
};
Caption captionAt(double t);

} // namespace welcomeart
