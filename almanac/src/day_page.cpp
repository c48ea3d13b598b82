// Meridian passage: the hour in which the body's GHA passes 360°, then refined by the secant
// method on the body's GHA to well under a second.
#include "almanac/day_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numeric>

namespace skyreckon::almanac {

using ephemeris::Body;
using ephemeris::Instant;

namespace {

constexpr double kMoonHourlyGhaMinutes = 14.0 * 60.0 + 19.0;  // the Moon's tabular rate, 14°19.0′

// Signed distance from the meridian, -180 to 180: 359° becomes -1°, so a GHA rises smoothly
// through zero at a transit instead of jumping by 360°.
double wrap180(double degrees) {
    return std::remainder(degrees, 360.0);
}

// Finds the bracketing hour in the 25 hourly GHAs, then asks the ephemeris for further places in
// between. The first crossing ends the search, so a planet that transits twice in one UT day gets
// the earlier time; a day without a crossing, as the Moon has about once a month, gives
// kNoPassage.
double meridianPassage(ephemeris::Ephemeris& ephemeris, Body body, int year, int month, int day,
                       const std::array<double, kHours + 1>& gha) {
    for (int hour = 0; hour < kHours; ++hour) {
        // Upper transit: GHA goes from just below 360° to just above 0° within the hour.
        if (!(gha[hour] > 270.0 && gha[hour + 1] < 90.0)) continue;
        double t0 = hour / 24.0;
        double t1 = (hour + 1) / 24.0;
        double f0 = wrap180(gha[hour]);
        double f1 = wrap180(gha[hour + 1]);
        for (int iteration = 0; iteration < 6 && f1 != f0; ++iteration) {
            // Where the straight line through the last two points meets zero: with -10° at 11h and
            // +5° at 12h that is a third of an hour before 12h, 11:40. The f1 != f0 test in the
            // loop keeps the divisor from being zero.
            const double t = t1 - f1 * (t1 - t0) / (f1 - f0);
            // t is a fraction of the day; an extrapolated step could leave the day, so it is held
            // to 0..1.
            const double clamped = std::fmin(std::fmax(t, 0.0), 1.0);
            const double f =
                wrap180(ephemeris.body(body, Instant::fromUtcDay(year, month, day, clamped)).gha);
            t0 = t1;
            f0 = f1;
            t1 = clamped;
            f1 = f;
            // At about 15° an hour, a millionth of a degree is some 0.0002 s.
            if (std::fabs(f) < 1e-6) break;
        }
        return t1 * 24.0;
    }
    return kNoPassage;
}

}  // namespace

// Carries in place from day to month to year: 2026-12-31 becomes day 32, then month 13, and ends
// as 2027-01-01.
void advanceDay(int& year, int& month, int& day) {
    if (++day <= ephemeris::daysInMonth(year, month)) return;
    day = 1;
    if (++month <= 12) return;
    month = 1;
    ++year;
}

std::string isoDate(int year, int month, int day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

const char* planetName(int planet) {
    // The body order starts with the Sun and the Moon, so planet 0 is body 2, Venus;
    // computeDayPage uses the same offset.
    return ephemeris::bodyName(static_cast<Body>(planet + 2));
}

const std::array<int, ephemeris::kStarCount>& starPrintOrder() {
    // Sorted once, on the first call. Entry i is the catalogue index of the i-th name in print, so
    // it indexes DayPage::stars directly.
    static const std::array<int, ephemeris::kStarCount> order = [] {
        std::array<int, ephemeris::kStarCount> o{};
        std::iota(o.begin(), o.end(), 0);
        const auto& stars = ephemeris::catalogueStars();
        std::sort(o.begin(), o.end(),
                  [&](int a, int b) { return std::strcmp(stars[a].name, stars[b].name) < 0; });
        return o;
    }();
    return order;
}

DayPage computeDayPage(ephemeris::Ephemeris& ephemeris, int year, int month, int day) {
    DayPage page;
    page.year = year;
    page.month = month;
    page.day = day;
    // Hours 0..24: the 24th (the next day's 0h) gives the last hour's v and d and closes the
    // search for meridian passages.
    std::array<std::array<ephemeris::BodyPlace, ephemeris::kBodyCount>, kHours + 1> places;
    for (int hour = 0; hour <= kHours; ++hour) {
        const Instant instant = Instant::fromUtcDay(year, month, day, hour / 24.0);
        for (int b = 0; b < ephemeris::kBodyCount; ++b)
            places[hour][b] = ephemeris.body(static_cast<Body>(b), instant);
        // The 24th hour is needed for the bodies only; page.hours has no row for it.
        if (hour == kHours) break;
        HourRow& row = page.hours[hour];
        row.ariesGha = ephemeris.ghaAries(instant);
    }
    for (int hour = 0; hour < kHours; ++hour) {
        HourRow& row = page.hours[hour];
        const auto& now = places[hour];
        const auto& next = places[hour + 1];
        const auto sun = static_cast<int>(Body::Sun);
        const auto moon = static_cast<int>(Body::Moon);
        row.sun = {now[sun].gha, now[sun].declination};
        // Adding 360 before fmod takes care of the wrap: from 352° to 6.5° gives 14.5°, which is
        // 870′, and v is 870 - 859 = +11.0.
        double ghaChange = std::fmod(next[moon].gha - now[moon].gha + 360.0, 360.0);
        row.moon = {now[moon].gha, ghaChange * 60.0 - kMoonHourlyGhaMinutes, now[moon].declination,
                    (next[moon].declination - now[moon].declination) * 60.0,
                    now[moon].horizontalParallax};
        for (int p = 0; p < kPlanets; ++p)
            row.planets[p] = {now[p + 2].gha, now[p + 2].declination};
    }

    const Instant noon = Instant::fromUtcDay(year, month, day, 0.5);
    for (int s = 0; s < ephemeris::kStarCount; ++s) {
        const ephemeris::StarPlace place = ephemeris.star(s, noon);
        page.stars[s] = {ephemeris::catalogueStars()[s].name, place.sha, place.declination};
    }
    page.sunSemiDiameter = ephemeris.body(Body::Sun, noon).semiDiameter;
    page.moonSemiDiameter = ephemeris.body(Body::Moon, noon).semiDiameter;
    page.venusHp = ephemeris.body(Body::Venus, noon).horizontalParallax;
    page.marsHp = ephemeris.body(Body::Mars, noon).horizontalParallax;

    for (int b = 0; b < ephemeris::kBodyCount; ++b) {
        std::array<double, kHours + 1> gha;
        for (int hour = 0; hour <= kHours; ++hour) gha[hour] = places[hour][b].gha;
        page.meridianPassage[b] =
            meridianPassage(ephemeris, static_cast<Body>(b), year, month, day, gha);
    }
    return page;
}

}  // namespace skyreckon::almanac
