// Writing the frame's pixels without the painter: the result must be what the painter would have
// drawn (its clip kept), and where it could not be, no pixels are offered at all.
#include "welcome/frame_pixels.h"
#include "welcome/welcome_canvas.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>

using namespace skyreckon::welcome;

namespace {

// Both colours have alpha 0xFF, so their premultiplied and plain channel values agree, and
// QColor::fromRgb, which ignores alpha, loses nothing.
constexpr QRgb kGround = 0xFF102030;
constexpr QRgb kPaint = 0xFFC08040;

QImage canvas(QImage::Format format = QImage::Format_ARGB32_Premultiplied) {
    QImage image(64, 48, format);
    image.fill(kGround);
    return image;
}

// A picture whose every pixel differs from its neighbours, so a shifted copy shows.
QImage picture() {
    // Red steps by 4 per column and green by 7 per row; the largest values, 156 and 203, fit in a
    // byte, so no colour repeats.
    QImage image(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(4 * x, 7 * y, 100));
    return image;
}

// The same operation through FramePixels and through the painter, under the same painter state.
void expectSameAsPainter(const std::function<void(QPainter&)>& state,
                         const std::function<void(FramePixels&)>& direct,
                         const std::function<void(QPainter&)>& painted) {
    // Each side gets a fresh canvas, and its painter is gone before the images are compared. A
    // failed ASSERT_TRUE leaves only this helper; the calling test goes on with its next case.
    QImage written = canvas();
    {
        QPainter p(&written);
        // Set before of(p), which decides from the painter's state whether to offer pixels.
        state(p);
        std::optional<FramePixels> pixels = FramePixels::of(p);
        ASSERT_TRUE(pixels.has_value());
        direct(*pixels);
    }
    QImage reference = canvas();
    {
        QPainter p(&reference);
        state(p);
        DevicePixels devicePixels(p);
        painted(p);
    }
    // Exact equality, with no tolerance: whole-pixel fills and copies leave nothing to round.
    EXPECT_EQ(written, reference);
}

}  // namespace

TEST(FramePixels, FillsAndCopiesAsThePainterDoesInsideItsClip) {
    const QRect rect(5, 6, 50, 30);
    const QImage source = picture();
    // Starts away from the picture's corner, so a copy that ignored the source offset would show
    // other colours. Drawn at (30, 20) it covers columns 30 to 59 and rows 20 to 39, all on the
    // canvas.
    const QRect from(3, 2, 30, 20);
    const struct {
        const char* name;
        std::function<void(QPainter&)> state;
    } states[] = {
        {"no clip",
         [](QPainter&) {
         }},
        {"clip rectangle",
         [](QPainter& p) {
             // Columns 10 to 29: the fill is cut on both sides, and the copy, starting at column
             // 30, must leave no trace.
             p.setClipRect(QRect(10, 0, 20, 40));
         }},
        {"clip of two rectangles",
         [](QPainter& p) {
             // The copy meets only the second rectangle, from row 25 on. Its first five rows are
             // skipped, so the first one written is source row 2 + 5 = 7.
             p.setClipRegion(QRegion(0, 0, 20, 20) + QRegion(30, 25, 30, 20));
         }},
        {"scaled painter, clip in its units",
         [](QPainter& p) {
             p.scale(2.0, 2.0);
             // In device pixels this is 8 to 27 both ways; a clip taken without the scale would
             // end at 13.
             p.setClipRect(QRect(4, 4, 10, 10));
         }},
        {"clipped outside the canvas",
         [](QPainter& p) {
             // Pixels must still be offered here, and writing them must change nothing.
             p.setClipRect(QRect(-10, -10, 5, 5));
         }},
    };
    for (const auto& s : states) {
        SCOPED_TRACE(s.name);
        expectSameAsPainter(
            s.state, [&](FramePixels& px) { px.fill(rect, kPaint); },
            [&](QPainter& p) { p.fillRect(rect, QColor::fromRgb(kPaint)); });
        expectSameAsPainter(
            s.state, [&](FramePixels& px) { px.copy(QPoint(30, 20), source, from); },
            [&](QPainter& p) { p.drawImage(QPoint(30, 20), source, from); });
    }
}

TEST(FramePixels, OfferedOnlyWhereWritingEqualsPainting) {
    const struct {
        const char* name;
        QImage::Format format;
        std::function<void(QPainter&)> state;
        bool offered;
    } cases[] = {
        {"opaque paint at full opacity", QImage::Format_ARGB32_Premultiplied, [](QPainter&) {},
         true},
        {"an image without alpha", QImage::Format_RGB32, [](QPainter&) {}, true},
        {"opacity below 1", QImage::Format_ARGB32_Premultiplied,
         [](QPainter& p) { p.setOpacity(0.5); }, false},
        {"another composition", QImage::Format_ARGB32_Premultiplied,
         [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Plus); }, false},
        {"16-bit pixels", QImage::Format_RGB16, [](QPainter&) {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image = canvas(c.format);
        QPainter p(&image);
        c.state(p);
        EXPECT_EQ(FramePixels::of(p).has_value(), c.offered);
    }
    {
        SCOPED_TRACE("painting the plain way");
        QImage image = canvas();
        QPainter p(&image);
        // Painter and image are as in the first case, which is offered pixels, so the refusal
        // comes from this object alone. It must live until of(p) has been called.
        PlainPainting plain;
        EXPECT_FALSE(FramePixels::of(p).has_value());
    }
}

TEST(FramePixels, RimsAtFractionsOfAPixelAreBlendedAsTheAntiAliasedFill) {
    // Sides and corners at fractions of a pixel, inside a clip: each pixel the area covers in
    // part takes the colour in that part, as QPainter's anti-aliased fill gives it.
    const QRectF area(5.25, 6.5, 20.6, 10.3);
    const auto clip = [](QPainter& p) {
        // Rows 12 and 13 are left out, and below them only columns 0 to 17 remain, so the clip
        // cuts through the area's inside as well as its rims.
        p.setClipRegion(QRegion(0, 0, 64, 12) + QRegion(0, 14, 18, 30));
    };
    QImage written = canvas();
    {
        QPainter p(&written);
        clip(p);
        std::optional<FramePixels> pixels = FramePixels::of(p);
        ASSERT_TRUE(pixels.has_value());
        pixels->fill(area, kPaint);
    }
    QImage painted = canvas();
    {
        QPainter p(&painted);
        // Needed on this side only: fill() blends the rims itself, while QPainter without the hint
        // would paint whole pixels.
        p.setRenderHint(QPainter::Antialiasing, true);
        clip(p);
        p.fillRect(area, QColor::fromRgb(kPaint));
    }
    int worst = 0;
    for (int y = 0; y < written.height(); ++y)
        for (int x = 0; x < written.width(); ++x)
            for (int shift : {0, 8, 16}) {
                // Blue, green and red in turn; as ints, so that the difference may be negative.
                const int a = int((written.pixel(x, y) >> shift) & 0xFF);
                const int b = int((painted.pixel(x, y) >> shift) & 0xFF);
                worst = std::max(worst, std::abs(a - b));
            }
    // Coverage may be rounded differently on the two sides. Red differs most between paint and
    // ground, by 176, so a half-covered pixel left unblended would be 88 off.
    EXPECT_LE(worst, 3) << "largest difference in a channel";
    // Unclipped, this corner pixel would take 0.85 × 0.8 = 0.68 of the colour.
    EXPECT_EQ(written.pixel(25, 16), painted.pixel(25, 16)) << "inside the area, outside the clip";
}
