#include "screens/chart/shot_run_plot.h"

#include "screens/format/formatters.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QJSValue>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace skyreckon::screens {

namespace {

constexpr int kLabelPx = 11;
// Gap between an altitude label and the frame, and room kept free at the canvas's right edge.
constexpr double kLabelGap = 5;
constexpr double kRightMargin = 8;
// The time ticks below the frame, and the gap between them and their labels.
constexpr double kTimeTickPx = 3;
constexpr double kTimeLabelGap = 1;
// Least gap between two time labels: the middle one needs a wider one to read as its own.
constexpr double kTimeLabelsApart = 6;
constexpr double kMiddleLabelApart = 12;
// A frame smaller than this leaves no room for a run: only the background is painted.
constexpr double kMinFrameWidth = 120;
constexpr double kMinFrameHeight = 36;
// The time span drawn round a run whose shots share one time, in seconds.
constexpr double kOneTimeSpanS = 60;
// The share of the shots' and line's altitude range added above and below it.
constexpr double kAltitudeMargin = 0.12;
// Whole-minute lines at the first of these steps (minutes of arc) at least kGridApartPx apart.
constexpr std::array<double, 12> kGridStepsArcmin = {1,  2,   5,   10,  15,   30,
                                                     60, 120, 300, 600, 1200, 3000};
constexpr double kGridApartPx = 12;
// Pen widths: the run's line, the ticks to it, a left-out shot's ring and cross.
constexpr double kLineWidth = 1.5;
constexpr double kTickWidth = 1;
constexpr double kRingWidth = 1.5;
constexpr double kCrossWidth = 1.5;
// A left-out shot's cross: its four arms run diagonally from this far from the shot's point to
// this far, so they strike through the ring and leave its middle open.
constexpr double kCrossInner = 2.5;
constexpr double kCrossOuter = 7.5;

QFont uiFont(int pixelSize) {
    QFont font = QGuiApplication::font();
    font.setPixelSize(pixelSize);
    return font;
}

bool isFinite(const ShotRunPlotShot& shot) {
    return std::isfinite(shot.timeS) && std::isfinite(shot.altitudeArcmin);
}

bool lineDrawn(const ShotRunPlotInputs& in) {
    return in.hasLine && std::isfinite(in.slopeArcminPerS) && std::isfinite(in.meanTimeS) &&
           std::isfinite(in.fittedAltitudeArcmin);
}

double lineAt(const ShotRunPlotInputs& in, double timeS) {
    return in.fittedAltitudeArcmin + in.slopeArcminPerS * (timeS - in.meanTimeS);
}

double textHeight(const QFontMetricsF& metrics) {
    return metrics.ascent() + metrics.descent();
}

// The time span and the altitude range of the run, before they are given pixels: false when
// there is no shot to draw or a range is not a number.
bool runRanges(const ShotRunPlotInputs& in, ShotRunPlotGeometry& g) {
    double earliest = std::numeric_limits<double>::infinity();
    double latest = -earliest;
    double low = earliest;
    double high = -earliest;
    for (const ShotRunPlotShot& shot : in.shots) {
        if (!isFinite(shot)) continue;
        earliest = std::min(earliest, shot.timeS);
        latest = std::max(latest, shot.timeS);
        low = std::min(low, shot.altitudeArcmin);
        high = std::max(high, shot.altitudeArcmin);
    }
    if (!(earliest <= latest)) return false;
    g.timeFromS = earliest;
    g.timeToS = latest;
    if (!(latest > earliest)) {
        g.timeFromS = earliest - kOneTimeSpanS / 2;
        g.timeToS = earliest + kOneTimeSpanS / 2;
    }
    if (lineDrawn(in)) {
        for (const double t : {g.timeFromS, g.timeToS}) {
            low = std::min(low, lineAt(in, t));
            high = std::max(high, lineAt(in, t));
        }
    }
    const double margin = kAltitudeMargin * (high - low);
    low -= margin;
    high += margin;
    if (high - low < kShotRunPlotMinSpanArcmin) {
        const double middle = (low + high) / 2;
        low = middle - kShotRunPlotMinSpanArcmin / 2;
        high = middle + kShotRunPlotMinSpanArcmin / 2;
    }
    g.altitudeLowArcmin = std::floor(low);
    g.altitudeHighArcmin = std::ceil(high);
    return std::isfinite(g.timeFromS) && std::isfinite(g.timeToS) &&
           std::isfinite(g.altitudeLowArcmin) && std::isfinite(g.altitudeHighArcmin) &&
           g.timeToS > g.timeFromS && g.altitudeHighArcmin > g.altitudeLowArcmin;
}

// A label: its text and its rectangle on the canvas.
struct Label {
    QString text;
    QRectF rect;
};

// The altitude labels: the top one centred on the frame's top (but on the canvas), the bottom one
// sitting on the frame's bottom, so that it stays clear of the time labels below; both ending
// kLabelGap left of the frame.
std::array<Label, 2> altitudeLabels(const ShotRunPlotGeometry& g, const QFontMetricsF& metrics) {
    const double h = textHeight(metrics);
    std::array<Label, 2> labels;
    labels[0].text = shotRunPlotAltitudeText(g.altitudeHighArcmin);
    labels[1].text = shotRunPlotAltitudeText(g.altitudeLowArcmin);
    const std::array<double, 2> tops = {std::max(0.0, g.frame.top() - h / 2),
                                        g.frame.bottom() - metrics.ascent()};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const double w = metrics.horizontalAdvance(labels[i].text);
        labels[i].rect = QRectF(g.frame.left() - kLabelGap - w, tops[i], w, h);
    }
    return labels;
}

// A time label centred below its tick at x, moved onto the canvas where it would leave it.
Label timeLabel(const ShotRunPlotGeometry& g, const QFontMetricsF& metrics, double timeS) {
    Label label;
    label.text = shotRunPlotTimeText(timeS);
    const double w = metrics.horizontalAdvance(label.text);
    const double x = shotRunPlotPoint(g, timeS, g.altitudeLowArcmin).x();
    const double left = std::clamp(x - w / 2, 0.0, std::max(0.0, g.canvas.width() - w));
    label.rect =
        QRectF(left, g.frame.bottom() + kTimeTickPx + kTimeLabelGap, w, textHeight(metrics));
    return label;
}

bool apart(const QRectF& a, const QRectF& b, double gap) {
    return a.right() + gap <= b.left() || b.right() + gap <= a.left();
}

// The time labels and their ticks: the earliest shot's time, the latest's where it does not run
// into the earliest's, and the time midway between them where it stands well clear of both. A
// run whose shots share one time has the one label.
struct TimeLabels {
    std::array<Label, 3> labels;
    std::array<double, 3> timesS{};
    int count = 0;
};

TimeLabels timeLabels(const ShotRunPlotGeometry& g, const ShotRunPlotInputs& in,
                      const QFontMetricsF& metrics) {
    double earliest = std::numeric_limits<double>::infinity();
    double latest = -earliest;
    for (const ShotRunPlotShot& shot : in.shots) {
        if (!isFinite(shot)) continue;
        earliest = std::min(earliest, shot.timeS);
        latest = std::max(latest, shot.timeS);
    }
    TimeLabels t;
    const auto add = [&](double timeS, const Label& label) {
        t.labels[static_cast<std::size_t>(t.count)] = label;
        t.timesS[static_cast<std::size_t>(t.count)] = timeS;
        ++t.count;
    };
    const Label first = timeLabel(g, metrics, earliest);
    add(earliest, first);
    if (!(latest > earliest)) return t;
    const Label last = timeLabel(g, metrics, latest);
    if (last.text == first.text || !apart(first.rect, last.rect, kTimeLabelsApart)) return t;
    add(latest, last);
    const double middleS = std::round((earliest + latest) / 2);
    const Label middle = timeLabel(g, metrics, middleS);
    if (middle.text != first.text && middle.text != last.text &&
        apart(middle.rect, first.rect, kMiddleLabelApart) &&
        apart(middle.rect, last.rect, kMiddleLabelApart))
        add(middleS, middle);
    return t;
}

// The frame, the whole-minute lines inside it at the first step that keeps them apart, and the
// ticks below the frame at the labelled times. The frame's edges lie on pixel centres (see
// shotRunPlotGeometry), so that the frame stays crisp.
void paintGrid(QPainter& painter, const ShotRunPlotGeometry& g, const TimeLabels& times,
               const ShotRunPlotColors& colors) {
    painter.setPen(QPen(colors.grid, 1));
    painter.setBrush(Qt::NoBrush);
    const QRectF& f = g.frame;
    painter.drawRect(f);
    const double pxPerArcmin = f.height() / (g.altitudeHighArcmin - g.altitudeLowArcmin);
    for (const double step : kGridStepsArcmin) {
        if (step * pxPerArcmin < kGridApartPx) continue;
        for (double a = std::floor(g.altitudeLowArcmin / step + 1) * step; a < g.altitudeHighArcmin;
             a += step) {
            const double y = shotRunPlotPoint(g, g.timeFromS, a).y();
            painter.drawLine(QPointF(f.left(), y), QPointF(f.right(), y));
        }
        break;
    }
    for (int i = 0; i < times.count; ++i) {
        const double x =
            shotRunPlotPoint(g, times.timesS[static_cast<std::size_t>(i)], g.altitudeLowArcmin).x();
        painter.drawLine(QPointF(x, f.bottom()), QPointF(x, f.bottom() + kTimeTickPx));
    }
}

void paintLabels(QPainter& painter, const std::array<Label, 2>& altitudes, const TimeLabels& times,
                 const QFont& font, const QFontMetricsF& metrics, const QColor& ink) {
    painter.setFont(font);
    painter.setPen(ink);
    const auto draw = [&](const Label& label) {
        painter.drawText(QPointF(label.rect.left(), label.rect.top() + metrics.ascent()),
                         label.text);
    };
    for (const Label& label : altitudes) draw(label);
    for (int i = 0; i < times.count; ++i) draw(times.labels[static_cast<std::size_t>(i)]);
}

// The run's line over the time span, kept inside the frame.
void paintLine(QPainter& painter, const ShotRunPlotGeometry& g, const ShotRunPlotInputs& in) {
    painter.save();
    painter.setClipRect(g.frame, Qt::IntersectClip);
    painter.setPen(QPen(in.colors.line, kLineWidth, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(shotRunPlotPoint(g, g.timeFromS, lineAt(in, g.timeFromS)),
                     shotRunPlotPoint(g, g.timeToS, lineAt(in, g.timeToS)));
    painter.restore();
}

// How far a shot's mark reaches from its point.
double markReach(const ShotRunPlotShot& shot) {
    return shot.leftOut ? kShotRunPlotRingRadius + kRingWidth / 2 : kShotRunPlotDotRadius;
}

// From each shot's mark straight up or down to the line, in the shot's colour: its distance.
void paintTicks(QPainter& painter, const ShotRunPlotGeometry& g, const ShotRunPlotInputs& in) {
    for (const ShotRunPlotShot& shot : in.shots) {
        if (!isFinite(shot)) continue;
        // On a pixel's centre, so that the one-pixel tick stays crisp.
        QPointF p = shotRunPlotPoint(g, shot.timeS, shot.altitudeArcmin);
        p.setX(std::floor(p.x()) + 0.5);
        const QPointF q(p.x(), shotRunPlotPoint(g, shot.timeS, lineAt(in, shot.timeS)).y());
        const double length = q.y() - p.y();
        const double reach = markReach(shot);
        if (std::fabs(length) <= reach) continue;
        painter.setPen(QPen(shot.leftOut ? in.colors.leftOut : in.colors.used, kTickWidth,
                            Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(p.x(), p.y() + std::copysign(reach, length)), q);
    }
}

// The shots left out first, so that a used shot over one of them stays whole.
void paintMarks(QPainter& painter, const ShotRunPlotGeometry& g, const ShotRunPlotInputs& in) {
    for (const bool leftOut : {true, false}) {
        for (const ShotRunPlotShot& shot : in.shots) {
            if (!isFinite(shot) || shot.leftOut != leftOut) continue;
            const QPointF p = shotRunPlotPoint(g, shot.timeS, shot.altitudeArcmin);
            if (leftOut) {
                painter.setBrush(Qt::NoBrush);
                painter.setPen(QPen(in.colors.leftOut, kRingWidth));
                painter.drawEllipse(p, kShotRunPlotRingRadius, kShotRunPlotRingRadius);
                painter.setPen(QPen(in.colors.leftOut, kCrossWidth, Qt::SolidLine, Qt::FlatCap));
                const double a = kCrossInner / std::numbers::sqrt2;
                const double b = kCrossOuter / std::numbers::sqrt2;
                for (const QPointF d :
                     {QPointF(1, 1), QPointF(1, -1), QPointF(-1, 1), QPointF(-1, -1)})
                    painter.drawLine(p + d * a, p + d * b);
            } else {
                painter.setPen(Qt::NoPen);
                painter.setBrush(in.colors.used);
                painter.drawEllipse(p, kShotRunPlotDotRadius, kShotRunPlotDotRadius);
            }
        }
    }
}

}  // namespace

QString shotRunPlotTimeText(double unixSeconds) {
    if (!std::isfinite(unixSeconds)) return QStringLiteral("NaN");
    // The second of the day taken in doubles first, so that no time can overflow an integer.
    constexpr double kSecondsPerDay = 86400;
    double second = std::fmod(std::round(unixSeconds), kSecondsPerDay);
    if (second < 0) second += kSecondsPerDay;
    return formatTimeOfDay(static_cast<qint64>(second));
}

QString shotRunPlotAltitudeText(double arcmin) {
    if (!std::isfinite(arcmin)) return QStringLiteral("NaN");
    const double rounded = std::round(arcmin);
    const double magnitude = std::fabs(rounded);
    const double degrees = std::floor(magnitude / 60);
    const double minutes = magnitude - 60 * degrees;
    return (rounded < 0 ? QStringLiteral("-") : QString()) + QString::number(degrees, 'f', 0) +
           QChar(0x00B0) + QString::number(minutes, 'f', 0).rightJustified(2, QLatin1Char('0')) +
           QChar(0x2032);
}

ShotRunPlotGeometry shotRunPlotGeometry(QSizeF size, const ShotRunPlotInputs& inputs) {
    ShotRunPlotGeometry g;
    g.canvas = QRectF(QPointF(0, 0), size);
    if (!runRanges(inputs, g)) return g;
    const QFontMetricsF metrics(uiFont(kLabelPx));
    const double h = textHeight(metrics);
    const double labelWidth =
        std::max(metrics.horizontalAdvance(shotRunPlotAltitudeText(g.altitudeHighArcmin)),
                 metrics.horizontalAdvance(shotRunPlotAltitudeText(g.altitudeLowArcmin)));
    // Lines drawn on pixel centres: the frame's edges at half pixels.
    const double left = std::ceil(labelWidth + kLabelGap + 2) + 0.5;
    const double top = std::ceil(h / 2) + 0.5;
    const double right = std::floor(size.width() - kRightMargin) - 0.5;
    const double bottom = std::floor(size.height() - kTimeTickPx - kTimeLabelGap - h) - 0.5;
    g.frame = QRectF(QPointF(left, top), QPointF(right, bottom));
    g.xFrom = g.frame.left() + kShotRunPlotInsetPx;
    g.xTo = g.frame.right() - kShotRunPlotInsetPx;
    g.drawable = g.frame.width() >= kMinFrameWidth && g.frame.height() >= kMinFrameHeight;
    return g;
}

QPointF shotRunPlotPoint(const ShotRunPlotGeometry& g, double timeS, double altitudeArcmin) {
    const double x =
        g.xFrom + (timeS - g.timeFromS) * (g.xTo - g.xFrom) / (g.timeToS - g.timeFromS);
    const double y = g.frame.bottom() - (altitudeArcmin - g.altitudeLowArcmin) * g.frame.height() /
                                            (g.altitudeHighArcmin - g.altitudeLowArcmin);
    return QPointF(x, y);
}

void paintShotRunPlot(QPainter& painter, QSizeF size, const ShotRunPlotInputs& in) {
    if (!(size.width() > 0) || !(size.height() > 0)) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setClipRect(QRectF(QPointF(0, 0), size));
    painter.fillRect(QRectF(QPointF(0, 0), size), in.colors.background);

    const ShotRunPlotGeometry g = shotRunPlotGeometry(size, in);
    if (g.drawable) {
        const QFont font = uiFont(kLabelPx);
        const QFontMetricsF metrics(font);
        const TimeLabels times = timeLabels(g, in, metrics);
        paintGrid(painter, g, times, in.colors);
        paintLabels(painter, altitudeLabels(g, metrics), times, font, metrics, in.colors.ink);
        if (lineDrawn(in)) {
            paintLine(painter, g, in);
            paintTicks(painter, g, in);
        }
        paintMarks(painter, g, in);
    }
    painter.restore();
}

// ---------------------------------------------------------------------------------------------

ShotRunPlot::ShotRunPlot(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    setOpaquePainting(true);
}

void ShotRunPlot::paint(QPainter* painter) {
    paintShotRunPlot(*painter, QSizeF(width(), height()), m_inputs);
}

namespace {

// One entry of `shots`: an object's properties or a map's fields. A missing or non-numeric time
// or altitude is not a number, so the shot is not drawn.
ShotRunPlotShot toShot(const QVariant& value) {
    QVariant v = value;
    if (v.metaType() == QMetaType::fromType<QJSValue>()) v = v.value<QJSValue>().toVariant();
    QObject* object = nullptr;
    QVariantMap map;
    if (v.metaType().flags().testFlag(QMetaType::PointerToQObject))
        object = v.value<QObject*>();
    else if (v.canConvert<QVariantMap>())
        map = v.toMap();
    const auto field = [&](const char* name) {
        return object ? object->property(name) : map.value(QLatin1String(name));
    };
    const auto number = [&](const char* name) {
        bool ok = false;
        const double x = field(name).toDouble(&ok);
        return ok ? x : std::numeric_limits<double>::quiet_NaN();
    };

    ShotRunPlotShot shot;
    shot.timeS = number("time");
    shot.altitudeArcmin = number("altitude");
    shot.leftOut = field("leftOut").toBool();
    return shot;
}

}  // namespace

void ShotRunPlot::changed() {
    emit inputsChanged();
    update();
}

void ShotRunPlot::setShots(const QVariantList& shots) {
    m_shots = shots;
    m_inputs.shots.clear();
    m_inputs.shots.reserve(shots.size());
    for (const QVariant& value : shots) m_inputs.shots.append(toShot(value));
    changed();
}

void ShotRunPlot::setHasLine(bool hasLine) {
    if (hasLine == m_inputs.hasLine) return;
    m_inputs.hasLine = hasLine;
    changed();
}

void ShotRunPlot::setNumber(double ShotRunPlotInputs::*field, double value) {
    const double old = m_inputs.*field;
    if (value == old || (std::isnan(value) && std::isnan(old))) return;
    m_inputs.*field = value;
    changed();
}

void ShotRunPlot::setSlope(double arcminPerS) {
    setNumber(&ShotRunPlotInputs::slopeArcminPerS, arcminPerS);
}

void ShotRunPlot::setMeanTime(double unixSeconds) {
    setNumber(&ShotRunPlotInputs::meanTimeS, unixSeconds);
}

void ShotRunPlot::setFittedAltitude(double arcmin) {
    setNumber(&ShotRunPlotInputs::fittedAltitudeArcmin, arcmin);
}

void ShotRunPlot::setNight(bool night) {
    if (night == m_inputs.night) return;
    m_inputs.night = night;
    changed();
}

void ShotRunPlot::setColor(QColor ShotRunPlotColors::*role, const QColor& color) {
    if (color == m_inputs.colors.*role) return;
    m_inputs.colors.*role = color;
    changed();
}

void ShotRunPlot::setBackgroundColor(const QColor& color) {
    setFillColor(color);
    setColor(&ShotRunPlotColors::background, color);
}

void ShotRunPlot::setGridColor(const QColor& color) {
    setColor(&ShotRunPlotColors::grid, color);
}

void ShotRunPlot::setInkColor(const QColor& color) {
    setColor(&ShotRunPlotColors::ink, color);
}

void ShotRunPlot::setLineColor(const QColor& color) {
    setColor(&ShotRunPlotColors::line, color);
}

void ShotRunPlot::setUsedColor(const QColor& color) {
    setColor(&ShotRunPlotColors::used, color);
}

void ShotRunPlot::setLeftOutColor(const QColor& color) {
    setColor(&ShotRunPlotColors::leftOut, color);
}

}  // namespace skyreckon::screens
