// A UTC instant of the almanac's range and its time scales: UTC as the navigator's clock keeps it,
// UT1 taken equal to UTC, and TT from UTC through TAI with the leap-second table.
#pragma once

#include <stdexcept>
#include <string>

namespace skyreckon::ephemeris {

// The first and last UTC days the ephemeris answers for (inclusive).
inline constexpr int kFirstYear = 1950;
inline constexpr int kLastYear = 2100;

// Thrown for an instant outside 1950-01-01 00:00 .. 2100-12-31 24:00 UTC, a date that does not
// exist, or a NaN or infinite input. The text says which.
class InstantError : public std::invalid_argument {
public:
    explicit InstantError(const std::string& what) : std::invalid_argument(what) {}
};

// A validated UTC instant. Built only by the factories, so every instant held is in range.
class Instant {
public:
    // year-month-day hour:minute:second UTC; second may be fractional, and reach 60.x in the
    // last minute of a day that ends with a leap second.
    static Instant fromUtc(int year, int month, int day, int hour, int minute, double second);
    // The UTC day year-month-day plus a fraction of it (0 = 0h, 1 = 24h, the next day's 0h).
    static Instant fromUtcDay(int year, int month, int day, double fraction);

    int year() const { return m_year; }
    int month() const { return m_month; }
    int day() const { return m_day; }
    // Modified Julian Date of the UTC day at 0h, and the fraction of that day.
    int dayNumber() const { return m_dayNumber; }
    double dayFraction() const { return m_dayFraction; }
    // UT1 (= UTC) and TT as two-part Julian Dates.
    double ut1a() const { return m_ut1a; }
    double ut1b() const { return m_ut1b; }
    double tta() const { return m_tta; }
    double ttb() const { return m_ttb; }

private:
    Instant() = default;
    static Instant make(int year, int month, int day, double fraction);

    int m_year = 0;
    int m_month = 0;
    int m_day = 0;
    int m_dayNumber = 0;
    double m_dayFraction = 0.0;
    double m_ut1a = 0.0;
    double m_ut1b = 0.0;
    double m_tta = 0.0;
    double m_ttb = 0.0;
};

// TT Julian Date (one part, ample for the day's nodes) of 0h UTC of a day given as MJD.
double ttOfUtcDayStart(int dayNumber);

// Number of days in a month of the Gregorian calendar.
int daysInMonth(int year, int month);

}  // namespace skyreckon::ephemeris
