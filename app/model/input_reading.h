// The reading of the texts the navigator types: decimal numbers, whole numbers, the manual UTC
// date and time, and the time and sextant altitude of a sight. Pure functions of the texts; the
// observation model applies the defaults and limits of each input.
#pragma once

#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>

namespace skyreckon::model {

// A decimal number: optional sign, digits with at most one point ("," counts as "."), white
// space at the ends ignored; beyond a double's range it reads as infinity.
std::optional<double> parseDecimal(const QString& text);

// A whole number: optional sign and decimal digits, within the signed 64-bit range.
std::optional<std::int64_t> parseWhole(const QString& text);

// The manual UTC date and time as typed, each part within the core's 32-bit calendar fields.
// The date is year-month-day; a year before 1 carries a minus in front ("-0002-11-13" is 3 BC,
// "0000-01-01" is 1 BC), as dateText writes it. The day may lie beyond the end of its month and the
// time parts may be negative: they roll over when the date and time are turned into an instant.
struct ManualUtcParts {
    std::int32_t year = 0;
    int month = 1;            // 1 to 12
    int day = 1;              // 1 to 31
    std::int32_t hour = 0;    // at most 23
    std::int32_t minute = 0;  // at most 59
    std::int32_t second = 0;  // at most 59; an empty second text is 0
    bool operator==(const ManualUtcParts&) const = default;
};
// The date as year-month-day and the time parts, or absent when they do not form a date and
// time.
std::optional<ManualUtcParts> readManualUtc(const QString& dateText, const QString& hourText,
                                            const QString& minuteText, const QString& secondText);

// The instant with the entered time of day within 12 hours of computeTime (a text that is not a
// number counts as 0).
std::int64_t sightTime(const QString& hourText, const QString& minuteText,
                       const QString& secondText, std::int64_t computeTime);

// The sextant altitude in decimal degrees, or absent when no sight was entered (degrees that are
// not a number, or both parts zero).
std::optional<double> sightAltitude(const QString& degreesText, const QString& minutesText);

// A correction east or west as typed (a variation, a deviation): a number with E or W after it
// (W negative) or with a sign, at most 180; absent when it is not one. An empty text is no
// correction (0).
std::optional<double> readEastWest(const QString& text);

// A part of a date or time as the model writes it into a field: at least two digits.
QString twoDigits(std::int64_t value);

// A UTC date as the model writes it into the date field and the clock line shows it: the year
// with at least four digits and a minus before years below 1, then the month and the day with
// two ("2026-11-13", "-0002-01-31", "10000-01-01"). readManualUtc reads it back.
QString dateText(std::int64_t year, int month, int day);

}  // namespace skyreckon::model
