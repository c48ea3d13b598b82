// How the exported log writes its figures: angles as degrees and minutes ("40°31.2'"), latitude
// and longitude with their hemisphere ("50°00.7' N"), corrections in signed minutes ("-3.1'"),
// times as ISO 8601 UTC. Plain ASCII digits and a decimal point whatever the system's locale, so
// that the paper log, a spreadsheet and chart software all read the same figures.
#pragma once

#include "logbook/log_values.h"

#include <QtCore/qstring.h>

#include <cstdint>

namespace skyreckon::logbook::figures {

QString degreesMinutes(double degrees);            // "40°31.2'", "-0°12.0'"
QString latitude(double degrees);                  // "50°00.7' N"
QString longitude(double degrees);                 // "002°04.7' W"
QString signedMinutes(double arcmin);              // "+15.9'", "-3.1'"
QString arcMinutes(double arcmin);                 // "0.4'": a size in minutes (absolute value)
QString azimuth(double degrees);                   // "048.7°"
QString eastWest(double degrees);                  // "2.1° E", "0.4° W" (east positive; nought E)
QString compassHeading(double degrees);            // "090° C", "092.5° C" (a tenth when typed)
QString nauticalMiles(double nm);                  // "3.4 NM" (absolute value)
QString towardAway(double interceptNm);            // "Toward" or "Away"
QString utcTime(std::int64_t seconds);             // "18:41:07"
QString utcDateTime(std::int64_t seconds);         // "2026-12-15 18:41:07 UTC"
QString dayMonthTime(std::int64_t seconds);        // "15 Dec 2026 18:41 UTC"
QString isoTime(std::int64_t seconds);             // "2026-12-15T18:41:07Z"
QString fixedDecimal(double value, int decimals);  // "50.012300": a decimal point, no grouping

}  // namespace skyreckon::logbook::figures
