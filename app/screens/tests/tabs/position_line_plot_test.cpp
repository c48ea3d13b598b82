// The position-line chart painted into images: pixels checked at coordinates that follow from the
// drawing rules (plot area 66/14/14/40, DR at the centre, half-range 40 NM without lines and 60 NM
// with, the shorter side spanning twice the half-range).
#include "screens/chart/position_line_plot.h"
#include "plot_pixels.h"
#include "test_support/test_support.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

using namespace skyreckon::screens;

namespace {

// A canvas whose plot area is 600 × 400: DR at (366, 214); 0.2 NM/px without lines, 0.3 with.
constexpr int kW = 680;
constexpr int kH = 454;
constexpr double kL = 366;
constexpr double kN = 214;

// Distinct test colours, so every element can be told apart in the image.
const QColor kBackground(0, 0, 0);
const QColor kGrid(0, 160, 0);
const QColor kInk(255, 255, 255);
const QColor kMessage(255, 0, 0);

PlotInputs baseInputs(double lat = 50.0, double lon = -4.0) {
    PlotInputs in;
    in.drLatDeg = lat;
    in.drLonDeg = lon;
    in.colors = {kBackground, kGrid, kInk, kMessage};
    return in;
}

QImage paint(const PlotInputs& in, int w = kW, int h = kH) {
    QImage image(std::max(w, 1), std::max(h, 1), QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(1, 2, 3));
    QPainter painter(&image);
    paintPositionLinePlot(painter, QSizeF(w, h), in);
    painter.end();
    return image;
}

using plotpixels::isColor;

// The colour is found within one pixel of (x, y).
bool colorNear(const QImage& image, double x, double y, const QColor& color) {
    const int cx = static_cast<int>(std::floor(x));
    const int cy = static_cast<int>(std::floor(y));
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (isColor(image, cx + dx, cy + dy, color)) return true;
    return false;
}

// Any trace of the grid colour, however thin the coverage.
bool isGrid(const QImage& image, int x, int y) {
    const QColor p = image.pixelColor(x, y);
    return p.green() > 30 && p.red() < 20 && p.blue() < 20;
}

bool isInk(const QImage& image, int x, int y) {
    const QColor p = image.pixelColor(x, y);
    return p.red() > 110 && p.green() > 110 && p.blue() > 110;
}

// Length in pixels of the scale bar: the run of ink on its row, ending 12 px left of the plot
// area's right edge.
int scaleBarLength(const QImage& image) {
    const int y = kH - 40 - 12;
    const int right = kW - 14 - 12;
    int left = right + 1;
    while (left > 0 && (isInk(image, left - 1, y) || isInk(image, left - 1, y - 1))) --left;
    return right + 1 - left;
}

TEST(PositionLinePlot, HalfRangeShowsInTheScaleBar) {
    // 40 NM half-range over 400 px: 0.2 NM/px, so 10 NM is 50 px; with a line 60 NM: 33.3 px.
    const QImage empty = paint(baseInputs());
    EXPECT_NEAR(scaleBarLength(empty), 50, 2);

    PlotInputs one = baseInputs();
    one.lines = {{QStringLiteral("Vega"), 0.0, 0.0}};
    EXPECT_NEAR(scaleBarLength(paint(one)), 33.3, 3);

    EXPECT_DOUBLE_EQ(plotGeometry(QSizeF(kW, kH), false, 50, -4).halfRangeNm, 40);
    EXPECT_DOUBLE_EQ(plotGeometry(QSizeF(kW, kH), true, 50, -4).halfRangeNm, 60);
}

TEST(PositionLinePlot, InterceptPutsTheLineOnTheAzimuthAndTheTickPointsToTheBody) {
    // Azimuth 90°: a vertical line 10 NM east (+10) or west (-10) of the DR; the tick from the
    // intercept point always points east, toward the body.
    struct Case {
        double intercept;
        double lineX;
    };
    const double px = 10 / 0.3;
    for (const Case& c : std::vector<Case>{{10, kL + px}, {-10, kL - px}}) {
        SCOPED_TRACE(c.intercept);
        PlotInputs in = baseInputs();
        in.lines = {{QStringLiteral("Deneb"), 90.0, c.intercept}};
        const QImage image = paint(in);
        const QColor color = plotLineColor(0);
        for (double y : {kN - 150.0, kN - 60.0, kN + 60.0}) {
            EXPECT_TRUE(colorNear(image, c.lineX, y, color)) << "line at y " << y;
            EXPECT_FALSE(colorNear(image, c.lineX + 6, y, color)) << "only one line at y " << y;
            EXPECT_FALSE(colorNear(image, c.lineX - 6, y, color)) << "only one line at y " << y;
        }
        EXPECT_TRUE(colorNear(image, c.lineX + 6, kN, color)) << "tick points east";
        EXPECT_FALSE(colorNear(image, c.lineX - 6, kN, color)) << "no tick to the west";
    }
}

TEST(PositionLinePlot, ZeroInterceptPassesThroughTheDr) {
    // Azimuth 45°, intercept 0: the line runs through the DR at right angles to the azimuth (down
    // to the right on screen), and the tick starts at the DR toward the north-east.
    PlotInputs in = baseInputs();
    in.lines = {{QStringLiteral("Altair"), 45.0, 0.0}};
    const QImage image = paint(in);
    const QColor color = plotLineColor(0);
    EXPECT_TRUE(colorNear(image, kL + 40, kN + 40, color));
    EXPECT_TRUE(colorNear(image, kL - 40, kN - 40, color));
    EXPECT_FALSE(colorNear(image, kL + 40, kN - 40, color));
    EXPECT_TRUE(isColor(image, static_cast<int>(kL + 3.5), static_cast<int>(kN - 3.5), color))
        << "tick toward the north-east";
    EXPECT_FALSE(isColor(image, static_cast<int>(kL - 4.5), static_cast<int>(kN + 3.5), color))
        << "no tick toward the south-west";
}

TEST(PositionLinePlot, PaletteRepeatsAfterSixLines) {
    // Line 0 runs 30 NM north, line 6 30 NM south (both horizontal); lines 1 to 5 are vertical far
    // to the west. Line 6 takes the first palette colour again.
    PlotInputs in = baseInputs();
    in.lines.append({QStringLiteral("L0"), 0.0, 30.0});
    for (double p : {-50.0, -46.0, -42.0, -38.0, -34.0})
        in.lines.append({QStringLiteral("V"), 90.0, p});
    in.lines.append({QStringLiteral("L6"), 180.0, 30.0});
    const QImage image = paint(in);
    EXPECT_TRUE(colorNear(image, kL + 150, kN - 100, plotLineColor(0)));
    EXPECT_TRUE(colorNear(image, kL + 150, kN + 100, plotLineColor(0)));
    EXPECT_EQ(plotLineColor(6), plotLineColor(0));
    EXPECT_EQ(plotLineColor(7), plotLineColor(1));
    EXPECT_EQ(plotLineColor(1), QColor(0xF5, 0xC8, 0x42));
    EXPECT_TRUE(colorNear(image, kL - 46.0 / 0.3, kN + 150, plotLineColor(2)));
}

TEST(PositionLinePlot, GridSteps) {
    struct Case {
        double lat;
        bool lines;
        int latStep;
        int lonStep;
    };
    // 0.2 NM/px: latitude lines 5 px per minute → 10′ (50 px); longitude k/F px per minute.
    const std::vector<Case> cases = {
        {50.0, false, 10, 30},   // k = 0.643: 3.2 px per minute → 30′ (96 px)
        {0.0, false, 10, 15},    // k = 1: 5 px per minute → 15′ (75 px)
        {89.0, false, 10, 300},  // k held at 0.05: 0.25 px per minute → 300′ (75 px)
        {-89.9, true, 10,
         600},  // k 0.05 at 0.3 NM/px: 0.167 px per minute, only 600′ reaches 72 px
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lat);
        const auto g = plotGeometry(QSizeF(kW, kH), c.lines, c.lat, -4.0);
        EXPECT_EQ(g.latitudeStepArcmin, c.latStep);
        EXPECT_EQ(g.longitudeStepArcmin, c.lonStep);
    }

    // At 89° the longitude lines stand 300′ · 0.25 px = 75 px apart on the image.
    const QImage image = paint(baseInputs(89.0, -4.0));
    const int row = static_cast<int>(kN) + 25;
    std::vector<int> xs;
    for (int x = 67; x < kW - 15; ++x) {
        if (isGrid(image, x, row) && (xs.empty() || x - xs.back() > 3)) xs.push_back(x);
    }
    ASSERT_GE(xs.size(), 2u);
    for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_NEAR(xs[i] - xs[i - 1], 75, 1.5);
}

TEST(PositionLinePlot, GridLabels) {
    struct Case {
        double arcmin;
        const char* latitude;
        const char* longitude;
    };
    const std::vector<Case> cases = {
        {0, "0°00′N", "0°00′E"},
        {3012, "50°12′N", "50°12′E"},
        {-270, "4°30′S", "4°30′W"},
        {10800, "180°00′N", "180°00′W"},  // 180° of longitude is labelled west
        {-10800, "180°00′S", "180°00′W"},
        {10830, "180°30′N", "179°30′W"},  // past 180° east wraps to the west
        {21600, "360°00′N", "0°00′E"},
        {-10830, "180°30′S", "179°30′E"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatGridLatitude(c.arcmin), QString::fromUtf8(c.latitude)) << c.arcmin;
        EXPECT_EQ(formatGridLongitude(c.arcmin), QString::fromUtf8(c.longitude)) << c.arcmin;
    }
}

TEST(PositionLinePlot, FixMarkOnlyForAValidFix) {
    // The fix 10 NM north and 10 NM east of the DR: 50 px right and up; its ring of 10 px radius.
    struct Case {
        std::optional<PlotFixSpec> fix;
        bool drawn;
    };
    const PlotFixSpec valid{true, 10.0, 10.0, 50.1667, -3.7403};
    PlotFixSpec invalid = valid;
    invalid.valid = false;
    const QColor fixColor(0xF5, 0xC8, 0x42);
    for (const Case& c :
         std::vector<Case>{{valid, true}, {invalid, false}, {std::nullopt, false}}) {
        PlotInputs in = baseInputs();
        in.fix = c.fix;
        const QImage image = paint(in);
        const double fx = kL + 50, fy = kN - 50;
        EXPECT_FALSE(colorNear(image, fx + 5, fy + 5, fixColor)) << "a ring, not a disc";
        EXPECT_EQ(colorNear(image, fx + 7.07, fy - 7.07, fixColor), c.drawn) << "ring";
        EXPECT_EQ(colorNear(image, fx - 13, fy, fixColor), c.drawn) << "cross";
    }
}

TEST(PositionLinePlot, AFixBeyondThePlotAreaIsAnArrowAtItsEdge) {
    // Plot area 66..666 × 14..414, DR at (366, 214), 0.2 NM per pixel without lines.
    const PlotGeometry g = plotGeometry(QSizeF(kW, kH), false, 50.0, -4.0);
    struct Case {
        const char* what;
        double dlatNm, ddepNm;
        bool inside;
        QPointF at;
    };
    const Case cases[] = {
        {"10 NM north and east: the mark at the fix", 10, 10, true, {kL + 50, kN - 50}},
        {"45 NM north, just beyond the top edge", 45, 0, false, {kL, 14 + 6}},
        {"62 NM east, just beyond the right edge", 0, 62, false, {666 - 6, kN}},
        {"100 NM north: the arrow below the top edge", 100, 0, false, {kL, 14 + 6}},
        {"200 NM east, 30 south: on the right edge",
         -30,
         200,
         false,
         {666 - 6, kN + 294.0 / 1000 * 150}},
        {"far south-west: on the bottom edge", -500, -400, false, {kL - 194.0 * 0.8, 414 - 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FixMarkPlacement p = fixMarkPlacement(g, PlotFixSpec{true, c.dlatNm, c.ddepNm, 0, 0});
        EXPECT_EQ(p.inside, c.inside);
        EXPECT_NEAR(p.at.x(), c.at.x(), 1e-9);
        EXPECT_NEAR(p.at.y(), c.at.y(), 1e-9);
        EXPECT_NEAR(p.distanceNm, std::hypot(c.dlatNm, c.ddepNm), 1e-9);
    }

    // Painted: no trace of the fix colour outside the plot area, over the frame or its labels;
    // the arrow's head at its tip.
    const QColor fixColor(0xF5, 0xC8, 0x42);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlotInputs in = baseInputs();
        in.fix = PlotFixSpec{true, c.dlatNm, c.ddepNm, 50 + c.dlatNm / 60, -4.0};
        const QImage image = paint(in);
        int outside = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if ((x < 66 || x >= 666 || y < 14 || y >= 414) && isColor(image, x, y, fixColor))
                    ++outside;
        EXPECT_EQ(outside, 0);
        EXPECT_TRUE(colorNear(image, c.at.x() - 2 * fixMarkPlacement(g, *in.fix).direction.x(),
                              c.at.y() - 2 * fixMarkPlacement(g, *in.fix).direction.y(), fixColor));
    }
}

TEST(PositionLinePlot, EmptyStateTextOverTheDr) {
    PlotInputs in = baseInputs();
    in.emptyText = QStringLiteral("Enter the sights and press Compute fix");
    const QImage with = paint(in);
    const QImage without = paint(baseInputs());
    const auto redPixels = [](const QImage& image) {
        int n = 0;
        for (int y = static_cast<int>(kN) - 8; y <= kN + 8; ++y)
            for (int x = static_cast<int>(kL) - 150; x <= kL + 150; ++x)
                if (isColor(image, x, y, kMessage)) ++n;
        return n;
    };
    EXPECT_GT(redPixels(with), 50);
    EXPECT_EQ(redPixels(without), 0);
}

TEST(PositionLinePlot, SmallOrOddCanvasesPaintWithoutFailing) {
    // 100 × 60 leaves the line-label range empty (the labels are left out); smaller canvases leave
    // no plot area (only the background); a DR that is not a number draws only the background.
    struct Case {
        int w, h;
        double lat;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Case> cases = {{100, 60, 50.0}, {153, 69, 50.0}, {81, 55, 50.0},
                                     {80, 54, 50.0},  {1, 1, 50.0},    {0, 0, 50.0},
                                     {300, 200, nan}, {2000, 56, 89.9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        PlotInputs in = baseInputs(c.lat, -4.0);
        for (int i = 0; i < 8; ++i)
            in.lines.append({QStringLiteral("Line"), 45.0 * i, 70.0 - 20 * i});
        in.fix = PlotFixSpec{true, 500.0, -500.0, 58.0, -17.0};
        in.emptyText = QStringLiteral("text");
        const QImage image = paint(in, c.w, c.h);
        if (c.w > 0 && c.h > 0) {
            EXPECT_TRUE(isColor(image, 0, 0, kBackground));
        }
    }
}

}  // namespace
