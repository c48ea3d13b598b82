// The built-in almanac's span at its edges, and the notice the Position tab shows outside it:
// from the model after a Compute at a manual UTC time.
#include "model/almanac_span.h"
#include "model_test_support.h"

#include <QtCore/qdatetime.h>

#include <cstdint>
#include <limits>

namespace {

// Qt::UTC is given explicitly so that the seconds don't depend on the time zone of the machine
// running the test.
std::int64_t utc(int year, int month, int day, int hour, int minute, int second) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC)
        .toSecsSinceEpoch();
}

struct SpanCase {
    std::int64_t t;
    bool inside;
};

TEST(AlmanacSpan, EdgesAndFarInstants) {
    // Each end is tried one second either side: 2024-01-01 00:00:00 and 2028-12-31 23:59:59 are
    // both inside. Zero is 1970, and the two extremes of the 64-bit range must give a plain
    // "outside" as well.
    const SpanCase cases[] = {
        {utc(2023, 12, 31, 23, 59, 59), false},
        {utc(2024, 1, 1, 0, 0, 0), true},
        {utc(2026, 1, 1, 0, 0, 0), true},
        {utc(2028, 12, 31, 23, 59, 59), true},
        {utc(2029, 1, 1, 0, 0, 0), false},
        {0, false},
        {std::numeric_limits<std::int64_t>::min(), false},
        {std::numeric_limits<std::int64_t>::max(), false},
    };
    for (const SpanCase& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(insideAlmanacSpan(c.t), c.inside);
        // The notice is empty exactly when the instant is inside, so the two functions can't
        // disagree about an edge.
        EXPECT_EQ(almanacSpanNotice(c.t).isEmpty(), c.inside);
    }
}

TEST(AlmanacSpan, TheNoticeNamesTheYearsAndIsOneSentence) {
    const QString notice = almanacSpanNotice(utc(2035, 6, 1, 0, 0, 0));
    EXPECT_TRUE(notice.contains(QStringLiteral("2024–2028"))) << notice.toStdString();
    EXPECT_TRUE(notice.endsWith(QLatin1Char('.')));
    // One full stop in all, and the check above puts it at the end, so the text can't hold a
    // second sentence.
    EXPECT_EQ(notice.count(QLatin1Char('.')), 1);
}

using ModelAlmanacNotice = ModelFixture;

TEST_F(ModelAlmanacNotice, FollowsTheComputedInstant) {
    EXPECT_EQ(model->almanacNotice(), QString());  // nothing computed yet
    struct Step {
        const char* date;
        const char* hour;
        const char* minute;
        const char* second;
        // The rows run outside, inside, inside, outside, inside on one model, so the notice has to
        // clear again as well as appear.
        bool notice;
    } const steps[] = {
        {"2023-12-31", "23", "59", "59", true},  {"2024-01-01", "00", "00", "00", false},
        {"2028-12-31", "23", "59", "59", false}, {"2029-01-01", "00", "00", "00", true},
        {"2026-03-20", "19", "00", "00", false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.date);
        computeAt(QString::fromLatin1(step.date), QString::fromLatin1(step.hour),
                  QString::fromLatin1(step.minute), QString::fromLatin1(step.second));
        // The notice is also empty before anything is computed, so without this check a Compute
        // that gave no sky could pass the rows expecting no notice.
        ASSERT_TRUE(model->hasSky());
        EXPECT_EQ(model->almanacNotice().isEmpty(), !step.notice);
        // Ties the text to the instant the model reports as computed, not merely to there being
        // some notice.
        EXPECT_EQ(model->almanacNotice(), almanacSpanNotice(model->computeTime()));
    }
}

}  // namespace
