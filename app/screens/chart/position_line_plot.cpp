#include "position_line_plot.h"

#include "formatters.h"
#include "observation_model.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QJSValue>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QRectF>

#include <algorithm>
#include <array>
#include <cmath>

namespace skyreckon::screens {

namespace {

constexpr double kPi = 3.14159265358979323846;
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
    return degrees * kPi / 180.0;
}

// The first step whose spacing on screen reaches the minimum; 600 when none does.
int chooseStep(double pixelsPerArcmin, double minimumPx) {
    for (int step : kGridSteps) {
        if (step * pixelsPerArcmin >= minimumPx) return step;
    }
    return kGridSteps.back();
}

enum class Align { Left, Centre, Right };

// Draws a text at a point, centred vertically on it; the point is the text's left edge, centre or
// right edge by `align`.
void drawText(QPainter& painter, QPointF at, const QString& text, const QColor& colour,
              double size = 10, bool bold = false, Align align = Align::Left) {
    QFont font = QGuiApplication::font();
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    const QFontMetricsF metrics(font);
    double x = at.x();
    const double width = metrics.horizontalAdvance(text);
    if (align == Align::Centre) x -= width / 2;
    if (align == Align::Right) x -= width;
    const double baseline = at.y() + (metrics.ascent() - metrics.descent()) / 2;
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QPointF(x, baseline), text);
}

QPen strokePen(const QColor& colour, double width) {
    QPen pen(colour, width);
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

QColor plotLineColour(qsizetype index) {
    const qsizetype n = static_cast<qsizetype>(kPalette.size());
    return QColor::fromRgb(kPalette[static_cast<std::size_t>(((index % n) + n) % n)]);
}

QColor plotFixColour() {
    return QColor::fromRgb(0xFFF5C842);
}

PlotGeometry plotGeometry(QSizeF size, bool hasLines, double drLatDeg, double drLonDeg) {
    PlotGeometry g;
    const double w = size.width();
    const double h = size.height();
    g.right = w - kMarginRight;
    g.bottom = h - kMarginBottom;
    g.centreX = kMarginLeft + (w - kMarginLeft - kMarginRight) / 2;
    g.centreY = kMarginTop + (h - kMarginTop - kMarginBottom) / 2;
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

QString formatGridLatitude(double arcmin) {
    return degreesMinutes(arcmin) + (arcmin < 0 ? QLatin1Char('S') : QLatin1Char('N'));
}

QString formatGridLongitude(double arcmin) {
    double wrapped = std::fmod(arcmin + 10800.0, 21600.0);
    if (wrapped < 0) wrapped += 21600.0;
    wrapped -= 10800.0;
    return degreesMinutes(wrapped) + (wrapped < 0 ? QLatin1Char('W') : QLatin1Char('E'));
}

void paintPositionLinePlot(QPainter& painter, QSizeF size, const PlotInputs& in) {
    const double w = size.width();
    const double h = size.height();
    if (!(w > 0) || !(h > 0)) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setClipRect(QRectF(0, 0, w, h));

    // 1. Background.
    painter.fillRect(QRectF(0, 0, w, h), in.colours.background);

    // 2.-4. Plot area, scale and grid steps.
    const PlotGeometry g = plotGeometry(size, !in.lines.isEmpty(), in.drLatDeg, in.drLonDeg);
    if (!g.drawable) {
        painter.restore();
        return;
    }
    const double L = g.centreX;
    const double N = g.centreY;
    const double F = g.nmPerPixel;
    const double E = g.halfRangeNm;
    const double k = g.departureFactor;
    const auto toPixel = [&](double eastNm, double northNm) {
        return QPointF(L + eastNm / F, N - northNm / F);
    };
    const QRectF plotArea(QPointF(g.left, g.top), QPointF(g.right, g.bottom));

    const double m = 60 * in.drLatDeg;
    const double l = 60 * in.drLonDeg;
    const double halfHeightNm = F * (h - kMarginTop - kMarginBottom) / 2;
    const double halfWidthNm = F * (w - kMarginLeft - kMarginRight) / 2;

    // 5.-6. Grid lines, clipped to the plot area.
    painter.save();
    painter.setClipRect(plotArea, Qt::IntersectClip);
    painter.setPen(strokePen(in.colours.grid, 0.6));
    QList<std::pair<double, double>> latitudeLabels;   // value, y
    QList<std::pair<double, double>> longitudeLabels;  // value, x
    forEachMultiple(m - halfHeightNm, m + halfHeightNm, g.latitudeStepArcmin, [&](double v) {
        const double y = N - (v - m) / F;
        painter.drawLine(QLineF(g.left, y, g.right, y));
        latitudeLabels.append({v, y});
    });
    forEachMultiple(l - halfWidthNm / k, l + halfWidthNm / k, g.longitudeStepArcmin, [&](double u) {
        const double x = L + (u - l) * k / F;
        painter.drawLine(QLineF(x, g.top, x, g.bottom));
        longitudeLabels.append({u, x});
    });

    // 7. Position lines with their ticks and labels. The label range is empty on a canvas
    // narrower than 154 or lower than 70 pixels; the labels are left out then.
    const double labelMinX = 70, labelMaxX = w - 84;
    const double labelMinY = 22, labelMaxY = h - 48;
    const bool labelsFit = labelMinX <= labelMaxX && labelMinY <= labelMaxY;
    const double S = 1.6 * E;
    for (qsizetype i = 0; i < in.lines.size(); ++i) {
        const PlotLineSpec& line = in.lines[i];
        if (!std::isfinite(line.azimuthDeg) || !std::isfinite(line.interceptNm)) continue;
        const QColor colour = plotLineColour(i);
        const double zn = radians(line.azimuthDeg);
        const double sinZ = std::sin(zn);
        const double cosZ = std::cos(zn);
        const double pe = line.interceptNm * sinZ;
        const double pn = line.interceptNm * cosZ;
        const double de = cosZ;
        const double dn = -sinZ;
        painter.setPen(strokePen(colour, 1.6));
        painter.drawLine(
            QLineF(toPixel(pe + S * de, pn + S * dn), toPixel(pe - S * de, pn - S * dn)));
        const QPointF p = toPixel(pe, pn);
        painter.drawLine(QLineF(p, QPointF(p.x() + 10 * sinZ, p.y() - 10 * cosZ)));
        if (labelsFit) {
            const QPointF at = toPixel(pe + 0.4 * S * de, pn + 0.4 * S * dn);
            drawText(painter,
                     QPointF(std::clamp(at.x(), labelMinX, labelMaxX),
                             std::clamp(at.y(), labelMinY, labelMaxY)),
                     line.label, colour, 10, true);
        }
    }

    // 8. End of the plot-area clip.
    painter.restore();

    // 9. Frame.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(strokePen(in.colours.grid, 1.0));
    painter.drawRect(plotArea);

    // 10.-11. Grid labels where their lines are clear of the corners.
    for (const auto& [v, y] : latitudeLabels) {
        if (y >= 18 && y <= g.bottom - 4)
            drawText(painter, QPointF(62, y), formatGridLatitude(v), in.colours.ink, 9, false,
                     Align::Right);
    }
    for (const auto& [u, x] : longitudeLabels) {
        if (x >= 78 && x <= g.right - 12)
            drawText(painter, QPointF(x, g.bottom + 10), formatGridLongitude(u), in.colours.ink, 9,
                     false, Align::Centre);
    }

    // 12. Axis titles.
    drawText(painter, QPointF(L, h - 8), QStringLiteral("Longitude"), in.colours.ink, 10, false,
             Align::Centre);
    painter.save();
    painter.translate(10, N);
    painter.rotate(-90);
    drawText(painter, QPointF(0, 0), QStringLiteral("Latitude"), in.colours.ink, 10, false,
             Align::Centre);
    painter.restore();

    // 13. Scale bar of 10 NM at the lower right.
    const double barRight = g.right - 12;
    const double barLeft = barRight - 10 / F;
    const double barY = g.bottom - 12;
    painter.setPen(strokePen(in.colours.ink, 1.5));
    painter.drawLine(QLineF(barLeft, barY, barRight, barY));
    painter.drawLine(QLineF(barLeft, barY - 4, barLeft, barY + 4));
    painter.drawLine(QLineF(barRight, barY - 4, barRight, barY + 4));
    drawText(painter, QPointF((barLeft + barRight) / 2, barY - 10), QStringLiteral("10 NM"),
             in.colours.ink, 9, false, Align::Centre);

    // 14. DR mark.
    painter.setPen(strokePen(in.colours.ink, 1.3));
    painter.drawLine(QLineF(L - 8, N, L + 8, N));
    painter.drawLine(QLineF(L, N - 8, L, N + 8));
    drawText(painter, QPointF(L + 7, N - 7), QStringLiteral("DR"), in.colours.ink, 10);

    // 15. Fix mark.
    if (in.fix && in.fix->valid && std::isfinite(in.fix->dlatNm) && std::isfinite(in.fix->ddepNm)) {
        const QColor colour = plotFixColour();
        const QPointF f = toPixel(in.fix->ddepNm, in.fix->dlatNm);
        painter.setPen(strokePen(colour, 2.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(f, 10, 10);
        painter.drawLine(QLineF(f.x() - 14, f.y(), f.x() + 14, f.y()));
        painter.drawLine(QLineF(f.x(), f.y() - 14, f.x(), f.y() + 14));
        drawText(painter, QPointF(f.x() + 14, f.y() - 6), QStringLiteral("FIX"), colour, 11, true);
        drawText(painter, QPointF(f.x() + 14, f.y() + 7),
                 formatHemisphereAngle(QStringLiteral("N"), QStringLiteral("S"), in.fix->latDeg),
                 colour, 9);
        drawText(painter, QPointF(f.x() + 14, f.y() + 18),
                 formatHemisphereAngle(QStringLiteral("E"), QStringLiteral("W"), in.fix->lonDeg),
                 colour, 9);
    }

    // 16. Empty-state text over the DR.
    if (!in.emptyText.isEmpty())
        drawText(painter, QPointF(L, N), in.emptyText, in.colours.message, 12, false,
                 Align::Centre);

    painter.restore();
}

// ---------------------------------------------------------------------------------------------

PositionLinePlot::PositionLinePlot(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    setOpaquePainting(true);
    m_inputs.colours = {QColor(0x33, 0x35, 0x3A), QColor(0x44, 0x46, 0x4F),
                        QColor(0xC5, 0xC6, 0xD0), QColor(0xFF, 0xB4, 0xAB)};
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
        return PlotLineSpec{line.label(), line.azimuth(), line.intercept()};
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

void PositionLinePlot::setBackgroundColor(const QColor& colour) {
    if (colour == m_inputs.colours.background) return;
    m_inputs.colours.background = colour;
    setFillColor(colour);
    changed();
}

void PositionLinePlot::setGridColor(const QColor& colour) {
    if (colour == m_inputs.colours.grid) return;
    m_inputs.colours.grid = colour;
    changed();
}

void PositionLinePlot::setInkColor(const QColor& colour) {
    if (colour == m_inputs.colours.ink) return;
    m_inputs.colours.ink = colour;
    changed();
}

void PositionLinePlot::setMessageColor(const QColor& colour) {
    if (colour == m_inputs.colours.message) return;
    m_inputs.colours.message = colour;
    changed();
}

}  // namespace skyreckon::screens
