// Drawn in millimetres on A4 portrait, 12 mm margins, a monospaced table font so that figures
// line up as in the printed almanac; the hours are ruled in blocks of six as in the printed
// almanac.
#include "almanac/pdf_pages.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "almanac/angle_format.h"
#include "almanac/text_page.h"

namespace skyreckon::almanac {

namespace {

constexpr int kResolution = 600;  // dots per inch
// Kept clear on every side, which leaves 210 - 2 * 10 = 190 mm across. The hour table of leftSheet
// (9 + 21 + 8 * 20) and its star blocks (2 * 64 + 62) use exactly that, so widening one column
// means narrowing another.
constexpr double kMargin = 10.0;  // mm
constexpr double kPageWidth = 210.0;
constexpr double kPageHeight = 297.0;
constexpr double kHourRow = 6.0;  // mm per hour row
constexpr double kStarRow = 4.0;  // mm per star row

// One column of Sheet::table. An empty heading puts the column under the heading to its left, as
// Dec stands under a planet's name beside GHA.
struct Column {
    QString heading;
    QString subheading;
    double width;  // mm
};

// Draws on a borrowed painter, which must outlive it, with positions in millimetres from the top
// left corner of the paper. It remembers nothing about the current page, so writePdf uses one
// Sheet for the whole document.
class Sheet {
public:
    explicit Sheet(QPainter& painter) : m_painter(painter) {}

    // 25.4 mm make an inch: the 10 mm margin comes to about 236 dots.
    double mm(double value) const { return value * kResolution / 25.4; }

    // y is the top of a box 5 mm high in which the text is centred vertically, not the baseline.
    // Callers that want text in the middle of a taller or lower row have to shift y themselves, as
    // table does.
    void text(double x, double y, double width, const QString& text, Qt::Alignment align,
              const QFont& font) {
        m_painter.setFont(font);
        m_painter.drawText(QRectF(mm(x), mm(y), mm(width), mm(5.0)), align | Qt::AlignVCenter,
                           text);
    }

    void line(double x1, double y1, double x2, double y2, double width = 0.2) {
        m_painter.setPen(QPen(Qt::black, mm(width)));
        m_painter.drawLine(QPointF(mm(x1), mm(y1)), QPointF(mm(x2), mm(y2)));
    }

    // A table: headings, subheadings, then rows of cells; returns the y below it.
    double table(double x, double y, const std::vector<Column>& columns,
                 const std::vector<std::vector<QString>>& rows, const QFont& headFont,
                 const QFont& cellFont, double rowHeight, int ruleEvery) {
        double width = 0;
        for (const Column& c : columns) width += c.width;
        line(x, y, x + width, y, 0.4);
        double cx = x;
        for (size_t c = 0; c < columns.size(); ++c) {
            // A heading spans its column and the unheaded ones after it (GHA and Dec of a body).
            double span = columns[c].width;
            for (size_t next = c + 1; next < columns.size() && columns[next].heading.isEmpty();
                 ++next)
                span += columns[next].width;
            if (!columns[c].heading.isEmpty())
                text(cx, y + 0.5, span, columns[c].heading, Qt::AlignHCenter, headFont);
            text(cx, y + 5.0, columns[c].width, columns[c].subheading, Qt::AlignHCenter, cellFont);
            cx += columns[c].width;
        }
        // The heading box reaches from 0.5 to 5.5 mm and the subheading box from 5 to 10 mm, so
        // this is the first height clear of both.
        y += 10.5;
        line(x, y, x + width, y, 0.3);
        for (size_t r = 0; r < rows.size(); ++r) {
            cx = x;
            for (size_t c = 0; c < columns.size() && c < rows[r].size(); ++c) {
                // Centres the 5 mm text box on the row: 0.5 mm down in a 6 mm hour row, 0.5 mm up
                // in a 4 mm star row, where neighbouring boxes overlap by 1 mm.
                text(cx, y + (rowHeight - 5.0) / 2, columns[c].width, rows[r][c], Qt::AlignHCenter,
                     cellFont);
                cx += columns[c].width;
            }
            y += rowHeight;
            // With ruleEvery 6 the rules fall below 05, 11, 17 and 23h. It is a divisor, so it
            // must not be zero.
            if ((r + 1) % ruleEvery == 0 || r + 1 == rows.size()) line(x, y, x + width, y, 0.15);
        }
        line(x, y, x + width, y, 0.4);
        return y;
    }

private:
    QPainter& m_painter;
};

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// Both the default font and the system's fixed font come from the running QGuiApplication. Sizes
// are in points, so text keeps its printed size if kResolution changes, as lengths passed through
// mm do.
QFont fontOf(bool monospace, double points, bool bold = false) {
    QFont font = monospace ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : QFont();
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The date and the title share one box, aligned left and right, so a longer title would run
// towards the date. The rule lies 7 mm below the margin and the tables start at 10 mm.
void header(Sheet& sheet, const DayPage& page, const QString& what) {
    sheet.text(kMargin, kMargin, kPageWidth - 2 * kMargin,
               q(isoDate(page.year, page.month, page.day)) + "  (UT)", Qt::AlignLeft,
               fontOf(false, 14, true));
    sheet.text(kMargin, kMargin, kPageWidth - 2 * kMargin, what, Qt::AlignRight,
               fontOf(false, 11, true));
    sheet.line(kMargin, kMargin + 7, kPageWidth - kMargin, kMargin + 7, 0.5);
}

void footer(Sheet& sheet) {
    sheet.text(kMargin, kPageHeight - kMargin - 4, kPageWidth - 2 * kMargin, kSourceNote,
               Qt::AlignHCenter, fontOf(false, 7));
}

// Stacks its parts downwards from the y that table returns, while the footer stands at a fixed
// height. The hour table ends at 20 + 10.5 + 24 * 6 = 174.5 mm, and star blocks of 12 rows run
// from 183.5 to 242 mm, clear of the footer at 283 mm. Taller rows or more stars use up that gap.
void leftSheet(Sheet& sheet, const DayPage& page) {
    header(sheet, page, "ARIES   VENUS   MARS   JUPITER   SATURN   STARS");
    const QFont head = fontOf(false, 9, true);
    const QFont cell = fontOf(true, 8.5);
    std::vector<Column> columns = {{"UT", "h", 9}, {"ARIES", "GHA", 21}};
    for (int p = 0; p < kPlanets; ++p) {
        columns.push_back({QString::fromLatin1(planetName(p)).toUpper(), "GHA", 20});
        columns.push_back({"", "Dec", 20});
    }
    std::vector<std::vector<QString>> rows;
    for (int hour = 0; hour < kHours; ++hour) {
        const HourRow& row = page.hours[hour];
        std::vector<QString> cells = {QString::asprintf("%02d", hour),
                                      q(formatHourAngle(row.ariesGha))};
        for (const GhaDec& planet : row.planets) {
            cells.push_back(q(formatHourAngle(planet.gha)));
            cells.push_back(q(formatDeclination(planet.dec)));
        }
        rows.push_back(cells);
    }
    double y = sheet.table(kMargin, kMargin + 10, columns, rows, head, cell, kHourRow, 6);
    // DayPage holds parallaxes in degrees; times 60 gives the minutes of arc printed here.
    sheet.text(kMargin, y + 1.5, 180,
               QString("HP (12h):  Venus %1'   Mars %2'")
                   .arg(page.venusHp * 60.0, 0, 'f', 1)
                   .arg(page.marsHp * 60.0, 0, 'f', 1),
               Qt::AlignLeft, fontOf(false, 8.5));

    // The stars in three blocks side by side, in alphabetical order read down.
    y += 9;
    const std::vector<Column> starColumns = {
        {"STARS", "Name", 27}, {"", "SHA", 18}, {"", "Dec", 17}};
    constexpr int kStarBlocks = 3;
    constexpr double kStarBlockWidth = 64.0;  // mm, the three blocks fill the width between margins
    // Rounds up so that no star is left over: 34 stars make blocks of 12, 12 and 10. The std::min
    // in the loop below ends the last block with the list.
    const int perBlock = (ephemeris::kStarCount + kStarBlocks - 1) / kStarBlocks;
    for (int block = 0; block < kStarBlocks; ++block) {
        std::vector<std::vector<QString>> starRows;
        for (int i = block * perBlock; i < std::min((block + 1) * perBlock, ephemeris::kStarCount);
             ++i) {
            // i counts places in print; starPrintOrder turns it into the catalogue index that
            // page.stars needs.
            const StarRow& star = page.stars[starPrintOrder()[i]];
            starRows.push_back({QString::fromUtf8(star.name), q(formatHourAngle(star.sha)),
                                q(formatDeclination(star.dec))});
        }
        sheet.table(kMargin + block * kStarBlockWidth, y, starColumns, starRows, head, cell,
                    kStarRow, 5);
    }
    footer(sheet);
}

// The hour table here is 160 mm wide, followed by the semi-diameters and a table with a single row
// for the passages. Cells must be pushed in the order of columns, since table matches them by
// position alone.
void rightSheet(Sheet& sheet, const DayPage& page) {
    header(sheet, page, "SUN   MOON");
    const QFont head = fontOf(false, 9, true);
    const QFont cell = fontOf(true, 8.5);
    const std::vector<Column> columns = {{"UT", "h", 12},     {"SUN", "GHA", 25}, {"", "Dec", 25},
                                         {"MOON", "GHA", 25}, {"", "v", 16},      {"", "Dec", 25},
                                         {"", "d", 16},       {"", "HP", 16}};
    std::vector<std::vector<QString>> rows;
    for (int hour = 0; hour < kHours; ++hour) {
        const HourRow& row = page.hours[hour];
        rows.push_back({QString::asprintf("%02d", hour), q(formatHourAngle(row.sun.gha)),
                        q(formatDeclination(row.sun.dec)), q(formatHourAngle(row.moon.gha)),
                        q(formatMinutes(row.moon.v)), q(formatDeclination(row.moon.dec)),
                        q(formatMinutes(row.moon.d)), QString::number(row.moon.hp * 60.0, 'f', 1)});
    }
    double y = sheet.table(kMargin, kMargin + 10, columns, rows, head, cell, kHourRow, 6);
    y += 4;
    const QFont small = fontOf(false, 9);
    sheet.text(kMargin, y, 180,
               QString("SD (12h):  Sun %1'    Moon %2'")
                   .arg(page.sunSemiDiameter * 60.0, 0, 'f', 1)
                   .arg(page.moonSemiDiameter * 60.0, 0, 'f', 1),
               Qt::AlignLeft, small);
    y += 7;
    std::vector<Column> passColumns;
    std::vector<QString> passRow;
    // Heading and time are added together, so each passage stays under its body. Six bodies at 30
    // mm take 180 of the 190 mm available.
    for (int b = 0; b < ephemeris::kBodyCount; ++b) {
        passColumns.push_back(
            {QString::fromLatin1(ephemeris::bodyName(static_cast<ephemeris::Body>(b))).toUpper(),
             "Mer. Pass.", 30});
        passRow.push_back(q(formatHoursMinutes(page.meridianPassage[b])));
    }
    sheet.table(kMargin, y, passColumns, {passRow}, head, cell, kHourRow, 1);
    footer(sheet);
}

}  // namespace

// Each day becomes two PDF pages, left sheet then right sheet. The page setup comes before
// painter.begin, which starts the first page with the settings in force at that moment.
void writePdf(const std::vector<DayPage>& pages, const QString& path) {
    QFile file(path);
    // Opened here and not by QPdfWriter, so that the system's reason is at hand for the message.
    // The two-argument form of arg fills both places in one pass, so a path that itself contains
    // %2 is left as it is.
    if (!file.open(QIODevice::WriteOnly))
        throw WriteError(QString("cannot write %1: %2").arg(path, file.errorString()));
    QPdfWriter writer(&file);
    writer.setResolution(kResolution);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // Sheet measures from the edge of the paper and applies kMargin itself; a margin set here
    // would shift everything by that much again.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    writer.setTitle("Skyreckon almanac");
    writer.setCreator("skyreckon-almanac");
    QPainter painter;
    if (!painter.begin(&writer)) throw WriteError(QString("cannot write %1").arg(path));
    Sheet sheet(painter);
    bool first = true;
    for (const DayPage& page : pages) {
        // painter.begin has already started the first page, so a new one is needed only before the
        // later days.
        if (!first) writer.newPage();
        first = false;
        leftSheet(sheet, page);
        writer.newPage();
        rightSheet(sheet, page);
    }
    // Ending the painter completes the PDF, so it has to come before the file is closed. The error
    // is read after close because buffered data may be written only then, and a full disk can show
    // up that late.
    painter.end();
    file.close();
    if (file.error() != QFileDevice::NoError)
        throw WriteError(QString("cannot write %1: %2").arg(path, file.errorString()));
}

}  // namespace skyreckon::almanac
