#include "welcome/scenes/welcome_scenes.h"

#include "welcome/welcome_figures.h"

namespace skyreckon::welcome {

// The product's name over a veiled sky and sea.
void paintTitleScene(QPainter& p, const Frame& f, double t, double tau) {
    const double horizon = 64 * f.u;
    // Sky and sea under a veil of #060D1F at 45 %, drawn already veiled.
    drawSky(p, f, t + 4.0, horizon, 0.35, 0.45);
    drawSea(p, f, t, horizon, 0.45);

    drawLabel(p, f, QStringLiteral("Skyreckon"), f.W / 2, 40 * f.u, 11,
              {.align = Align::Center,
               .kind = TextKind::Display,
               .opacity = clamp01(tau / 0.8),
               .weight = 700});
    drawLabel(p, f, QStringLiteral("Position without GPS"), f.W / 2, 52 * f.u, 4,
              {.align = Align::Center,
               .kind = TextKind::Display,
               .opacity = clamp01((tau - 0.5) / 0.8),
               .color = color::gold});
    drawLabel(p, f, QStringLiteral("Stars · Sun · sight reduction · fix"), f.W / 2, 59 * f.u, 2.3,
              {.align = Align::Center,
               .opacity = clamp01((tau - 0.9) / 0.8),
               .color = color::secondaryText});
}

}  // namespace skyreckon::welcome
