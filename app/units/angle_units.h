// The angle and unit constants of the application, each defined once. The core keeps its own
// (it shares no header with the application).
#pragma once

#include <numbers>

namespace skyreckon::units {

// Radians in one degree, and degrees in one radian.
inline constexpr double kRadPerDeg = std::numbers::pi / 180.0;
inline constexpr double kDegPerRad = 180.0 / std::numbers::pi;
// Minutes of arc in one degree; on the Earth a minute of latitude is one nautical mile.
inline constexpr double kArcminPerDeg = 60.0;

}  // namespace skyreckon::units
