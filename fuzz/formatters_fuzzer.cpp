// The formatters that show every result on screen, with fuzzed numbers (what a Compute on any
// typed input can produce: huge, tiny, infinite, not a number). Checked against the forms the
// screens promise: "hh:mm:ss UTC", "hh:mm" with the hour below 24, a hemisphere letter with
// whole degrees and minutes below 60, fixed decimals; "NaN" wherever the value is not finite.
#include "fuzz_texts.h"
#include "screens/format/formatters.h"

#include <QtCore/qregularexpression.h>

using namespace skyreckon::screens;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);

    const std::int64_t t = fuzz::anyTime(in);
    // The time may be any 64-bit value, so times before the epoch must also give an hour from 00
    // to 23.
    const QString utc = skyreckon::screens::formatUtcTime(t);
    static const QRegularExpression utcForm(
        QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9] UTC$"));
    FUZZ_CHECK(utcForm.match(utc).hasMatch(), "%lld as %s", (long long)t,
               fuzz::printable(utc).c_str());

    // The range reaches past both ends of a day, so the hour has to wrap: minute 1500 must not
    // appear as 25:00.
    const double minutes = fuzz::anyDouble(in, -100.0, 1600.0);
    const QString hhmm = skyreckon::screens::formatMinuteOfDay(minutes);
    static const QRegularExpression hhmmForm(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]$"));
    // Infinity must read NaN here, and in the angle below, whereas formatFixed spells it out.
    FUZZ_CHECK(std::isfinite(minutes) ? hhmmForm.match(hhmm).hasMatch() : hhmm == u"NaN",
               "%.17g as %s", minutes, fuzz::printable(hhmm).c_str());

    const double degrees = fuzz::anyDouble(in, -200.0, 200.0);
    const QString angle = skyreckon::screens::formatHemisphereAngle(QStringLiteral("N"),
                                                                    QStringLiteral("S"), degrees);
    // Minutes must carry when rounding: 12.9995 degrees is 59.97 minutes, which rounds to 60.0 and
    // has to appear as 13 degrees 00.0, since the form refuses 60.
    static const QRegularExpression angleForm(
        QStringLiteral("^[NS] [0-9]+\u00B0[0-5][0-9]\\.[0-9]\u2032$"));
    FUZZ_CHECK(std::isfinite(degrees) ? angleForm.match(angle).hasMatch() : angle == u"NaN",
               "%.17g as %s", degrees, fuzz::printable(angle).c_str());
    // The letter follows the sign of the unrounded value, so a tiny negative angle shows S even
    // when its digits are all zero, while both zeros show N.
    if (std::isfinite(degrees))
        FUZZ_CHECK(angle.front() == (degrees >= 0.0 ? u'N' : u'S'), "%.17g as %s", degrees,
                   fuzz::printable(angle).c_str());

    const double value = fuzz::anyDouble(in, -1e6, 1e6);
    const int decimals = in.ConsumeIntegralInRange<int>(-3, 20);
    const QString fixed = skyreckon::screens::formatFixed(value, decimals);
    if (std::isnan(value)) {
        FUZZ_CHECK(fixed == u"NaN", "NaN as %s", fuzz::printable(fixed).c_str());
    } else if (std::isinf(value)) {
        FUZZ_CHECK(fixed == (value > 0 ? u"Infinity" : u"-Infinity"), "%g as %s", value,
                   fuzz::printable(fixed).c_str());
    } else {
        // The form has no exponent, so even 1e300 must be written out in full.
        static const QRegularExpression fixedForm(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
        // For 12.50 the point is at index 2 and the length is 5, which leaves 2 decimals. A
        // negative request must show none.
        const int point = int(fixed.indexOf(QLatin1Char('.')));
        const int shown = point < 0 ? 0 : int(fixed.size()) - point - 1;
        FUZZ_CHECK(fixedForm.match(fixed).hasMatch() && shown == std::max(decimals, 0),
                   "%.17g with %d decimals as %s", value, decimals, fuzz::printable(fixed).c_str());
        // Reading the text back may differ by half a unit of the last decimal, 0.005 for two
        // decimals. The relative term matters for large values or many decimals: at 1e6 it allows
        // 1e-6, where half a unit of the twentieth decimal would be finer than a double can hold.
        bool ok = false;
        const double back = fixed.toDouble(&ok);
        FUZZ_CHECK(ok && std::fabs(back - value) <=
                             0.5 * std::pow(10.0, -std::max(decimals, 0)) * (1.0 + 1e-9) +
                                 1e-12 * std::fabs(value),
                   "%.17g with %d decimals as %s", value, decimals, fuzz::printable(fixed).c_str());
    }
    return 0;
}
