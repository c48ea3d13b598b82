#include "welcome/scenes/welcome_scenes.h"

#include "welcome/welcome_figures.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace skyreckon::welcome {

QString stopwatchRunningText(double elapsed) {
    const long tenths = std::lround(std::floor(std::max(elapsed, 0.0) * 10.0 + 1e-6));
    return QStringLiteral("0:%1.%2").arg(tenths / 10, 2, 10, QLatin1Char('0')).arg(tenths % 10);
}

namespace {

// The deck rises and falls with the swell.
double deckRoll(const Frame& f, double t) {
    return 0.6 * f.u * std::sin(0.9 * t);
}

// The stopwatch starts when Mirfak touches the horizon.
constexpr double kTouch = 4.7;

}  // namespace

std::vector<FlatArea> sextantFlatAreas(const Frame& f, double t, double tau) {
    const double u = f.u;
    const double roll = deckRoll(f, t);
    // Right of the deckhouse's lit edge, of the navigator (his arm and the flash reach 7u to
    // his right) and of the inset with its labels.
    const double left = std::max({0.42 * f.W + 2 * u, 0.34 * f.W + 8 * u, 0.2 * f.W + 22 * u});
    if (left >= f.W) return {};
    const QColor deckhouse = rgba(0x0B1220);
    auto rows = [&](double top, double bottom) {
        return QRectF(left, top, f.W - left, bottom - top);
    };
    // Above and below the row of windows, down to the deck; once the stopwatch runs, its two
    // lines of figures (from 59u to 66u) reach over the deckhouse and are left out.
    std::vector<FlatArea> areas{{rows(0, 12 * u), deckhouse}};
    if (tau > kTouch) {
        areas.push_back({rows(21 * u, 58 * u + roll), deckhouse});
        areas.push_back({rows(67 * u + roll, 80 * u + roll), deckhouse});
    } else {
        areas.push_back({rows(21 * u, 80 * u + roll), deckhouse});
    }
    areas.push_back({rows(80 * u + roll, f.H), rgba(0x060B15)});
    return areas;
}

// On deck at twilight: the navigator brings Mirfak down to the horizon; the inset circle shows
// the view through the sextant's telescope.
void paintSextantScene(QPainter& p, const Frame& f, double t, double tau) {
    const double u = f.u;
    const double W = f.W;
    // The deckhouse hides the sky and sea to its right: they are drawn only up to the device
    // pixel column its anti-aliased edge shares with them.
    const double dpr = pixelScale(p);
    p.save();
    if (!plainPainting())
        p.setClipRect(QRectF(0, 0, (std::floor(0.42 * W * dpr) + 2) / dpr, f.H), Qt::IntersectClip);
    drawSky(p, f, t, 60 * u, 0.9);
    drawSea(p, f, t, 60 * u);
    p.restore();
    const double roll = deckRoll(f, t);

    // Deckhouse with three lit windows.
    fillArea(p, QRectF(0.42 * W, 0, W, f.H), rgba(0x0B1220));
    fillArea(p, QRectF(0.42 * W, 0, 2 * u, f.H), rgba(0x0E1728));
    for (int j = 0; j < 3; ++j)
        fillArea(p, QRectF(0.5 * W + 14 * u * j, 12 * u, 10 * u, 9 * u), rgba(0xFFD696, 0.18));

    // Deck and rail, rising and falling with the swell.
    const QColor deck = rgba(0x060B15);
    fillArea(p, QRectF(0, 80 * u + roll, W, f.H), deck);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(deck, 0.9 * u, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(0, 66 * u + roll), QPointF(0.42 * W, 66 * u + roll));
    p.drawLine(QPointF(0, 73 * u + roll), QPointF(0.42 * W, 73 * u + roll));
    for (double x = 4 * u; x < 0.42 * W; x += 9 * u)
        p.drawLine(QPointF(x, 66 * u + roll), QPointF(x, 80 * u + roll));
    p.restore();

    const double flash = tau > kTouch ? clamp01(1.0 - (tau - kTouch) / 0.6) : 0.0;
    drawNavigator(p, f, 0.34 * W, 80.5 * u + roll, flash);

    // The inset: what the navigator sees through the telescope.
    const QPointF V(0.2 * W, 30 * u);
    const double S = 19 * u;
    const double yh = V.y() + 3 * u;
    QPainterPath circle;
    circle.addEllipse(V, S, S);
    // The view's field does not change: it is kept as a picture of the circle.
    const QRectF field(V.x() - S, V.y() - S, 2 * S, 2 * S);
    drawBackdrop(
        p, {InsetBackdrop}, field,
        [&](QPainter& bp) {
            bp.setRenderHint(QPainter::Antialiasing, true);
            bp.setClipPath(circle, Qt::IntersectClip);
            bp.fillRect(field, rgba(0x101B33));
            QLinearGradient water(0, yh, 0, V.y() + S);
            water.setColorAt(0, rgba(0x2B3C5A));
            water.setColorAt(1, rgba(0x0C1526));
            bp.fillRect(QRectF(V.x() - S, yh, 2 * S, S), water);
            bp.fillRect(QRectF(V.x() - S, yh - 0.15 * u, 2 * S, 0.3 * u), rgba(0xFFD2A0, 0.70));
            // The horizon mirror's half, slightly tinted.
            bp.fillRect(QRectF(V.x() - S, V.y() - S, S, 2 * S), rgba(0x78A0DC, 0.07));
        },
        false);

    const double descent = ease(clamp01((tau - 0.3) / 3.1));
    const double rock = (tau > 3.4 && tau < 5.0) ? std::sin(6.5 * (tau - 3.4)) : 0.0;
    const double top = V.y() - 0.8 * S;
    double starY = top + descent * ((yh - 0.55 * u) - top);
    if (tau < kTouch) starY += 0.9 * u * std::abs(rock);
    if (tau > kTouch) starY = yh - 0.5 * u;
    const double starX = V.x() - 0.45 * S + 4 * u * rock;
    const QPointF star(starX, starY);

    // Glow: a soft disc of radius 1.4u blurred by about 0.8u, then the white core; clipped to
    // the view where it reaches its edge.
    const double glowR = 1.4 * u + 2.0 * 0.8 * u;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    if (std::hypot(star.x() - V.x(), star.y() - V.y()) + glowR > S)
        p.setClipPath(circle, Qt::IntersectClip);
    QRadialGradient glow(star, glowR);
    const QColor g = rgba(0xCFE3FF, 0.70);
    glow.setColorAt(0.0, g);
    glow.setColorAt(0.30, faded(g, 0.92));
    glow.setColorAt(0.47, faded(g, 0.55));
    glow.setColorAt(0.70, faded(g, 0.16));
    glow.setColorAt(1.0, faded(g, 0.0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    const QRectF glowBox(star.x() - glowR, star.y() - glowR, 2 * glowR, 2 * glowR);
    drawInBands(
        p, glowBox, [&] { p.drawEllipse(star, glowR, glowR); }, kThinBandRows / 2);
    p.setBrush(rgba(0xFFFFFF));
    p.drawEllipse(star, 0.75 * u, 0.75 * u);
    p.restore();

    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(rgba(0xC9D3E4, 0.35), 0.5 * u));
    drawInBands(p, QRectF(V.x() - u, V.y() - S - u, 2 * u, 2 * S + 2 * u),
                [&] { p.drawLine(QPointF(V.x(), V.y() - S), QPointF(V.x(), V.y() + S)); });
    p.setPen(QPen(rgba(0xC9D3E4), 0.5 * u));
    p.drawEllipse(V, S, S);
    p.restore();
    drawLabel(p, f, QStringLiteral("SEXTANT VIEW"), V.x(), V.y() + S + 3.2 * u, 2.2,
              {.align = Align::Center,
               .kind = TextKind::Display,
               .color = color::secondaryText,
               .weight = 600});
    drawLabel(p, f, QStringLiteral("Mirfak"), starX + 2 * u, starY - 2 * u, 2.2,
              {.color = rgba(0xCFE3FF)});

    if (tau > kTouch) {
        const double e = tau - kTouch;
        drawLabel(p, f, stopwatchRunningText(e), 0.34 * W + 9 * u, 61 * u + roll, 2.8,
                  {.kind = TextKind::Mono, .color = color::gold});
        drawLabel(p, f, QStringLiteral("stopwatch running"), 0.34 * W + 9 * u, 64.6 * u + roll, 1.9,
                  {.color = color::secondaryText});
    }
}

}  // namespace skyreckon::welcome
