// Writes stills of the animation as PNG files: one per scene at a telling moment, the still
// picture at t = 25.0 and a few cross-fades.
#include "test_support/test_support.h"
#include "welcome/welcome_painter.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace skyreckon::welcome;

// Returns 2 when no folder is given and 1 at the first picture that cannot be saved; pictures
// written before that stay in the folder and the later ones are not attempted.
int main(int argc, char** argv) {
    skyreckon::testsupport::prepareEnvironment();
    // Takes argc by reference and strips the options Qt itself handles, so the argument count is
    // tested only after this.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: welcome_stills <folder> [width height [scale]]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // Creates missing parent folders too; a folder that cannot be made shows up as a failed save
    // in the loop.
    QDir().mkpath(folder);
    // Width and height count only as a pair: with a width alone argc is 3, and both keep their
    // defaults of 1280 and 720.
    const int width = argc > 3 ? std::atoi(argv[2]) : 1280;
    const int height = argc > 3 ? std::atoi(argv[3]) : 720;
    // Device pixels per logical pixel: 2 draws the frames as a 200 % screen shows them.
    const int scale = argc > 4 ? std::max(1, std::atoi(argv[4])) : 1;

    struct Still {
        const char* name;
        double t;
    };
    // The fade times fall inside the overlap of two scenes: at 2.75 the second stands at half
    // strength over the first, still at full.
    const Still stills[] = {
        {"0-twilight", 2.0},
        {"1-sextant-descent", 5.0},
        {"1-sextant-touch", 8.0},
        {"2-micrometer", 9.9},
        {"3-chronometer-walk", 12.0},
        {"3-chronometer", 15.9},
        {"4-sight-entry", 18.0},
        {"4-sight-entry-end", 20.0},
        {"5-fix", 23.0},
        {"still-25.0", 25.0},
        {"6-title", 28.0},
        {"fade-2.75", 2.75},
        {"fade-2.95", 2.95},
        {"fade-8.25", 8.25},
        {"fade-8.45", 8.45},
        {"fade-10.75", 10.75},
        {"fade-10.95", 10.95},
        {"fade-16.5", 16.5},
    };
    for (const Still& still : stills) {
        QImage image(width * scale, height * scale, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&image);
        // The painter carries the scale, so the scene is still laid out in logical pixels: at
        // scale 2, a 1280 x 720 layout fills a 2560 x 1440 image.
        p.scale(scale, scale);
        WelcomePainter::paint(p, QSizeF(width, height), still.t);
        // Painting must be finished before the image it targets is saved.
        p.end();
        const QString path =
            folder + QStringLiteral("/%1.png").arg(QString::fromLatin1(still.name));
        if (!image.save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
