// The screens' formatters as tables, with their carries and roundings; the QML singleton's blank
// for an absent value; and the number fields' character filter.
#include "screens/format/formatters.h"
#include "model/input_reading.h"
#include "model/utc_calendar.h"
#include "screens/format/number_input_validator.h"
#include "test_support/test_support.h"

#include "binding/core_binding.h"

#include <QJSValue>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

using namespace skyreckon::screens;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(Formatters, UtcTime) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    const std::vector<Case> cases = {
        {0, "00:00:00 UTC"},
        {1774026000, "17:00:00 UTC"},  // 2026-03-20 17:00:00 UTC
        {1774026600, "17:10:00 UTC"},
        {86399, "23:59:59 UTC"},
        {86400, "00:00:00 UTC"},
        {-1, "23:59:59 UTC"},  // before 1970: still the time of that UTC day
        {-86400, "00:00:00 UTC"},
        {std::numeric_limits<std::int64_t>::max(), "15:30:07 UTC"},
        {std::numeric_limits<std::int64_t>::min(), "08:29:52 UTC"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatUtcTime(c.seconds), QString::fromUtf8(c.text)) << c.seconds;
    }
}

TEST(Formatters, MinuteOfDay) {
    struct Case {
        double minutes;
        const char* text;
    };
    const std::vector<Case> cases = {
        {0.0, "00:00"},    {406.8, "06:47"},
        {59.5, "01:00"},  // rounds up into the next hour
        {59.49, "00:59"},  {1439.4, "23:59"},
        {1439.6, "00:00"},  // rounds to 1440, which wraps to midnight
        {1440.0, "00:00"}, {720.0, "12:00"},
        {-1.0, "23:59"},   // never negative on screen
        {1e300, "00:00"},  // far out of range: no overflow
        {kNaN, "NaN"},     {kInf, "NaN"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatMinuteOfDay(c.minutes), QString::fromUtf8(c.text)) << c.minutes;
    }
}

TEST(Formatters, HemisphereAngle) {
    struct Case {
        const char* positive;
        const char* negative;
        double degrees;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"N", "S", 50.2, "N 50°12.0′"},
        {"E", "W", -1.8, "W 1°48.0′"},
        {"N", "S", 49.99999, "N 50°00.0′"},  // minutes of 59.95 or more carry into the degrees
        {"N", "S", 49.0 + 59.94 / 60.0, "N 49°59.9′"},
        {"N", "S", 0.0, "N 0°00.0′"},
        {"N", "S", -0.0, "N 0°00.0′"},     // zero counts as positive, whatever its sign bit
        {"N", "S", -0.0583, "S 0°03.5′"},  // minutes padded to four characters
        {"E", "W", 179.5, "E 179°30.0′"},
        {"E", "W", -180.0, "W 180°00.0′"},
        {"N", "S", 12.0 + 9.96 / 60.0, "N 12°10.0′"},  // minutes round to one decimal
        {"N", "S", kNaN, "NaN"},
        {"N", "S", -kInf, "NaN"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatHemisphereAngle(QString::fromUtf8(c.positive),
                                        QString::fromUtf8(c.negative), c.degrees),
                  QString::fromUtf8(c.text))
            << c.degrees;
    }
}

TEST(Formatters, FixedDecimalsPlainAndSigned) {
    // The signed form puts "+" before 0 and more; a negative value carries its own minus.
    struct Case {
        double value;
        int decimals;
        const char* fixed;
        const char* signedText;
    };
    const std::vector<Case> cases = {
        {13.94, 1, "13.9", "+13.9"},
        {13.96, 1, "14.0", "+14.0"},  // rounding carries into the units
        {-13.7, 1, "-13.7", "-13.7"},
        {0.125, 2, "0.13", "+0.13"},  // 0.125 is exact in binary: to the nearest, away from zero
        {2.5, 0, "3", "+3"},
        {29.82, 2, "29.82", "+29.82"},
        {7.0, 3, "7.000", "+7.000"},
        {1.2346, 3, "1.235", "+1.235"},
        {0.0, 3, "0.000", "+0.000"},
        {-0.0004, 3, "-0.000", "-0.000"},  // no plus on a negative, however small
        {0.0004, 3, "0.000", "+0.000"},
        {-23.44, 3, "-23.440", "-23.440"},
        {kNaN, 1, "NaN", "NaN"},
        {kInf, 1, "Infinity", "+Infinity"},
        {-kInf, 2, "-Infinity", "-Infinity"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatFixed(c.value, c.decimals), QString::fromUtf8(c.fixed))
            << c.value << " with " << c.decimals;
        EXPECT_EQ(formatSignedFixed(c.value, c.decimals), QString::fromUtf8(c.signedText))
            << c.value << " with " << c.decimals;
    }
}

TEST(Formatters, PaddedWhole) {
    struct Case {
        double value;
        const char* text;
    };
    const std::vector<Case> cases = {
        {95.4, "095"}, {359.6, "360"}, {4.5, "005"}, {0.0, "000"}, {118.0, "118"}, {264.49, "264"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(skyreckon::screens::formatPaddedWhole(c.value, 3), QString::fromUtf8(c.text));
}

TEST(Formatters, UtcDate) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    const std::vector<Case> cases = {
        {0, "1970-01-01"},          {1774033200, "2026-03-20"},  // 19:00:00 UTC
        {1774051199, "2026-03-20"},                              // 23:59:59
        {1774051200, "2026-03-21"}, {-1, "1969-12-31"},         {951782400, "2000-02-29"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(skyreckon::screens::formatUtcDate(c.seconds), QString::fromUtf8(c.text));
}

// The clock line's date and time, typed back as the manual date and time, give the same instant:
// years before 1 and beyond 9999 included, up to the ends of the 32-bit years.
TEST(Formatters, ClockLineDateReadsBackAsTheManualDate) {
    namespace utc = skyreckon::model::utc;
    std::vector<std::int64_t> instants = {utc::kMinTime, utc::kMaxTime, 0};
    for (const std::int64_t year :
         {-9999, -1000, -100, -10, -2, -1, 0, 1, 9, 999, 1969, 9999, 10000, 123456}) {
        instants.push_back(utc::daysFromCivil(year, 1, 1) * 86400);
        instants.push_back(utc::daysFromCivil(year, 12, 31) * 86400 + 86399);
        instants.push_back(utc::daysFromCivil(year, 2, 28) * 86400 + 17 * 3600 + 5 * 60 + 7);
    }
    for (const std::int64_t t : instants) {
        const QString date = skyreckon::screens::formatUtcDate(t);
        const QString time = skyreckon::screens::formatUtcTime(t);  // "hh:mm:ss UTC"
        SCOPED_TRACE((date + " " + time).toStdString());
        const auto parts =
            skyreckon::model::readManualUtc(date, time.mid(0, 2), time.mid(3, 2), time.mid(6, 2));
        ASSERT_TRUE(parts.has_value());
        EXPECT_EQ(utc::daysFromCivil(parts->year, parts->month, parts->day) * 86400 +
                      parts->hour * 3600 + parts->minute * 60 + parts->second,
                  t);
        // The model writes the same date text when it fills the manual date from the clock.
        const utc::CivilTime civil = utc::civilFromUnix(t);
        EXPECT_EQ(date, skyreckon::model::dateText(civil.year, civil.month, civil.day));
    }
}

// The chip marks an intercept beyond 60 NM as it shows it, to 0.1 NM: the mark and the figure
// always agree.
TEST(Formatters, DoubtfulInterceptFollowsTheShownValue) {
    struct Case {
        double nm;
        const char* shown;
        bool doubtful;
    };
    const std::vector<Case> cases = {
        {59.94, "59.9 NM toward", false}, {59.96, "60.0 NM toward", false},
        {60.0, "60.0 NM toward", false},  {60.04, "60.0 NM toward", false},
        {-60.04, "60.0 NM away", false},  {60.06, "60.1 NM toward", true},
        {-60.06, "60.1 NM away", true},   {60.1, "60.1 NM toward", true},
        {-4.2, "4.2 NM away", false},     {1e9, "1000000000.0 NM toward", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nm);
        EXPECT_EQ(skyreckon::screens::formatIntercept(c.nm), QString::fromUtf8(c.shown));
        EXPECT_EQ(skyreckon::screens::isInterceptDoubtful(c.nm), c.doubtful);
    }
    EXPECT_FALSE(skyreckon::screens::isInterceptDoubtful(std::nan("")));
    EXPECT_TRUE(skyreckon::screens::isInterceptDoubtful(-INFINITY));
    // Through the QML singleton: no intercept yet is not doubtful.
    const skyreckon::screens::Format format;
    EXPECT_FALSE(format.interceptDoubtful(QVariant()));
    EXPECT_FALSE(format.interceptDoubtful(QVariant(60.04)));
    EXPECT_TRUE(format.interceptDoubtful(QVariant(-60.06)));
}

TEST(Formatters, InterceptAndCorrection) {
    EXPECT_EQ(skyreckon::screens::formatIntercept(-4.24), QStringLiteral("4.2 NM away"));
    EXPECT_EQ(skyreckon::screens::formatIntercept(0.0), QStringLiteral("0.0 NM toward"));
    EXPECT_EQ(skyreckon::screens::formatIntercept(16.05), QStringLiteral("16.1 NM toward"));
    EXPECT_EQ(skyreckon::screens::formatIntercept(-3.44), QStringLiteral("3.4 NM away"));
    EXPECT_EQ(skyreckon::screens::formatPositionCorrection(12.0, 12.3),
              QStringLiteral("N 12.0 NM, E 12.3 NM"));
    EXPECT_EQ(skyreckon::screens::formatPositionCorrection(-0.04, -7.26),
              QStringLiteral("S 0.0 NM, W 7.3 NM"));
}

TEST(Formatters, ResidualAndSpread) {
    EXPECT_EQ(formatResidual(0.26), QStringLiteral("Residual +0.3 NM"));
    EXPECT_EQ(formatResidual(-1.24), QStringLiteral("Residual -1.2 NM"));
    EXPECT_EQ(formatResidual(0.0), QStringLiteral("Residual +0.0 NM"));
    struct Case {
        double semiMajor, axis;
        const char* text;
    };
    const std::vector<Case> cases = {
        {2.44, 35.2, "2.4 NM along 035°–215° (95 %)"},
        {12.0, 0.0, "12.0 NM along 000°–180° (95 %)"},
        {0.96, 179.6, "1.0 NM along 000°–180° (95 %)"},  // rounds to the line's other end
        {3.0, 215.0, "3.0 NM along 035°–215° (95 %)"},   // a direction beyond 180: same line
        {3.0, -10.0, "3.0 NM along 170°–350° (95 %)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatSpread(c.semiMajor, c.axis), QString::fromUtf8(c.text)) << c.axis;
}

TEST(Formatters, SunEvent) {
    struct Case {
        std::optional<double> minute;
        std::optional<double> azimuth;
        const char* text;
    };
    const std::vector<Case> cases = {
        {372.4, 95.3, "06:12 UTC   azimuth 095°"},
        {1100.0, 264.49, "18:20 UTC   azimuth 264°"},
        {std::nullopt, std::nullopt, "none"},  // the Sun does not rise (or set) that day
        {std::nullopt, 95.0, "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatSunEvent(c.minute, c.azimuth), QString::fromUtf8(c.text));
}

TEST(Formatters, SunPlotting) {
    EXPECT_EQ(formatSunPlotting(221.6, -8.04),
              QStringLiteral("To plot: from the estimated position (DR) draw azimuth 222°, mark "
                             "8.0 NM away from the Sun along it and draw the position line at "
                             "right angles through that point."));
    EXPECT_EQ(formatSunPlotting(35.0, 0.0),
              QStringLiteral("To plot: from the estimated position (DR) draw azimuth 35°, mark "
                             "0.0 NM toward the Sun along it and draw the position line at right "
                             "angles through that point."));
}

TEST(Formatters, SpokenSaysTheSignsAsWords) {
    struct Case {
        const char* shown;
        const char* spoken;
    };
    const Case cases[] = {
        {"Azimuth 59.3°   ·   Altitude 36.5°", "Azimuth 59.3 degrees, Altitude 36.5 degrees"},
        {"N 50°12.0′", "N 50 degrees 12.0 minutes"},
        {"12″", "12 seconds"},
        {"  Residual +0.3 NM ", "Residual +0.3 NM"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatSpoken(QString::fromUtf8(c.shown)), QString::fromUtf8(c.spoken)) << c.shown;
}

// What the screens get from the QML singleton: a blank for a result that is not there yet
// (undefined reaches C++ as an invalid variant, null as a null one), the formatted value in its
// pattern otherwise.
TEST(FormatSingleton, BlankWhenAbsent) {
    const Format format;
    const QVariant undefinedValue;
    const QVariant nullValue = QVariant::fromValue(nullptr);
    const QVariant jsUndefined = QVariant::fromValue(QJSValue(QJSValue::UndefinedValue));
    for (const QVariant& absent : {undefinedValue, nullValue, jsUndefined}) {
        SCOPED_TRACE(absent.typeName() ? absent.typeName() : "invalid");
        EXPECT_EQ(format.fixed(absent, 2, QStringLiteral("%1°")), QString());
        EXPECT_EQ(format.signedFixed(absent, 3), QString());
        EXPECT_EQ(format.intercept(absent, QStringLiteral("Intercept %1")), QString());
        EXPECT_EQ(format.utcTime(absent), QString());
        EXPECT_EQ(format.utcDate(absent), QString());
        EXPECT_EQ(format.minuteOfDay(absent), QString());
        EXPECT_EQ(format.hemisphereAngle(QStringLiteral("N"), QStringLiteral("S"), absent),
                  QString());
        EXPECT_EQ(format.positionCorrection(absent, 1.0), QString());
        EXPECT_EQ(format.positionCorrection(1.0, absent), QString());
        EXPECT_EQ(format.sunEvent(absent, true), QString());
        EXPECT_EQ(format.sunPlotting(absent, 1.0), QString());
        EXPECT_EQ(format.sunPlotting(90.0, absent), QString());
    }
}

TEST(FormatSingleton, PresentValuesInTheirPatterns) {
    const Format format;
    EXPECT_EQ(format.fixed(29.816, 2, QStringLiteral("%1°")), QStringLiteral("29.82°"));
    EXPECT_EQ(format.fixed(3.14, 1, QStringLiteral("−%1′")), QString::fromUtf8("−3.1′"));
    EXPECT_EQ(format.fixed(6, 0), QStringLiteral("6"));      // an integer, as fix.count is
    EXPECT_EQ(format.fixed(0.0, 1), QStringLiteral("0.0"));  // zero is a value, not an absence
    EXPECT_EQ(format.signedFixed(-0.0004, 3, QStringLiteral("%1°")), QStringLiteral("-0.000°"));
    EXPECT_EQ(format.intercept(-4.24, QStringLiteral("Intercept %1")),
              QStringLiteral("Intercept 4.2 NM away"));
    EXPECT_EQ(format.minuteOfDay(406.8, QStringLiteral("%1 UTC")), QStringLiteral("06:47 UTC"));
    EXPECT_EQ(format.hemisphereAngle(QStringLiteral("E"), QStringLiteral("W"), -1.8),
              QString::fromUtf8("W 1°48.0′"));
    EXPECT_EQ(format.positionCorrection(12.0, 12.3), QStringLiteral("N 12.0 NM, E 12.3 NM"));
    // Unix seconds as QML hands them over: a 64-bit integer, or a number.
    EXPECT_EQ(format.utcTime(QVariant::fromValue(qint64(1774033200))),
              QStringLiteral("19:00:00 UTC"));
    EXPECT_EQ(format.utcTime(1774033200.0), QStringLiteral("19:00:00 UTC"));
    EXPECT_EQ(format.utcDate(1774033200.0), QStringLiteral("2026-03-20"));
    // A sunrise, and a day on which the Sun never sets.
    const skyreckon::binding::SunRiseSet events(0, 372.4, 95.3, 1100.0, 264.49);
    EXPECT_EQ(format.sunEvent(QVariant::fromValue(events), true),
              QString::fromUtf8("06:12 UTC   azimuth 095°"));
    EXPECT_EQ(format.sunEvent(QVariant::fromValue(events), false),
              QString::fromUtf8("18:20 UTC   azimuth 264°"));
    const skyreckon::binding::SunRiseSet midnightSun(1, std::nullopt, std::nullopt, std::nullopt,
                                                     std::nullopt);
    EXPECT_EQ(format.sunEvent(QVariant::fromValue(midnightSun), true), QStringLiteral("none"));
}

TEST(NumberFilter, KeepsDigitsPointCommaMinusPlus) {
    struct Case {
        const char* typed;
        const char* kept;
    };
    const std::vector<Case> cases = {
        {"50.300", "50.300"},
        {"-4,5", "-4,5"},
        {"+12", "+12"},
        {"50°12.0′ N", "5012.0"},
        {"abc", ""},
        {"1e5", "15"},
        {" 7 ", "7"},
        {"٣", ""},     // other scripts' digits are not ASCII digits
        {"１２", ""},  // nor are full-width ones
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(filterNumberText(QString::fromUtf8(c.typed)), QString::fromUtf8(c.kept))
            << c.typed;
    }
}

TEST(NumberFilter, ValidatorDropsCharactersAndKeepsTheCursorInPlace) {
    struct Case {
        const char* input;
        int cursor;
        const char* kept;
        int keptCursor;
    };
    const std::vector<Case> cases = {
        {"12.5", 4, "12.5", 4},
        {"1a2", 2, "12", 1},       // typed 'a' after 1: dropped, cursor back after 1
        {"x50.3y", 6, "50.3", 4},  // pasted with garbage around it
        {"5 0", 1, "50", 1},
    };
    skyreckon::screens::NumberInputValidator validator;
    for (const Case& c : cases) {
        QString text = QString::fromUtf8(c.input);
        int cursor = c.cursor;
        EXPECT_EQ(validator.validate(text, cursor), QValidator::Acceptable);
        EXPECT_EQ(text, QString::fromUtf8(c.kept)) << c.input;
        EXPECT_EQ(cursor, c.keptCursor) << c.input;
    }
}

}  // namespace
