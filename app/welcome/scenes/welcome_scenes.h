// The seven pictures of the how-it-works animation, each drawn for the timeline time t and its
// own local time tau, plus the texts that change with time.
#pragma once

#include "welcome/welcome_canvas.h"

#include <optional>
#include <vector>

namespace skyreckon::welcome {

void paintTwilightScene(QPainter& p, const Frame& f, double t, double tau);
void paintSextantScene(QPainter& p, const Frame& f, double t, double tau);
void paintMicrometerScene(QPainter& p, const Frame& f, double t, double tau);
void paintChronometerScene(QPainter& p, const Frame& f, double t, double tau);
void paintSightEntryScene(QPainter& p, const Frame& f, double t, double tau);
void paintFixScene(QPainter& p, const Frame& f, double t, double tau);
void paintTitleScene(QPainter& p, const Frame& f, double t, double tau);

// When a scene stands still: the local time whose picture it shows all through the still spell
// that contains tau, or nothing while it moves. Only scenes that do not read the timeline's t
// have still spells.
std::optional<double> micrometerStillTime(double tau);
std::optional<double> sightEntryStillTime(double tau);
std::optional<double> fixStillTime(double tau);

// An area that a scene covers with one opaque colour at some local time, in canvas coordinates.
// A cross-fade blends that colour there instead of a picture of the scene.
struct FlatArea {
    QRectF area;
    QColor color;
};
// The sextant view's deckhouse and the deck before it, right of the navigator and the inset.
std::vector<FlatArea> sextantFlatAreas(const Frame& f, double t, double tau);

// The running stopwatch, `elapsed` seconds after the touch: "0:", two-digit seconds, ".", tenths.
QString stopwatchRunningText(double elapsed);
// The chronometer's face at the chronometer scene's local time: "17:10:" and two-digit seconds.
QString chronometerText(double tau);
// The stopwatch's seconds at the chronometer scene's local time (stops at 42 at tau = 3.9).
double stopwatchSeconds(double tau);
// The first floor(n × x) characters of a text of n characters, x being the typing progress.
QString typedText(const QString& text, double x);

}  // namespace skyreckon::welcome
