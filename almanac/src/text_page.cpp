/*
 * Turns one computed DayPage into the fixed-width text page. textPage() writes the blocks from top
 * to bottom into one stream: Aries and planets by hour, Sun and Moon by hour, stars, then
 * semi-diameters, parallaxes and meridian passages. Angles go through the shared format functions,
 * whose fixed widths keep the columns under their headings. The page holds degrees, so figures
 * given in minutes of arc are multiplied by 60 here.
 */
#include "almanac/text_page.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "almanac/angle_format.h"

namespace skyreckon::almanac {

const char* const kSourceNote =
    "Sun, Moon, planets and stars from Skyreckon's ephemeris at almanac precision (0.1'): "
    "ERFA, VSOP87, ELP 2000-82B, Hipparcos; UT1 taken as UTC.";

namespace {

// Pads with a leading zero to at least two digits, so 7 gives "07"; a longer number is not cut.
std::string twoDigits(int value) {
    // Formatted into a buffer: GCC 12 warns wrongly (-Wstringop-overflow, with -O2 for mingw-w64)
    // about the concatenation of a literal and a std::to_string.
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// Unsigned style for sizes, where formatMinutes() would put a plus in front: 0.2667 degrees gives
// "16.0".
std::string minutesOfArc(double degrees) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(1);
    out << degrees * 60.0;
    return out.str();
}

}  // namespace

std::string textPage(const DayPage& page) {
    std::ostringstream out;
    out << "Skyreckon almanac  " << isoDate(page.year, page.month, page.day)
        << "  (UT; GHA and SHA ddd mm.m, declination Ndd mm.m)\n\n";

    out << "UT  ARIES     VENUS              MARS               JUPITER            SATURN\n";
    out << " h  GHA       GHA      Dec       GHA      Dec       GHA      Dec       GHA      Dec\n";
    for (int hour = 0; hour < kHours; ++hour) {
        const HourRow& row = page.hours[hour];
        out << twoDigits(hour) << "  " << formatHourAngle(row.ariesGha);
        for (const GhaDec& planet : row.planets)
            out << "  " << formatHourAngle(planet.gha) << " " << formatDeclination(planet.dec);
        out << "\n";
    }

    out << "\nUT  SUN                 MOON\n";
    out << " h  GHA      Dec        GHA        v   Dec         d    HP\n";
    for (int hour = 0; hour < kHours; ++hour) {
        const HourRow& row = page.hours[hour];
        char line[128];
        // v and d are right-aligned in five places, enough for a sign, two digits and a decimal
        // such as "+12.3".
        std::snprintf(line, sizeof line, "%s  %s %s   %s %5s  %s %5s  %4.1f\n",
                      twoDigits(hour).c_str(), formatHourAngle(row.sun.gha).c_str(),
                      formatDeclination(row.sun.dec).c_str(), formatHourAngle(row.moon.gha).c_str(),
                      formatMinutes(row.moon.v).c_str(), formatDeclination(row.moon.dec).c_str(),
                      formatMinutes(row.moon.d).c_str(), row.moon.hp * 60.0);
        out << line;
    }

    out << "\nSTARS at 12h UT\n";
    // Rounded up, so an odd count puts the extra star in the left column. With 59 stars half is
    // 30: row 0 shows positions 0 and 30, and row 29 shows 29 and then stops, since 59 is past the
    // end.
    const int half = (ephemeris::kStarCount + 1) / 2;
    for (int i = 0; i < half; ++i) {
        for (int column = 0; column < 2; ++column) {
            const int index = i + column * half;
            if (index >= ephemeris::kStarCount) break;
            // The position on the page is mapped to a row of page.stars through the print order;
            // the rows themselves are not sorted.
            const StarRow& star = page.stars[starPrintOrder()[index]];
            char cell[64];
            std::snprintf(cell, sizeof cell, "%-14s %s %s", star.name,
                          formatHourAngle(star.sha).c_str(), formatDeclination(star.dec).c_str());
            out << (column ? "   " : "") << cell;
        }
        out << "\n";
    }

    out << "\nSD (12h UT): Sun " << minutesOfArc(page.sunSemiDiameter) << "  Moon "
        << minutesOfArc(page.moonSemiDiameter) << "    HP (12h UT): Venus "
        << minutesOfArc(page.venusHp) << "  Mars " << minutesOfArc(page.marsHp) << "\n";
    // The Moon can lack a passage on a day; its NaN then prints as "--:--".
    out << "Mer. Pass. (UT):";
    for (int b = 0; b < ephemeris::kBodyCount; ++b)
        out << " " << ephemeris::bodyName(static_cast<ephemeris::Body>(b)) << " "
            << formatHoursMinutes(page.meridianPassage[b]);
    out << "\n\n" << kSourceNote << "\n";
    return out.str();
}

}  // namespace skyreckon::almanac
