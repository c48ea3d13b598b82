// UTC to TT through ERFA: eraUtctai applies the leap-second table (and the drifting offsets of
// 1960-1971); after the table's last entry it keeps its last value, as no later leap second has
// been announced. Before 1960 there was no UTC: the clock is then taken as TAI, which puts TT
// within 3 s of the observed UT1 + ΔT of the 1950s.
#include "ephemeris/time_scale.h"

#include <erfa.h>
#include <erfam.h>
#include <cmath>

namespace skyreckon::ephemeris {

namespace {

std::string twoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

std::string dateText(int year, int month, int day) {
    return std::to_string(year) + "-" + twoDigits(month) + "-" + twoDigits(day);
}

void checkDate(int year, int month, int day) {
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        throw InstantError("no such date: " + dateText(year, month, day));
    if (year < kFirstYear || year > kLastYear)
        throw InstantError(dateText(year, month, day) +
                           " is outside the ephemeris range 1950-01-01 to 2100-12-31");
}

}  // namespace

int daysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

Instant Instant::fromUtc(int year, int month, int day, int hour, int minute, double second) {
    if (!std::isfinite(second)) throw InstantError("the seconds are not a finite number");
    checkDate(year, month, day);
    double jd1 = 0.0;
    double jd2 = 0.0;
    // eraDtf2d: 0 = fine, +1 = a year beyond the leap-second table (fine), +2/+3 = a second
    // past the end of a day without a leap second, negative = a bad field.
    const int status = (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0.0)
                           ? -1
                           : eraDtf2d("UTC", year, month, day, hour, minute, second, &jd1, &jd2);
    if (status != 0 && status != 1)
        throw InstantError("no such time of day: " + twoDigits(hour) + ":" + twoDigits(minute) +
                           ":" + std::to_string(second) + " on " + dateText(year, month, day));
    // eraDtf2d gives the quasi-JD of UTC: 0h of the day plus the fraction, stretched on a day
    // with a leap second.
    double dayStart1 = 0.0;
    double dayStart2 = 0.0;
    eraCal2jd(year, month, day, &dayStart1, &dayStart2);
    const double fraction = (jd1 - dayStart1) + (jd2 - dayStart2);
    return make(year, month, day, fraction);
}

Instant Instant::fromUtcDay(int year, int month, int day, double fraction) {
    if (!std::isfinite(fraction)) throw InstantError("the time of day is not a finite number");
    checkDate(year, month, day);
    if (fraction < 0.0 || fraction > 1.0)
        throw InstantError("the fraction of the day is outside 0 to 1");
    return make(year, month, day, fraction);
}

Instant Instant::make(int year, int month, int day, double fraction) {
    Instant instant;
    instant.m_year = year;
    instant.m_month = month;
    instant.m_day = day;
    double djm0 = 0.0;
    double djm = 0.0;
    eraCal2jd(year, month, day, &djm0, &djm);
    instant.m_dayNumber = static_cast<int>(djm);
    instant.m_dayFraction = fraction;
    const double utc1 = djm0 + djm;
    const double utc2 = fraction;
    double tai1 = 0.0;
    double tai2 = 0.0;
    // Status +1 ("dubious year") before 1960 and after the table's horizon: the value is the
    // table's first (none) or last, as intended. UT1 = UTC through eraUtcut1 with DUT1 = 0, which
    // undoes the quasi-JD's stretch on a day with a leap second.
    if (eraUtctai(utc1, utc2, &tai1, &tai2) < 0 ||
        eraUtcut1(utc1, utc2, 0.0, &instant.m_ut1a, &instant.m_ut1b) < 0)
        throw InstantError("UTC could not be converted to TAI");
    eraTaitt(tai1, tai2, &instant.m_tta, &instant.m_ttb);
    return instant;
}

double ttOfUtcDayStart(int dayNumber) {
    double tai1 = 0.0;
    double tai2 = 0.0;
    eraUtctai(ERFA_DJM0 + dayNumber, 0.0, &tai1, &tai2);
    double tt1 = 0.0;
    double tt2 = 0.0;
    eraTaitt(tai1, tai2, &tt1, &tt2);
    return tt1 + tt2;
}

}  // namespace skyreckon::ephemeris
