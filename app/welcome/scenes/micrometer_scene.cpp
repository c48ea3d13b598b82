#include "welcome/scenes/welcome_scenes.h"

#include "welcome/welcome_figures.h"

#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <cmath>

namespace skyreckon::welcome {

namespace {

// The point at radius r and angle a (degrees clockwise from +x, y downward) about c.
QPointF polar(QPointF c, double r, double a) {
    return {c.x() + r * std::cos(a * kRadPerDeg), c.y() + r * std::sin(a * kRadPerDeg)};
}

// The drum turns until 1.1 s; the reading has faded in at 1.3 s.
constexpr double kDrumTurns = 1.1;
constexpr double kReadingFrom = 0.9;
constexpr double kReadingOver = 0.4;

}  // namespace

std::optional<double> micrometerStillTime(double tau) {
    if (tau <= 0.0) return 0.0;
    if (tau >= kReadingFrom + kReadingOver) return kReadingFrom + kReadingOver;
    return std::nullopt;
}

// Close-up of the sextant's arc and micrometer drum: the view travels along the arc to the index
// arm at 29.82° while the drum turns to 49.2′, then the reading appears.
void paintMicrometerScene(QPainter& p, const Frame& f, double /*t*/, double tau) {
    const double u = f.u;
    const double W = f.W;
    const QPointF C(W / 2, -55 * u);
    const double R = 125 * u;
    const QPointF D(W / 2 + 34 * u, 80 * u);
    const double rho = 9 * u;

    // What does not move: the lit background, the limb with its scale edge, the drum's disc.
    const QRectF canvas(0, 0, W, f.H);
    drawBackdrop(p, {MicrometerBackdrop}, canvas, [&](QPainter& bp) {
        QRadialGradient light(QPointF(W / 2, f.H / 2), 90 * u);
        light.setColorAt(0, rgba(0x1B2740));
        light.setColorAt(1, rgba(0x070D19));
        bp.fillRect(canvas, light);
        bp.setRenderHint(QPainter::Antialiasing, true);
        bp.setBrush(Qt::NoBrush);
        bp.setPen(QPen(rgba(0x3A4762), 13 * u, Qt::SolidLine, Qt::FlatCap));
        bp.drawPath(arcPath(C, R, 50.4, 129.6));
        bp.setPen(QPen(rgba(0xC9A45A), 0.35 * u, Qt::SolidLine, Qt::RoundCap));
        bp.drawPath(arcPath(C, R - 6.2 * u, 50.4, 129.6));
        bp.setPen(QPen(rgba(0x9AA6BD), 0.4 * u));
        bp.setBrush(rgba(0x2A3550));
        bp.drawEllipse(D, rho, rho);
    });

    const double m = ease(clamp01(tau / kDrumTurns));
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);

    // Graduations, one per degree, drawn 3.2 times larger than true.
    const double A = 23.82 + 6.0 * m;
    const QColor engraving = rgba(0xE8DCC0);
    const QPen major(engraving, 0.42 * u, Qt::SolidLine, Qt::RoundCap);
    const QPen minor(engraving, 0.26 * u, Qt::SolidLine, Qt::RoundCap);
    const int firstDegree = int(std::floor(A)) - 10;
    const int lastDegree = int(std::ceil(A)) + 10;
    for (int n = firstDegree; n <= lastDegree; ++n) {
        const double theta = 90.0 + 3.2 * (n - A);
        const bool five = n % 5 == 0;
        p.setPen(five ? major : minor);
        p.drawLine(polar(C, R - 6.2 * u, theta),
                   polar(C, R - 6.2 * u + (five ? 4.4 : 2.6) * u, theta));
        if (five) {
            const QPointF at = polar(C, R + 1.0 * u, theta);
            p.save();
            p.translate(at);
            p.rotate(theta - 90.0);
            drawLabel(p, f, QString::number(n), 0, 0, 3,
                      {.align = Align::Center,
                       .kind = TextKind::Display,
                       .color = engraving,
                       .weight = 600});
            p.restore();
        }
    }

    // Index arm, always pointing at 29.82° of the scale.
    const double thetaIndex = 90.0 + 3.2 * (29.82 - A);
    p.setPen(QPen(rgba(0x9AA6BD), 3.4 * u, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(C, polar(C, R - 4 * u, thetaIndex));
    p.setPen(QPen(color::gold, 0.3 * u, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(polar(C, R - 9 * u, thetaIndex), polar(C, R - 1.6 * u, thetaIndex));

    // Micrometer drum: 60 minutes round; the minute under the top mark is 20 + 29.2 m.
    const double topMinute = 20.0 + 29.2 * m;
    const QPen drumMajor(engraving, 0.3 * u, Qt::SolidLine, Qt::RoundCap);
    const QPen drumMinor(engraving, 0.18 * u, Qt::SolidLine, Qt::RoundCap);
    for (int i = 0; i < 60; ++i) {
        const double a = (i - topMinute) * 6.0 - 90.0;
        const bool five = i % 5 == 0;
        p.setPen(five ? drumMajor : drumMinor);
        p.drawLine(polar(D, 0.78 * rho, a), polar(D, (five ? 0.98 : 0.9) * rho, a));
        if (five) {
            const QPointF at = polar(D, 0.58 * rho, a);
            drawLabel(p, f, QString::number(i), at.x(), at.y(), 1.6,
                      {.align = Align::Center, .kind = TextKind::Mono, .color = rgba(0xC7CFDD)});
        }
    }
    p.setPen(Qt::NoPen);
    p.setBrush(color::gold);
    const QPolygonF mark{QPointF(D.x(), D.y() - rho - 1.4 * u),
                         QPointF(D.x() - u, D.y() - rho - 2.8 * u),
                         QPointF(D.x() + u, D.y() - rho - 2.8 * u)};
    p.drawPolygon(mark);
    p.restore();

    const double reading = clamp01((tau - kReadingFrom) / kReadingOver);
    drawLabel(
        p, f, QStringLiteral("29° 49.2′"), W / 2 - 40 * u, 78 * u, 9,
        {.align = Align::Center, .kind = TextKind::Mono, .opacity = reading, .color = color::gold});
    drawLabel(p, f, QStringLiteral("sextant altitude, Mirfak"), W / 2 - 40 * u, 85 * u, 2.6,
              {.align = Align::Center, .opacity = reading, .color = color::secondaryText});
}

}  // namespace skyreckon::welcome
