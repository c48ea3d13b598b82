// The worked example the animation tells: six star sights taken at evening twilight.
#pragma once

#include <array>

namespace skyreckon::welcome {

// One sight of the worked example, in the order the navigator took them.
struct DemoSight {
    const char16_t* star;
    double azimuth;         // degrees true
    double altitude;        // degrees
    int sextantDegrees;     // sextant altitude: whole degrees ...
    double sextantMinutes;  // ... plus minutes of arc
    double interceptNm;     // positive toward the star
    int hour;               // UTC, seconds always 00
    int minute;
    unsigned lineRgb;  // colour of its position line
};

const std::array<DemoSight, 6>& demoSights();

}  // namespace skyreckon::welcome
