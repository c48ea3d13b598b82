// How the model reads its input texts: numbers, the observer values with defaults and limits,
// the clock with its correction, the manual date and time, and the time and altitude of a sight.
#include "model_test_support.h"
#include "utc_calendar.h"

#include <cmath>
#include <limits>

using namespace skyreckon::binding;
using namespace skyreckon::model;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr std::int64_t kI64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kI64Min = std::numeric_limits<std::int64_t>::min();

const QString k310Digits = QString(310, QLatin1Char('9'));

TEST(ParseDecimal, AcceptsOneSignedDecimalNumber) {
    const struct {
        QString text;
        std::optional<double> value;
    } cases[] = {
        {"5", 5.0},
        {" 5 ", 5.0},
        {"\t-2.000\n", -2.0},
        {"+5", 5.0},
        {"5.", 5.0},
        {".5", 0.5},
        {"-.5", -0.5},
        {"50,3", 50.3},
        {"0,4", 0.4},
        {"007.50", 7.5},
        {"-0", -0.0},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {".", std::nullopt},
        {"-.", std::nullopt},
        {",", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1,200.5", std::nullopt},
        {"1-2", std::nullopt},
        {"--1", std::nullopt},
        {"+-1", std::nullopt},
        {"1e5", std::nullopt},
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"5 5", std::nullopt},
        {"- 5", std::nullopt},
        {QString::fromUtf8("\u0665"), std::nullopt},  // Arabic-Indic 5
        {k310Digits, kInf},
        {"-" + k310Digits, -kInf},
        {k310Digits + ".5", kInf},
        {"0." + QString(400, QLatin1Char('0')) + "1", 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.left(40).toStdString());
        EXPECT_EQ(ObservationModel::parseDecimal(c.text), c.value);
    }
}

TEST(ParseWhole, AcceptsOneSignedWholeNumberWithin64Bits) {
    const struct {
        QString text;
        std::optional<std::int64_t> value;
    } cases[] = {
        {"07", 7},
        {"+5", 5},
        {"-12", -12},
        {" 42 ", 42},
        {"0", 0},
        {"9223372036854775807", kI64Max},
        {"-9223372036854775808", kI64Min},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {k310Digits, std::nullopt},
        {"5.0", std::nullopt},
        {"5.", std::nullopt},
        {"1,0", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-5", std::nullopt},
        {"--5", std::nullopt},
        {"5-", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.left(40).toStdString());
        EXPECT_EQ(ObservationModel::parseWhole(c.text), c.value);
    }
}

using ModelInputs = ModelFixture;

// The default latitude text "50.000" is 50°00.0′ in degrees.minutes.
TEST_F(ModelInputs, DefaultObserver) {
    EXPECT_EQ(model->currentObserver(), ObserverValues(50.0, -2.0, 3.0, 0.0, 0.0, 0.0));
}

TEST_F(ModelInputs, ObserverValuesWithDefaultsAndLimits) {
    using Setter = void (ObservationModel::*)(const QString&);
    using Field = double (ObserverValues::*)() const;
    const struct {
        Setter set;
        QString text;
        Field field;
        double value;
    } cases[] = {
        {&ObservationModel::setLatitudeText, "50,3", &ObserverValues::lat, 50.5},
        {&ObservationModel::setLatitudeText, "50.300", &ObserverValues::lat, 50.5},
        {&ObservationModel::setLatitudeText, "50.75", &ObserverValues::lat, 51.25},
        {&ObservationModel::setLatitudeText, "-", &ObserverValues::lat, 0.0},
        {&ObservationModel::setLatitudeText, "1.2.3", &ObserverValues::lat, 0.0},
        {&ObservationModel::setLatitudeText, "95.000", &ObserverValues::lat, 95.0},  // no limit
        {&ObservationModel::setLongitudeText, "-4.000", &ObserverValues::lon, -4.0},
        {&ObservationModel::setLongitudeText, "-2.300", &ObserverValues::lon, -2.5},
        {&ObservationModel::setLongitudeText, "", &ObserverValues::lon, 0.0},
        {&ObservationModel::setEyeHeightText, "250", &ObserverValues::eye_height_m, 100.0},
        {&ObservationModel::setEyeHeightText, "-5", &ObserverValues::eye_height_m, 0.0},
        {&ObservationModel::setEyeHeightText, "", &ObserverValues::eye_height_m, 3.0},
        {&ObservationModel::setEyeHeightText, "abc", &ObserverValues::eye_height_m, 3.0},
        {&ObservationModel::setEyeHeightText, "2,5", &ObserverValues::eye_height_m, 2.5},
        {&ObservationModel::setEyeHeightText, k310Digits, &ObserverValues::eye_height_m, 100.0},
        {&ObservationModel::setIndexErrorText, "-12.5", &ObserverValues::index_corr_arcmin, -10.0},
        {&ObservationModel::setIndexErrorText, "-2", &ObserverValues::index_corr_arcmin, -2.0},
        {&ObservationModel::setIndexErrorText, "10.5", &ObserverValues::index_corr_arcmin, 10.0},
        {&ObservationModel::setCourseText, "400", &ObserverValues::course_deg, 360.0},
        {&ObservationModel::setCourseText, "-1", &ObserverValues::course_deg, 0.0},
        {&ObservationModel::setCourseText, "245", &ObserverValues::course_deg, 245.0},
        {&ObservationModel::setSpeedText, "75", &ObserverValues::speed_kn, 60.0},
        {&ObservationModel::setSpeedText, "6.5", &ObserverValues::speed_kn, 6.5},
        {&ObservationModel::setSpeedText, "-" + k310Digits, &ObserverValues::speed_kn, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.left(20).toStdString());
        ObservationModel fresh;
        fresh.setCoreBinding(&binding());
        (fresh.*c.set)(c.text);
        EXPECT_DOUBLE_EQ((fresh.currentObserver().*c.field)(), c.value);
    }
}

TEST_F(ModelInputs, ClockCorrectionIsRoundedHalvesAwayFromZero) {
    const struct {
        QString correction;
        std::int64_t seconds;
    } cases[] = {
        {"0", 0},
        {"", 0},
        {"30", 30},
        {"2.5", 3},
        {"-2.5", -3},
        {"2.4", 2},
        {"0,4", 0},
        {"-0,5", -1},
        {"abc", 0},
        {"1e3", 0},
        {"86400", 86400},
        {"1000000000", 1000000000},
        // Not finite, or beyond what the clock can represent: no correction.
        {k310Digits, 0},
        {"-" + k310Digits, 0},
        {"9223372036854775807", 0},
        {"-9223372036854775808", 0},
        {"100000000000000000", 0},  // about 3.2 billion years: the UTC year leaves 32 bits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.correction.left(20).toStdString());
        model->setClockCorrectionText(c.correction);
        EXPECT_EQ(model->clockNow(), now + c.seconds);
    }
}

TEST_F(ModelInputs, ClockIsReadAfreshOnEveryCall) {
    model->setClockCorrectionText("10");
    EXPECT_EQ(model->clockNow(), now + 10);
    now += 1;
    EXPECT_EQ(model->clockNow(), now + 10);
    model->setClockCorrectionText("-10");
    EXPECT_EQ(model->clockNow(), now - 10);
}

// A device clock beyond the years the calendar carries (a 32-bit year) is held at the nearest
// end; a Compute then works at that end instead of handing the core a wrapped year.
TEST_F(ModelInputs, ADeviceClockBeyondTheCalendarIsHeldAtItsEnd) {
    const struct {
        std::int64_t device;
        QString correction;
        std::int64_t expected;
    } cases[] = {
        {kI64Max, "0", skyreckon::model::utc::kMaxTime},
        {kI64Min, "0", skyreckon::model::utc::kMinTime},
        {skyreckon::model::utc::kMaxTime + 1, "-10", skyreckon::model::utc::kMaxTime - 10},
        {skyreckon::model::utc::kMinTime - 1, "10", skyreckon::model::utc::kMinTime + 10},
        {skyreckon::model::utc::kMaxTime, "10",
         skyreckon::model::utc::kMaxTime},  // the correction would leave the span
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        now = c.device;
        model->setClockCorrectionText(c.correction);
        EXPECT_EQ(model->clockNow(), c.expected);
        model->compute();
        EXPECT_FALSE(model->message());
        EXPECT_EQ(model->computeTime(), c.expected);
        EXPECT_TRUE(model->hasSky());
    }
}

TEST(ModelClock, TheSystemClockIsUnixTimeInUtc) {
    const std::int64_t before = std::time(nullptr);
    const std::int64_t clock = ObservationModel::systemClock();
    const std::int64_t after = std::time(nullptr);
    EXPECT_LE(before, clock);
    EXPECT_LE(clock, after);
}

TEST_F(ModelInputs, ManualDateAndTime) {
    const std::int64_t nov13 = 1794589500;  // 2026-11-13 17:05:00 UTC
    const struct {
        QString date, hour, minute, second;
        std::optional<std::int64_t> value;
    } cases[] = {
        {"2026-11-13", "17", "5", "", nov13},
        {"  2026-11-13  ", "17", "05", "00", nov13},
        {"2026-11-13", "+17", "05", " ", nov13},
        {"2026-11-13", "17", "05", "07", nov13 + 7},
        {"2026-02-30", "12", "0", "0", 1772452800},  // rolls over to 2026-03-02 12:00
        {"2026-11-13", "-1", "0", "", 1794524400},   // 23:00 of the day before
        {"2026/11/13", "17", "05", "", std::nullopt},
        {"2026-11-13-1", "17", "05", "", std::nullopt},
        {"-2026-11-13", "17", "05", "", std::nullopt},
        {"", "17", "05", "", std::nullopt},
        {"2026-11-13", "24", "05", "", std::nullopt},
        {"2026-11-13", "17", "60", "", std::nullopt},
        {"2026-11-13", "17", "05", "60", std::nullopt},
        {"2026-00-13", "17", "05", "", std::nullopt},
        {"2026-13-13", "17", "05", "", std::nullopt},
        {"2026-11-00", "17", "05", "", std::nullopt},
        {"2026-11-32", "17", "05", "", std::nullopt},
        {"2026-11-13", "", "05", "", std::nullopt},
        {"2026-11-13", "17", "", "", std::nullopt},
        {"2026-11-13", "17", "05", "5.0", std::nullopt},
        {"2026-11-13", "17.5", "05", "", std::nullopt},
        {"2026-11-1,3", "17", "05", "", std::nullopt},
        // Parts that do not fit the core's 32-bit arguments are refused, not narrowed.
        {"2147483648-01-01", "0", "0", "", std::nullopt},
        {"4294969322-11-13", "17", "05", "", std::nullopt},  // would narrow to 2026
        {"2026-11-13", "-4294967296", "0", "", std::nullopt},
        {"2026-11-13", "17", "-2147483649", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.date + " " + c.hour + ":" + c.minute + ":" + c.second).toStdString());
        model->setDateText(c.date);
        model->setHourText(c.hour);
        model->setMinuteText(c.minute);
        model->setSecondText(c.second);
        EXPECT_EQ(model->manualUtcSeconds(), c.value);
    }
    // The largest 32-bit year is still a date.
    model->setDateText("2147483647-12-31");
    model->setHourText("23");
    model->setMinuteText("59");
    model->setSecondText("59");
    EXPECT_TRUE(model->manualUtcSeconds().has_value());
}

TEST_F(ModelInputs, TurningManualUtcOnFillsEmptyFieldsFromTheCorrectedClock) {
    model->setClockCorrectionText("-30");
    now = 1794589500 + 25;  // 2026-11-13 17:05:25, corrected 17:04:55
    model->setManualUtc(true);
    EXPECT_EQ(changes->count(), 1);
    EXPECT_TRUE(model->manualUtc());
    EXPECT_EQ(model->dateText(), "2026-11-13");
    EXPECT_EQ(model->hourText(), "17");
    EXPECT_EQ(model->minuteText(), "04");
    EXPECT_EQ(model->secondText(), "55");

    // Off keeps the texts; on again fills nothing because the date is not empty.
    model->setHourText("09");
    now += 3600;
    model->setManualUtc(false);
    model->setManualUtc(true);
    EXPECT_EQ(changes->count(), 3);
    EXPECT_EQ(model->dateText(), "2026-11-13");
    EXPECT_EQ(model->hourText(), "09");

    // A date of white space is not empty: nothing is filled.
    model->setManualUtc(false);
    model->setDateText(" ");
    model->setManualUtc(true);
    EXPECT_EQ(model->dateText(), " ");
    EXPECT_EQ(model->hourText(), "09");
}

TEST(SightTime, LiesWithinTwelveHoursOfTheComputeTime) {
    const std::int64_t day = 1794528000;  // 2026-11-13 00:00:00 UTC
    const auto at = [day](int h, int m, int s) {
        return day + h * 3600 + m * 60 + s;
    };
    const struct {
        std::int64_t computeTime;
        QString h, m, s;
        std::int64_t expected;
    } cases[] = {
        {at(0, 10, 0), "23", "50", "", at(-1, 50, 0)},  // 23:50 of the day before
        {at(12, 0, 0), "00", "00", "00", at(0, 0, 0)},  // exactly 12 h earlier stays
        {at(12, 0, 0), "23", "59", "59", at(23, 59, 59)},
        {at(11, 0, 0), "23", "30", "00", at(-1, 30, 0)},  // 12.5 h later: the day before
        {at(12, 0, 0), "24", "", "", at(24, 0, 0)},       // exactly 12 h later stays
        {at(12, 0, 0), "48", "", "", at(24, 0, 0)},       // from 36 h later: +12 h
        {at(12, 0, 0), "-24", "", "", at(0, 0, 0)},       // from 36 h earlier: -12 h
        {at(17, 0, 0), "17", "75", "", at(18, 15, 0)},    // 75 minutes add 75 minutes
        {at(17, 0, 0), "", "", "", at(24, 0, 0)},         // empty texts count as 0
        {at(17, 0, 0), "x", "5.5", "-", at(24, 0, 0)},    // so do texts that are not numbers
        {at(17, 0, 0), "17", "05", "-30", at(17, 4, 30)},
        {at(12, 0, 0), "9223372036854775807", "", "", at(7, 0, 0)},    // hour ≡ 7 (mod 24)
        {at(12, 0, 0), "-9223372036854775808", "", "", at(16, 0, 0)},  // hour ≡ 16 (mod 24)
        {at(12, 0, 0), "9223372036854775807", "9223372036854775807", "9223372036854775807",
         at(12, 0, 0) + 16627},
        {0, "23", "00", "", -3600},  // before the Unix epoch
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.h + ":" + c.m + ":" + c.s).toStdString());
        EXPECT_EQ(ObservationModel::sightTime(c.h, c.m, c.s, c.computeTime), c.expected);
    }
}

TEST(SightAltitude, DegreesPlusMinutesOrNoSight) {
    const struct {
        QString degrees, minutes;
        std::optional<double> value;
    } cases[] = {
        {"0", "0", std::nullopt},
        {"0", "", std::nullopt},
        {"", "30", std::nullopt},
        {"abc", "30", std::nullopt},
        {"0", "30", 0.5},
        {"35.5", "", 35.5},
        {"35", "30", 35.5},
        {"-1", "30", -0.5},
        {"35", "abc", 35.0},
        {"35", "12,6", 35.21},
        {"0,0", "0.0", std::nullopt},
        {"-0", "0", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.degrees + "/" + c.minutes).toStdString());
        const auto value = ObservationModel::sightAltitude(c.degrees, c.minutes);
        ASSERT_EQ(value.has_value(), c.value.has_value());
        if (value) {
            EXPECT_DOUBLE_EQ(*value, *c.value);
        }
    }
}

}  // namespace
