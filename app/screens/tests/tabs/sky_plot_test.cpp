// The sky plot painted into images: pixels checked where the drawing rules put the marks (north at
// the top and east to the right, the zenith at the centre, the distance from it linear in 90° −
// altitude), the band's tint, the marks' sizes and shapes, the Moon's phase, the labels' places,
// the night rule on a busy plot, and the item's reading of QML's list.
#include "screens/chart/sky_plot.h"
#include "plot_pixels.h"

#include <QImage>
#include <QObject>
#include <QPainter>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

using namespace skyreckon::screens;
using Kind = SkyPlotBody::Kind;

namespace {

constexpr int kSide = 500;
const QSizeF kCanvas(kSide, kSide);

// Distinct test colours, so every element can be told apart in the image; on this black
// background the bodies take their colours for a dark background.
const QColor kBackground(0, 0, 0);
const QColor kGrid(0, 90, 0);
const QColor kInk(0, 255, 255);
const QColor kBand(0, 0, 110);
const QColor kMessage(255, 0, 255);

SkyPlotInputs baseInputs() {
    SkyPlotInputs in;
    in.colors = {kBackground, kGrid, kInk, kBand, kMessage};
    return in;
}

SkyPlotBody body(Kind kind, double alt, double az, double magnitude = 1,
                 const QString& name = QString(), bool proposed = false) {
    return SkyPlotBody{name, kind, alt, az, magnitude, proposed};
}

// A star whose mark lands on the pixel point p.
SkyPlotBody starAtPixel(const SkyPlotGeometry& g, QPointF p, const QString& name,
                        double magnitude = 1) {
    const QPointF d = p - g.center;
    const double alt = 90 - 90 * std::hypot(d.x(), d.y()) / g.radius;
    const double az = std::atan2(d.x(), -d.y()) * 180 / std::numbers::pi;
    return body(Kind::Star, alt, az, magnitude, name);
}

QImage paint(const SkyPlotInputs& in, QSizeF size = kCanvas) {
    const int w = std::max(1, static_cast<int>(size.width()));
    const int h = std::max(1, static_cast<int>(size.height()));
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(1, 2, 3));
    QPainter painter(&image);
    paintSkyPlot(painter, size, in);
    painter.end();
    return image;
}

using plotpixels::isColor;

bool isColorAt(const QImage& image, QPointF p, const QColor& color) {
    return isColor(image, static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())),
                   color);
}

// Pixels of the colour in the square of half-side `half` round p.
int countColor(const QImage& image, QPointF p, const QColor& color, int half = 16) {
    int n = 0;
    for (int dy = -half; dy <= half; ++dy)
        for (int dx = -half; dx <= half; ++dx)
            if (isColorAt(image, p + QPointF(dx, dy), color)) ++n;
    return n;
}

// The colour on a circle of radius r round p: at least half of 72 points of it (a ring drawn
// there), searched over the radii from `from` to `to`.
bool ringOf(const QImage& image, QPointF p, const QColor& color, double from, double to) {
    for (double r = from; r <= to; r += 0.5) {
        int hits = 0;
        for (int k = 0; k < 72; ++k) {
            const double t = 2 * std::numbers::pi * k / 72;
            if (isColorAt(image, p + QPointF(r * std::cos(t), r * std::sin(t)), color)) ++hits;
        }
        if (hits >= 36) return true;
    }
    return false;
}

double distance(QPointF a, QPointF b) {
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

TEST(SkyPlot, AzimuthClockwiseFromNorthAtTheTopAltitudeLinearToTheZenith) {
    const SkyPlotGeometry g = skyPlotGeometry(kCanvas);
    ASSERT_TRUE(g.drawable);
    EXPECT_EQ(g.center, QPointF(250, 250));
    const double R = g.radius;
    struct Case {
        double alt, az;
        double east, north;  // expected offset from the centre, in horizon radii
    };
    const std::vector<Case> cases = {
        {45, 0, 0, 0.5},   {45, 90, 0.5, 0},   {45, 180, 0, -0.5}, {45, 270, -0.5, 0},
        {45, 360, 0, 0.5}, {45, -90, -0.5, 0}, {0, 90, 1, 0},      {60, 180, 0, -1.0 / 3},
        {90, 0, 0, 0},     {90, 123, 0, 0},    {-9, 0, 0, 1.1},    {30, 45, 0.4714, 0.4714},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("alt " + std::to_string(c.alt) + " az " + std::to_string(c.az));
        const QPointF p = skyPlotPoint(g, c.alt, c.az);
        EXPECT_NEAR(p.x(), 250 + c.east * R, 1e-3 * R);
        EXPECT_NEAR(p.y(), 250 - c.north * R, 1e-3 * R);
    }

    // Painted: a bright star's colour at the expected place and at none of the other three.
    const QColor star = skyPlotBodyColor(Kind::Star, false, kBackground);
    const std::vector<Case> painted = {
        {45, 0, 0, 0.5}, {45, 90, 0.5, 0}, {45, 180, 0, -0.5}, {45, 270, -0.5, 0}};
    for (const Case& c : painted) {
        SCOPED_TRACE("painted az " + std::to_string(c.az));
        SkyPlotInputs in = baseInputs();
        in.bodies = {body(Kind::Star, c.alt, c.az, -1.5)};
        const QImage image = paint(in);
        for (const Case& other : painted) {
            const QPointF at(250 + other.east * R, 250 - other.north * R);
            EXPECT_EQ(isColorAt(image, at, star), other.az == c.az) << "at az " << other.az;
        }
    }

    // At the zenith the mark (a hollow one, above the band) is centred on the centre: the pixels
    // it changes lie round it.
    SkyPlotInputs zenith = baseInputs();
    zenith.bodies = {body(Kind::Star, 90, 200, -1.5)};
    const QImage with = paint(zenith);
    const QImage without = paint(baseInputs());
    QPointF sum;
    int changed = 0;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (with.pixel(x, y) != without.pixel(x, y)) {
                sum += QPointF(x + 0.5, y + 0.5);
                ++changed;
                EXPECT_LT(distance(QPointF(x + 0.5, y + 0.5), g.center), 10);
            }
    ASSERT_GT(changed, 20);
    EXPECT_NEAR(sum.x() / changed, 250, 0.5);
    EXPECT_NEAR(sum.y() / changed, 250, 0.5);
}

TEST(SkyPlot, CardinalLettersStandOutsideTheHorizonOnTheCanvas) {
    // The ink of N, E, S and W in the strips between the horizon and the canvas's edges, on the
    // lines through the centre.
    const SkyPlotGeometry g = skyPlotGeometry(kCanvas);
    const QImage image = paint(baseInputs());
    const int outside = static_cast<int>(std::ceil(250 + g.radius));
    struct Side {
        const char* name;
        int dx, dy;
    };
    for (const Side& s : std::vector<Side>{{"N", 0, -1}, {"E", 1, 0}, {"S", 0, 1}, {"W", -1, 0}}) {
        SCOPED_TRACE(s.name);
        int ink = 0;
        for (int along = outside - 250 + 1; along < 250; ++along)
            for (int across = -6; across <= 6; ++across) {
                const int x = 250 + s.dx * along + s.dy * across;
                const int y = 250 + s.dy * along + s.dx * across;
                if (isColor(image, x, y, kInk)) ++ink;
            }
        EXPECT_GT(ink, 5);
    }
}

TEST(SkyPlot, BodiesBelowTheHorizonLeaveNoMark) {
    // Named, proposed and focused, of every kind: below the horizon (or without a position) the
    // picture is the empty plot's, pixel for pixel, no name is placed and no click finds them.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    SkyPlotInputs below = baseInputs();
    below.bodies = {body(Kind::Star, -0.5, 90, -1.5, QStringLiteral("Sirius"), true),
                    body(Kind::Planet, -10, 200, -4, QStringLiteral("Venus")),
                    body(Kind::Sun, -5, 270, -26, QStringLiteral("Sun")),
                    body(Kind::Moon, -1, 0, -10, QStringLiteral("Moon")),
                    body(Kind::Star, nan, 10, 0, QStringLiteral("Vega")),
                    body(Kind::Star, 40, nan, 0, QStringLiteral("Deneb"))};
    below.focusIndex = 0;
    const SkyPlotGeometry g = skyPlotGeometry(kCanvas);
    EXPECT_TRUE(paint(below) == paint(baseInputs()));
    EXPECT_TRUE(skyPlotLabels(g, below).isEmpty());
    for (const SkyPlotBody& b : below.bodies) {
        if (std::isfinite(b.altDeg) && std::isfinite(b.azDeg)) {
            EXPECT_EQ(skyPlotBodyAt(g, below, skyPlotPoint(g, b.altDeg, b.azDeg)), -1);
        }
    }

    // On the horizon itself the body is drawn.
    SkyPlotInputs onHorizon = baseInputs();
    onHorizon.bodies = {body(Kind::Star, 0, 100, -1.5)};
    EXPECT_FALSE(paint(onHorizon) == paint(baseInputs()));
}

TEST(SkyPlot, BandIsTintedBetween15And70Degrees) {
    // Away from the rings and the north–south and east–west lines.
    const SkyPlotGeometry g = skyPlotGeometry(kCanvas);
    const QImage image = paint(baseInputs());
    for (double alt : {3.0, 11.0, 18.0, 25.0, 38.0, 52.0, 66.0, 73.0, 80.0, 87.0}) {
        for (double az : {20.0, 110.0, 200.0, 290.0}) {
            const bool inside = alt > 15 && alt < 70;
            EXPECT_EQ(isColorAt(image, skyPlotPoint(g, alt, az), kBand), inside)
                << "alt " << alt << " az " << az;
            EXPECT_EQ(isColorAt(image, skyPlotPoint(g, alt, az), kBackground), !inside)
                << "alt " << alt << " az " << az;
        }
    }
}

TEST(SkyPlot, BrighterBodiesDrawLargerMarks) {
    // A star's dot and a planet's diamond grow from magnitude 3 to −1.5 and no further either way;
    // the Sun's disc is larger than the brightest star's.
    const SkyPlotGeometry g = skyPlotGeometry(kCanvas);
    const auto marked = [&](Kind kind, double magnitude) {
        SkyPlotInputs in = baseInputs();
        in.bodies = {body(kind, 40, 135, magnitude)};
        return countColor(paint(in), skyPlotPoint(g, 40, 135),
                          skyPlotBodyColor(kind, false, kBackground));
    };
    for (Kind kind : {Kind::Star, Kind::Planet}) {
        SCOPED_TRACE(kind == Kind::Star ? "star" : "planet");
        const std::vector<double> magnitudes = {5, 3, 2, 1, 0, -1, -1.5, -4};
        std::vector<int> areas;
        for (double m : magnitudes) areas.push_back(marked(kind, m));
        EXPECT_EQ(areas.front(), areas[1]) << "fainter than 3 as at 3";
        for (std::size_t i = 2; i + 1 < areas.size(); ++i)
            EXPECT_GT(areas[i], areas[i - 1]) << "magnitude " << magnitudes[i];
        EXPECT_EQ(areas.back(), areas[areas.size() - 2]) << "brighter than -1.5 as at -1.5";
        EXPECT_GT(areas[1], 0);
    }
    EXPECT_GT(marked(Kind::Sun, -26), marked(Kind::Star, -1.5));
}

TEST(SkyPlot, MarksTakeTheirKindsShapesFilledOnlyInTheBand) {
    // A bright star (radius 7) is a disc and a planet a diamond reaching a quarter further along
    // the axes, both filled inside the band; outside it they are dimmer outlines. The mark stands
    // on a pixel's centre, so every sample below is a pixel whose centre lies at least half a
    // pixel inside or outside the shape.
    const SkyPlotGeometry g = skyPlotGeometry(kCanvas);
    enum State { Full, Dim, None };
    struct Sample {
        int dx, dy;
        State state;
    };
    struct Case {
        const char* what;
        Kind kind;
        int diagonalPx;  // the mark's offset from the centre toward the south-east, in pixels
        std::vector<Sample> samples;
    };
    const std::vector<Case> cases = {
        {"star in the band",
         Kind::Star,
         87,
         {{0, 0, Full}, {4, 4, Full}, {8, 0, None}, {0, -8, None}}},
        {"star below the band",
         Kind::Star,
         139,
         {{0, 0, None}, {3, 0, None}, {7, 0, Dim}, {-7, 0, Dim}, {0, 7, Dim}}},
        {"star above the band",
         Kind::Star,
         17,
         {{0, 0, None}, {0, -3, None}, {7, 0, Dim}, {0, -7, Dim}}},
        {"planet in the band",
         Kind::Planet,
         87,
         {{0, 0, Full}, {8, 0, Full}, {0, -8, Full}, {5, 5, None}, {-5, -5, None}}},
        {"planet above the band", Kind::Planet, 17, {{0, 0, None}, {3, 0, None}, {0, 3, None}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QPointF p = g.center + QPointF(0.5 + c.diagonalPx, 0.5 + c.diagonalPx);
        SkyPlotInputs in = baseInputs();
        in.bodies = {starAtPixel(g, p, QString(), -1.5)};
        in.bodies[0].kind = c.kind;
        const QImage image = paint(in);
        const QColor color = skyPlotBodyColor(c.kind, false, kBackground);
        const auto state = [&](QPointF q) {
            if (isColorAt(image, q, color)) return Full;
            // On the black or blue-tinted background any red is the mark's.
            return image.pixelColor(static_cast<int>(q.x()), static_cast<int>(q.y())).red() > 60
                       ? Dim
                       : None;
        };
        for (const Sample& s : c.samples)
            EXPECT_EQ(state(p + QPointF(s.dx, s.dy)), s.state)
                << "(" << s.dx << ", " << s.dy << ")";
        const bool filled = c.samples.front().state == Full;
        EXPECT_EQ(countColor(image, p, color, 12) > 0, filled) << "full colour only in the band";
    }
}

TEST(SkyPlot, ProposedAndFocusedBodiesCarryRings) {
    // A faint unnamed star (so no name's ink): the proposed ring in its own colour just outside
    // the dot, the focus ring in the ink colour outside that.
    const SkyPlotGeometry g = skyPlotGeometry(kCanvas);
    const QColor star = skyPlotBodyColor(Kind::Star, false, kBackground);
    struct Case {
        bool proposed;
        int focusIndex;
        bool proposedRing, focusRing;
    };
    const std::vector<Case> cases = {{false, -1, false, false}, {true, -1, true, false},
                                     {false, 0, false, true},   {true, 0, true, true},
                                     {true, 1, true, false},    {false, 7, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.proposed) + " focus " + std::to_string(c.focusIndex));
        SkyPlotInputs in = baseInputs();
        in.bodies = {body(Kind::Star, 37.5, 135, 3, QString(), c.proposed),
                     body(Kind::Star, 37.5, 300, 3)};
        in.focusIndex = c.focusIndex;
        const QImage image = paint(in);
        const QPointF p = skyPlotPoint(g, 37.5, 135);
        EXPECT_EQ(ringOf(image, p, star, 4, 8), c.proposedRing) << "proposed ring";
        EXPECT_EQ(ringOf(image, p, kInk, 5, 14), c.focusRing) << "focus ring";
    }
}

TEST(SkyPlot, MoonShowsItsPhaseWithTheLitSideTowardTheSun) {
    // The Moon (radius 8) at 40° high; samples in pixels from its centre, lit or in the dim share
    // of its colour. Without a Sun a waxing Moon is lit on its west side (left), a waning one on
    // its east side; with a Sun, on the side toward the Sun's place, even below the horizon.
    const SkyPlotGeometry g = skyPlotGeometry(kCanvas);
    const QColor lit = skyPlotBodyColor(Kind::Moon, false, kBackground);
    const QColor dark = QColor::fromRgbF(0.3f * lit.redF(), 0.3f * lit.greenF(),
                                         0.3f * lit.blueF());  // over the black background
    struct Sample {
        double dx, dy;
        bool lit;
    };
    struct Case {
        const char* what;
        double illuminated;
        bool waxing;
        double moonAz;
        bool withSun;
        double sunAlt, sunAz;
        std::vector<Sample> samples;
    };
    const std::vector<Case> cases = {
        {"half, waxing", 0.5, true, 135, false, 0, 0, {{-4, 0, true}, {4, 0, false}}},
        {"half, waning", 0.5, false, 135, false, 0, 0, {{-4, 0, false}, {4, 0, true}}},
        {"new", 0.0, true, 135, false, 0, 0, {{-4, 0, false}, {4, 0, false}, {0, 0, false}}},
        {"full", 1.0, true, 135, false, 0, 0, {{-4, 0, true}, {4, 0, true}, {0, -4, true}}},
        {"crescent, waxing",
         0.2,
         true,
         135,
         false,
         0,
         0,
         {{-6.5, 0, true}, {-2.5, 0, false}, {4, 0, false}}},
        {"gibbous, waxing",
         0.8,
         true,
         135,
         false,
         0,
         0,
         {{-4, 0, true}, {2.5, 0, true}, {6.5, 0, false}}},
        {"half, waning, Sun higher on the same bearing (toward the centre)",
         0.5,
         false,
         180,
         true,
         80,
         180,
         {{0, -4, true}, {0, 4, false}, {-4, -3, true}}},
        {"half, waxing, Sun below the horizon beyond the Moon",
         0.5,
         true,
         0,
         true,
         -20,
         0,
         {{0, -4, true}, {0, 4, false}, {4, -3, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SkyPlotInputs in = baseInputs();
        in.bodies = {body(Kind::Moon, 40, c.moonAz)};
        if (c.withSun) in.bodies.append(body(Kind::Sun, c.sunAlt, c.sunAz, -26));
        in.moonIlluminated = c.illuminated;
        in.moonWaxing = c.waxing;
        const QImage image = paint(in);
        const QPointF p = skyPlotPoint(g, 40, c.moonAz);
        for (const Sample& s : c.samples) {
            const QPointF at = p + QPointF(s.dx, s.dy);
            EXPECT_TRUE(isColorAt(image, at, s.lit ? lit : dark))
                << "(" << s.dx << ", " << s.dy << ") " << (s.lit ? "lit" : "dark");
        }
    }
}

TEST(SkyPlot, BodyAtFindsTheNearestDrawnBodyWithinTolerance) {
    const SkyPlotGeometry g = skyPlotGeometry(kCanvas);
    SkyPlotInputs in = baseInputs();
    in.bodies = {body(Kind::Star, 40, 100), body(Kind::Planet, 40, 104), body(Kind::Star, -1, 250),
                 body(Kind::Sun, 20, 300, -26)};
    const QPointF a = skyPlotPoint(g, 40, 100);
    const QPointF b = skyPlotPoint(g, 40, 104);
    const QPointF away = (a - b) / distance(a, b);  // unit vector from b past a
    const QPointF hidden = skyPlotPoint(g, -1, 250);
    struct Case {
        const char* what;
        QPointF at;
        double tolerance;
        int expected;
    };
    const std::vector<Case> cases = {
        {"on the first", a, 12, 0},
        {"on the second", b, 12, 1},
        {"between, nearer the second", a + (b - a) * 0.6, 12, 1},
        {"between, nearer the first", a + (b - a) * 0.4, 12, 0},
        {"11 px beyond the first", a + away * 11, 12, 0},
        {"13 px beyond the first", a + away * 13, 12, -1},
        {"13 px beyond, with a wider tolerance", a + away * 13, 20, 0},
        {"on a body below the horizon", hidden, 12, -1},
        {"on the Sun", skyPlotPoint(g, 20, 300), 12, 3},
        {"far from all", g.center, 12, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(skyPlotBodyAt(g, in, c.at, c.tolerance), c.expected) << c.what;
    EXPECT_EQ(skyPlotBodyAt(skyPlotGeometry(QSizeF(30, 30)), in, QPointF(15, 15), 100), -1)
        << "a canvas too small to draw on";
}

// The night rule: no green or blue channel above 40, no red channel above 230.
bool keepsNightRule(QRgb p) {
    return qGreen(p) <= 40 && qBlue(p) <= 40 && qRed(p) <= 230;
}

TEST(SkyPlot, NightPlotKeepsTheNightRuleOnEveryPixel) {
    // Sixty named stars over the whole sky (some proposed, some below the horizon or outside the
    // band), four planets, the Moon, the Sun and the focus, in the night theme's colours.
    SkyPlotInputs in;
    in.night = true;
    in.colors = {QColor(0x26, 0x04, 0x04), QColor(0x3A, 0x08, 0x08), QColor(0xB4, 0x1E, 0x1E),
                 QColor(0x34, 0x06, 0x06), QColor(0xE6, 0x28, 0x28)};
    for (int i = 0; i < 60; ++i) {
        in.bodies.append(body(Kind::Star, -5 + (i * 37) % 95, (i * 67) % 360, -1.5 + (i % 10) * 0.5,
                              QStringLiteral("Star %1").arg(i), i % 7 == 0));
    }
    in.bodies.append(body(Kind::Planet, 25, 80, -4, QStringLiteral("Venus"), true));
    in.bodies.append(body(Kind::Planet, 50, 150, -2, QStringLiteral("Jupiter")));
    in.bodies.append(body(Kind::Planet, 10, 220, 1, QStringLiteral("Mars")));
    in.bodies.append(body(Kind::Planet, 75, 330, 0.5, QStringLiteral("Saturn")));
    in.bodies.append(body(Kind::Moon, 35, 200, -11, QStringLiteral("Moon")));
    in.bodies.append(body(Kind::Sun, 5, 265, -26, QStringLiteral("Sun")));
    in.moonIlluminated = 0.35;
    in.focusIndex = 61;
    const QImage image = paint(in, QSizeF(1280, 720)).convertToFormat(QImage::Format_RGB32);

    int broken = 0, bright = 0;
    QString first;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qRed(line[x]) > 150) ++bright;
            if (!keepsNightRule(line[x]) && broken++ == 0)
                first = QStringLiteral("(%1, %2) = %3").arg(x).arg(y).arg(QColor(line[x]).name());
        }
    }
    EXPECT_EQ(broken, 0) << first.toStdString();
    EXPECT_GT(bright, 2000) << "the marks and names are drawn";
    EXPECT_GT(skyPlotLabels(skyPlotGeometry(QSizeF(1280, 720)), in).size(), 50);

    for (Kind kind : {Kind::Star, Kind::Planet, Kind::Moon, Kind::Sun})
        for (const QColor& background : {QColor(Qt::black), QColor(Qt::white)})
            EXPECT_TRUE(keepsNightRule(skyPlotBodyColor(kind, true, background).rgb()));
}

// WCAG relative luminance and contrast ratio.
double channel(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double luminance(const QColor& c) {
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(SkyPlot, DayColoursAreDistinctAndStandOutOnDarkAndLightBackgrounds) {
    // Graphics need 3 : 1 against what lies behind them; the four kinds differ from each other.
    const std::vector<QColor> backgrounds = {QColor(0x12, 0x13, 0x18), QColor(0x33, 0x35, 0x3A),
                                             QColor(0x2A, 0x33, 0x48), QColor(0xFA, 0xF9, 0xFD),
                                             QColor(0xE4, 0xEA, 0xF7), QColor(Qt::white)};
    const std::vector<Kind> kinds = {Kind::Star, Kind::Planet, Kind::Moon, Kind::Sun};
    for (const QColor& background : backgrounds) {
        SCOPED_TRACE(background.name().toStdString());
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            const QColor color = skyPlotBodyColor(kinds[i], false, background);
            EXPECT_GE(contrast(color, background), 3.0) << "kind " << i;
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_NE(color, skyPlotBodyColor(kinds[j], false, background));
        }
    }
}

TEST(SkyPlot, NamesDoNotOverlapWhereThereIsRoomForThem) {
    // Crowded groups where every name fits beside its mark but not all on the same side: the
    // names cover no other name and no other mark, stay on the canvas and beside their marks, and
    // are painted where they are placed.
    const SkyPlotGeometry g = skyPlotGeometry(kCanvas);
    const QPointF c = g.center;
    struct Group {
        const char* what;
        QList<SkyPlotBody> bodies;
        int focusIndex;
    };
    std::vector<Group> groups;
    {
        // Two columns 34 px apart, six rows 20 px apart: names to the right of the left column
        // would cover the right column's marks.
        Group grid{"two close columns", {}, 3};
        for (int row = 0; row < 6; ++row)
            for (int col = 0; col < 2; ++col)
                grid.bodies.append(starAtPixel(g, c + QPointF(-150 + 34 * col, -10 + 20 * row),
                                               QStringLiteral("Star %1%2").arg(row).arg(col),
                                               -1 + 0.3 * row));
        grid.bodies[5].kind = Kind::Planet;
        grid.bodies[5].proposed = true;
        groups.push_back(grid);
    }
    {
        // A tight knot round the Moon.
        Group knot{"a knot round the Moon", {}, 0};
        knot.bodies.append(body(Kind::Moon, 40, 200, 0, QStringLiteral("Moon")));
        const QPointF moon = skyPlotPoint(g, 40, 200);
        const std::vector<QPointF> offsets = {{18, 0}, {-18, 4}, {0, -20}, {4, 20}, {20, 22}};
        for (std::size_t i = 0; i < offsets.size(); ++i)
            knot.bodies.append(
                starAtPixel(g, moon + offsets[i], QStringLiteral("Knot %1").arg(i), 0.5));
        groups.push_back(knot);
    }
    {
        // On the east horizon by the E: the name to the right would leave the canvas.
        Group edge{"by the east horizon", {}, -1};
        edge.bodies.append(body(Kind::Star, 1, 88, 0, QStringLiteral("Betelgeuse")));
        edge.bodies.append(body(Kind::Planet, 2, 95, -2, QStringLiteral("Jupiter")));
        groups.push_back(edge);
    }

    for (const Group& group : groups) {
        SCOPED_TRACE(group.what);
        SkyPlotInputs in = baseInputs();
        in.bodies = group.bodies;
        in.focusIndex = group.focusIndex;
        const QList<SkyPlotLabel> labels = skyPlotLabels(g, in);
        ASSERT_EQ(labels.size(), in.bodies.size()) << "every body named";

        // The group is crowded: the names all to the right would cover something.
        bool rightCovers = false;
        for (const SkyPlotLabel& l : labels) {
            const QPointF p = skyPlotPoint(g, in.bodies[l.index].altDeg, in.bodies[l.index].azDeg);
            const QRectF right(p.x() + 10, p.y() - l.rect.height() / 2, l.rect.width(),
                               l.rect.height());
            if (!g.canvas.contains(right)) rightCovers = true;
            for (const SkyPlotBody& other : in.bodies) {
                const QPointF q = skyPlotPoint(g, other.altDeg, other.azDeg);
                if (q != p && right.intersects(QRectF(q - QPointF(3, 3), QSizeF(6, 6))))
                    rightCovers = true;
            }
        }
        EXPECT_TRUE(rightCovers) << "not a crowded group";

        const QImage image = paint(in);
        for (qsizetype i = 0; i < labels.size(); ++i) {
            const QRectF r = labels[i].rect;
            const SkyPlotBody& own = in.bodies[labels[i].index];
            const QPointF p = skyPlotPoint(g, own.altDeg, own.azDeg);
            SCOPED_TRACE(own.name.toStdString());
            EXPECT_TRUE(g.canvas.contains(r));
            for (qsizetype j = 0; j < i; ++j) EXPECT_FALSE(r.intersects(labels[j].rect));
            for (const SkyPlotBody& other : in.bodies) {
                if (&other == &own) continue;
                const QPointF q = skyPlotPoint(g, other.altDeg, other.azDeg);
                const double reach = skyPlotMarkRadius(other);
                EXPECT_FALSE(r.intersects(QRectF(q - QPointF(reach, reach), QSizeF(2, 2) * reach)))
                    << "covers " << other.name.toStdString();
            }
            // Beside its own mark: the rectangle's nearest point within 30 px of it.
            const QPointF nearest(std::clamp(p.x(), r.left(), r.right()),
                                  std::clamp(p.y(), r.top(), r.bottom()));
            EXPECT_LT(distance(nearest, p), 30);
            int ink = 0;
            for (int y = static_cast<int>(r.top()); y < r.bottom(); ++y)
                for (int x = static_cast<int>(r.left()); x < r.right(); ++x)
                    if (isColor(image, x, y, kInk)) ++ink;
            EXPECT_GT(ink, 10) << "painted where placed";
        }
    }
}

TEST(SkyPlot, EmptyTextOnlyWhileNoBodyIsAboveTheHorizon) {
    struct Case {
        const char* what;
        QList<SkyPlotBody> bodies;
        bool shown;
    };
    const std::vector<Case> cases = {
        {"no bodies", {}, true},
        {"only bodies below the horizon",
         {body(Kind::Star, -3, 40), body(Kind::Sun, -20, 90)},
         true},
        {"one body up", {body(Kind::Star, -3, 40), body(Kind::Star, 30, 40)}, false},
    };
    const QPointF centre = skyPlotGeometry(kCanvas).center;
    for (const Case& c : cases) {
        SkyPlotInputs in = baseInputs();
        in.bodies = c.bodies;
        in.emptyText = QStringLiteral("Compute to see the sky");
        EXPECT_EQ(countColor(paint(in), centre, kMessage, 60) > 40, c.shown) << c.what;
    }
}

TEST(SkyPlot, TooSmallACanvasPaintsOnlyTheBackground) {
    SkyPlotInputs in = baseInputs();
    in.bodies = {body(Kind::Star, 45, 45, -1, QStringLiteral("Vega"), true),
                 body(Kind::Moon, 30, 200), body(Kind::Sun, 10, 100, -26)};
    in.focusIndex = 0;
    in.emptyText = QStringLiteral("text");
    for (const QSizeF size : {QSizeF(40, 40), QSizeF(300, 60), QSizeF(60, 300), QSizeF(1, 1)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        const SkyPlotGeometry g = skyPlotGeometry(size);
        EXPECT_FALSE(g.drawable);
        EXPECT_TRUE(skyPlotLabels(g, in).isEmpty());
        const QImage image = paint(in, size);
        int other = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != kBackground.rgb()) ++other;
        EXPECT_EQ(other, 0);
    }
    // Nothing at all on an empty canvas; a small card still has its plot.
    EXPECT_EQ(paint(in, QSizeF(0, 0)).pixelColor(0, 0), QColor(1, 2, 3));
    EXPECT_TRUE(skyPlotGeometry(QSizeF(200, 150)).drawable);
}

TEST(SkyPlot, ItemReadsQmlsListKeepingEveryEntrysIndex) {
    // Maps and objects; the kind's name in any case; an entry without a position keeps its place,
    // so the focus and a click count entries as QML does.
    QObject planet;
    planet.setProperty("name", QStringLiteral("Jupiter"));
    planet.setProperty("kind", QStringLiteral("planet"));
    planet.setProperty("altitude", 50.0);
    planet.setProperty("azimuth", 150.0);
    planet.setProperty("magnitude", -2.2);
    const QVariantList list = {
        QVariantMap{{QStringLiteral("name"), QStringLiteral("Vega")},
                    {QStringLiteral("kind"), QStringLiteral("star")},
                    {QStringLiteral("altitude"), 30.0},
                    {QStringLiteral("azimuth"), 60.0},
                    {QStringLiteral("magnitude"), 0.03},
                    {QStringLiteral("proposed"), true}},
        QVariantMap{{QStringLiteral("name"), QStringLiteral("nowhere")}},
        QVariant::fromValue(&planet),
        QVariantMap{{QStringLiteral("name"), QStringLiteral("Moon")},
                    {QStringLiteral("kind"), QStringLiteral("Moon")},
                    {QStringLiteral("altitude"), 20.0},
                    {QStringLiteral("azimuth"), 250.0}},
        QVariantMap{{QStringLiteral("kind"), QStringLiteral("SUN")},
                    {QStringLiteral("altitude"), -4.0},
                    {QStringLiteral("azimuth"), 280.0}},
    };
    SkyPlot item;
    item.setSize(kCanvas);
    item.setBodies(list);
    item.setFocusIndex(2);
    const QList<SkyPlotBody>& bodies = item.inputs().bodies;
    ASSERT_EQ(bodies.size(), list.size());

    struct Expected {
        const char* name;
        Kind kind;
        bool shown;
        bool proposed;
    };
    const std::vector<Expected> expected = {{"Vega", Kind::Star, true, true},
                                            {"nowhere", Kind::Star, false, false},
                                            {"Jupiter", Kind::Planet, true, false},
                                            {"Moon", Kind::Moon, true, false},
                                            {"", Kind::Sun, false, false}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const SkyPlotBody& b = bodies[static_cast<qsizetype>(i)];
        EXPECT_EQ(b.name.toStdString(), expected[i].name);
        EXPECT_EQ(b.kind, expected[i].kind);
        EXPECT_EQ(skyPlotBodyShown(b), expected[i].shown);
        EXPECT_EQ(b.proposed, expected[i].proposed);
    }
    EXPECT_DOUBLE_EQ(bodies[2].magnitude, -2.2);

    const SkyPlotGeometry g = skyPlotGeometry(kCanvas);
    const QPointF jupiter = skyPlotPoint(g, 50, 150);
    EXPECT_EQ(item.bodyAt(jupiter.x() + 3, jupiter.y() - 2), 2);
    const QPointF moon = skyPlotPoint(g, 20, 250);
    EXPECT_EQ(item.bodyAt(moon.x(), moon.y()), 3);
    EXPECT_EQ(item.bodyAt(g.center.x(), g.center.y()), -1);
}

}  // namespace
