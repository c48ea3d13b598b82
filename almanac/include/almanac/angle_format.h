// Angles as the almanac prints them: degrees and minutes to 0.1′ ("123 45.6", "S23 17.3").
#pragma once

#include <string>

namespace skyreckon::almanac {

// An hour angle or SHA, 0..360: "ddd mm.m" (degrees right-aligned in three places).
std::string formatHourAngle(double degrees);
// A declination: "Ndd mm.m" / "Sdd mm.m" (degrees right-aligned in two places).
std::string formatDeclination(double degrees);
// A small signed quantity in minutes of arc to 0.1′ ("+12.3", "-0.4").
std::string formatMinutes(double arcminutes);
// A time of day given as hours, to the minute ("11:54"), or "--:--" when absent.
std::string formatHoursMinutes(double hours);

}  // namespace skyreckon::almanac
