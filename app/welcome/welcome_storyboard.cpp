#include "welcome_storyboard.h"

#include "welcome_canvas.h"

#include <algorithm>

namespace welcomeart {

const std::array<SceneSpan, kSceneCount>& scenes() {
    static constexpr std::array<SceneSpan, kSceneCount> table{{
        {SceneId::Twilight, 0.0, 3.0, u"Evening nautical twilight. The horizon is still sharp."},
        {SceneId::SextantView, 3.0, 8.5,
         u"Bring Mirfak down to the horizon. Start the stopwatch at the touch."},
        {SceneId::Micrometer, 8.5, 11.0, u"Read the arc and the micrometer drum."},
        {SceneId::Chronometer, 11.0, 16.5, u"Stop the stopwatch against the UTC chronometer."},
        {SceneId::SightEntry, 16.5, 20.5, u"Enter altitude and time. Five more stars follow."},
        {SceneId::Fix, 20.5, 25.5, u"Six position lines. One fix."},
        {SceneId::TitleCard, 25.5, 28.5, u""},
    }};
    return table;
}

const std::array<DemoSight, 6>& demoSights() {
    static constexpr std::array<DemoSight, 6> sights{{
        {u"Mirfak", 46.0, 29.5, 29, 49.2, 13.9, 17, 10, 0x4A9EFF},
        {u"Alpheratz", 96.3, 44.7, 45, 12.8, 6.2, 17, 12, 0xF5C842},
        {u"Altair", 195.4, 48.1, 47, 45.8, -13.7, 17, 14, 0x3ECF8E},
        {u"Rasalhague", 239.9, 38.0, 37, 3.2, -12.5, 17, 16, 0xF5A623},
        {u"Alphecca", 276.9, 29.9, 28, 37.0, -5.9, 17, 18, 0xB07AFF},
        {u"Alkaid", 312.3, 29.9, 28, 52.2, 2.7, 17, 20, 0xFF7A7A},
    }};
    return sights;
}

int visibleScenes(double t, std::array<SceneLayer, kSceneCount>& out) {
    int count = 0;
    const auto& table = scenes();
    for (int i = 0; i < kSceneCount; ++i) {
        const SceneSpan& s = table[i];
        const bool last = i == kSceneCount - 1;
        if (t < s.start - 0.5 || (t > s.end + 0.5 && !last)) continue;
        const double a = t - s.start;
        const double fadeIn = i == 0 ? 1.0 : clamp01((a + 0.5) / 0.5);
        const double fadeOut = last ? 1.0 : clamp01((s.end + 0.5 - t) / 0.5);
        const double q = std::min(fadeIn, fadeOut);
        if (q <= 0) continue;
        out[count++] = {i, q, std::max(a, 0.0)};
    }
    return count;
}

Caption captionAt(double t) {
    const auto& table = scenes();
    const SceneSpan* current = &table.back();
    for (const SceneSpan& s : table) {
        if (s.start <= t && t < s.end) {
            current = &s;
            break;
        }
    }
    const double p = std::min(clamp01((t - current->start - 0.3) / 0.4),
                              clamp01((current->end - t - 0.1) / 0.4));
    return {QString::fromUtf16(current->caption), p};
}

} // namespace welcomeart
