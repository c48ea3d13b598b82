#include "screens/chart/position_line_plot.h"
#include "units/angle_units.h"

#include "model/observation_model.h"
#include "screens/format/formatters.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QJSValue>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QRectF>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace skyreckon::screens {

namespace {

constexpr double kMarginLeft = 66;
constexpr double kMarginTop = 14;
constexpr double kMarginRight = 14;
constexpr double kMarginBottom = 40;

// Grid steps to choose from, in minutes of arc.
constexpr std::array<int, 11> kGridSteps = {1, 2, 5, 10, 15, 20, 30, 60, 120, 300, 600};
constexpr double kLatitudeMinSpacingPx = 28;
constexpr double kLongitudeMinSpacingPx = 72;
// No grid has more lines than this, whatever the canvas (a guard against absurd sizes).
constexpr double kMaxGridLines = 4096;

constexpr std::array<QRgb, 6> kPalette = {0xFF4A9EFF, 0xFFF5C842, 0xFF3ECF8E,
                                          0xFFF5A623, 0xFFB07AFF, 0xFFFF7A7A};

double radians(double degrees) {
    return degrees * units::kRadPerDeg;
}

// The first step whose spacing on screen reaches the minimum; 600 when none does.
int chooseStep(double pixelsPerArcmin, double minimumPx) {
    for (int step : kGridSteps) {
        if (step * pixelsPerArcmin >= minimumPx) return step;
    }
    return kGridSteps.back();
}

enum class Align { Left, Center, Right };

// Draws a text at a point, centred vertically on it; the point is the text's left edge, centre or
// right edge by `align`.
void drawText(QPainter& painter, QPointF at, const QString& text, const QColor& color,
              double size = 10, bool bold = false, Align align = Align::Left) {
    QFont font = QGuiApplication::font();
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    const QFontMetricsF metrics(font);
    double x = at.x();
    const double width = metrics.horizontalAdvance(text);
    if (align == Align::Center) x -= width / 2;
    if (align == Align::Right) x -= width;
    const double baseline = at.y() + (metrics.ascent() - metrics.descent()) / 2;
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(QPointF(x, baseline), text);
}

QPen strokePen(const QColor& color, double width) {
    QPen pen(color, width);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// Degrees and two-digit minutes of |arcmin| whole minutes, e.g. 50°12′.
QString degreesMinutes(double arcmin) {
    const long long whole = std::llround(std::fabs(arcmin));
    return QString::number(whole / 60) + QChar(0x00B0) +
           QString::number(whole % 60).rightJustified(2, QLatin1Char('0')) + QChar(0x2032);
}

// Whole multiples of `step` from ⌊from / step⌋ · step up to and including `to`, or none when the
// range is not finite or would give more lines than the guard allows.
template <class Visit>
void forEachMultiple(double from, double to, int step, Visit visit) {
    const double first = std::floor(from / step);
    const double last = std::floor(to / step);
    if (!std::isfinite(first) || !std::isfinite(last) || last - first > kMaxGridLines) return;
    for (double i = first; i <= last; i += 1.0) visit(i * step);
}

}  // namespace

namespace {

// The line's place in the repeating palette.
std::size_t paletteIndex(qsizetype index) {
    const qsizetype n = static_cast<qsizetype>(kPalette.size());
    return static_cast<std::size_t>(((index % n) + n) % n);
}

// Night treatments: red intensity and stroke width, every pair distinct from its neighbours.
struct NightTreatment {
    int red;
    double width;
};
constexpr std::array<NightTreatment, 6> kNightTreatments = {
    {{230, 1.6}, {150, 3.0}, {200, 1.0}, {230, 3.0}, {120, 1.8}, {180, 2.4}}};

}  // namespace

QColor plotLineColor(qsizetype index, bool night) {
    if (night) return QColor(kNightTreatments[paletteIndex(index)].red, 0, 0);
    return QColor::fromRgb(kPalette[paletteIndex(index)]);
}

double plotLineWidth(qsizetype index, bool night) {
    return night ? kNightTreatments[paletteIndex(index)].width : 1.6;
}

QColor plotFixColor(bool night) {
    return night ? QColor(230, 40, 40) : QColor::fromRgb(0xFFF5C842);
}

PlotGeometry plotGeometry(QSizeF size, bool hasLines, double drLatDeg, double drLonDeg) {
    PlotGeometry g;
    const double w = size.width();
    const double h = size.height();
    g.right = w - kMarginRight;
    g.bottom = h - kMarginBottom;
    g.centerX = kMarginLeft + (w - kMarginLeft - kMarginRight) / 2;
    g.centerY = kMarginTop + (h - kMarginTop - kMarginBottom) / 2;
    g.halfRangeNm = hasLines ? 60 : 40;
    const double shorter = std::min(w - kMarginLeft - kMarginRight, h - kMarginTop - kMarginBottom);
    g.drawable =
        std::isfinite(shorter) && shorter > 0 && std::isfinite(drLatDeg) && std::isfinite(drLonDeg);
    if (!g.drawable) return g;
    g.nmPerPixel = 2 * g.halfRangeNm / shorter;
    g.departureFactor = std::clamp(std::fabs(std::cos(radians(drLatDeg))), 0.05, 1.0);
    g.latitudeStepArcmin = chooseStep(1 / g.nmPerPixel, kLatitudeMinSpacingPx);
    g.longitudeStepArcmin = chooseStep(g.departureFactor / g.nmPerPixel, kLongitudeMinSpacingPx);
    return g;
}

FixMarkPlacement fixMarkPlacement(const PlotGeometry& g, const PlotFixSpec& fix) {
    FixMarkPlacement placement;
    placement.distanceNm = std::hypot(fix.dlatNm, fix.ddepNm);
    const QPointF center(g.centerX, g.centerY);
    const QPointF offset(fix.ddepNm / g.nmPerPixel, -fix.dlatNm / g.nmPerPixel);
    const double length = std::hypot(offset.x(), offset.y());
    placement.direction = length > 0 ? offset / length : QPointF(0, -1);
    placement.at = center + offset;
    const QRectF area(QPointF(g.left, g.top), QPointF(g.right, g.bottom));
    if (area.contains(placement.at)) return placement;
    // The arrow's tip: where the ray from the DR leaves the plot area drawn 6 px inside its edge.
    constexpr double kInset = 6;
    const QPointF d = placement.direction;
    double t = std::numeric_limits<double>::infinity();
    if (d.x() > 0) t = std::min(t, (g.right - kInset - center.x()) / d.x());
    if (d.x() < 0) t = std::min(t, (g.left + kInset - center.x()) / d.x());
    if (d.y() > 0) t = std::min(t, (g.bottom - kInset - center.y()) / d.y());
    if (d.y() < 0) t = std::min(t, (g.top + kInset - center.y()) / d.y());
    placement.inside = false;
    placement.at = center + d * std::max(t, 0.0);
    return placement;
}

QString formatGridLatitude(double arcmin) {
    return degreesMinutes(arcmin) + (arcmin < 0 ? QLatin1Char('S') : QLatin1Char('N'));
}

QString formatGridLongitude(double arcmin) {
    double wrapped = std::fmod(arcmin + 10800.0, 21600.0);
    if (wrapped < 0) wrapped += 21600.0;
    wrapped -= 10800.0;
    return degreesMinutes(wrapped) + (wrapped < 0 ? QLatin1Char('W') : QLatin1Char('E'));
}

namespace {

// The chart's scale on one canvas: the geometry, the canvas size and the DR in minutes of arc,
// with the conversion from nautical miles east and north of the DR to pixels.
struct ChartScale {
    PlotGeometry g;
    double width = 0;
    double height = 0;
    double drLatArcmin = 0;  // m: latitude of the DR in minutes of arc
    double drLonArcmin = 0;  // l: longitude of the DR in minutes of arc

    QPointF toPixel(double eastNm, double northNm) const {
        return QPointF(g.centerX + eastNm / g.nmPerPixel, g.centerY - northNm / g.nmPerPixel);
    }
    QRectF plotArea() const { return QRectF(QPointF(g.left, g.top), QPointF(g.right, g.bottom)); }
    // Half the plot area's height and width in nautical miles.
    double halfHeightNm() const { return g.nmPerPixel * (height - kMarginTop - kMarginBottom) / 2; }
    double halfWidthNm() const { return g.nmPerPixel * (width - kMarginLeft - kMarginRight) / 2; }
};

// A grid line's value in minutes of arc and where it crosses the frame (y for a parallel, x for
// a meridian), kept for its label.
struct GridMark {
    double arcmin;
    double at;
};

struct GridMarks {
    QList<GridMark> latitudes;
    QList<GridMark> longitudes;
};

// Frame: the background over the whole canvas.
void paintBackground(QPainter& painter, const ChartScale& s, const PlotColors& colors) {
    painter.fillRect(QRectF(0, 0, s.width, s.height), colors.background);
}

// Grid: parallels and meridians at the chosen steps across the plot area; returns where each
// one lies, for its label.
GridMarks paintGridLines(QPainter& painter, const ChartScale& s, const PlotColors& colors) {
    const PlotGeometry& g = s.g;
    const double m = s.drLatArcmin;
    const double l = s.drLonArcmin;
    const double halfHeightNm = s.halfHeightNm();
    const double halfWidthNm = s.halfWidthNm();
    GridMarks marks;
    painter.setPen(strokePen(colors.grid, 0.6));
    forEachMultiple(m - halfHeightNm, m + halfHeightNm, g.latitudeStepArcmin, [&](double v) {
        const double y = g.centerY - (v - m) / g.nmPerPixel;
        painter.drawLine(QLineF(g.left, y, g.right, y));
        marks.latitudes.append({v, y});
    });
    const double k = g.departureFactor;
    forEachMultiple(l - halfWidthNm / k, l + halfWidthNm / k, g.longitudeStepArcmin, [&](double u) {
        const double x = g.centerX + (u - l) * k / g.nmPerPixel;
        painter.drawLine(QLineF(x, g.top, x, g.bottom));
        marks.longitudes.append({u, x});
    });
    return marks;
}

// Lines: every position line across the plot area at right angles to its azimuth through the
// intercept point, a 10 px tick from that point toward the body, and its label 0.4 of the way
// along. The label range is empty on a canvas narrower than 154 or lower than 70 pixels; the
// labels are left out then.
void paintPositionLines(QPainter& painter, const ChartScale& s, const QList<PlotLineSpec>& lines,
                        bool night) {
    const double labelMinX = 70, labelMaxX = s.width - 84;
    const double labelMinY = 22, labelMaxY = s.height - 48;
    const bool labelsFit = labelMinX <= labelMaxX && labelMinY <= labelMaxY;
    const double S = 1.6 * s.g.halfRangeNm;  // half the drawn length of a line, in NM
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const PlotLineSpec& line = lines[i];
        if (!std::isfinite(line.azimuthDeg) || !std::isfinite(line.interceptNm)) continue;
        const QColor color = plotLineColor(i, night);
        const double zn = radians(line.azimuthDeg);
        const double sinZ = std::sin(zn);
        const double cosZ = std::cos(zn);
        const double pe = line.interceptNm * sinZ;
        const double pn = line.interceptNm * cosZ;
        const double de = cosZ;
        const double dn = -sinZ;
        QPen pen = strokePen(color, plotLineWidth(i, night));
        if (line.doubtful) pen.setDashPattern({6.0 / pen.widthF() + 1, 4.0 / pen.widthF() + 1});
        painter.setPen(pen);
        painter.drawLine(
            QLineF(s.toPixel(pe + S * de, pn + S * dn), s.toPixel(pe - S * de, pn - S * dn)));
        painter.setPen(strokePen(color, plotLineWidth(i, night)));
        const QPointF p = s.toPixel(pe, pn);
        painter.drawLine(QLineF(p, QPointF(p.x() + 10 * sinZ, p.y() - 10 * cosZ)));
        if (labelsFit) {
            const QPointF at = s.toPixel(pe + 0.4 * S * de, pn + 0.4 * S * dn);
            drawText(painter,
                     QPointF(std::clamp(at.x(), labelMinX, labelMaxX),
                             std::clamp(at.y(), labelMinY, labelMaxY)),
                     line.label, night ? QColor(std::max(color.red(), 210), 0, 0) : color, 10,
                     true);
        }
    }
}

// Frame: the outline of the plot area.
void paintFrame(QPainter& painter, const ChartScale& s, const PlotColors& colors) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(strokePen(colors.grid, 1.0));
    painter.drawRect(s.plotArea());
}

// Labels: the grid lines' values where the lines are clear of the corners, then the axis titles.
void paintGridLabels(QPainter& painter, const ChartScale& s, const GridMarks& marks,
                     const PlotColors& colors) {
    for (const auto& [v, y] : marks.latitudes) {
        if (y >= 18 && y <= s.g.bottom - 4)
            drawText(painter, QPointF(62, y), formatGridLatitude(v), colors.ink, 9, false,
                     Align::Right);
    }
    for (const auto& [u, x] : marks.longitudes) {
        if (x >= 78 && x <= s.g.right - 12)
            drawText(painter, QPointF(x, s.g.bottom + 10), formatGridLongitude(u), colors.ink, 9,
                     false, Align::Center);
    }
}

void paintAxisTitles(QPainter& painter, const ChartScale& s, const PlotColors& colors) {
    drawText(painter, QPointF(s.g.centerX, s.height - 8), QStringLiteral("Longitude"), colors.ink,
             10, false, Align::Center);
    painter.save();
    painter.translate(10, s.g.centerY);
    painter.rotate(-90);
    drawText(painter, QPointF(0, 0), QStringLiteral("Latitude"), colors.ink, 10, false,
             Align::Center);
    painter.restore();
}

// Scale: a bar of 10 NM at the lower right of the plot area.
void paintScaleBar(QPainter& painter, const ChartScale& s, const PlotColors& colors) {
    const double barRight = s.g.right - 12;
    const double barLeft = barRight - 10 / s.g.nmPerPixel;
    const double barY = s.g.bottom - 12;
    painter.setPen(strokePen(colors.ink, 1.5));
    painter.drawLine(QLineF(barLeft, barY, barRight, barY));
    painter.drawLine(QLineF(barLeft, barY - 4, barLeft, barY + 4));
    painter.drawLine(QLineF(barRight, barY - 4, barRight, barY + 4));
    drawText(painter, QPointF((barLeft + barRight) / 2, barY - 10), QStringLiteral("10 NM"),
             colors.ink, 9, false, Align::Center);
}

// Marks: the DR, a cross with its name at the centre.
void paintDrMark(QPainter& painter, const ChartScale& s, const PlotColors& colors) {
    const double L = s.g.centerX;
    const double N = s.g.centerY;
    painter.setPen(strokePen(colors.ink, 1.3));
    painter.drawLine(QLineF(L - 8, N, L + 8, N));
    painter.drawLine(QLineF(L, N - 8, L, N + 8));
    drawText(painter, QPointF(L + 7, N - 7), QStringLiteral("DR"), colors.ink, 10);
}

// The fix's 95 % error ellipse: a thin outline with a faint fill, as a polygon of 72 points (the
// semi-axes in NM along and across its true direction), for figures that are numbers and fit
// the chart; a semi-axis under half a pixel draws nothing.
void paintErrorEllipse(QPainter& painter, const ChartScale& s, const PlotFixSpec& fix,
                       const PlotEllipseSpec& e, const QColor& color) {
    const double a = e.semiMajorNm, b = e.semiMinorNm;
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(e.majorAxisDeg) || b < 0 ||
        a < b || a / s.g.nmPerPixel < 0.5 || a > 1e4)
        return;
    const double theta = radians(e.majorAxisDeg);
    const double un = std::cos(theta), ue = std::sin(theta);  // major axis (north, east)
    QPolygonF outline;
    outline.reserve(72);
    for (int k = 0; k < 72; ++k) {
        const double t = 2 * std::numbers::pi * k / 72;
        const double along = a * std::cos(t), across = b * std::sin(t);
        outline << s.toPixel(fix.ddepNm + along * ue + across * un,
                             fix.dlatNm + along * un - across * ue);
    }
    QColor fill = color;
    fill.setAlphaF(0.12);
    painter.setPen(strokePen(color, 1.2));
    painter.setBrush(fill);
    painter.drawPolygon(outline);
    painter.setBrush(Qt::NoBrush);
}

// Marks: the fix, a ringed cross with "FIX" and its latitude and longitude beside it, or, for a
// fix beyond the plot area, an arrow at the edge pointing to it with its distance from the DR;
// only for a valid fix whose corrections are numbers, and never outside the plot area.
void paintFixMark(QPainter& painter, const ChartScale& s, const std::optional<PlotFixSpec>& fix,
                  const std::optional<PlotEllipseSpec>& ellipse, bool night) {
    if (!fix || !fix->valid || !std::isfinite(fix->dlatNm) || !std::isfinite(fix->ddepNm)) return;
    const QColor color = plotFixColor(night);
    const FixMarkPlacement placement = fixMarkPlacement(s.g, *fix);
    painter.save();
    painter.setClipRect(s.plotArea(), Qt::IntersectClip);
    if (placement.inside && ellipse) paintErrorEllipse(painter, s, *fix, *ellipse, color);
    painter.setPen(strokePen(color, 2.0));
    painter.setBrush(Qt::NoBrush);
    const QPointF f = placement.at;
    if (placement.inside) {
        painter.drawEllipse(f, 10, 10);
        painter.drawLine(QLineF(f.x() - 14, f.y(), f.x() + 14, f.y()));
        painter.drawLine(QLineF(f.x(), f.y() - 14, f.x(), f.y() + 14));
        drawText(painter, QPointF(f.x() + 14, f.y() - 6), QStringLiteral("FIX"), color, 11, true);
        drawText(painter, QPointF(f.x() + 14, f.y() + 7),
                 formatHemisphereAngle(QStringLiteral("N"), QStringLiteral("S"), fix->latDeg),
                 color, 9);
        drawText(painter, QPointF(f.x() + 14, f.y() + 18),
                 formatHemisphereAngle(QStringLiteral("E"), QStringLiteral("W"), fix->lonDeg),
                 color, 9);
    } else {
        // A shaft of 30 px ending in a filled head at the tip.
        const QPointF d = placement.direction;
        const QPointF normal(-d.y(), d.x());
        painter.drawLine(QLineF(f - d * 30, f - d * 8));
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawPolygon(QPolygonF{f, f - d * 12 + normal * 6, f - d * 12 - normal * 6});
        // The distance behind the shaft, on the side towards the plot's middle.
        const QPointF label = f - d * 40;
        const Align align = d.x() > 0.3 ? Align::Right : d.x() < -0.3 ? Align::Left : Align::Center;
        const double lift = std::abs(d.x()) > 0.3 ? (d.y() > 0 ? -12 : 12) : 0;
        drawText(
            painter, label + QPointF(0, lift),
            QStringLiteral("FIX ") + formatFixed(placement.distanceNm, 1) + QStringLiteral(" NM"),
            color, 11, true, align);
    }
    painter.restore();
}

// Marks: the empty-state text, centred over the DR.
void paintEmptyText(QPainter& painter, const ChartScale& s, const QString& text,
                    const PlotColors& colors) {
    if (text.isEmpty()) return;
    drawText(painter, QPointF(s.g.centerX, s.g.centerY), text, colors.message, 12, false,
             Align::Center);
}

}  // namespace

void paintPositionLinePlot(QPainter& painter, QSizeF size, const PlotInputs& in) {
    if (!(size.width() > 0) || !(size.height() > 0)) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setClipRect(QRectF(QPointF(0, 0), size));

    const ChartScale scale{plotGeometry(size, !in.lines.isEmpty(), in.drLatDeg, in.drLonDeg),
                           size.width(), size.height(), 60 * in.drLatDeg, 60 * in.drLonDeg};
    paintBackground(painter, scale, in.colors);
    if (scale.g.drawable) {
        // The grid and the lines stay inside the plot area.
        painter.save();
        painter.setClipRect(scale.plotArea(), Qt::IntersectClip);
        const GridMarks marks = paintGridLines(painter, scale, in.colors);
        paintPositionLines(painter, scale, in.lines, in.night);
        painter.restore();

        paintFrame(painter, scale, in.colors);
        paintGridLabels(painter, scale, marks, in.colors);
        paintAxisTitles(painter, scale, in.colors);
        paintScaleBar(painter, scale, in.colors);
        paintDrMark(painter, scale, in.colors);
        paintFixMark(painter, scale, in.fix, in.ellipse, in.night);
        paintEmptyText(painter, scale, in.emptyText, in.colors);
    }
    painter.restore();
}

// ---------------------------------------------------------------------------------------------

PositionLinePlot::PositionLinePlot(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    setOpaquePainting(true);
}

void PositionLinePlot::paint(QPainter* painter) {
    PlotInputs inputs = m_inputs;
    // The empty-state text belongs only to a chart without lines.
    if (!inputs.lines.isEmpty()) inputs.emptyText.clear();
    paintPositionLinePlot(*painter, QSizeF(width(), height()), inputs);
}

namespace {

std::optional<PlotLineSpec> toLineSpec(const QVariant& value) {
    QVariant v = value;
    if (v.metaType() == QMetaType::fromType<QJSValue>()) v = v.value<QJSValue>().toVariant();
    if (v.metaType() == QMetaType::fromType<model::PlotLine>()) {
        const model::PlotLine line = v.value<model::PlotLine>();
        return PlotLineSpec{line.label(), line.azimuth(), line.intercept(), line.doubtful()};
    }
    if (v.canConvert<QVariantMap>()) {
        const QVariantMap map = v.toMap();
        if (!map.contains(QStringLiteral("azimuth")) || !map.contains(QStringLiteral("intercept")))
            return std::nullopt;
        return PlotLineSpec{map.value(QStringLiteral("label")).toString(),
                            map.value(QStringLiteral("azimuth")).toDouble(),
                            map.value(QStringLiteral("intercept")).toDouble()};
    }
    return std::nullopt;
}

std::optional<PlotFixSpec> toFixSpec(const QVariant& value) {
    QVariant v = value;
    if (v.metaType() == QMetaType::fromType<QJSValue>()) v = v.value<QJSValue>().toVariant();
    if (v.metaType() == QMetaType::fromType<binding::FixResult>()) {
        const binding::FixResult fix = v.value<binding::FixResult>();
        return PlotFixSpec{fix.valid(), fix.dlat_nm(), fix.ddep_nm(), fix.lat(), fix.lon()};
    }
    if (v.canConvert<QVariantMap>() && !v.toMap().isEmpty()) {
        const QVariantMap map = v.toMap();
        return PlotFixSpec{map.value(QStringLiteral("valid")).toBool(),
                           map.value(QStringLiteral("dlat_nm")).toDouble(),
                           map.value(QStringLiteral("ddep_nm")).toDouble(),
                           map.value(QStringLiteral("lat")).toDouble(),
                           map.value(QStringLiteral("lon")).toDouble()};
    }
    return std::nullopt;
}

}  // namespace

void PositionLinePlot::changed() {
    emit inputsChanged();
    update();
}

void PositionLinePlot::setLines(const QVariantList& lines) {
    m_lines = lines;
    m_inputs.lines.clear();
    for (const QVariant& value : lines) {
        if (const auto spec = toLineSpec(value)) m_inputs.lines.append(*spec);
    }
    changed();
}

void PositionLinePlot::setFix(const QVariant& fix) {
    m_fix = fix;
    m_inputs.fix = toFixSpec(fix);
    changed();
}

void PositionLinePlot::setSpread(const QVariant& spread) {
    m_spread = spread;
    QVariant v = spread;
    if (v.metaType() == QMetaType::fromType<QJSValue>()) v = v.value<QJSValue>().toVariant();
    m_inputs.ellipse.reset();
    if (v.metaType() == QMetaType::fromType<model::FixSpread>()) {
        const model::FixSpread value = v.value<model::FixSpread>();
        m_inputs.ellipse =
            PlotEllipseSpec{value.semiMajorNm(), value.semiMinorNm(), value.majorAxisDeg()};
    }
    changed();
}

void PositionLinePlot::setNight(bool night) {
    if (night == m_inputs.night) return;
    m_inputs.night = night;
    changed();
}

void PositionLinePlot::setEmptyText(const QString& text) {
    if (text == m_inputs.emptyText) return;
    m_inputs.emptyText = text;
    changed();
}

void PositionLinePlot::setDrLatitude(double degrees) {
    if (degrees == m_inputs.drLatDeg) return;
    m_inputs.drLatDeg = degrees;
    changed();
}

void PositionLinePlot::setDrLongitude(double degrees) {
    if (degrees == m_inputs.drLonDeg) return;
    m_inputs.drLonDeg = degrees;
    changed();
}

void PositionLinePlot::setBackgroundColor(const QColor& color) {
    if (color == m_inputs.colors.background) return;
    m_inputs.colors.background = color;
    setFillColor(color);
    changed();
}

void PositionLinePlot::setGridColor(const QColor& color) {
    if (color == m_inputs.colors.grid) return;
    m_inputs.colors.grid = color;
    changed();
}

void PositionLinePlot::setInkColor(const QColor& color) {
    if (color == m_inputs.colors.ink) return;
    m_inputs.colors.ink = color;
    changed();
}

void PositionLinePlot::setMessageColor(const QColor& color) {
    if (color == m_inputs.colors.message) return;
    m_inputs.colors.message = color;
    changed();
}

}  // namespace skyreckon::screens
