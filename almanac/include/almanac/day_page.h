// The figures of one almanac day page, computed from the ephemeris: every whole hour UT, the
// stars at 12h, the semi-diameters and the meridian passages.
#pragma once

#include <array>
#include <limits>
#include <string>

#include "ephemeris/ephemeris.h"

namespace skyreckon::almanac {

inline constexpr int kHours = 24;
inline constexpr int kPlanets = 4;  // Venus, Mars, Jupiter, Saturn
inline constexpr double kNoPassage = std::numeric_limits<double>::quiet_NaN();

struct GhaDec {
    double gha = 0.0;
    double dec = 0.0;
};

struct MoonHour {
    double gha = 0.0;
    double v = 0.0;  // excess of the next hour's GHA change over 14°19.0′, arcminutes
    double dec = 0.0;
    double d = 0.0;   // the next hour's change of declination, arcminutes (signed)
    double hp = 0.0;  // degrees
};

struct HourRow {
    double ariesGha = 0.0;
    GhaDec sun;
    MoonHour moon;
    std::array<GhaDec, kPlanets> planets;
};

struct StarRow {
    const char* name = "";
    double sha = 0.0;
    double dec = 0.0;
};

struct DayPage {
    int year = 0, month = 0, day = 0;
    std::array<HourRow, kHours> hours;
    std::array<StarRow, ephemeris::kStarCount> stars;  // at 12h UT
    double sunSemiDiameter = 0.0;                      // degrees, at 12h UT
    double moonSemiDiameter = 0.0;
    double venusHp = 0.0;  // degrees, at 12h UT
    double marsHp = 0.0;
    // Upper meridian passage at Greenwich, hours UT, kNoPassage if none on the day; by body
    // in the ephemeris's order (Sun, Moon, Venus, Mars, Jupiter, Saturn).
    std::array<double, ephemeris::kBodyCount> meridianPassage{};
};

// The stars' places on the page in the order the page prints them, alphabetical as in an almanac's
// star list (DayPage::stars keeps the ephemeris's catalogue order).
const std::array<int, ephemeris::kStarCount>& starPrintOrder();

DayPage computeDayPage(ephemeris::Ephemeris& ephemeris, int year, int month, int day);

// The calendar day after year-month-day.
void advanceDay(int& year, int& month, int& day);

// "2026-12-15"
std::string isoDate(int year, int month, int day);
// The planets' names in page order.
const char* planetName(int planet);

}  // namespace skyreckon::almanac
