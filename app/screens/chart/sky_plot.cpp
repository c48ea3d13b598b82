#include "screens/chart/sky_plot.h"

#include <QFocusEvent>
#include "units/angle_units.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QJSValue>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace skyreckon::screens {

namespace {

// Room outside the horizon for the ticks and the cardinal letters.
constexpr double kMargin = 28;
// A horizon smaller than this leaves no room for the marks: only the background is painted.
constexpr double kMinRadius = 24;
constexpr std::array<double, 5> kRingsDeg = {15, 30, 45, 60, 70};
constexpr double kTickPx = 6;
// Distance of a cardinal letter's centre from the horizon.
constexpr double kCardinalOffsetPx = 16;

constexpr int kLabelPx = 12;
constexpr int kCardinalPx = 13;
constexpr int kRingLabelPx = 11;
constexpr int kMessagePx = 13;
// Gap between a mark's outermost ring and its name; the eight sides a name may take, tried again
// this much further out when every one of them covers something.
constexpr double kLabelGap = 2;
constexpr std::size_t kLabelSides = 8;
constexpr double kLabelStepOut = 8;

// Rings round a mark: the proposed ring and the focus ring outside it, and their pen widths.
constexpr double kProposedRingGap = 3;
constexpr double kProposedRingWidth = 1.5;
constexpr double kFocusRingGap = 3;
constexpr double kFocusRingWidth = 2;
// Marks outside the good band: their opacity, and the outline width of the hollow ones.
constexpr double kOutsideBandOpacity = 0.6;
constexpr double kHollowWidth = 1.5;
// The unlit portion of the Moon: this much of the Moon's colour over the background.
constexpr double kMoonDarkShare = 0.3;

// Bodies whose names are placed without going to the heap; more are placed all the same.
constexpr qsizetype kPrealloc = 128;

double radians(double degrees) {
    return degrees * units::kRadPerDeg;
}

QFont uiFont(int pixelSize, bool bold = false) {
    QFont font = QGuiApplication::font();
    font.setPixelSize(pixelSize);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

// `share` of `over` painted on `under`.
QColor mix(const QColor& under, const QColor& over, double share) {
    const auto channel = [share](double a, double b) {
        return a + (b - a) * share;
    };
    return QColor::fromRgbF(static_cast<float>(channel(under.redF(), over.redF())),
                            static_cast<float>(channel(under.greenF(), over.greenF())),
                            static_cast<float>(channel(under.blueF(), over.blueF())));
}

bool inBand(const SkyPlotBody& body) {
    return body.altDeg >= kSkyPlotBandLowDeg && body.altDeg <= kSkyPlotBandHighDeg;
}

// How far a mark reaches from its point with its outline: a planet's diamond a quarter further
// than its radius.
double markExtent(const SkyPlotBody& body) {
    const double scale = body.kind == SkyPlotBody::Kind::Planet ? 1.25 : 1.0;
    return skyPlotMarkRadius(body) * scale + kHollowWidth / 2;
}

double proposedRingRadius(const SkyPlotBody& body) {
    return markExtent(body) + kProposedRingGap;
}

double focusRingRadius(const SkyPlotBody& body) {
    const double inside =
        body.proposed ? proposedRingRadius(body) + kProposedRingWidth / 2 : markExtent(body);
    return inside + kFocusRingGap;
}

// How far a mark reaches with its rings.
double outerRadius(const SkyPlotBody& body, bool focused) {
    if (focused) return focusRingRadius(body) + kFocusRingWidth / 2;
    if (body.proposed) return proposedRingRadius(body) + kProposedRingWidth / 2;
    return markExtent(body);
}

QRectF squareAround(QPointF c, double r) {
    return QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r);
}

double area(const QRectF& r) {
    return r.isEmpty() ? 0.0 : r.width() * r.height();
}

// A fixed text of the plot: a cardinal letter or a ring's altitude.
struct FixedText {
    QString text;
    QRectF rect;
};

// The letters N, E, S and W outside the horizon and the rings' altitudes just right of the line
// to the north, inside each ring.
struct FixedTexts {
    std::array<FixedText, 4> cardinals;
    std::array<FixedText, kRingsDeg.size()> rings;
};

FixedTexts fixedTexts(const SkyPlotGeometry& g, const QFontMetricsF& cardinalMetrics,
                      const QFontMetricsF& ringMetrics) {
    FixedTexts t;
    static const std::array<QString, 4> letters = {QStringLiteral("N"), QStringLiteral("E"),
                                                   QStringLiteral("S"), QStringLiteral("W")};
    const double h = cardinalMetrics.ascent() + cardinalMetrics.descent();
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const double az = radians(90.0 * static_cast<double>(i));
        const double d = g.radius + kCardinalOffsetPx;
        const QPointF c(g.center.x() + d * std::sin(az), g.center.y() - d * std::cos(az));
        const double w = cardinalMetrics.horizontalAdvance(letters[i]);
        t.cardinals[i] = {letters[i], QRectF(c.x() - w / 2, c.y() - h / 2, w, h)};
    }
    // One for each of kRingsDeg.
    static const std::array<QString, kRingsDeg.size()> altitudes = {
        QStringLiteral("15°"), QStringLiteral("30°"), QStringLiteral("45°"), QStringLiteral("60°"),
        QStringLiteral("70°")};
    const double rh = ringMetrics.ascent() + ringMetrics.descent();
    for (std::size_t i = 0; i < kRingsDeg.size(); ++i) {
        const QString& text = altitudes[i];
        const double y = skyPlotPoint(g, kRingsDeg[i], 0).y();
        t.rings[i] = {text,
                      QRectF(g.center.x() + 4, y + 2, ringMetrics.horizontalAdvance(text), rh)};
    }
    return t;
}

using LabelList = QVarLengthArray<SkyPlotLabel, kPrealloc>;

// Order of placement: the focused body, the Sun, the Moon, the proposed stars, the planets, the
// other stars; brighter first within each, then by index.
int placementRank(const SkyPlotBody& body, bool focused) {
    if (focused) return 0;
    switch (body.kind) {
        case SkyPlotBody::Kind::Sun:
            return 1;
        case SkyPlotBody::Kind::Moon:
            return 2;
        case SkyPlotBody::Kind::Planet:
            return body.proposed ? 3 : 4;
        case SkyPlotBody::Kind::Star:
            return body.proposed ? 3 : 5;
    }
    return 5;
}

// The names' rectangles, in placement order (see skyPlotLabels).
void placeLabels(const SkyPlotGeometry& g, const SkyPlotInputs& in, const QFontMetricsF& metrics,
                 const FixedTexts& fixed, LabelList& out) {
    const qsizetype n = in.bodies.size();
    QVarLengthArray<int, kPrealloc> order;
    QVarLengthArray<QRectF, 2 * kPrealloc> obstacles;
    for (qsizetype i = 0; i < n; ++i) {
        const SkyPlotBody& body = in.bodies[i];
        if (!skyPlotBodyShown(body)) continue;
        const bool focused = i == in.focusIndex;
        obstacles.append(
            squareAround(skyPlotPoint(g, body.altDeg, body.azDeg), outerRadius(body, focused)));
        if (!body.name.isEmpty()) order.append(static_cast<int>(i));
    }
    for (const FixedText& t : fixed.cardinals) obstacles.append(t.rect);
    for (const FixedText& t : fixed.rings) obstacles.append(t.rect);

    const auto brightness = [](const SkyPlotBody& b) {
        return std::isfinite(b.magnitude) ? b.magnitude : std::numeric_limits<double>::infinity();
    };
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const SkyPlotBody& ba = in.bodies[a];
        const SkyPlotBody& bb = in.bodies[b];
        const int ra = placementRank(ba, a == in.focusIndex);
        const int rb = placementRank(bb, b == in.focusIndex);
        if (ra != rb) return ra < rb;
        if (brightness(ba) != brightness(bb)) return brightness(ba) < brightness(bb);
        return a < b;
    });

    const double h = metrics.ascent() + metrics.descent();
    for (int i : order) {
        const SkyPlotBody& body = in.bodies[i];
        const QPointF p = skyPlotPoint(g, body.altDeg, body.azDeg);
        const double w = metrics.horizontalAdvance(body.name);
        const double near = outerRadius(body, i == in.focusIndex) + kLabelGap;
        std::array<QRectF, 2 * kLabelSides> candidates;
        for (std::size_t k = 0; k < candidates.size(); ++k) {
            const double d = k < kLabelSides ? near : near + kLabelStepOut;
            const double dc = d * 0.7;
            // Right, left, above, below, then the four corners.
            switch (k % kLabelSides) {
                case 0:
                    candidates[k] = QRectF(p.x() + d, p.y() - h / 2, w, h);
                    break;
                case 1:
                    candidates[k] = QRectF(p.x() - d - w, p.y() - h / 2, w, h);
                    break;
                case 2:
                    candidates[k] = QRectF(p.x() - w / 2, p.y() - d - h, w, h);
                    break;
                case 3:
                    candidates[k] = QRectF(p.x() - w / 2, p.y() + d, w, h);
                    break;
                case 4:
                    candidates[k] = QRectF(p.x() + dc, p.y() - dc - h, w, h);
                    break;
                case 5:
                    candidates[k] = QRectF(p.x() + dc, p.y() + dc, w, h);
                    break;
                case 6:
                    candidates[k] = QRectF(p.x() - dc - w, p.y() - dc - h, w, h);
                    break;
                default:
                    candidates[k] = QRectF(p.x() - dc - w, p.y() + dc, w, h);
                    break;
            }
        }
        QRectF best = candidates[0];
        double bestCost = std::numeric_limits<double>::infinity();
        for (const QRectF& c : candidates) {
            // Off the canvas counts four times over: a cut name is worse than a covered mark.
            double cost = 4 * (area(c) - area(c.intersected(g.canvas)));
            for (const QRectF& o : obstacles) {
                cost += area(c.intersected(o));
                if (cost >= bestCost) break;
            }
            if (cost < bestCost) {
                best = c;
                bestCost = cost;
            }
            if (cost == 0) break;
        }
        out.append({i, best});
        obstacles.append(best);
    }
}

// Band: the tint between the 15° and 70° rings.
void paintBand(QPainter& painter, const SkyPlotGeometry& g, const SkyPlotColors& colors) {
    const double outer = g.radius * (90 - kSkyPlotBandLowDeg) / 90;
    const double inner = g.radius * (90 - kSkyPlotBandHighDeg) / 90;
    QPainterPath band;
    band.addEllipse(g.center, outer, outer);
    band.addEllipse(g.center, inner, inner);
    painter.fillPath(band, colors.band);
}

// Grid: the rings, the horizon, the north–south and east–west lines and the azimuth ticks every
// 30° outside the horizon.
void paintGrid(QPainter& painter, const SkyPlotGeometry& g, const SkyPlotColors& colors) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colors.grid, 1.0));
    for (double alt : kRingsDeg) {
        const double r = g.radius * (90 - alt) / 90;
        painter.drawEllipse(g.center, r, r);
    }
    const QPointF c = g.center;
    const double R = g.radius;
    painter.setPen(QPen(colors.grid, 0.8));
    painter.drawLine(QLineF(c.x(), c.y() - R, c.x(), c.y() + R));
    painter.drawLine(QLineF(c.x() - R, c.y(), c.x() + R, c.y()));
    painter.setPen(QPen(colors.grid, 1.6));
    painter.drawEllipse(c, R, R);
    QPen tick(colors.grid, 1.4);
    tick.setCapStyle(Qt::FlatCap);
    painter.setPen(tick);
    for (int az = 0; az < 360; az += 30) {
        const double a = radians(az);
        const QPointF u(std::sin(a), -std::cos(a));
        painter.drawLine(QLineF(c + u * R, c + u * (R + kTickPx)));
    }
}

void drawFixedText(QPainter& painter, const FixedText& t, const QFontMetricsF& metrics) {
    painter.drawText(QPointF(t.rect.left(), t.rect.top() + metrics.ascent()), t.text);
}

// Labels: the cardinal letters and the rings' altitudes.
void paintFixedTexts(QPainter& painter, const FixedTexts& texts, const QFont& cardinalFont,
                     const QFont& ringFont, const SkyPlotColors& colors) {
    painter.setPen(colors.ink);
    painter.setFont(cardinalFont);
    const QFontMetricsF cardinalMetrics(cardinalFont);
    for (const FixedText& t : texts.cardinals) drawFixedText(painter, t, cardinalMetrics);
    painter.setFont(ringFont);
    const QFontMetricsF ringMetrics(ringFont);
    for (const FixedText& t : texts.rings) drawFixedText(painter, t, ringMetrics);
}

// A star's dot or a planet's diamond: filled inside the good band, an outline outside it.
void paintPoint(QPainter& painter, const SkyPlotBody& body, QPointF p, const QColor& color) {
    const double r = skyPlotMarkRadius(body);
    if (inBand(body)) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
    } else {
        painter.setPen(QPen(color, kHollowWidth));
        painter.setBrush(Qt::NoBrush);
    }
    if (body.kind == SkyPlotBody::Kind::Planet) {
        // Corners a quarter further out than a dot's radius, so the diamond reads as large as a
        // dot of the same magnitude.
        const double d = 1.25 * r;
        painter.drawPolygon(QPolygonF{QPointF(p.x(), p.y() - d), QPointF(p.x() + d, p.y()),
                                      QPointF(p.x(), p.y() + d), QPointF(p.x() - d, p.y())});
    } else {
        painter.drawEllipse(p, r, r);
    }
}

// The direction on the plot, in degrees clockwise from the screen's x axis, that the Moon's lit
// side faces: toward the Sun's place on the plot (found from the Sun's altitude and azimuth even
// when it is below the horizon and so beyond the outer circle). Without a Sun among the bodies, a
// waxing Moon, which stands east of the Sun, is lit on its west side (left) and a waning one on its
// east side (right).
double moonLitDirection(const SkyPlotGeometry& g, const SkyPlotInputs& in, QPointF moon) {
    for (const SkyPlotBody& body : in.bodies) {
        if (body.kind != SkyPlotBody::Kind::Sun || !std::isfinite(body.altDeg) ||
            !std::isfinite(body.azDeg))
            continue;
        const QPointF d = skyPlotPoint(g, body.altDeg, body.azDeg) - moon;
        if (std::hypot(d.x(), d.y()) > 0.5) return std::atan2(d.y(), d.x()) * units::kDegPerRad;
        break;
    }
    return in.moonWaxing ? 180.0 : 0.0;
}

// The Moon: its disc in a dim share of its colour, outlined, with the lit portion in full colour.
// The lit portion is bounded by the lit half of the rim and the terminator, a half-ellipse whose
// half-width is |1 − 2k| of the radius for an illuminated fraction k: bulging toward the lit side
// for a crescent, away from it for a gibbous Moon. A fraction that is not a number draws a half
// Moon.
void paintMoon(QPainter& painter, const SkyPlotGeometry& g, const SkyPlotInputs& in,
               const SkyPlotBody& body, QPointF p, const QColor& color) {
    const double r = skyPlotMarkRadius(body);
    const double k =
        std::isfinite(in.moonIlluminated) ? std::clamp(in.moonIlluminated, 0.0, 1.0) : 0.5;
    painter.save();
    painter.translate(p);
    painter.rotate(moonLitDirection(g, in, p));
    painter.setPen(QPen(color, 1.0));
    painter.setBrush(mix(in.colors.background, color, kMoonDarkShare));
    painter.drawEllipse(QPointF(0, 0), r, r);
    if (k > 0) {
        const double a = r * std::fabs(1 - 2 * k);
        QPainterPath lit;
        lit.moveTo(0, -r);
        lit.arcTo(QRectF(-r, -r, 2 * r, 2 * r), 90, -180);  // the lit rim, through +x
        if (a < 0.05)
            lit.lineTo(0, -r);
        else
            lit.arcTo(QRectF(-a, -r, 2 * a, 2 * r), 270, k < 0.5 ? 180 : -180);
        lit.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawPath(lit);
    }
    painter.restore();
}

// Marks: the Sun and the Moon first, so that no star near them is hidden, then the planets and the
// stars, each with its proposed ring; the focus ring last. Marks outside the good band are dimmer.
void paintMarks(QPainter& painter, const SkyPlotGeometry& g, const SkyPlotInputs& in) {
    const auto isDisc = [](const SkyPlotBody& b) {
        return b.kind == SkyPlotBody::Kind::Sun || b.kind == SkyPlotBody::Kind::Moon;
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (const SkyPlotBody& body : in.bodies) {
            if (!skyPlotBodyShown(body) || isDisc(body) != (pass == 0)) continue;
            const QPointF p = skyPlotPoint(g, body.altDeg, body.azDeg);
            const QColor color = skyPlotBodyColor(body.kind, in.night, in.colors.background);
            painter.setOpacity(inBand(body) ? 1.0 : kOutsideBandOpacity);
            switch (body.kind) {
                case SkyPlotBody::Kind::Sun:
                    painter.setPen(Qt::NoPen);
                    painter.setBrush(color);
                    painter.drawEllipse(p, skyPlotMarkRadius(body), skyPlotMarkRadius(body));
                    break;
                case SkyPlotBody::Kind::Moon:
                    paintMoon(painter, g, in, body, p, color);
                    break;
                case SkyPlotBody::Kind::Star:
                case SkyPlotBody::Kind::Planet:
                    paintPoint(painter, body, p, color);
                    break;
            }
            painter.setOpacity(1.0);
            if (body.proposed) {
                const double r = proposedRingRadius(body);
                painter.setPen(QPen(color, kProposedRingWidth));
                painter.setBrush(Qt::NoBrush);
                painter.drawEllipse(p, r, r);
            }
        }
    }
    if (in.focusIndex >= 0 && in.focusIndex < in.bodies.size()) {
        const SkyPlotBody& body = in.bodies[in.focusIndex];
        if (skyPlotBodyShown(body)) {
            const double r = focusRingRadius(body);
            painter.setPen(QPen(in.colors.ink, kFocusRingWidth));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(skyPlotPoint(g, body.altDeg, body.azDeg), r, r);
        }
    }
}

void paintLabels(QPainter& painter, const LabelList& labels, const SkyPlotInputs& in,
                 const QFont& font, const QFontMetricsF& metrics) {
    painter.setFont(font);
    painter.setPen(in.colors.ink);
    for (const SkyPlotLabel& label : labels) {
        painter.drawText(QPointF(label.rect.left(), label.rect.top() + metrics.ascent()),
                         in.bodies[label.index].name);
    }
}

// The empty-state text at the zenith on a patch of background, so no ring runs through it.
void paintEmptyText(QPainter& painter, const SkyPlotGeometry& g, const SkyPlotInputs& in) {
    const QFont font = uiFont(kMessagePx);
    const QFontMetricsF metrics(font);
    const double w = metrics.horizontalAdvance(in.emptyText);
    const double h = metrics.ascent() + metrics.descent();
    const QRectF rect(g.center.x() - w / 2, g.center.y() - h / 2, w, h);
    painter.fillRect(rect.adjusted(-6, -3, 6, 3), in.colors.background);
    painter.setFont(font);
    painter.setPen(in.colors.message);
    painter.drawText(QPointF(rect.left(), rect.top() + metrics.ascent()), in.emptyText);
}

}  // namespace

SkyPlotGeometry skyPlotGeometry(QSizeF size) {
    SkyPlotGeometry g;
    g.canvas = QRectF(QPointF(0, 0), size);
    g.center = QPointF(size.width() / 2, size.height() / 2);
    g.radius = std::min(size.width(), size.height()) / 2 - kMargin;
    g.drawable = std::isfinite(g.radius) && g.radius >= kMinRadius;
    return g;
}

QPointF skyPlotPoint(const SkyPlotGeometry& g, double altDeg, double azDeg) {
    const double r = g.radius * (90 - altDeg) / 90;
    const double az = radians(azDeg);
    return QPointF(g.center.x() + r * std::sin(az), g.center.y() - r * std::cos(az));
}

bool skyPlotBodyShown(const SkyPlotBody& body) {
    return std::isfinite(body.altDeg) && std::isfinite(body.azDeg) && body.altDeg >= 0 &&
           body.altDeg <= 90;
}

double skyPlotMarkRadius(const SkyPlotBody& body) {
    switch (body.kind) {
        case SkyPlotBody::Kind::Sun:
            return 9;
        case SkyPlotBody::Kind::Moon:
            return 8;
        case SkyPlotBody::Kind::Star:
        case SkyPlotBody::Kind::Planet:
            break;
    }
    // Linear in magnitude: 2 px at 3, 7 px at -1.5.
    if (!std::isfinite(body.magnitude)) return 2;
    return std::clamp(2 + (3 - body.magnitude) * (5 / 4.5), 2.0, 7.0);
}

QColor skyPlotBodyColor(SkyPlotBody::Kind kind, bool night, const QColor& background) {
    struct Palette {
        QRgb star, planet, moon, sun;
    };
    // Night: red only, told apart by intensity and by the marks' shapes.
    constexpr Palette kNight = {0xFFE61E1E, 0xFFC81414, 0xFFDC2828, 0xFFE60000};
    // Day, on a dark background: a white star, orange planet, blue-grey Moon and yellow Sun.
    constexpr Palette kOnDark = {0xFFF0F4FF, 0xFFFFB04D, 0xFFB8C4D6, 0xFFFFE14D};
    // Day, on a light background: the same hues, dark enough to read on it.
    constexpr Palette kOnLight = {0xFF1F3F99, 0xFFB34700, 0xFF505866, 0xFF9C6F00};
    const Palette& p = night ? kNight : qGray(background.rgb()) > 128 ? kOnLight : kOnDark;
    switch (kind) {
        case SkyPlotBody::Kind::Star:
            return QColor::fromRgb(p.star);
        case SkyPlotBody::Kind::Planet:
            return QColor::fromRgb(p.planet);
        case SkyPlotBody::Kind::Moon:
            return QColor::fromRgb(p.moon);
        case SkyPlotBody::Kind::Sun:
            return QColor::fromRgb(p.sun);
    }
    return QColor::fromRgb(p.star);
}

int skyPlotBodyAt(const SkyPlotGeometry& g, const SkyPlotInputs& inputs, QPointF point,
                  double tolerancePx) {
    if (!g.drawable) return -1;
    int found = -1;
    double nearest = tolerancePx;
    for (qsizetype i = 0; i < inputs.bodies.size(); ++i) {
        const SkyPlotBody& body = inputs.bodies[i];
        if (!skyPlotBodyShown(body)) continue;
        const QPointF d = skyPlotPoint(g, body.altDeg, body.azDeg) - point;
        const double distance = std::hypot(d.x(), d.y());
        if (distance < nearest || (found < 0 && distance <= nearest)) {
            found = static_cast<int>(i);
            nearest = distance;
        }
    }
    return found;
}

QList<SkyPlotLabel> skyPlotLabels(const SkyPlotGeometry& g, const SkyPlotInputs& inputs) {
    QList<SkyPlotLabel> result;
    if (!g.drawable) return result;
    const QFontMetricsF metrics(uiFont(kLabelPx));
    LabelList labels;
    placeLabels(g, inputs, metrics,
                fixedTexts(g, QFontMetricsF(uiFont(kCardinalPx, true)),
                           QFontMetricsF(uiFont(kRingLabelPx))),
                labels);
    result.reserve(labels.size());
    for (const SkyPlotLabel& label : labels) result.append(label);
    return result;
}

void paintSkyPlot(QPainter& painter, QSizeF size, const SkyPlotInputs& in) {
    if (!(size.width() > 0) || !(size.height() > 0)) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setClipRect(QRectF(QPointF(0, 0), size));
    painter.fillRect(QRectF(QPointF(0, 0), size), in.colors.background);

    const SkyPlotGeometry g = skyPlotGeometry(size);
    if (g.drawable) {
        const QFont labelFont = uiFont(kLabelPx);
        const QFont cardinalFont = uiFont(kCardinalPx, true);
        const QFont ringFont = uiFont(kRingLabelPx);
        const QFontMetricsF labelMetrics(labelFont);
        const FixedTexts texts =
            fixedTexts(g, QFontMetricsF(cardinalFont), QFontMetricsF(ringFont));

        paintBand(painter, g, in.colors);
        paintGrid(painter, g, in.colors);
        paintFixedTexts(painter, texts, cardinalFont, ringFont, in.colors);
        paintMarks(painter, g, in);
        LabelList labels;
        placeLabels(g, in, labelMetrics, texts, labels);
        paintLabels(painter, labels, in, labelFont, labelMetrics);

        const bool anyShown = std::any_of(in.bodies.begin(), in.bodies.end(), skyPlotBodyShown);
        if (!anyShown && !in.emptyText.isEmpty()) paintEmptyText(painter, g, in);
    }
    painter.restore();
}

// ---------------------------------------------------------------------------------------------

SkyPlot::SkyPlot(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    setOpaquePainting(true);
}

void SkyPlot::paint(QPainter* painter) {
    paintSkyPlot(*painter, QSizeF(width(), height()), m_inputs);
}

int SkyPlot::bodyAt(qreal x, qreal y) const {
    return skyPlotBodyAt(skyPlotGeometry(QSizeF(width(), height())), m_inputs, QPointF(x, y));
}

namespace {

// One entry of `bodies`: an object's properties or a map's fields. A missing or non-numeric
// altitude or azimuth is not a number, so the body keeps its index but is not drawn.
SkyPlotBody toBody(const QVariant& value) {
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

    SkyPlotBody body;
    body.name = field("name").toString();
    const QString kind = field("kind").toString().toLower();
    if (kind == QLatin1String("planet")) body.kind = SkyPlotBody::Kind::Planet;
    if (kind == QLatin1String("moon")) body.kind = SkyPlotBody::Kind::Moon;
    if (kind == QLatin1String("sun")) body.kind = SkyPlotBody::Kind::Sun;
    body.altDeg = number("altitude");
    body.azDeg = number("azimuth");
    body.magnitude = number("magnitude");
    body.proposed = field("proposed").toBool();
    return body;
}

}  // namespace

void SkyPlot::changed() {
    emit inputsChanged();
    update();
}

void SkyPlot::setBodies(const QVariantList& bodies) {
    m_bodies = bodies;
    m_inputs.bodies.clear();
    m_inputs.bodies.reserve(bodies.size());
    for (const QVariant& value : bodies) m_inputs.bodies.append(toBody(value));
    changed();
}

void SkyPlot::setMoonIlluminated(double fraction) {
    if (fraction == m_inputs.moonIlluminated) return;
    m_inputs.moonIlluminated = fraction;
    changed();
}

void SkyPlot::setMoonWaxing(bool waxing) {
    if (waxing == m_inputs.moonWaxing) return;
    m_inputs.moonWaxing = waxing;
    changed();
}

void SkyPlot::setFocusIndex(int index) {
    if (index == m_inputs.focusIndex) return;
    m_inputs.focusIndex = index;
    changed();
}

void SkyPlot::setNight(bool night) {
    if (night == m_inputs.night) return;
    m_inputs.night = night;
    changed();
}

void SkyPlot::setEmptyText(const QString& text) {
    if (text == m_inputs.emptyText) return;
    m_inputs.emptyText = text;
    changed();
}

void SkyPlot::setColor(QColor SkyPlotColors::*role, const QColor& color) {
    if (color == m_inputs.colors.*role) return;
    m_inputs.colors.*role = color;
    changed();
}

void SkyPlot::setBackgroundColor(const QColor& color) {
    setFillColor(color);
    setColor(&SkyPlotColors::background, color);
}

void SkyPlot::setGridColor(const QColor& color) {
    setColor(&SkyPlotColors::grid, color);
}

void SkyPlot::setInkColor(const QColor& color) {
    setColor(&SkyPlotColors::ink, color);
}

void SkyPlot::setBandColor(const QColor& color) {
    setColor(&SkyPlotColors::band, color);
}

void SkyPlot::setMessageColor(const QColor& color) {
    setColor(&SkyPlotColors::message, color);
}

void SkyPlot::focusInEvent(QFocusEvent* event) {
    m_focusReason = event->reason();
    emit focusReasonChanged();
    QQuickPaintedItem::focusInEvent(event);
}

}  // namespace skyreckon::screens
