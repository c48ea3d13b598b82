// The plot of a run of shots painted into images: the line through the mean time and fitted
// altitude with its slope's sign, over the run's time span; used shots as filled dots and shots
// left out as open rings with a cross, each with its tick to the line; the scale of a run of equal
// shots and of a single shot; the labels; a canvas too small; the night rule; and the item's
// reading of QML's list. With SKYRECKON_PLOT_PNG set, a five-shot run is also written to
// /tmp/shot_run_plot.png to be looked at.
#include "screens/chart/shot_run_plot.h"
#include "model/shot_run.h"
#include "plot_pixels.h"

#include <QImage>
#include <QObject>
#include <QPainter>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

using namespace skyreckon::screens;
using plotpixels::isColor;

namespace {

const QSizeF kCanvas(480, 120);
// 2026-03-14 19:04:12 UTC.
constexpr double kT0 = 1773515052;

// Distinct test colours on a black background, so every element can be told apart.
const QColor kBackground(0, 0, 0);
const QColor kGrid(0, 70, 0);
const QColor kInk(255, 255, 255);
const QColor kLine(255, 0, 255);
const QColor kUsed(255, 255, 0);
const QColor kLeftOut(0, 150, 255);

ShotRunPlotInputs baseInputs() {
    ShotRunPlotInputs in;
    in.colors = {kBackground, kGrid, kInk, kLine, kUsed, kLeftOut};
    return in;
}

// A run on the line alt0 + slope (t − kT0) with each shot's offset from it, the line through the
// means of the shots not left out, as the slope method puts it.
ShotRunPlotInputs run(double alt0, double slope, const std::vector<double>& secondsAfterT0,
                      const std::vector<double>& offsets, const std::vector<bool>& leftOut = {}) {
    ShotRunPlotInputs in = baseInputs();
    double sumT = 0, sumA = 0;
    int used = 0;
    for (std::size_t i = 0; i < secondsAfterT0.size(); ++i) {
        const double t = kT0 + secondsAfterT0[i];
        const bool out = i < leftOut.size() && leftOut[i];
        const ShotRunPlotShot shot{t, alt0 + slope * secondsAfterT0[i] + offsets[i], out};
        in.shots.append(shot);
        if (out) continue;
        sumT += shot.timeS;
        sumA += shot.altitudeArcmin;
        ++used;
    }
    in.hasLine = used > 0;
    in.slopeArcminPerS = slope;
    in.meanTimeS = used > 0 ? sumT / used : 0;
    in.fittedAltitudeArcmin = used > 0 ? sumA / used : 0;
    return in;
}

double lineAt(const ShotRunPlotInputs& in, double t) {
    return in.fittedAltitudeArcmin + in.slopeArcminPerS * (t - in.meanTimeS);
}

QImage paint(const ShotRunPlotInputs& in, QSizeF size = kCanvas) {
    const int w = std::max(1, static_cast<int>(size.width()));
    const int h = std::max(1, static_cast<int>(size.height()));
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(1, 2, 3));
    QPainter painter(&image);
    paintShotRunPlot(painter, size, in);
    painter.end();
    return image;
}

bool isColorAt(const QImage& image, QPointF p, const QColor& color) {
    return isColor(image, static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())),
                   color);
}

// The middle of the run of pixels of the colour in the image's column through x (the pixel
// centres' mean); NaN when there is none.
double columnCentre(const QImage& image, double x, const QColor& color) {
    const int column = static_cast<int>(std::floor(x));
    double sum = 0;
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        if (isColor(image, column, y, color)) {
            sum += y + 0.5;
            ++n;
        }
    return n > 0 ? sum / n : std::numeric_limits<double>::quiet_NaN();
}

// The colour at p or at one of the eight pixels round it.
bool nearColor(const QImage& image, QPointF p, const QColor& color) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (isColorAt(image, p + QPointF(dx, dy), color)) return true;
    return false;
}

// The colour on a circle of radius r round p: at least half of 72 points of it (a ring drawn
// there), searched over the radii from `from` to `to`.
bool ringOf(const QImage& image, QPointF p, const QColor& color, double from, double to) {
    for (double r = from; r <= to; r += 0.25) {
        int hits = 0;
        for (int k = 0; k < 72; ++k) {
            const double t = 2 * std::numbers::pi * k / 72;
            if (isColorAt(image, p + QPointF(r * std::cos(t), r * std::sin(t)), color)) ++hits;
        }
        if (hits >= 36) return true;
    }
    return false;
}

int countColor(const QImage& image, const QRectF& area, const QColor& color) {
    int n = 0;
    for (int y = static_cast<int>(area.top()); y < area.bottom(); ++y)
        for (int x = static_cast<int>(area.left()); x < area.right(); ++x)
            if (isColor(image, x, y, color)) ++n;
    return n;
}

bool onlyBackground(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != kBackground.rgb()) return false;
    return true;
}

TEST(ShotRunPlot, LineRunsThroughTheFittedPointWithItsSlopesSignOverTheTimeSpan) {
    // Four shots, none at the mean time, so the line's own pixels show there. A rising body's
    // line climbs to the right (y falls), a setting one's descends; a body near the meridian
    // barely moves.
    struct Case {
        const char* what;
        double slope;  // minutes of arc a second
        int sign;      // of the line's rise on the canvas to the right: +1 up, −1 down, 0 level
    };
    const std::vector<Case> cases = {{"rising", 0.15, 1},
                                     {"setting", -0.12, -1},
                                     {"steeply setting", -0.25, -1},
                                     {"slowly rising", 0.01, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ShotRunPlotInputs in = run(2539, c.slope, {0, 40, 75, 120}, {0.3, -0.4, 0.2, -0.1});
        const ShotRunPlotGeometry g = shotRunPlotGeometry(kCanvas, in);
        ASSERT_TRUE(g.drawable);
        const QImage image = paint(in);

        const QPointF fitted = shotRunPlotPoint(g, in.meanTimeS, in.fittedAltitudeArcmin);
        EXPECT_NEAR(columnCentre(image, fitted.x(), kLine), fitted.y(), 0.75);

        // Along the span the line is where the slope puts it; its rise to the right has the
        // slope's sign.
        for (const double t : {kT0 + 2, kT0 + 20, kT0 + 100, kT0 + 118}) {
            const QPointF p = shotRunPlotPoint(g, t, lineAt(in, t));
            EXPECT_NEAR(columnCentre(image, p.x(), kLine), p.y(), 0.75) << "at " << t - kT0;
        }
        const double leftY = columnCentre(image, shotRunPlotPoint(g, kT0 + 2, 0).x(), kLine);
        const double rightY = columnCentre(image, shotRunPlotPoint(g, kT0 + 118, 0).x(), kLine);
        EXPECT_GT(c.sign * (leftY - rightY), 1.0) << leftY << " to " << rightY;

        // The line covers the time span and no more: none of it left of the earliest shot's
        // time or right of the latest's.
        EXPECT_TRUE(std::isnan(columnCentre(image, g.xFrom - 4, kLine)));
        EXPECT_TRUE(std::isnan(columnCentre(image, g.xTo + 4, kLine)));

        // The range holds every shot and the line's ends inside the frame, in whole minutes.
        EXPECT_EQ(g.altitudeLowArcmin, std::floor(g.altitudeLowArcmin));
        EXPECT_EQ(g.altitudeHighArcmin, std::floor(g.altitudeHighArcmin));
        const QRectF inner = g.frame.adjusted(2, 2, -2, -2);
        for (const ShotRunPlotShot& s : in.shots)
            EXPECT_TRUE(inner.contains(shotRunPlotPoint(g, s.timeS, s.altitudeArcmin)));
        EXPECT_TRUE(inner.contains(shotRunPlotPoint(g, g.timeFromS, lineAt(in, g.timeFromS))));
        EXPECT_TRUE(inner.contains(shotRunPlotPoint(g, g.timeToS, lineAt(in, g.timeToS))));
        EXPECT_DOUBLE_EQ(shotRunPlotPoint(g, kT0, 0).x(), g.xFrom);
        EXPECT_DOUBLE_EQ(shotRunPlotPoint(g, kT0 + 120, 0).x(), g.xTo);
    }
}

TEST(ShotRunPlot, UsedShotsAreDotsLeftOutShotsOpenRingsEachWithItsTickToTheLine) {
    // A rising Sun, five shots; the middle one 2.8′ high is left out by the slope method's rule,
    // the others are used. The model fits the run; the plot draws what it found.
    const double slope = 0.1;
    const std::array<double, 5> after = {0, 35, 71, 104, 140};
    const std::array<double, 5> offsets = {0.4, -0.5, 2.8, 0.3, -0.2};
    std::array<skyreckon::model::Shot, 5> shots{};
    for (std::size_t i = 0; i < shots.size(); ++i)
        shots[i] = {kT0 + after[i], 2539 + slope * after[i] + offsets[i]};
    const skyreckon::model::RunFit fit = skyreckon::model::fitRun(shots, slope);
    ASSERT_EQ(fit.status, skyreckon::model::RunStatus::Fitted);
    ASSERT_EQ(fit.used, 4);
    ASSERT_TRUE(fit.shots[2].leftOut);

    ShotRunPlotInputs in = baseInputs();
    for (std::size_t i = 0; i < shots.size(); ++i)
        in.shots.append({shots[i].timeS, shots[i].altitudeArcmin, fit.shots[i].leftOut});
    in.hasLine = true;
    in.slopeArcminPerS = slope;
    in.meanTimeS = fit.meanTimeS;
    in.fittedAltitudeArcmin = fit.fittedAltitudeArcmin;
    const ShotRunPlotGeometry g = shotRunPlotGeometry(kCanvas, in);
    ASSERT_TRUE(g.drawable);
    const QImage image = paint(in);

    if (qEnvironmentVariableIsSet("SKYRECKON_PLOT_PNG")) {
        // The day theme's roles as the sight's card hands them over.
        ShotRunPlotInputs day = in;
        day.colors = {QColor("#1E1F25"), QColor("#44464F"), QColor("#C5C6D0"),
                      QColor("#AFC6FF"), QColor("#69F0AE"), QColor("#FFAB40")};
        EXPECT_TRUE(paint(day).save(QStringLiteral("/tmp/shot_run_plot.png")));
    }

    for (std::size_t i = 0; i < shots.size(); ++i) {
        SCOPED_TRACE("shot " + std::to_string(i));
        const ShotRunPlotShot& s = in.shots[static_cast<qsizetype>(i)];
        const QPointF p = shotRunPlotPoint(g, s.timeS, s.altitudeArcmin);
        const QPointF onLine = shotRunPlotPoint(g, s.timeS, lineAt(in, s.timeS));
        const QColor own = s.leftOut ? kLeftOut : kUsed;
        if (!s.leftOut) {
            // Filled to its centre and round it.
            for (const QPointF d :
                 {QPointF(0, 0), QPointF(2, 0), QPointF(-2, 0), QPointF(0, 2), QPointF(0, -2)})
                EXPECT_TRUE(isColorAt(image, p + d, kUsed)) << d.x() << ", " << d.y();
            EXPECT_FALSE(isColorAt(image, p + QPointF(6, 0), kUsed));
        } else {
            // Open in the middle, the ring round it, the cross's arms reaching beyond it.
            EXPECT_FALSE(isColorAt(image, p, kLeftOut));
            EXPECT_FALSE(isColorAt(image, p, kUsed));
            EXPECT_TRUE(ringOf(image, p, kLeftOut, 3.5, 5.5));
            for (const QPointF d : {QPointF(1, 1), QPointF(1, -1), QPointF(-1, 1), QPointF(-1, -1)})
                EXPECT_TRUE(nearColor(image, p + d * 6.3 / std::numbers::sqrt2, kLeftOut))
                    << "arm toward " << d.x() << ", " << d.y();
            EXPECT_FALSE(isColorAt(image, p + QPointF(2.5, 0), kLeftOut));
        }
        // The tick: the shot's colour all the way from its mark to the line, and not beyond.
        const double gap = std::fabs(onLine.y() - p.y());
        const double reach = s.leftOut ? 5.25 : 3.5;
        if (gap > reach + 3) {
            const double dir = onLine.y() > p.y() ? 1 : -1;
            for (double along = reach + 1; along < gap - 1.5; along += 1)
                EXPECT_TRUE(isColorAt(image, QPointF(p.x(), p.y() + dir * along), own))
                    << "tick at " << along << " of " << gap;
            EXPECT_FALSE(isColorAt(image, QPointF(onLine.x(), onLine.y() + dir * 4), own))
                << "the tick stops at the line";
        }
    }
    // The left-out shot stands well clear of the line: its tick is long.
    const ShotRunPlotShot& out = in.shots[2];
    EXPECT_GT(shotRunPlotPoint(g, out.timeS, lineAt(in, out.timeS)).y() -
                  shotRunPlotPoint(g, out.timeS, out.altitudeArcmin).y(),
              10);
}

TEST(ShotRunPlot, EqualShotsGiveALevelLineInTheMiddleOnASaneScale) {
    // Three equal shots and no motion: without a floor on the range the rounding of the shots
    // would fill the strip. The line is level across the middle band, the range two to three
    // minutes, whatever the minutes' fraction.
    for (const double alt : {2539.5, 2540.0, 2540.3, 2539.95, 12.4, -3.2}) {
        SCOPED_TRACE(std::to_string(alt));
        const ShotRunPlotInputs in = run(alt, 0, {0, 60, 120}, {0, 0, 0});
        const ShotRunPlotGeometry g = shotRunPlotGeometry(kCanvas, in);
        ASSERT_TRUE(g.drawable);
        const double span = g.altitudeHighArcmin - g.altitudeLowArcmin;
        EXPECT_GE(span, kShotRunPlotMinSpanArcmin);
        EXPECT_LE(span, kShotRunPlotMinSpanArcmin + 1);
        const QImage image = paint(in);
        // Between the shots, whose dots cover the line.
        const double left = columnCentre(image, shotRunPlotPoint(g, kT0 + 20, 0).x(), kLine);
        const double right = columnCentre(image, shotRunPlotPoint(g, kT0 + 100, 0).x(), kLine);
        EXPECT_NEAR(left, right, 0.5);
        const double third = g.frame.height() / 3;
        EXPECT_GT(left, g.frame.top() + third);
        EXPECT_LT(left, g.frame.bottom() - third);
        EXPECT_NEAR(left, shotRunPlotPoint(g, kT0, alt).y(), 0.75);
    }
}

TEST(ShotRunPlot, OneShotWithoutALineIsJustItsDot) {
    // The dot in the middle of the frame's width, its time below it, no line and no tick; the
    // same scale floor as for equal shots.
    ShotRunPlotInputs in = baseInputs();
    in.shots = {{kT0, 2539.4, false}};
    const ShotRunPlotGeometry g = shotRunPlotGeometry(kCanvas, in);
    ASSERT_TRUE(g.drawable);
    const QPointF p = shotRunPlotPoint(g, kT0, 2539.4);
    EXPECT_NEAR(p.x(), (g.xFrom + g.xTo) / 2, 0.01);
    EXPECT_GE(g.altitudeHighArcmin - g.altitudeLowArcmin, kShotRunPlotMinSpanArcmin);
    const QImage image = paint(in);
    EXPECT_TRUE(isColorAt(image, p, kUsed));
    EXPECT_EQ(countColor(image, g.canvas, kLine), 0);
    const QRectF round(p - QPointF(5, 5), QSizeF(10, 10));
    EXPECT_EQ(countColor(image, g.canvas, kUsed), countColor(image, round, kUsed))
        << "nothing of the shot's colour away from its dot";
    const QRectF belowDot(p.x() - 30, g.frame.bottom() + 2, 60, 20);
    EXPECT_GT(countColor(image, belowDot, kInk), 20) << "its time below it";
}

TEST(ShotRunPlot, LabelsGiveTheTimesAndTheRangesEnds) {
    struct TimeCase {
        double unixSeconds;
        const char* text;
    };
    for (const TimeCase& c : std::vector<TimeCase>{{kT0, "19:04:12"},
                                                   {kT0 + 0.4, "19:04:12"},
                                                   {kT0 + 0.6, "19:04:13"},
                                                   {0, "00:00:00"},
                                                   {86399.6, "00:00:00"},
                                                   {-1, "23:59:59"}})
        EXPECT_EQ(shotRunPlotTimeText(c.unixSeconds).toStdString(), c.text) << c.unixSeconds;
    struct AltitudeCase {
        double arcmin;
        const char* text;
    };
    for (const AltitudeCase& c : std::vector<AltitudeCase>{{2539, "42°19′"},
                                                           {2539.6, "42°20′"},
                                                           {2520, "42°00′"},
                                                           {65, "1°05′"},
                                                           {59.6, "1°00′"},
                                                           {0, "0°00′"},
                                                           {-12, "-0°12′"},
                                                           {-75, "-1°15′"}})
        EXPECT_EQ(shotRunPlotAltitudeText(c.arcmin).toStdString(), c.text) << c.arcmin;

    // Painted: the altitude labels left of the frame at its top and bottom, the time labels below
    // the first and the last shot and, on a wide strip, midway between them.
    const ShotRunPlotInputs in = run(2539, 0.1, {0, 30, 60, 90, 120}, {0, 0.2, -0.2, 0.1, 0});
    const ShotRunPlotGeometry g = shotRunPlotGeometry(kCanvas, in);
    const QImage image = paint(in);
    const double labelsLeft = 0;
    for (const double y : {g.frame.top(), g.frame.bottom() - 5}) {
        const QRectF area(labelsLeft, y - 6, g.frame.left() - labelsLeft, 12);
        EXPECT_GT(countColor(image, area, kInk), 15) << "altitude label at " << y;
    }
    for (const double t : {kT0, kT0 + 60, kT0 + 120}) {
        const double x = shotRunPlotPoint(g, t, 0).x();
        const QRectF area(x - 15, g.frame.bottom() + 2, 30, image.height() - g.frame.bottom());
        EXPECT_GT(countColor(image, area, kInk), 15) << "time label at " << t - kT0;
    }
    // Nothing of the ink inside the frame: labels keep off the shots.
    EXPECT_EQ(countColor(image, g.frame.adjusted(1, 1, -1, -1), kInk), 0);
}

TEST(ShotRunPlot, NothingButTheBackgroundWithoutAShotOrOnATooSmallCanvas) {
    const ShotRunPlotInputs five = run(2539, 0.1, {0, 30, 60, 90, 120}, {0, 0.2, -0.2, 0.1, 0});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    ShotRunPlotInputs none = baseInputs();
    none.hasLine = true;
    none.fittedAltitudeArcmin = 2539;
    none.meanTimeS = kT0;
    ShotRunPlotInputs noNumbers = baseInputs();
    noNumbers.shots = {{nan, 2539, false}, {kT0, nan, false}};
    struct Case {
        const char* what;
        ShotRunPlotInputs inputs;
        QSizeF size;
    };
    const std::vector<Case> cases = {{"no shot", none, kCanvas},
                                     {"no shot with a time and an altitude", noNumbers, kCanvas},
                                     {"too narrow", five, QSizeF(150, 120)},
                                     {"too low", five, QSizeF(480, 55)},
                                     {"tiny", five, QSizeF(40, 40)},
                                     {"one pixel", five, QSizeF(1, 1)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(shotRunPlotGeometry(c.size, c.inputs).drawable);
        EXPECT_TRUE(onlyBackground(paint(c.inputs, c.size)));
    }
    // Nothing at all on an empty canvas; the smallest card strip still has its plot.
    EXPECT_EQ(paint(five, QSizeF(0, 0)).pixelColor(0, 0), QColor(1, 2, 3));
    EXPECT_TRUE(shotRunPlotGeometry(QSizeF(200, 100), five).drawable);
    EXPECT_FALSE(onlyBackground(paint(five, QSizeF(200, 100))));
}

// The night rule: no green or blue channel above 40, no red channel above 230.
bool keepsNightRule(QRgb p) {
    return qGreen(p) <= 40 && qBlue(p) <= 40 && qRed(p) <= 230;
}

TEST(ShotRunPlot, NightPlotKeepsTheNightRuleOnEveryPixel) {
    // The night theme's roles; a run with a shot left out, far off its line, on the card's
    // widths and heights.
    ShotRunPlotInputs in =
        run(2539, -0.14, {0, 31, 58, 95, 126, 150}, {0.3, -0.2, 3.5, 0.1, -0.4, 0},
            {false, false, true, false, false, false});
    in.night = true;
    in.colors = {QColor("#160000"), QColor("#3A0808"), QColor("#B41E1E"),
                 QColor("#E02626"), QColor("#E62828"), QColor("#8C1A1A")};
    for (const QSizeF size : {QSizeF(480, 120), QSizeF(200, 100), QSizeF(900, 140)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        ASSERT_TRUE(shotRunPlotGeometry(size, in).drawable);
        const QImage image = paint(in, size).convertToFormat(QImage::Format_RGB32);
        int broken = 0, bright = 0;
        QString first;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                if (qRed(p) > 150) ++bright;
                if (!keepsNightRule(p) && broken++ == 0)
                    first = QStringLiteral("(%1, %2) = %3").arg(x).arg(y).arg(QColor(p).name());
            }
        }
        EXPECT_EQ(broken, 0) << first.toStdString();
        EXPECT_GT(bright, 150) << "the line, the marks and the labels are drawn";
    }
}

TEST(ShotRunPlot, ItemReadsQmlsListAndTheLine) {
    // Maps and objects; an entry without a time or an altitude keeps its place but is not drawn.
    QObject third;
    third.setProperty("time", kT0 + 70);
    third.setProperty("altitude", 2546.8);
    third.setProperty("leftOut", true);
    const QVariantList list = {
        QVariantMap{{QStringLiteral("time"), kT0}, {QStringLiteral("altitude"), 2539.2}},
        QVariantMap{{QStringLiteral("time"), kT0 + 35},
                    {QStringLiteral("altitude"), 2542.4},
                    {QStringLiteral("leftOut"), false}},
        QVariant::fromValue(&third),
        QVariantMap{{QStringLiteral("time"), kT0 + 100}},
    };
    ShotRunPlot item;
    item.setSize(kCanvas);
    int changes = 0;
    QObject::connect(&item, &ShotRunPlot::inputsChanged, &item, [&] { ++changes; });
    item.setShots(list);
    item.setHasLine(true);
    item.setSlope(0.1);
    item.setMeanTime(kT0 + 17.5);
    item.setFittedAltitude(2540.8);
    item.setNight(true);
    item.setLeftOutColor(kLeftOut);
    EXPECT_EQ(changes, 7);
    item.setSlope(0.1);
    item.setLeftOutColor(kLeftOut);
    EXPECT_EQ(changes, 7) << "an unchanged value changes nothing";

    const ShotRunPlotInputs& in = item.inputs();
    ASSERT_EQ(in.shots.size(), list.size());
    EXPECT_DOUBLE_EQ(in.shots[0].timeS, kT0);
    EXPECT_DOUBLE_EQ(in.shots[0].altitudeArcmin, 2539.2);
    EXPECT_FALSE(in.shots[0].leftOut);
    EXPECT_FALSE(in.shots[1].leftOut);
    EXPECT_DOUBLE_EQ(in.shots[2].altitudeArcmin, 2546.8);
    EXPECT_TRUE(in.shots[2].leftOut);
    EXPECT_TRUE(std::isnan(in.shots[3].altitudeArcmin));
    EXPECT_TRUE(in.hasLine);
    EXPECT_DOUBLE_EQ(in.slopeArcminPerS, 0.1);
    EXPECT_DOUBLE_EQ(in.meanTimeS, kT0 + 17.5);
    EXPECT_DOUBLE_EQ(in.fittedAltitudeArcmin, 2540.8);
    EXPECT_TRUE(in.night);
    EXPECT_EQ(in.colors.leftOut, kLeftOut);

    // The entry without an altitude leaves the time span to the three drawn.
    const ShotRunPlotGeometry g = shotRunPlotGeometry(kCanvas, in);
    EXPECT_DOUBLE_EQ(g.timeFromS, kT0);
    EXPECT_DOUBLE_EQ(g.timeToS, kT0 + 70);
}

}  // namespace
