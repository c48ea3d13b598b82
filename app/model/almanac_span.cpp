/*
 * Words the limits of the built-in almanac in two texts, a warning for one given time and a
 * general description that the About page shows, both naming the span by the same two year
 * constants.
 */
#include "model/almanac_span.h"

namespace skyreckon::model {

QString almanacSpanNotice(std::int64_t unixSeconds) {
    // An empty text means there is nothing to warn about, so a caller can test the result itself.
    if (insideAlmanacSpan(unixSeconds)) return {};
    return QStringLiteral(
               "This time lies outside %1–%2, the years in which the built-in almanac keeps the "
               "Sun and the stars within 1′, so check their GHA and declination against a "
               "current nautical almanac.")
        .arg(kAlmanacSpanFirstYear)
        .arg(kAlmanacSpanLastYear);
}

// Figures from tools/almanac_accuracy.py (every 61 hours of each year, the Sun and the 33
// stars, worst error of the year; see ARCHITECTURE.md).
QString almanacDescription() {
    // Only the span's two years are filled in; the error figures are fixed text. A change to the
    // constants or to the almanac's theory therefore needs the figures measured again and
    // rewritten here.
    return QStringLiteral(
               "A compact solar theory and 33 navigational stars with their yearly changes, "
               "referred to 2026-01-01 00:00 UTC, computed on this computer without a network. "
               "Compared with the Swiss Ephemeris (JPL DE431) at the same UTC instant, the worst "
               "error in 2026 is 0.76′ in GHA and 0.43′ in declination (the Sun alone 0.47′ and "
               "0.43′). The worse of the two stays within 1′ from %1 to %2 and grows by about "
               "0.2′ a year after it (1.2′ in 2030, 2.1′ in 2034, 3.5′ in 2045) and by about "
               "0.1′ a year before it (1.4′ in 2018, 1.9′ in 2010); the largest errors are those "
               "of stars far from the equator (Ankaa, Atria, Canopus).")
        .arg(kAlmanacSpanFirstYear)
        .arg(kAlmanacSpanLastYear);
}

}  // namespace skyreckon::model
