#include "logbook/export/sight_form.h"

#include "logbook/export/log_figures.h"

#include <QtGui/qfont.h>
#include <QtGui/qfontmetrics.h>
#include <QtGui/qpainter.h>

#include <algorithm>

namespace skyreckon::logbook {

namespace {

constexpr int kColumnsPerTable = 6;
const QString kNone = QStringLiteral("—");

QString typedAltitude(const LogSight& s) {
    return QStringLiteral("typed %1° %2'").arg(s.texts.altDeg, s.texts.altMin);
}

}  // namespace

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
        for (qsizetype i = 0; i < rows.size(); ++i) rows[i].cells.append(cells[i]);
    }
    return rows;
}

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

void paintSightForm(QPainter& painter, const QRectF& page, double dotsPerMm,
                    const LogEntry& entry) {
    const auto mm = [&](double value) {
        return value * dotsPerMm;
    };
    painter.save();
    painter.setPen(Qt::black);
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
    const double labelWidth = mm(32);
    const double rowHeight = mm(6.2);
    const qsizetype sightCount = entry.sights.size();
    font.setPointSizeF(9);
    for (qsizetype first = 0; first < std::max<qsizetype>(sightCount, 1);
         first += kColumnsPerTable) {
        const qsizetype columns = std::min<qsizetype>(kColumnsPerTable, sightCount - first);
        // Wide columns for a few sights, narrower for more; a text too long for its cell (a
        // typed text of an excluded sight) is cut short with an ellipsis.
        const double cellWidth =
            std::min(mm(45), (page.width() - labelWidth) / std::max<qsizetype>(columns, 4));
        for (qsizetype r = 0; r < rows.size(); ++r) {
            const QRectF band(page.left(), y, labelWidth + cellWidth * columns, rowHeight);
            if (r % 2 == 1) painter.fillRect(band, QColor(238, 238, 238));
            font.setBold(true);
            painter.setFont(font);
            painter.drawText(QRectF(band.left() + mm(1.5), y, labelWidth, rowHeight),
                             Qt::AlignLeft | Qt::AlignVCenter, rows[r].label);
            font.setBold(r == 0);
            painter.setFont(font);
            for (qsizetype c = 0; c < columns; ++c) {
                const QRectF cell(page.left() + labelWidth + c * cellWidth, y, cellWidth,
                                  rowHeight);
                const QRectF inner = cell.adjusted(mm(1), 0, -mm(1), 0);
                const QString text = QFontMetricsF(font).elidedText(
                    rows[r].cells[first + c].simplified(), Qt::ElideRight, inner.width());
                painter.drawText(inner, Qt::AlignRight | Qt::AlignVCenter, text);
            }
            y += rowHeight;
        }
        painter.setPen(QPen(Qt::black, mm(0.25)));
        const double top = y - rowHeight * rows.size();
        painter.drawRect(
            QRectF(page.left(), top, labelWidth + cellWidth * columns, rowHeight * rows.size()));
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
        font.setBold(false);
        painter.setFont(font);
    }
    painter.restore();
}

}  // namespace skyreckon::logbook
