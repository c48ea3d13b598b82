// The backdrops and figures the animation's scenes are built from: the sky with its fixed star
// field, the sea, the ship, the navigator, the imitation of the program window and its fields.
#pragma once

#include "welcome/welcome_canvas.h"

#include <array>
#include <optional>

namespace skyreckon::welcome {

// One star of the fixed field: x as a fraction of the width, y as a fraction of the height of a
// frame whose horizon lies at 62 %, a size factor and a twinkle phase.
struct FieldStar {
    double x;
    double y;
    double size;
    double phase;
};

inline constexpr int kFieldStarCount = 140;
using StarField = std::array<FieldStar, kFieldStarCount>;

// The 140 stars from the Park–Miller generator seeded with 7, built once per process.
const StarField& starField();

// Evening sky above the horizon at y = horizonY with the star field; glow scales the twilight glow.
// A veil (0..1) draws the sky as if #060D1F at that opacity were laid over it afterwards.
void drawSky(QPainter& p, const Frame& f, double t, double horizonY, double glow = 1.0,
             double veil = 0.0);
// Drops the pictures of the stars (when the animation is closed).
void releaseStarPictures();
// Sea below the horizon at y = horizonY: depth gradient, drifting wave strokes, horizon line;
// veiled like the sky.
void drawSea(QPainter& p, const Frame& f, double t, double horizonY, double veil = 0.0);
// The cargo ship on the horizon at y = horizonY, rolling gently with t.
void drawShip(QPainter& p, const Frame& f, double t, double horizonY);
// The navigator, feet at (x, y): standing with sextant and stopwatch (flash 0..1 at the stopwatch)
// or, given a walking phase, walking.
void drawNavigator(QPainter& p, const Frame& f, double x, double y, double flash = 0.0,
                   std::optional<double> walkingPhase = std::nullopt);
// The program window on the Stars tab: background, title bar and bottom navigation.
void drawWindowImitation(QPainter& p, const Frame& f);
// One outlined input field, 5.4u high, its label on the top border.
void drawFieldBox(QPainter& p, const Frame& f, const QString& label, const QString& value,
                  bool focused, double x, double y, double width, double opacity);

}  // namespace skyreckon::welcome
