// The drawing vocabulary shared by every picture of the how-it-works animation: the frame's
// length unit, the role colours, easing and progress helpers, and the one text routine.
#pragma once

#include "units/angle_units.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QRegion>
#include <QSizeF>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <functional>
#include <numbers>
#include <optional>
#include <vector>

namespace skyreckon::welcome {

// The canvas of one frame: W × H logical pixels, every length a multiple of u = H / 100.
struct Frame {
    double W = 0;
    double H = 0;
    double u = 0;

    static Frame of(const QSizeF& size) {
        return {size.width(), size.height(), size.height() / 100.0};
    }
};

// Device pixels per logical pixel for what the painter draws now: the device's pixel ratio times
// the scale of the painter's own transform. A painted item in the scene graph hands its painter a
// device of ratio 1 and scales the painter instead, so the ratio alone would be 1 on a 200 %
// screen.
double pixelScale(const QPainter& p);

using units::kRadPerDeg;

// A path along a circular arc about c, from angle a0 to a1 in degrees measured clockwise from
// the positive x axis (y downward).
QPainterPath arcPath(QPointF c, double r, double a0, double a1);

// Colours that carry a role across the scenes.
namespace color {
inline const QColor background{0x05, 0x0A, 0x14};
inline const QColor mainText{0xE6, 0xEB, 0xF3};
inline const QColor secondaryText{0x93, 0xA0, 0xB8};
inline const QColor gold{0xF5, 0xC8, 0x42};
inline const QColor blue{0x4A, 0x9E, 0xFF};
inline const QColor lampRed{0xD8, 0x42, 0x3A};
inline const QColor redDigits{0xFF, 0x8B, 0x7D};
inline const QColor redLabel{0xC8, 0x78, 0x6D};
}  // namespace color

// rgb given as 0xRRGGBB, at an opacity (0..1): alpha is 255 × opacity to the nearest integer.
QColor rgba(unsigned rgb, double opacity = 1.0);
// The colour with its alpha multiplied by an opacity (clamped to 0..1), rounded to 1/255.
QColor faded(const QColor& c, double opacity);

double clamp01(double x);
// Quadratic ease-in-out of a progress clamped to 0..1.
double ease(double x);
// Progress "from A over D" of a local time τ: clamp((τ − A) ÷ D, 0, 1).
double progress(double tau, double from, double over);

enum class Align { Left, Center, Right };
enum class TextKind { Body, Mono, Display };

struct LabelStyle {
    Align align = Align::Left;
    TextKind kind = TextKind::Body;
    double opacity = 1.0;
    QColor color = color::mainText;
    int weight = 500;
};

// The font of a label kind at a pixel size, for the painter's device.
QFont labelFont(TextKind kind, int weight, double pixelSize, const QPaintDevice* device);

// Draws one line of text, size × u pixels high, with (x, y) at its left edge, middle or right
// edge horizontally and at the middle of its line (line height 1.15) vertically.
void drawLabel(QPainter& p, const Frame& f, const QString& text, double x, double y, double size,
               const LabelStyle& style = {});

// The width of a text at size × u pixels in the body kind (measures the caption).
double labelWidth(QPainter& p, const Frame& f, const QString& text, double size,
                  TextKind kind = TextKind::Body, int weight = 500);

// A label as it was drawn: the text, its line box mapped through the painter's world transform
// (so a rotated label is found where it lands on the canvas), its colour with the opacity applied.
struct DrawnLabel {
    QString text;
    QRectF box;
    QColor color;
    double size = 0;
    TextKind kind = TextKind::Body;
};

// While one exists on this thread, every drawLabel call is also written down in `labels`:
// what a frame says can then be read back without reading glyphs.
class LabelRecorder {
public:
    LabelRecorder();
    ~LabelRecorder();
    LabelRecorder(const LabelRecorder&) = delete;
    LabelRecorder& operator=(const LabelRecorder&) = delete;

    std::vector<DrawnLabel> labels;
    // The first recorded label with exactly this text, or nullptr.
    const DrawnLabel* find(const QString& text) const;

private:
    LabelRecorder* m_previous;
};

// While one exists on this thread, every picture is painted the plain way: no cached backdrop,
// star or text pictures and no shortcuts, each shape drawn as it is described. The frames drawn
// the quick way are compared with these. A LabelRecorder paints the plain way as well.
class PlainPainting {
public:
    PlainPainting();
    ~PlainPainting();
    PlainPainting(const PlainPainting&) = delete;
    PlainPainting& operator=(const PlainPainting&) = delete;
};
bool plainPainting();

// The painter's map from logical coordinates to device pixels when it is a scale (with no
// mirroring) and a translation, the case in which pictures can be copied pixel for pixel.
std::optional<QTransform> deviceScaling(const QPainter& p);

// For its lifetime, the painter's coordinates are device pixels (clip and other state kept).
class DevicePixels {
public:
    explicit DevicePixels(QPainter& p);
    ~DevicePixels();
    DevicePixels(const DevicePixels&) = delete;
    DevicePixels& operator=(const DevicePixels&) = delete;

private:
    QPainter& m_painter;
};

// Rows of a picture blended at once: Qt hands a blend of more than about a hundred rows to its
// thread pool, whose hand-over costs more processor time than blending the rows here.
inline constexpr int kBlendRows = 64;

// Calls band(QRect) for each run of at most kBlendRows rows of `rect`, top to bottom.
template <class Band>
void forEachBand(const QRect& rect, Band&& band) {
    for (int top = rect.top(); top <= rect.bottom(); top += kBlendRows)
        band(QRect(rect.left(), top, rect.width(), std::min(kBlendRows, rect.bottom() + 1 - top)));
}

// Rows of an anti-aliased shape drawn at once: its edges add runs of partly covered pixels to
// every row, so that a shape of more than some thirty rows would be handed to the thread pool.
inline constexpr int kThinBandRows = kBlendRows / 3;

// Narrows the painter's clip to a region of device pixels.
void clipToDevicePixels(QPainter& p, const QRegion& region);

// Calls draw() once for each band of `rows` device rows of `bounds` (in the painter's
// coordinates), clipped to the band: an anti-aliased shape of translucent paint, or one filled
// with a gradient, is blended a few rows at a time. A round shape has more runs of partly covered
// pixels in its rows than a straight one, and needs thinner bands. Where pictures are painted the
// plain way, or the painter is rotated, draw() is called once.
template <class Draw>
void drawInBands(QPainter& p, const QRectF& bounds, Draw&& draw, int rows = kThinBandRows) {
    const std::optional<QTransform> scaling = deviceScaling(p);
    if (plainPainting() || !scaling) {
        draw();
        return;
    }
    const QRect pixels = scaling->mapRect(bounds.normalized()).toAlignedRect();
    for (int top = pixels.top(); top <= pixels.bottom(); top += rows) {
        p.save();
        clipToDevicePixels(p, QRegion(pixels.left(), top, pixels.width(),
                                      std::min(rows, pixels.bottom() + 1 - top)));
        draw();
        p.restore();
    }
}

// Fills a rectangle as QPainter::fillRect does, a few dozen device rows at a time (a large
// fill at a fraction of a pixel would otherwise be handed to the thread pool, see kBlendRows).
void fillArea(QPainter& p, const QRectF& area, const QColor& color);

// The parts of a scene that depend on nothing but the canvas size (a backdrop, a panel of fixed
// texts) are painted once into an image and copied at every frame; rows of one colour (a sky's
// gradient) are filled instead of copied. A backdrop is named by a key;
// `paint` draws it in canvas coordinates and must cover `area` with opaque paint unless
// `opaque` is false. While a LabelRecorder is active the backdrop is painted directly, so that
// its texts are recorded.
struct BackdropKey {
    int id = 0;
    double a = 0;
    double b = 0;
    double c = 0;
    bool operator==(const BackdropKey&) const = default;
};
void drawBackdrop(QPainter& p, const BackdropKey& key, const QRectF& area,
                  const std::function<void(QPainter&)>& paint, bool opaque = true);
// Ids of the cached backdrops.
enum BackdropId {
    SkyBackdrop = 1,
    SeaBackdrop,
    MicrometerBackdrop,
    SightEntryBackdrop,
    FixBackdrop,
    ChartRoomBackdrop,
    InsetBackdrop,
    StillSceneBackdrop
};
// Drops every cached backdrop and label picture (when the animation is closed).
void releaseBackdrops();

}  // namespace skyreckon::welcome
