// What the painter tests of the chart and the sky plot ask of a painted image's pixels.
#pragma once

#include <QColor>
#include <QImage>

#include <cstdlib>

namespace skyreckon::screens::plotpixels {

// The pixel is the colour painted at 75 % coverage or more over a dark background.
inline bool isColor(const QImage& image, int x, int y, const QColor& color) {
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return false;
    const QColor p = image.pixelColor(x, y);
    const auto near = [](int have, int want) {
        return std::abs(have - want) <= want / 4 + 8;
    };
    return near(p.red(), color.red()) && near(p.green(), color.green()) &&
           near(p.blue(), color.blue());
}

}  // namespace skyreckon::screens::plotpixels
