#include "welcome/night_filter.h"

#include <QImage>

#include <cstdint>

namespace skyreckon::welcome {

namespace {

// The brightest red a night-mode pixel may have.
constexpr std::uint32_t kNightRedMax = 230;

}  // namespace

void applyNightFilter(QImage& image) {
    if (image.isNull()) return;
    if (image.format() != QImage::Format_RGB32 &&
        image.format() != QImage::Format_ARGB32_Premultiplied)
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = line[x];
            // Luma with the Rec. 709 weights in 1/256ths (54 + 183 + 19 = 256). On premultiplied
            // pixels it stays within the alpha, and so does the scaled red.
            const std::uint32_t luma = (54u * ((pixel >> 16) & 0xFFu) +
                                        183u * ((pixel >> 8) & 0xFFu) + 19u * (pixel & 0xFFu)) >>
                                       8;
            const std::uint32_t red = (luma * kNightRedMax + 127u) / 255u;
            line[x] = (pixel & 0xFF000000u) | (red << 16);
        }
    }
}

}  // namespace skyreckon::welcome
