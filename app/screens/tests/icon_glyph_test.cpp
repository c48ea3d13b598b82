// The icons the screens name: each one paints, no two paint the same picture, and a name that is
// not an icon paints nothing.
#include "screens/elements/icon_glyph.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>

#include <gtest/gtest.h>

#include <vector>

using namespace skyreckon::screens;

namespace {

QImage paintOne(const QString& name) {
    QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    skyreckon::screens::IconGlyph::paintIcon(painter, name, QColor(0xE2, 0xE2, 0xE9), 48.0);
    painter.end();
    return image;
}

int inkedPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    }
    return count;
}

TEST(IconGlyph, EveryNamedIconPaintsItsOwnPicture) {
    // The navigation bar, the top bar's buttons, the welcome screen's tick box and the action
    // buttons.
    const std::vector<QString> names = {"target", "star",       "sun",  "play",
                                        "check",  "calculator", "pin",  "sunFilled",
                                        "moon",   "more",       "back", "close"};
    std::vector<QImage> pictures;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QImage picture = paintOne(name);
        const int inked = inkedPixels(picture);
        EXPECT_GT(inked, 48 * 48 / 20) << "too little ink";
        EXPECT_LT(inked, 48 * 48 * 3 / 4) << "the icon floods its square";
        for (std::size_t i = 0; i < pictures.size(); ++i)
            EXPECT_NE(picture, pictures[i]) << "same picture as " << names[i].toStdString();
        pictures.push_back(picture);
    }
}

TEST(IconGlyph, AnUnknownNamePaintsNothing) {
    for (const QString& name : {QString(), QStringLiteral("Star"), QStringLiteral("sunfilled")})
        EXPECT_EQ(inkedPixels(paintOne(name)), 0) << name.toStdString();
}

}  // namespace
