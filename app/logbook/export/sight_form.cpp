/*
 * Builds the sight form's texts and paints them. sightFormRows, fixLines and runBlocks turn an
 * entry into plain strings without any painting; paintSightForm then places those strings from the
 * top down, moving one running position y past each thing it draws. The tables and the fix go on
 * the current page, while the runs of shots after them may start new pages if the device has them.
 * Missing values are shown as a dash or as the typed text, so an entry with unreduced sights can
 * still be printed.
 */
#include "logbook/export/sight_form.h"

#include "logbook/export/log_figures.h"

#include <QtGui/qfont.h>
#include <QtGui/qfontmetrics.h>
#include <QtGui/qpagedpaintdevice.h>
#include <QtGui/qpainter.h>

#include <algorithm>

namespace skyreckon::logbook {

namespace {

// Seven sights therefore make one table of six columns and a second of one.
constexpr int kColumnsPerTable = 6;
const QString kNone = QStringLiteral("—");

// Stands in for Hs when the sight has no altitude value, showing the texts just as they were
// entered.
QString typedAltitude(const LogSight& s) {
    return QStringLiteral("typed %1° %2'").arg(s.texts.altDeg, s.texts.altMin);
}

}  // namespace

// The order of the labels here must match the order of the cells built in the loop below, since
// they are paired by position alone. A new row needs its label and its cell at the same place in
// both lists. With no sights the rows come back with labels and no cells.
QList<FormRow> sightFormRows(const LogEntry& entry) {
    QList<FormRow> rows{{QStringLiteral("Body"), {}},
                        {QStringLiteral("UTC"), {}},
                        {QStringLiteral("Hs"), {}},
                        {QStringLiteral("IC"), {}},
                        {QStringLiteral("Dip"), {}},
                        {QStringLiteral("Refraction"), {}},
                        {QStringLiteral("SD / parallax"), {}},
                        {QStringLiteral("Ho"), {}},
                        {QStringLiteral("Hc"), {}},
                        {QStringLiteral("Zn"), {}},
                        {QStringLiteral("Run"), {}},
                        {QStringLiteral("Ho advanced"), {}},
                        {QStringLiteral("Intercept"), {}},
                        {QStringLiteral("Toward / away"), {}},
                        {QStringLiteral("Residual"), {}}};
    for (const LogSight& s : entry.sights) {
        const auto& r = s.reduction;
        // Everything taken from the reduction turns into a dash when there is none. The index
        // correction comes from the entry's own figures, so it is the same in each column and is
        // shown even then. The residual is formatted here because nauticalMiles would drop its
        // sign.
        const QStringList cells{
            bodyName(s) + (s.excluded ? QStringLiteral(" (excluded)") : QString()),
            figures::utcTime(s.time),
            s.hsDeg ? figures::degreesMinutes(*s.hsDeg) : typedAltitude(s),
            figures::signedMinutes(entry.dr.indexCorrArcmin),
            r ? figures::signedMinutes(r->dipArcmin) : kNone,
            r ? figures::signedMinutes(r->refractionArcmin) : kNone,
            r ? figures::signedMinutes(r->sdParallaxArcmin) : kNone,
            r ? figures::degreesMinutes(r->hoDeg) : kNone,
            r ? figures::degreesMinutes(r->hcDeg) : kNone,
            r ? figures::azimuth(r->znDeg) : kNone,
            r ? figures::signedMinutes(r->runArcmin) : kNone,
            r ? figures::degreesMinutes(r->hoAdvancedDeg) : kNone,
            r ? figures::nauticalMiles(r->interceptNm) : kNone,
            r ? figures::towardAway(r->interceptNm) : kNone,
            s.residualNm ? QString::number(*s.residualNm, 'f', 1) + QStringLiteral(" NM") : kNone};
        // Adds one cell to each row, so after the loop cells[k] in any row belongs to sight k of
        // the entry.
        for (qsizetype i = 0; i < rows.size(); ++i) rows[i].cells.append(cells[i]);
    }
    return rows;
}

// The first line is present for each entry, with or without a fix, and paintSightForm sets it in
// bold. Spread and ellipse add lines only when the entry has them.
QStringList fixLines(const LogEntry& entry) {
    QStringList lines;
    if (entry.hasFix()) {
        lines << QStringLiteral("Fix  %1  %2  at %3")
                     .arg(figures::latitude(*entry.fixLat), figures::longitude(*entry.fixLon),
                          figures::utcDateTime(entry.referenceTime));
    } else {
        lines << QStringLiteral("Line of position at %1 (no fix from one line)")
                     .arg(figures::utcDateTime(entry.referenceTime));
    }
    if (entry.spreadNm)
        lines << QStringLiteral("Spread  %1").arg(figures::nauticalMiles(*entry.spreadNm));
    if (entry.ellipse) {
        lines << QStringLiteral("95 % ellipse  %1 by %2, major axis %3")
                     .arg(figures::nauticalMiles(entry.ellipse->semiMajorNm),
                          figures::nauticalMiles(entry.ellipse->semiMinorNm),
                          figures::azimuth(entry.ellipse->majorAxisDeg));
    }
    return lines;
}

// Sights without shots are skipped, so the list can be shorter than the entry's sights and its
// index is not a sight index.
QList<RunBlock> runBlocks(const LogEntry& entry) {
    QList<RunBlock> blocks;
    for (const LogSight& s : entry.sights) {
        if (s.shots.isEmpty()) continue;
        const auto leftOut = std::count_if(s.shots.begin(), s.shots.end(),
                                           [](const LogShot& shot) { return shot.leftOut(); });
        RunBlock block;
        block.heading = bodyName(s) + QStringLiteral(": ");
        // Without a fitted altitude the heading goes straight from the name to the count, as in
        // "Capella: 4 shots, 1 left out".
        if (s.hsDeg) {
            block.heading += QStringLiteral("fitted Hs %1 at %2 from ")
                                 .arg(figures::degreesMinutes(*s.hsDeg), figures::utcTime(s.time));
        }
        // The count includes the shots left out, which the next part gives separately.
        block.heading += QStringLiteral("%1 shots").arg(s.shots.size());
        if (leftOut > 0) block.heading += QStringLiteral(", %1 left out").arg(leftOut);
        if (s.scatterArcmin)
            block.heading +=
                QStringLiteral(", scatter %1").arg(figures::arcMinutes(*s.scatterArcmin));
        if (s.excluded) block.heading += QStringLiteral(" (sight excluded)");
        for (qsizetype i = 0; i < s.shots.size(); ++i) {
            const LogShot& shot = s.shots[i];
            // Five cells in the order of runColumnLabels; a shot without an altitude shows its
            // typed texts, and one without a distance a dash.
            block.shots.append(
                {QString::number(i + 1), figures::utcTime(shot.time),
                 shot.hsDeg
                     ? figures::degreesMinutes(*shot.hsDeg)
                     : QStringLiteral("typed %1° %2'").arg(shot.texts.altDeg, shot.texts.altMin),
                 shot.distanceArcmin ? figures::signedMinutes(*shot.distanceArcmin) : kNone,
                 shotReasonText(shot)});
        }
        blocks.append(block);
    }
    return blocks;
}

// These labels, the cells of a shot in runBlocks and columnWidths in paintSightForm share one
// order. Change them together.
QStringList runColumnLabels() {
    return {QStringLiteral("Shot"), QStringLiteral("UTC"), QStringLiteral("Hs"),
            QStringLiteral("From the line"), QStringLiteral("Status")};
}

void paintSightForm(QPainter& painter, const QRectF& page, double dotsPerMm,
                    const LogEntry& entry) {
    const auto mm = [&](double value) {
        return value * dotsPerMm;
    };
    // Pen and font are changed many times below; the matching restore, on both ways out, gives the
    // caller's settings back for whatever is painted next.
    painter.save();
    painter.setPen(Qt::black);
    // Copied from the painter and then resized, so that the caller's other font settings, such as
    // the style strategy that prevents ligatures in the PDF, carry over to the whole form.
    QFont font = painter.font();
    font.setPointSizeF(14);
    font.setBold(true);
    painter.setFont(font);
    const QString title =
        (entry.kind == EntryKind::SunLine ? QStringLiteral("Sight reduction — Sun line ")
                                          : QStringLiteral("Sight reduction — Fix ")) +
        figures::utcDateTime(entry.referenceTime);
    double y = page.top();
    painter.drawText(QRectF(page.left(), y, page.width(), mm(8)), Qt::AlignLeft, title);
    y += mm(11);

    // The observer's figures.
    font.setPointSizeF(10);
    font.setBold(false);
    painter.setFont(font);
    const QStringList head{
        QStringLiteral("DR  %1  %2")
            .arg(figures::latitude(entry.dr.lat), figures::longitude(entry.dr.lon)),
        QStringLiteral("Height of eye  %1 m    Index correction  %2")
            .arg(figures::fixedDecimal(entry.dr.eyeHeightM, 1),
                 figures::signedMinutes(entry.dr.indexCorrArcmin)),
        QStringLiteral("Course  %1    Speed  %2 kn")
            .arg(figures::azimuth(entry.dr.courseDeg), figures::fixedDecimal(entry.dr.speedKn, 1)),
        QStringLiteral("Almanac  %1").arg(almanacName(entry.almanac))};
    for (const QString& line : head) {
        painter.drawText(QRectF(page.left(), y, page.width(), mm(5.5)), Qt::AlignLeft, line);
        y += mm(5.5);
    }
    y += mm(4);

    // The tables: a label column, then up to kColumnsPerTable sights each.
    const QList<FormRow> rows = sightFormRows(entry);
    // On a page 180 mm wide the labels leave 148 mm: 37 mm a cell for up to four sights, about
    // 24.7 mm for six.
    const double labelWidth = mm(32);
    const double rowHeight = mm(6.2);
    const qsizetype sightCount = entry.sights.size();
    font.setPointSizeF(9);
    // Runs at least once, so an entry without sights still gets a table of labels. With eight
    // sights, first is 0 and then 6, giving tables of six and two columns.
    for (qsizetype first = 0; first < std::max<qsizetype>(sightCount, 1);
         first += kColumnsPerTable) {
        const qsizetype columns = std::min<qsizetype>(kColumnsPerTable, sightCount - first);
        // Wide columns for a few sights, narrower for more; a text too long for its cell (a
        // typed text of an excluded sight) is cut short with an ellipsis.
        const double cellWidth =
            std::min(mm(45), (page.width() - labelWidth) / std::max<qsizetype>(columns, 4));
        for (qsizetype r = 0; r < rows.size(); ++r) {
            const QRectF band(page.left(), y, labelWidth + cellWidth * columns, rowHeight);
            // Every second row is shaded, before its text is drawn, or the fill would cover the
            // text.
            if (r % 2 == 1) painter.fillRect(band, QColor(238, 238, 238));
            font.setBold(true);
            painter.setFont(font);
            painter.drawText(QRectF(band.left() + mm(1.5), y, labelWidth, rowHeight),
                             Qt::AlignLeft | Qt::AlignVCenter, rows[r].label);
            // The body names in the first row stay bold like the labels; figures are in normal
            // weight.
            font.setBold(r == 0);
            painter.setFont(font);
            for (qsizetype c = 0; c < columns; ++c) {
                const QRectF cell(page.left() + labelWidth + c * cellWidth, y, cellWidth,
                                  rowHeight);
                // A millimetre on either side keeps the text off the rulings, and the text is
                // shortened to this inner width.
                const QRectF inner = cell.adjusted(mm(1), 0, -mm(1), 0);
                // The index is first + c because cells run over the whole entry, not over this
                // table. Line breaks and repeated spaces in typed text become single spaces, so
                // that it stays on one line.
                const QString text = QFontMetricsF(font).elidedText(
                    rows[r].cells[first + c].simplified(), Qt::ElideRight, inner.width());
                painter.drawText(inner, Qt::AlignRight | Qt::AlignVCenter, text);
            }
            y += rowHeight;
        }
        painter.setPen(QPen(Qt::black, mm(0.25)));
        // By now y is below the last row, so the table's top is found by going back the height of
        // all rows: 15 rows of 6.2 mm are 93 mm.
        const double top = y - rowHeight * rows.size();
        painter.drawRect(
            QRectF(page.left(), top, labelWidth + cellWidth * columns, rowHeight * rows.size()));
        // One ruling more than there are columns: the first divides labels from cells, the last
        // falls on the frame's right edge.
        for (qsizetype c = 0; c <= columns; ++c) {
            const double x = page.left() + labelWidth + c * cellWidth;
            painter.drawLine(QPointF(x, top), QPointF(x, y));
        }
        y += mm(6);
        if (columns <= 0) break;
    }

    // The fix.
    font.setPointSizeF(11);
    font.setBold(true);
    painter.setFont(font);
    for (const QString& line : fixLines(entry)) {
        painter.drawText(QRectF(page.left(), y, page.width(), mm(6.5)), Qt::AlignLeft, line);
        y += mm(6.5);
        // Only the first line, the fix or line of position, is bold; this takes effect from the
        // second line on.
        font.setBold(false);
        painter.setFont(font);
    }

    // The runs of shots: a heading per run, its column labels, a line per shot. A line that
    // would pass the foot of the page starts a new page (a PDF's; another device is cut short).
    const QList<RunBlock> runs = runBlocks(entry);
    if (runs.isEmpty()) {
        painter.restore();
        return;
    }
    const double lineHeight = mm(4.8);
    // Shot, UTC, Hs, distance from the line, status: the last takes the rest of the width.
    const double columnWidths[] = {mm(12), mm(22), mm(24), mm(26)};
    // Null when the device has no pages, and then room() can only refuse what does not fit.
    auto* pages = dynamic_cast<QPagedPaintDevice*>(painter.device());
    // Counted so that the loop over the shots can tell that room() has moved to a new page.
    int pagesStarted = 0;
    // Makes sure that this many lines fit below y, moving to the top of a new page if they do not,
    // and returns false if no page can be started. Call it before drawing, since drawRow does not
    // check the foot of the page. It uses the font as it is when called, so the size set after
    // these lambdas applies.
    const auto room = [&](int lines) {
        if (y + lines * lineHeight <= page.bottom()) return true;
        if (pages == nullptr || !pages->newPage()) return false;
        ++pagesStarted;
        y = page.top();
        QFont title = font;
        title.setBold(true);
        painter.setFont(title);
        painter.drawText(QRectF(page.left(), y, page.width(), lineHeight), Qt::AlignLeft,
                         QStringLiteral("Runs of shots (continued) — ") +
                             figures::utcDateTime(entry.referenceTime));
        // Back to the normal weight after the bold page title.
        painter.setFont(font);
        y += lineHeight * 1.5;
        return true;
    };
    // Draws one line and moves y down by it.
    const auto drawRow = [&](const QStringList& cells, bool bold) {
        QFont rowFont = font;
        rowFont.setBold(bold);
        painter.setFont(rowFont);
        // Across a shot's row the four fixed columns take 84 mm, so the status starts 85.5 mm from
        // the left edge. A heading is a single cell and so has the full width.
        double x = page.left() + mm(1.5);
        for (qsizetype c = 0; c < cells.size(); ++c) {
            // The last cell (or a heading alone) takes the rest of the width.
            const double width = c + 1 < cells.size() && c < qsizetype(std::size(columnWidths))
                                     ? columnWidths[c]
                                     : page.right() - x;
            const QString text =
                QFontMetricsF(rowFont).elidedText(cells[c], Qt::ElideRight, width - mm(2));
            painter.drawText(QRectF(x, y, width - mm(2), lineHeight),
                             Qt::AlignLeft | Qt::AlignVCenter, text);
            x += width;
        }
        y += lineHeight;
    };
    y += mm(4);
    // Set before the first call of room() or drawRow, which read this font by reference.
    font.setPointSizeF(9);
    font.setBold(false);
    for (const RunBlock& run : runs) {
        // A heading with its labels and first shot, or not at all at the foot of a page.
        if (!room(3)) break;
        drawRow({run.heading}, true);
        drawRow(runColumnLabels(), true);
        // Set when a shot no longer fits and no page can follow; it ends the loop over the runs
        // too, so no later run is drawn after a gap.
        bool cut = false;
        for (const QStringList& shot : run.shots) {
            // Compared after room() to learn whether this shot is the first on a new page.
            const int pagesBefore = pagesStarted;
            if (!room(1)) {
                cut = true;
                break;
            }
            // A run going on over the page says whose shots follow.
            if (pagesStarted != pagesBefore) {
                drawRow({run.heading + QStringLiteral(" (continued)")}, true);
                drawRow(runColumnLabels(), true);
            }
            drawRow(shot, false);
        }
        if (cut) break;
        // Half a line of space sets the next run apart.
        y += lineHeight * 0.5;
    }
    painter.restore();
}

}  // namespace skyreckon::logbook
