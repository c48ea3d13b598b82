// The years in which the built-in almanac can be trusted to a minute of arc.
//
// The core's almanac is a compact solar theory and 33 stars with their yearly changes, referred
// to 2026-01-01. Measured with tools/almanac_accuracy.py against the Swiss Ephemeris (JPL DE431
// and its star catalogue), evaluated at the same UTC instant with UT1 taken as UTC, the worse of
// the GHA and declination errors over the Sun and all 33 stars stays within 1' from 2024-01-01
// 00:00 to 2028-12-31 24:00 UTC and grows outside: the sight reduction is then no better than its
// almanac, and the navigator should check the places against a current nautical almanac.
#pragma once

#include <QtCore/qstring.h>

#include <cstdint>

namespace skyreckon::model {

// Unix seconds of the span's first instant (2024-01-01 00:00:00 UTC) and of the first instant
// after it (2029-01-01 00:00:00 UTC).
inline constexpr std::int64_t kAlmanacSpanStart = 1704067200;
inline constexpr std::int64_t kAlmanacSpanEnd = 1861920000;
inline constexpr int kAlmanacSpanFirstYear = 2024;
inline constexpr int kAlmanacSpanLastYear = 2028;

// True when the instant lies in the span.
constexpr bool insideAlmanacSpan(std::int64_t unixSeconds) {
    return unixSeconds >= kAlmanacSpanStart && unixSeconds < kAlmanacSpanEnd;
}

// The navigator's notice for an instant outside the span; empty inside it.
QString almanacSpanNotice(std::int64_t unixSeconds);

// What the built-in almanac is and how accurate it was measured to be (the About page).
QString almanacDescription();

}  // namespace skyreckon::model
