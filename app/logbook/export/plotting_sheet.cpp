/*
 * Lays out and paints the plotting sheet for one entry. layoutSheet gathers the points that matter
 * as miles from the DR, then picks a centre, a scale and grid steps; paintPlottingSheet turns that
 * layout into device units and draws the header, grid, DR, lines of position and fix through one
 * mapping. Longitude differences are scaled by lonScale wherever they become miles, so the grid
 * and the fix agree. The painter's state is saved at the start and restored at the end.
 */
#include "logbook/export/plotting_sheet.h"
#include "units/angle_units.h"

#include "logbook/export/log_figures.h"

#include <QtGui/qfont.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpainterpath.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace skyreckon::logbook {

namespace {

using units::kArcminPerDeg;
using units::kRadPerDeg;
constexpr double kMinGridMm = 15.0;
// Height kept above the chart for the title, the scale text and the scale bar.
constexpr double kHeaderMm = 28.0;

// The unit vector of a true direction in (east, north).
QPointF direction(double trueDeg) {
    // Directions run clockwise from north, so sine gives east and cosine north: 90° is (1, 0).
    return {std::sin(trueDeg * kRadPerDeg), std::cos(trueDeg * kRadPerDeg)};
}

double lonScale(const LogEntry& entry) {
    // Miles per minute of longitude, 0.5 at latitude 60°. The floor of 0.01 keeps the later
    // divisions by this value finite near the poles.
    return std::max(std::cos(entry.dr.lat * kRadPerDeg), 0.01);
}

// The points that must lie on the sheet, in NM east and north of the DR.
QList<QPointF> keyPoints(const LogEntry& entry) {
    QList<QPointF> points{QPointF(0, 0)};
    // Sights that are excluded or have no reduction are not drawn, so they must not influence the
    // scale either. A negative intercept puts its point on the side of the DR opposite Zn.
    for (const LogSight& s : entry.sights)
        if (s.reduction && !s.excluded)
            points.append(direction(s.reduction->znDeg) * s.reduction->interceptNm);
    if (entry.hasFix()) points.append(fixOffsetNm(entry));
    return points;
}

// Returns the smallest round step that gives lines far enough apart: at 10 mm per minute, 1 gives
// 10 mm and is refused, 2 gives 20 mm and is taken. The largest step is the fallback.
double gridStep(double mmPerMinute) {
    static const double steps[] = {0.1, 0.2, 0.5, 1, 2, 5, 10, 15, 20, 30, 60, 120, 300, 600, 1200};
    for (double step : steps)
        if (step * mmPerMinute >= kMinGridMm) return step;
    return steps[std::size(steps) - 1];
}

QString scaleText(double mmPerNm) {
    // Small scales are stated per 10 mm to avoid fractions of a millimetre: 0.25 mm per mile reads
    // "40 NM = 10 mm".
    if (mmPerNm >= 1) return QStringLiteral("1 NM = %1 mm").arg(mmPerNm);
    return QStringLiteral("%1 NM = 10 mm").arg(10.0 / mmPerNm);
}

QString gridLabel(double minutes, bool isLatitude) {
    return isLatitude ? figures::latitude(minutes / 60.0) : figures::longitude(minutes / 60.0);
}

}  // namespace

const QList<double>& sheetScales() {
    static const QList<double> scales{50, 40,  25,   20,  10,  5,    4,     2.5,  2,
                                      1,  0.5, 0.25, 0.2, 0.1, 0.05, 0.025, 0.02, 0.01};
    return scales;
}

QPointF fixOffsetNm(const LogEntry& entry) {
    if (!entry.hasFix()) return {};
    double dlon = *entry.fixLon - entry.dr.lon;
    // Takes the short way across the 180° meridian: from a DR at 179.5 to a fix at -179.5 the
    // difference is -359, which becomes 1° east, or 60 minutes before scaling by latitude.
    if (dlon > 180) dlon -= 360;
    if (dlon < -180) dlon += 360;
    return {dlon * kArcminPerDeg * lonScale(entry), (*entry.fixLat - entry.dr.lat) * kArcminPerDeg};
}

SheetLayout layoutSheet(const LogEntry& entry, QSizeF areaMm) {
    const QList<QPointF> points = keyPoints(entry);
    // Starting at zero is right because the DR, the origin, is always one of the points.
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const QPointF& p : points) {
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    SheetLayout layout;
    layout.centerNm = {(minX + maxX) / 2, (minY + maxY) / 2};
    // The semi-major axis is added in both directions, so the ellipse is allowed for whichever way
    // it points.
    const double ellipse = entry.ellipse ? entry.ellipse->semiMajorNm : 0.0;
    // Half the width and height to show: the points, the ellipse round the fix, a mile of margin
    // and a fifth more, so the lines' labels stay inside.
    const double halfW = ((maxX - minX) / 2 + ellipse + 1.0) * 1.2;
    const double halfH = ((maxY - minY) / 2 + ellipse + 1.0) * 1.2;
    // The smallest scale stands if none fits. The list runs from largest to smallest, so the first
    // fit is the best: with one point 10 NM east of the DR and no ellipse, halfW is (5 + 1) * 1.2
    // = 7.2, and a width of 180 mm refuses 20 (288 mm) but accepts 10 (144 mm).
    layout.mmPerNm = sheetScales().back();
    for (double scale : sheetScales()) {
        if (2 * halfW * scale <= areaMm.width() && 2 * halfH * scale <= areaMm.height()) {
            layout.mmPerNm = scale;
            break;
        }
    }
    layout.latGridMinutes = gridStep(layout.mmPerNm);
    // A minute of longitude is shorter on paper, so it may need a coarser step: at latitude 60°
    // and 10 mm per mile it is 5 mm wide and gets 5-minute meridians beside 2-minute parallels.
    layout.lonGridMinutes = gridStep(layout.mmPerNm * lonScale(entry));
    return layout;
}

void paintPlottingSheet(QPainter& painter, const QRectF& page, double dotsPerMm,
                        const LogEntry& entry) {
    const auto mm = [&](double value) {
        return value * dotsPerMm;
    };
    painter.save();
    QFont font = painter.font();
    font.setPointSizeF(14);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QString title =
        (entry.kind == EntryKind::SunLine ? QStringLiteral("Plotting sheet — Sun line ")
                                          : QStringLiteral("Plotting sheet — Fix ")) +
        figures::utcDateTime(entry.referenceTime);
    painter.drawText(QRectF(page.left(), page.top(), page.width(), mm(8)), Qt::AlignLeft, title);

    const QRectF area(page.left(), page.top() + mm(kHeaderMm), page.width(),
                      page.height() - mm(kHeaderMm));
    // The layout works in millimetres, so the device size is converted first.
    const SheetLayout layout = layoutSheet(entry, area.size() / dotsPerMm);
    const double k = mm(layout.mmPerNm);  // device units per nautical mile
    const QPointF centre = area.center();
    // Maps miles from the DR to device points. North is subtracted because device y grows
    // downward.
    const auto at = [&](QPointF nm) {
        return QPointF(centre.x() + (nm.x() - layout.centerNm.x()) * k,
                       centre.y() - (nm.y() - layout.centerNm.y()) * k);
    };

    // The scale, stated and drawn: a bar of round miles to check the print against a ruler.
    font.setBold(false);
    font.setPointSizeF(10);
    painter.setFont(font);
    painter.drawText(QRectF(page.left(), page.top() + mm(9), page.width(), mm(6)), Qt::AlignLeft,
                     QStringLiteral("Scale %1 — print at 100 %, not fitted to the page. DR %2 %3")
                         .arg(scaleText(layout.mmPerNm), figures::latitude(entry.dr.lat),
                              figures::longitude(entry.dr.lon)));
    // The values ascend, so the last one that fits in 100 mm wins: at 2.5 mm per mile that is 20
    // NM, drawn 50 mm long.
    double barNm = 1;
    for (double nm : {0.1, 0.2, 0.5, 1.0, 2.0, 5.0, 10.0, 20.0, 50.0, 100.0, 200.0, 500.0, 1000.0})
        if (nm * layout.mmPerNm <= 100) barNm = nm;
    const QPointF barStart(page.left(), page.top() + mm(20));
    const QPointF barEnd = barStart + QPointF(barNm * k, 0);
    painter.setPen(QPen(Qt::black, mm(0.4)));
    painter.drawLine(barStart, barEnd);
    painter.drawLine(barStart, barStart - QPointF(0, mm(2)));
    painter.drawLine(barEnd, barEnd - QPointF(0, mm(2)));
    painter.drawText(QRectF(barEnd.x() + mm(2), barStart.y() - mm(4), mm(60), mm(6)),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("%1 NM = %2 mm").arg(barNm).arg(barNm * layout.mmPerNm));

    // Lines of position are drawn far past the chart's edges and rely on this clip.
    painter.setClipRect(area);

    // The grid: parallels and meridians at round minutes, labelled at the area's edges.
    font.setPointSizeF(7.5);
    painter.setFont(font);
    const double lonNm = lonScale(entry);
    const double drLatMin = entry.dr.lat * 60.0, drLonMin = entry.dr.lon * 60.0;
    // The visible range in miles from the DR, used to find which grid lines fall inside the area.
    const double north0 = layout.centerNm.y() - area.height() / 2 / k;
    const double north1 = layout.centerNm.y() + area.height() / 2 / k;
    const double east0 = layout.centerNm.x() - area.width() / 2 / k;
    const double east1 = layout.centerNm.x() + area.width() / 2 / k;
    QPen grid(QColor(120, 120, 120), mm(0.15));
    // Starts at the first multiple of the step inside the bottom edge, so lines fall on round
    // latitudes and not on offsets from the DR: an edge at 2991.2' with a step of 2 starts at
    // 2992'.
    for (double m = std::ceil((drLatMin + north0) / layout.latGridMinutes) * layout.latGridMinutes;
         m <= drLatMin + north1; m += layout.latGridMinutes) {
        const double y = at(QPointF(0, m - drLatMin)).y();
        painter.setPen(grid);
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        painter.setPen(Qt::black);
        // Clear of the meridians' labels along the bottom edge.
        if (y < area.bottom() - mm(22))
            painter.drawText(QPointF(area.left() + mm(1), y - mm(0.8)), gridLabel(m, true));
    }
    // The east and west limits are miles, so they are divided by lonNm to become minutes of
    // longitude; the x position below multiplies by it again.
    for (double m =
             std::ceil((drLonMin + east0 / lonNm) / layout.lonGridMinutes) * layout.lonGridMinutes;
         m <= drLonMin + east1 / lonNm; m += layout.lonGridMinutes) {
        const double x = at(QPointF((m - drLonMin) * lonNm, 0)).x();
        painter.setPen(grid);
        painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
        painter.setPen(Qt::black);
        painter.save();
        // Moving the origin to the label's spot before turning makes the text pivot there and read
        // upward along its meridian.
        painter.translate(x + mm(0.8), area.bottom() - mm(1));
        painter.rotate(-90);
        painter.drawText(QPointF(0, 0), gridLabel(m, false));
        painter.restore();
    }

    // The DR: a dot in a half circle.
    const QPointF dr = at(QPointF(0, 0));
    painter.setPen(QPen(Qt::black, mm(0.35)));
    painter.setBrush(Qt::black);
    painter.drawEllipse(dr, mm(0.6), mm(0.6));
    painter.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from the right, so this is the
    // upper half.
    painter.drawArc(QRectF(dr.x() - mm(2.5), dr.y() - mm(2.5), mm(5), mm(5)), 0, 180 * 16);
    font.setPointSizeF(9);
    painter.setFont(font);
    painter.drawText(dr + QPointF(mm(3), mm(4)), QStringLiteral("DR"));

    // Each line of position: the azimuth from the DR (dashed) to the intercept point, and the
    // line through it at right angles, labelled with the body and its Zn and intercept.
    const double reach = std::hypot(area.width(), area.height()) / k;
    for (const LogSight& s : entry.sights) {
        if (!s.reduction || s.excluded) continue;
        const QPointF u = direction(s.reduction->znDeg);
        const QPointF foot = u * s.reduction->interceptNm;
        // Zn turned 90° clockwise: for a body due north, u is (0, 1) and the line runs along (1,
        // 0), due east.
        const QPointF along(u.y(), -u.x());
        painter.setPen(QPen(QColor(80, 80, 80), mm(0.25), Qt::DashLine));
        // The dashes run toward the body whatever the intercept's sign: +4 NM gives 4 + 2 = 6 NM,
        // and -4 NM gives 0 + 2 = 2 NM.
        painter.drawLine(dr, at(u * std::max(s.reduction->interceptNm, 0.0) +
                                u * (std::abs(s.reduction->interceptNm) * 0.25 + 1.0)));
        painter.setPen(QPen(Qt::black, mm(0.45)));
        painter.drawLine(at(foot - along * reach), at(foot + along * reach));
        // The label sits on the line 25 mm from the intercept point, on whichever side stays on
        // the sheet.
        const QRectF labelRoom = area.adjusted(mm(2), mm(6), -mm(60), -mm(4));
        QPointF label = at(foot + along * (mm(25) / k));
        if (!labelRoom.contains(label)) label = at(foot - along * (mm(25) / k));
        if (!labelRoom.contains(label)) label = at(foot);
        painter.drawText(
            label + QPointF(mm(1), -mm(1)),
            QStringLiteral("%1  Zn %2  %3 %4")
                .arg(bodyName(s), figures::azimuth(s.reduction->znDeg),
                     figures::nauticalMiles(s.reduction->interceptNm),
                     s.reduction->interceptNm < 0 ? QStringLiteral("A") : QStringLiteral("T")));
    }

    // The fix: a dot in a circle, and its 95 % ellipse.
    if (entry.hasFix()) {
        const QPointF fix = at(fixOffsetNm(entry));
        if (entry.ellipse) {
            painter.save();
            painter.translate(fix);
            // The major axis is drawn along x, which is direction 090, and Qt turns clockwise on
            // the page; an axis of 0° therefore needs -90 to stand upright.
            painter.rotate(entry.ellipse->majorAxisDeg - 90.0);
            painter.setPen(QPen(QColor(40, 40, 40), mm(0.3), Qt::DotLine));
            painter.drawEllipse(QPointF(0, 0), entry.ellipse->semiMajorNm * k,
                                entry.ellipse->semiMinorNm * k);
            painter.restore();
        }
        painter.setPen(QPen(Qt::black, mm(0.4)));
        painter.setBrush(Qt::black);
        painter.drawEllipse(fix, mm(0.6), mm(0.6));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(fix, mm(2.5), mm(2.5));
        painter.drawText(
            fix + QPointF(mm(3.5), -mm(3)),
            QStringLiteral("Fix %1 %2")
                .arg(figures::latitude(*entry.fixLat), figures::longitude(*entry.fixLon)));
    }

    // The sheet's frame and north.
    painter.setClipping(false);
    painter.setPen(QPen(Qt::black, mm(0.3)));
    painter.drawRect(area);
    const QPointF arrow(area.right() - mm(8), area.top() + mm(6));
    painter.setPen(QPen(Qt::black, mm(0.4)));
    painter.drawLine(arrow + QPointF(0, mm(10)), arrow);
    painter.drawLine(arrow, arrow + QPointF(-mm(1.5), mm(3)));
    painter.drawLine(arrow, arrow + QPointF(mm(1.5), mm(3)));
    painter.drawText(arrow + QPointF(-mm(1.2), mm(15)), QStringLiteral("N"));
    painter.restore();
}

}  // namespace skyreckon::logbook
