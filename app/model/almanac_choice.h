// Which almanac the sights are worked with: the core's compact almanac (the default) or the
// ephemeris (ephemeris/), good to 0.1′ from 1950 to 2100. The choice is the navigator's, kept as
// a preference; every result says which almanac it came from, because a result worked with the
// compact almanac outside its years can be several minutes of arc out.
#pragma once

#include <QtCore/qstring.h>

#include <cstdint>

namespace skyreckon::model {

// The numbers are those the log keeps (logbook::kCompactAlmanac, kPreciseAlmanac).
enum class Almanac { Compact = 0, Precise = 1 };

// The preference's key and its values ("compact", "precise").
inline constexpr const char* kAlmanacPreferenceKey = "almanac.sights";
QString almanacPreferenceText(Almanac almanac);
// Compact for anything else than "precise" (the default, and an unreadable value).
Almanac almanacFromPreference(const QString& text);

// What a result names, as the log names it: "compact almanac", "precise ephemeris".
QString almanacShortName(Almanac almanac);

// True when the ephemeris covers the instant (the UTC year 1950 to 2100).
bool insideEphemerisYears(std::int64_t unixSeconds);

// The almanac an instant's figures are worked with under the navigator's choice: the precise
// ephemeris only inside its years, the compact almanac otherwise.
inline Almanac almanacAt(Almanac chosen, std::int64_t unixSeconds) {
    return chosen == Almanac::Precise && insideEphemerisYears(unixSeconds) ? Almanac::Precise
                                                                           : Almanac::Compact;
}

}  // namespace skyreckon::model
