/*
 * Converts the almanac choice to and from its stored text and log name, and tests instants by UTC
 * year.
 */
#include "model/almanac_choice.h"

#include "ephemeris/ephemeris.h"
#include "logbook/log_values.h"
#include "model/utc_calendar.h"

namespace skyreckon::model {

QString almanacPreferenceText(Almanac almanac) {
    return almanac == Almanac::Precise ? QStringLiteral("precise") : QStringLiteral("compact");
}

Almanac almanacFromPreference(const QString& text) {
    return text == QLatin1String("precise") ? Almanac::Precise : Almanac::Compact;
}

// almanacShortName casts the choice straight to the log's number, so a mismatch must stop the
// build.
static_assert(int(Almanac::Compact) == logbook::kCompactAlmanac &&
              int(Almanac::Precise) == logbook::kPreciseAlmanac);

QString almanacShortName(Almanac almanac) {
    return logbook::almanacName(int(almanac));
}

// Both end years count whole: 2100-12-31 23:59:59 is inside, the next second outside.
bool insideEphemerisYears(std::int64_t unixSeconds) {
    const utc::CivilTime c = utc::civilFromUnix(unixSeconds);
    return c.year >= ephemeris::kFirstYear && c.year <= ephemeris::kLastYear;
}

}  // namespace skyreckon::model
