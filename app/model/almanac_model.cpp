/*
 * Keeps one almanac day as a date and its finished text, and reports the outcome of each request
 * through message. Typed dates and today's date pass through showDate, which checks them, while
 * the day steps check the ends of the range themselves and go straight to show. A year of 0 means
 * that no page has been shown yet. A failed request changes only the message, so the page and date
 * already on screen stay.
 */
#include "model/almanac_model.h"

#include <QDateTime>
#include <QDir>
#include <QStandardPaths>
#include <vector>

#include "almanac/day_page.h"
#include "almanac/options.h"
#include "almanac/pdf_pages.h"
#include "almanac/text_page.h"

namespace skyreckon::model {

AlmanacModel::AlmanacModel(QObject* parent) : QObject(parent) {
    showToday();
}

QString AlmanacModel::date() const {
    return m_year == 0 ? QString()
                       : QString::fromStdString(almanac::isoDate(m_year, m_month, m_day));
}

QString AlmanacModel::suggestedPdfPath() const {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) folder = QDir::homePath();
    return QDir(folder).filePath("almanac-" + date() + ".pdf");
}

// Returns false so that a caller can report and leave in a single statement.
bool AlmanacModel::fail(const QString& reason) {
    m_message = reason;
    emit changed();
    return false;
}

bool AlmanacModel::show(int year, int month, int day) {
    // Computed before any member changes, and changed is emitted only after all are set, so a
    // listener never reads a new date with the old text. The date is not checked here: callers
    // must pass one within the range.
    const almanac::DayPage page = almanac::computeDayPage(m_ephemeris, year, month, day);
    m_year = year;
    m_month = month;
    m_day = day;
    m_pageText = QString::fromStdString(almanac::textPage(page));
    m_message.clear();
    emit changed();
    return true;
}

bool AlmanacModel::showDate(const QString& text) {
    // The command line's own reading of a date: the same form, range and messages.
    const almanac::ParseResult parsed = almanac::parseOptions({text.trimmed().toStdString()});
    // A request for help parses without an error but carries no date, so it has to be refused
    // separately.
    if (!parsed.error.empty() || parsed.options.help)
        return fail(parsed.options.help ? QStringLiteral("Type a date as YYYY-MM-DD.")
                                        : QString::fromStdString(parsed.error));
    return show(parsed.options.year, parsed.options.month, parsed.options.day);
}

bool AlmanacModel::showToday() {
    const QDate today = QDateTime::currentDateTimeUtc().date();
    // Going through the text form gives the computer's date the same range check as a typed one; a
    // refused date leaves the year at 0 at start-up.
    return showDate(today.toString(Qt::ISODate));
}

bool AlmanacModel::showPreviousDay() {
    if (m_year == 0) return showToday();
    if (m_year == ephemeris::kFirstYear && m_month == 1 && m_day == 1)
        return fail(QStringLiteral("The almanac begins on 1950-01-01."));
    // QDate carries over month and year ends: the day before 2024-03-01 is 2024-02-29.
    const QDate previous = QDate(m_year, m_month, m_day).addDays(-1);
    return show(previous.year(), previous.month(), previous.day());
}

bool AlmanacModel::showNextDay() {
    if (m_year == 0) return showToday();
    if (m_year == ephemeris::kLastYear && m_month == 12 && m_day == 31)
        return fail(QStringLiteral("The almanac ends on 2100-12-31."));
    // Copies, because advanceDay changes its arguments in place and the members are for show to
    // set.
    int year = m_year, month = m_month, day = m_day;
    almanac::advanceDay(year, month, day);
    return show(year, month, day);
}

bool AlmanacModel::saveAsPdf(const QString& path) {
    if (m_year == 0) return fail(QStringLiteral("No page is shown."));
    if (path.trimmed().isEmpty()) return fail(QStringLiteral("Type a file name for the PDF."));
    // Only the text of the shown page is kept, so the page's figures are computed again from its
    // date.
    const std::vector<almanac::DayPage> pages = {
        almanac::computeDayPage(m_ephemeris, m_year, m_month, m_day)};
    try {
        almanac::writePdf(pages, path.trimmed());
    } catch (const almanac::WriteError& error) {
        // The page stays shown after a failed write, and another path can be tried.
        return fail(error.reason());
    }
    m_message = QStringLiteral("Saved as %1").arg(QDir::toNativeSeparators(path.trimmed()));
    emit changed();
    return true;
}

}  // namespace skyreckon::model
