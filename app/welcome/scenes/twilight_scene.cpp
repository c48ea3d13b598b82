#include "welcome/scenes/welcome_scenes.h"

#include "welcome/welcome_figures.h"

namespace skyreckon::welcome {

// Evening sky over the sea, the horizon at 62 % of the height, a cargo ship on it.
void paintTwilightScene(QPainter& p, const Frame& f, double t, double /*tau*/) {
    const double horizon = 62 * f.u;
    drawSky(p, f, t, horizon);
    drawSea(p, f, t, horizon);
    drawShip(p, f, t, horizon);
}

}  // namespace skyreckon::welcome
