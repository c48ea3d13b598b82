// The Almanac page's model: the page of a date, of the days around it and of today, refusals with
// their reason, and the PDF.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "almanac/day_page.h"
#include "almanac/text_page.h"
#include "model/almanac_model.h"

namespace skyreckon::model {
namespace {

// Builds the reference page straight from the almanac functions with an ephemeris of its own, so a
// match with model.pageText() shows that the model passes the page on unaltered.
QString expectedPage(int year, int month, int day) {
    ephemeris::Ephemeris ephemeris;
    return QString::fromStdString(
        almanac::textPage(almanac::computeDayPage(ephemeris, year, month, day)));
}

TEST(AlmanacModel, OpensOnTodaysUtcPage) {
    // The UTC date is read on both sides of the constructor because midnight may pass between the
    // readings; the model may then hold either day.
    const QDate before = QDateTime::currentDateTimeUtc().date();
    AlmanacModel model;
    const QDate after = QDateTime::currentDateTimeUtc().date();
    EXPECT_TRUE(model.date() == before.toString(Qt::ISODate) ||
                model.date() == after.toString(Qt::ISODate))
        << model.date().toStdString();
    EXPECT_TRUE(model.pageText().startsWith("Skyreckon almanac  " + model.date()));
    EXPECT_TRUE(model.message().isEmpty());
}

TEST(AlmanacModel, ShowsTheTypedDatesPage) {
    AlmanacModel model;
    QSignalSpy changed(&model, &AlmanacModel::changed);
    // The blanks around the date must not matter: date() comes back without them. The spy is
    // attached after construction, so the count of 1 belongs to this call alone.
    EXPECT_TRUE(model.showDate(" 2026-12-15 "));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model.date(), "2026-12-15");
    EXPECT_EQ(model.pageText(), expectedPage(2026, 12, 15));
    EXPECT_TRUE(model.suggestedPdfPath().endsWith("almanac-2026-12-15.pdf"));
}

TEST(AlmanacModel, RefusesBadDatesAndKeepsThePageShown) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // The first row is well formed but not in the calendar, the next two lie one day outside
    // 1950-01-01 to 2100-12-31, and the last three are not in the required form.
    const Case cases[] = {
        {"2026-02-30", "no such date"}, {"1949-12-31", "outside"}, {"2101-01-01", "outside"},
        {"15/12/2026", "YYYY-MM-DD"},   {"", "YYYY-MM-DD"},        {"--help", "YYYY-MM-DD"}};
    AlmanacModel model;
    ASSERT_TRUE(model.showDate("2026-12-15"));
    const QString page = model.pageText();
    for (const Case& c : cases) {
        EXPECT_FALSE(model.showDate(c.text)) << c.text;
        EXPECT_TRUE(model.message().contains(c.reason))
            << c.text << ": " << model.message().toStdString();
        // Checked after each refusal, so a bad date that changed the date or the text before being
        // turned down would show up at its own row.
        EXPECT_EQ(model.date(), "2026-12-15");
        EXPECT_EQ(model.pageText(), page);
    }
    EXPECT_TRUE(model.showDate("2026-12-16"));
    EXPECT_TRUE(model.message().isEmpty()) << "a page shown clears the last refusal";
}

TEST(AlmanacModel, StepsDayByDayAndStopsAtTheEndsOfTheRange) {
    AlmanacModel model;
    ASSERT_TRUE(model.showDate("2027-01-01"));
    // Back over the year's end to 2026-12-31, then two steps forward through 2027-01-01 to
    // 2027-01-02.
    EXPECT_TRUE(model.showPreviousDay());
    EXPECT_EQ(model.date(), "2026-12-31");
    EXPECT_TRUE(model.showNextDay());
    EXPECT_TRUE(model.showNextDay());
    EXPECT_EQ(model.date(), "2027-01-02");
    EXPECT_EQ(model.pageText(), expectedPage(2027, 1, 2));

    ASSERT_TRUE(model.showDate("2100-12-31"));
    // A step past either end returns false, leaves the date on the limit and names that limit in
    // the message.
    EXPECT_FALSE(model.showNextDay());
    EXPECT_EQ(model.date(), "2100-12-31");
    EXPECT_TRUE(model.message().contains("2100-12-31"));
    ASSERT_TRUE(model.showDate("1950-01-01"));
    EXPECT_FALSE(model.showPreviousDay());
    EXPECT_EQ(model.date(), "1950-01-01");
    EXPECT_TRUE(model.message().contains("1950-01-01"));
}

TEST(AlmanacModel, SavesThePageAsPdfOrSaysWhyNot) {
    QTemporaryDir dir;
    AlmanacModel model;
    ASSERT_TRUE(model.showDate("2026-12-15"));
    const QString path = dir.filePath("day.pdf");
    EXPECT_TRUE(model.saveAsPdf(path)) << model.message().toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A PDF file begins with these five bytes, so this checks what was written and not just the
    // return value.
    EXPECT_TRUE(file.read(5) == "%PDF-");
    EXPECT_TRUE(model.message().startsWith("Saved as"));

    // The folder does not exist, so the file can't be written; the message must name the path that
    // failed. A path of blanks alone is refused too, with some message.
    EXPECT_FALSE(model.saveAsPdf("/nonexistent-folder/day.pdf"));
    EXPECT_TRUE(model.message().contains("/nonexistent-folder/day.pdf"));
    EXPECT_FALSE(model.saveAsPdf("  "));
    EXPECT_FALSE(model.message().isEmpty());
}

}  // namespace
}  // namespace skyreckon::model
