// How the model uses its input texts: the observer values with defaults and limits, the clock
// with its correction, and the manual date and time as an instant. The reading of the texts
// themselves is tested in input_reading_test.cpp.
#include "model/utc_calendar.h"
#include "model_test_support.h"

#include <cmath>
#include <limits>

using namespace skyreckon::binding;
using namespace skyreckon::model;

namespace {

constexpr std::int64_t kI64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kI64Min = std::numeric_limits<std::int64_t>::min();

const QString k310Digits = QString(310, QLatin1Char('9'));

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

// The date and time as read (input_reading_test.cpp) turned into an instant through the core:
// days beyond the month's end and negative time parts roll over.
TEST_F(ModelInputs, ManualDateAndTime) {
    const std::int64_t nov13 = 1794589500;  // 2026-11-13 17:05:00 UTC
    const struct {
        QString date, hour, minute, second;
        std::optional<std::int64_t> value;
    } cases[] = {
        {"2026-11-13", "17", "5", "", nov13},         {"2026-11-13", "17", "05", "07", nov13 + 7},
        {"2026-02-30", "12", "0", "0", 1772452800},  // rolls over to 2026-03-02 12:00
        {"2026-11-13", "-1", "0", "", 1794524400},   // 23:00 of the day before
        {"2026-13-13", "17", "05", "", std::nullopt},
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
    EXPECT_EQ(model->manualUtcSeconds(), skyreckon::model::utc::kMaxTime);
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

}  // namespace
