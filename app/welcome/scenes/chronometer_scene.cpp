/*
 * Paints one scene as a function of its time tau alone, with no state kept between calls. A pan
 * from the deck to the chart room fills the first two seconds; the stopwatch then fades in, stops
 * at 3.9, and the subtraction appears from 4.0. The chronometer and the stopwatch are computed
 * separately from tau, and their constants are matched so that both reach 42 at 3.9.
 */
#include "welcome/scenes/welcome_scenes.h"

#include "welcome/welcome_figures.h"

#include <QRadialGradient>

#include <cmath>

namespace skyreckon::welcome {

namespace {
// Whole seconds are counted with a small allowance so that a time such as 3.9 − 0.9, which
// binary floating point gives as 2.9999…, still counts as 3.
constexpr double kTickAllowance = 1e-9;
}  // namespace

// Stands at 39 until tau 0.9, then gains one each second: at 3.9 three have passed and it shows
// 17:10:42. The limit of 20 holds it at 17:10:59, so the fixed minute stays right.
QString chronometerText(double tau) {
    const double running = std::min(std::max(tau - 0.9, 0.0), 20.0);
    const int seconds = 39 + int(std::floor(running + kTickAllowance));
    return QStringLiteral("17:10:%1").arg(seconds, 2, 10, QLatin1Char('0'));
}

// Counts towards 42 and stays there from tau 3.9 on; at 2.9 it gives 41, the second the
// chronometer shows then.
double stopwatchSeconds(double tau) {
    return 42.0 - std::max(3.9 - tau, 0.0);
}

// From the deck into the red-lit chart room: the chronometer ticks, the navigator stops the
// stopwatch at 17:10:42 against 0:42 and works out the time of the sight.
void paintChronometerScene(QPainter& p, const Frame& f, double t, double tau) {
    const double u = f.u;
    const double W = f.W;
    const double pan = ease(clamp01(tau / 2.0));

    // The pan moves by whole device pixels, so that the chart room's cached picture and the
    // chronometer's digits drawn over it stay in register.
    const double dpr = pixelScale(p);
    // At a ratio of 2, a shift of 100.3 becomes 200.6, then 201 device pixels, and so 100.5.
    const double shift = std::round(0.9 * W * pan * dpr) / dpr;
    p.save();
    p.translate(-shift, 0);
    if (0.62 * W - shift > 0) {  // the deck is still in view
        p.save();
        p.setClipRect(QRectF(0, 0, 0.62 * W, f.H), Qt::IntersectClip);
        drawSky(p, f, t, 60 * u, 0.8);
        drawSea(p, f, t, 60 * u);
        fillArea(p, QRectF(0, 80 * u, 0.62 * W, f.H), rgba(0x060B15));
        p.restore();
    }

    // The chart room, lit red; only the chronometer's digits change in it.
    const QRectF room(0.62 * W, 0, 1.5 * W, f.H);
    // Nothing painted in here may depend on t or tau, or a reused picture would show an old
    // moment.
    drawBackdrop(p, {ChartRoomBackdrop}, room, [&](QPainter& bp) {
        bp.fillRect(room, rgba(0x0B1220));
        bp.setRenderHint(QPainter::Antialiasing, true);
        bp.setPen(QPen(rgba(0x2A3550), 0.5 * u));
        bp.setBrush(rgba(0x1A0807));
        bp.drawRoundedRect(QRectF(0.7 * W, 30 * u, 14 * u, 50 * u), u, u);

        const QRectF redRoom(0.8 * W, 0, 1.2 * W, f.H);
        QRadialGradient lamp(QPointF(1.35 * W, 26 * u), 70 * u);
        lamp.setColorAt(0, rgba(0xD8423A, 0.55));
        lamp.setColorAt(1, rgba(0x280808));
        // Beyond 70 u the gradient goes on in its last colour; the second fill, in that same
        // colour, mutes the glow.
        bp.fillRect(redRoom, lamp);
        bp.fillRect(redRoom, rgba(0x280808, 0.35));

        bp.fillRect(QRectF(0.98 * W, 62 * u, 0.7 * W, 4 * u), rgba(0x2A0E0C));
        bp.fillRect(QRectF(0.98 * W, 58 * u, 0.7 * W, 4 * u), rgba(0x3D1512));
        bp.fillRect(QRectF(1.04 * W, 56.6 * u, 0.34 * W, 1.6 * u), rgba(0xFFAA96, 0.25));

        bp.setPen(QPen(rgba(0x1A0807), 0.4 * u));
        // The cord ends at 22.7 u, the top of the bulb: centre 24 u less radius 1.3 u.
        bp.drawLine(QPointF(1.35 * W, 0), QPointF(1.35 * W, 22.7 * u));
        bp.setPen(Qt::NoPen);
        bp.setBrush(rgba(0xFF6A5A));
        bp.drawEllipse(QPointF(1.35 * W, 24 * u), 1.3 * u, 1.3 * u);

        bp.setPen(QPen(rgba(0x5A2A24), 0.4 * u));
        bp.setBrush(rgba(0x1C0907));
        bp.drawRoundedRect(QRectF(1.1 * W - 13 * u, 24 * u, 26 * u, 12 * u), 1.2 * u, 1.2 * u);
        drawLabel(bp, f, QStringLiteral("UTC CHRONOMETER"), 1.1 * W, 38.6 * u, 1.9,
                  {.align = Align::Center,
                   .kind = TextKind::Display,
                   .color = color::redLabel,
                   .weight = 600});
    });
    // Drawn before the restore, so the digits move with the room; after the full pan they stand at
    // 1.1 W − 0.9 W = 0.2 W.
    drawLabel(p, f, chronometerText(tau), 1.1 * W, 30 * u, 5.4,
              {.align = Align::Center, .kind = TextKind::Mono, .color = color::redDigits});
    p.restore();

    // The pan no longer applies here: the navigator walks from 0.32 W to 0.48 W of the view while
    // the room slides past.
    if (tau < 2.4)
        drawNavigator(p, f, 0.32 * W + 0.16 * W * clamp01(tau / 2.2), 80.5 * u, 0.0, tau);

    const double a = clamp01((tau - 2.3) / 0.4);
    if (a > 0) {
        const QPointF c(0.73 * W, 64 * u);
        const double seconds = stopwatchSeconds(tau);
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        p.setBrush(rgba(0x1C0907, a));
        p.drawRect(QRectF(0.73 * W - u, 51.8 * u, 2 * u, 2.2 * u));
        p.setPen(QPen(faded(color::redLabel, a), 0.5 * u));
        p.drawEllipse(c, 10 * u, 10 * u);
        // Six degrees a second, less 90 because angle 0 points right and y grows downwards: 42
        // seconds give 252 − 90 = 162 degrees, to the left and a little down.
        const double handAngle = (seconds / 60.0) * 360.0 - 90.0;
        p.setPen(QPen(faded(color::redDigits, a), 0.4 * u, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c, c + QPointF(8 * u * std::cos(handAngle * kRadPerDeg),
                                  8 * u * std::sin(handAngle * kRadPerDeg)));
        p.restore();
        // The figures step by whole seconds while the hand sweeps: 41.5 shows as 0:41.
        const int whole = int(std::floor(seconds + kTickAllowance));
        drawLabel(p, f, QStringLiteral("0:%1").arg(whole, 2, 10, QLatin1Char('0')), c.x(), 68.5 * u,
                  2.6,
                  {.align = Align::Center,
                   .kind = TextKind::Mono,
                   .opacity = a,
                   .color = color::redDigits});
        drawLabel(p, f,
                  tau < 3.9 ? QStringLiteral("STOPWATCH (running)")
                            : QStringLiteral("STOPWATCH (stopped)"),
                  c.x(), 77 * u, 1.9,
                  {.align = Align::Center,
                   .kind = TextKind::Display,
                   .opacity = a,
                   .color = color::redLabel,
                   .weight = 600});
    }

    // These texts are fixed; a change to the times in chronometerText or stopwatchSeconds must be
    // carried over to them.
    const double b = clamp01((tau - 4.0) / 0.4);
    drawLabel(p, f, QStringLiteral("17:10:42 − 0:42 ="), 0.12 * W, 74 * u, 3.6,
              {.kind = TextKind::Mono, .opacity = b, .color = rgba(0xFFD2C8)});
    drawLabel(p, f, QStringLiteral("17:10:00 UTC"), 0.12 * W, 81 * u, 5.2,
              {.kind = TextKind::Mono, .opacity = b, .color = color::gold});
}

}  // namespace skyreckon::welcome
