// The frame's own pixels, written without the painter for the few operations the animation
// repeats on hundreds of rows at every frame: a cached sky's or sea's rows, each of one colour,
// and rows copied from a cached picture. Through QPainter each row is a call with its own set-up,
// which on a double-density screen costs more than writing the row.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <optional>

namespace skyreckon::welcome {

class FramePixels {
public:
    // The pixels of the image the painter paints on, when what is written here is what the
    // painter would write: a 32-bit image that is not shared with another QImage, opaque paint
    // laid on at full opacity with source-over composition, and a clip of whole pixels (the
    // painter's clip, in device pixels). Nothing otherwise, or while painting the plain way.
    static std::optional<FramePixels> of(QPainter& p);

    // Fills the device pixels of `rect` that lie inside the clip with an opaque colour.
    void fill(const QRect& rect, QRgb color);
    // Fills an area given in device pixels, edges at fractions of a pixel included, with an
    // opaque colour: a pixel the area covers in part takes the colour in that part, as the
    // painter's anti-aliased fill gives it.
    void fill(const QRectF& area, QRgb color);
    // Copies the pixels of `from` in an opaque picture (RGB32) to `at` and on, inside the clip.
    void copy(const QPoint& at, const QImage& picture, const QRect& from);

private:
    FramePixels(QImage* image, QRegion clip) : m_image(image), m_clip(std::move(clip)) {}

    QImage* m_image;
    QRegion m_clip;
};

}  // namespace skyreckon::welcome
