#include "welcome_scenes.h"

#include "../welcome_figures.h"
#include "../welcome_storyboard.h"

#include <cmath>

namespace welcomeart {

QString typedText(const QString& text, double x) {
    const auto n = text.size();
    const auto shown = qsizetype(std::floor(double(n) * clamp01(x) + 1e-6));
    return text.left(std::min(shown, n));
}

namespace {

// When each of the first card's fields is typed (from, over) and framed [focusFrom, focusTo).
struct TypedField {
    double from;
    double over;
    double focusFrom;
    double focusTo;
};
constexpr TypedField kTyping[5] = {
    {0.20, 0.35, 0.1, 0.6}, {0.65, 0.50, 0.6, 1.2}, {1.25, 0.30, 1.2, 1.6},
    {1.65, 0.30, 1.6, 2.0}, {2.05, 0.25, 2.0, 2.4},
};
constexpr double kFieldWidths[5] = {0.10, 0.10, 0.08, 0.08, 0.08};

} // namespace

// The Stars tab of the program: the first sight is typed in, the five others follow at once.
void paintSightEntryScene(QPainter& p, const Frame& f, double /*t*/, double tau) {
    const double u = f.u;
    const double W = f.W;
    drawWindowImitation(p, f);

    static const QString labels[5] = {QStringLiteral("Altitude °"), QStringLiteral("Altitude ′"),
                                      QStringLiteral("Hour"), QStringLiteral("Minute"),
                                      QStringLiteral("Second")};
    const double cardX = 0.06 * W;
    const double cardW = 0.88 * W;
    const auto& sights = demoSights();
    for (int j = 0; j < 6; ++j) {
        const DemoSight& s = sights[j];
        const int k = j + 1;
        const double y = 12 * u + 12.6 * u * j;
        const bool highlighted = k == 1 && tau < 2.5;
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        p.setBrush(highlighted ? rgba(0x1B2847) : rgba(0x152039));
        p.drawRoundedRect(QRectF(cardX, y, cardW, 11.4 * u), 1.2 * u, 1.2 * u);
        p.restore();

        const QString star = QString::fromUtf16(s.star);
        drawLabel(p, f, QStringLiteral("%1. %2").arg(k).arg(star), cardX + 1.6 * u, y + 2.6 * u, 2.3,
                  {.weight = 600});
        drawLabel(p, f,
                  QStringLiteral("Azimuth %1°  ·  Altitude %2°")
                      .arg(s.azimuth, 0, 'f', 1)
                      .arg(s.altitude, 0, 'f', 1),
                  cardX + 1.6 * u, y + 5.4 * u, 1.7, {.color = colour::secondaryText});

        const QString values[5] = {QString::number(s.sextantDegrees),
                                   QString::number(s.sextantMinutes, 'f', 1),
                                   QString::number(s.hour),
                                   QStringLiteral("%1").arg(s.minute, 2, 10, QLatin1Char('0')),
                                   QStringLiteral("00")};
        double strength = 1.0;
        bool filled = true;
        if (k > 1) {
            const double from = 2.5 + 0.22 * (k - 2);
            filled = tau >= from;
            strength = 0.35 + 0.65 * progress(tau, from, 0.22);
        }
        double x = cardX + 0.36 * cardW;
        for (int i = 0; i < 5; ++i) {
            const double width = kFieldWidths[i] * cardW;
            QString value;
            bool focused = false;
            if (k == 1) {
                const TypedField& typing = kTyping[i];
                value = typedText(values[i], progress(tau, typing.from, typing.over));
                focused = tau >= typing.focusFrom && tau < typing.focusTo &&
                          (i != 0 || tau > typing.focusFrom);
            } else if (filled) {
                value = values[i];
            }
            drawFieldBox(p, f, labels[i], value, focused, x, y + 3.6 * u, width, strength);
            x += width + u;
        }
    }
}

} // namespace welcomeart
