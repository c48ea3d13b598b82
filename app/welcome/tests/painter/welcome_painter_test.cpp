// The animation's painter: frames painted into images at chosen times, checked at coordinates
// computed from the drawing rules, and the texts each frame says read back from its labels.
#include "welcome/welcome_painter.h"
#include "screens/ui_font.h"
#include "units/angle_units.h"
#include "welcome/scenes/welcome_scenes.h"
#include "welcome/welcome_canvas.h"
#include "welcome/welcome_figures.h"
#include "welcome/welcome_storyboard.h"
#include "welcome/welcome_timeline.h"

#include <QDir>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>

using namespace skyreckon::welcome;

namespace {

// Tests paint a 1600 × 900 canvas: u = 9 logical pixels.
constexpr int kW = 1600;
constexpr int kH = 900;
constexpr double kU = 9.0;
using skyreckon::units::kRadPerDeg;

enum Scene { Twilight, Sextant, Micrometer, Chronometer, SightEntry, FixScene, Title };

QImage blankCanvas(int w = kW, int h = kH) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    return image;
}

QImage paintFrame(double t, int w = kW, int h = kH) {
    QImage image = blankCanvas(w, h);
    QPainter p(&image);
    WelcomePainter::paint(p, QSizeF(w, h), t);
    return image;
}

// One scene alone at its local time tau; a LabelRecorder on this thread writes down its texts.
QImage paintScene(int scene, double tau) {
    QImage image = blankCanvas();
    QPainter p(&image);
    WelcomePainter::paintScene(p, QSizeF(kW, kH), scene,
                               skyreckon::welcome::kScenes[std::size_t(scene)].start + tau, tau);
    return image;
}

QColor pixel(const QImage& image, double x, double y) {
    return image.pixelColor(int(std::floor(x)), int(std::floor(y)));
}

// Largest difference of one channel between two colours.
int distance(const QColor& a, const QColor& b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())});
}

// a drawn over b at opacity alpha.
QColor over(const QColor& a, double alpha, const QColor& b) {
    auto mix = [alpha](int x, int y) {
        return int(std::lround(alpha * x + (1 - alpha) * y));
    };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

// How many pixels inside a rectangle are within `tolerance` of a colour.
int countNear(const QImage& image, const QRectF& area, const QColor& c, int tolerance) {
    const QRect r = area.toAlignedRect().intersected(image.rect());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (distance(image.pixelColor(x, y), c) <= tolerance) ++n;
    return n;
}

::testing::AssertionResult isNear(const QColor& actual, const QColor& expected, int tolerance) {
    if (distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "color " << qPrintable(actual.name()) << " is not within " << tolerance << " of "
           << qPrintable(expected.name());
}

QPointF polar(QPointF c, double r, double angleDeg) {
    return {c.x() + r * std::cos(angleDeg * kRadPerDeg),
            c.y() + r * std::sin(angleDeg * kRadPerDeg)};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The star field and the sky

TEST(StarField, IsTheParkMillerSequenceFromSevenBuiltOnce) {
    const StarField& field = starField();
    EXPECT_DOUBLE_EQ(field[0].x, 117649.0 / 2147483647.0);  // 16807 × 7
    // The second draw of the first star: 16807² × 7 mod (2³¹ − 1) = 1977326743.
    EXPECT_DOUBLE_EQ(field[0].y, 0.58 * 1977326743.0 / 2147483647.0);
    EXPECT_EQ(&field, &starField());
    for (const FieldStar& s : field) {
        ASSERT_GE(s.x, 0.0);
        ASSERT_LT(s.x, 1.0);
        ASSERT_GE(s.y, 0.0);
        ASSERT_LT(s.y, 0.58);
        ASSERT_GE(s.size, 0.25);
        ASSERT_LT(s.size, 1.15);
    }
}

TEST(Sky, NoStarIsDrawnWithinTwoUnitsOfTheHorizon) {
    // Horizons where the field reaches down to the horizon (20u: stars must be dropped) and the
    // scenes' own horizons. Rows just above the horizon carry only the vertical gradient, so every
    // pixel of such a row is the same; higher up the stars make rows uneven.
    for (double horizonU : {20.0, 40.0, 62.0}) {
        SCOPED_TRACE(horizonU);
        QImage image = blankCanvas();
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing, true);
            drawSky(p, Frame::of(QSizeF(kW, kH)), 12.0, horizonU * kU);
        }
        const double h = horizonU * kU;
        // A star at h − 2u reaches at most 1.15 × 0.22u below its centre.
        for (int y = int(std::ceil(h - 2 * kU + 0.26 * kU)); y < int(h) - 1; ++y) {
            const QColor first = image.pixelColor(0, y);
            int uneven = 0;
            for (int x = 1; x < kW; ++x)
                if (distance(image.pixelColor(x, y), first) > 1) ++uneven;
            ASSERT_EQ(uneven, 0) << "a star drawn in row " << y;
        }
        int starPixels = 0;
        for (int y = 0; y < int(h - 3 * kU); ++y) {
            const QColor first = image.pixelColor(0, y);
            for (int x = 1; x < kW; ++x)
                if (distance(image.pixelColor(x, y), first) > 40) ++starPixels;
        }
        EXPECT_GT(starPixels, 60) << "the stars above the horizon are missing";
    }
}

TEST(Twilight, HorizonRowCarriesTheHorizonLine) {
    // Horizon at 62u = 558 px: the line fills 556.92 to 559.08, so rows 557 and 558 are covered
    // whole. Row 558 is the sea's first row (#070E1B), with the line (#FFD2A0 at 55 %) over it.
    const QImage frame = paintFrame(1.0);
    const QColor expected = over(QColor(0xFF, 0xD2, 0xA0), 0.55, QColor(0x07, 0x0E, 0x1B));
    for (double x : {0.05 * kW, 0.2 * kW, 0.95 * kW})  // away from the ship
        EXPECT_TRUE(isNear(pixel(frame, x, 558), expected, 3)) << "x " << x;
    // Two units below, the sea is dark again; two units above, the glow is not the line colour.
    EXPECT_GT(distance(pixel(frame, 0.2 * kW, 558 + 2 * kU), expected), 60);
    EXPECT_GT(distance(pixel(frame, 0.2 * kW, 558 - 2 * kU), expected), 15);
}

TEST(Sea, WaveStrokesStayVisibleOnASmallFrame) {
    // On a 160 × 90 frame 0.18u is 0.16 px; the strokes are held at one pixel, so the brightest
    // pixel of the sea stands out from its gradient by about the stroke's 18 % strength.
    QImage image = blankCanvas(160, 90);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        drawSea(p, Frame::of(QSizeF(160, 90)), 0.0, 50.0);
    }
    int strongest = 0;
    for (int y = 52; y < 90; ++y) {
        const QColor left = image.pixelColor(159, y);
        for (int x = 0; x < 160; ++x)
            strongest = std::max(strongest, distance(image.pixelColor(x, y), left));
    }
    EXPECT_GE(strongest, 20);
}

// ---------------------------------------------------------------------------------------------
// Micrometer: the arc's graduations, the index arm and the drum

TEST(Micrometer, StartsWith23Point82AtTheBottomAndEndsOnTheReading) {
    const QColor arm(0x9A, 0xA6, 0xBD);
    const QColor engraving(0xE8, 0xDC, 0xC0);
    const QPointF C(kW / 2.0, -55 * kU);
    const double R = 125 * kU;
    const QPointF D(kW / 2.0 + 34 * kU, 80 * kU);
    const double rho = 9 * kU;

    struct Case {
        double tau;
        double shownDegree;  // the degree at the bottom centre
        double drumTop;      // the minute under the drum's top mark
        std::vector<QString> numbers;
    };
    const Case cases[] = {
        {0.0, 23.82, 20.0, {"15", "20", "25", "30"}},
        {1.1, 29.82, 49.2, {"20", "25", "30", "35", "40"}},
        {2.4, 29.82, 49.2, {"20", "25", "30", "35", "40"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tau);
        LabelRecorder labels;
        const QImage image = paintScene(Micrometer, c.tau);

        // The numbered degrees drawn: every multiple of five within ten degrees of the bottom.
        std::vector<QString> numbers;
        for (const DrawnLabel& l : labels.labels)
            if (l.kind == TextKind::Display && l.size == 3) numbers.push_back(l.text);
        EXPECT_EQ(numbers, c.numbers);

        // Whole-degree ticks stand 3.2 × their distance in degrees from the bottom centre (the
        // ones either side of the nearest, which the index arm may cover once it has arrived).
        const double nearest = std::round(c.shownDegree);
        for (double n : {nearest - 1, nearest + 1}) {
            const QPointF onTick =
                polar(C, R - 6.2 * kU + 1.3 * kU, 90.0 + 3.2 * (n - c.shownDegree));
            EXPECT_TRUE(isNear(pixel(image, onTick.x(), onTick.y()), engraving, 40)) << n;
        }
        if (c.tau == 0.0) {  // 23.82° at the bottom: no tick there, the arm is still far off
            const QPointF bottom = polar(C, R - 6.2 * kU + 1.3 * kU, 90.0);
            EXPECT_GT(distance(pixel(image, bottom.x(), bottom.y()), engraving), 80);
        }

        // The index arm points at 29.82°: vertical once the view has arrived.
        const double armAngle = 90.0 + 3.2 * (29.82 - c.shownDegree);
        const QPointF onArm = polar(C, 85 * kU, armAngle);
        EXPECT_TRUE(isNear(pixel(image, onArm.x(), onArm.y()), arm, 6));
        const bool vertical = std::abs(armAngle - 90.0) < 1e-9;
        EXPECT_EQ(isNear(pixel(image, kW / 2.0, 30 * kU), arm, 6), vertical);

        // The drum: the next numbered minute stands at its angle from the top mark.
        const int nextFive = int(std::ceil(c.drumTop / 5.0) * 5.0);
        const double a = (nextFive - c.drumTop) * 6.0 - 90.0;
        const QPointF onDrumTick = polar(D, 0.88 * rho, a);
        EXPECT_TRUE(isNear(pixel(image, onDrumTick.x(), onDrumTick.y()), engraving, 40));
        // The gold index mark sits above the drum's top.
        EXPECT_TRUE(isNear(pixel(image, D.x(), D.y() - rho - 2.3 * kU), color::gold, 10));
    }
}

TEST(Micrometer, ReadingFadesInAfterTheArcStops) {
    for (double tau : {0.0, 0.9}) {
        LabelRecorder labels;
        paintScene(Micrometer, tau);
        const DrawnLabel* reading = labels.find(QStringLiteral("29° 49.2′"));
        ASSERT_NE(reading, nullptr);
        EXPECT_EQ(reading->color.alpha(), 0) << tau;
    }
    LabelRecorder labels;
    const QImage image = paintScene(Micrometer, 1.3);
    const DrawnLabel* reading = labels.find(QStringLiteral("29° 49.2′"));
    ASSERT_NE(reading, nullptr);
    EXPECT_EQ(reading->color.alpha(), 255);
    EXPECT_NEAR(reading->box.center().x(), kW / 2.0 - 40 * kU, 0.01);
    EXPECT_NEAR(reading->box.center().y(), 78 * kU, 0.01);
    EXPECT_GT(countNear(image, reading->box, color::gold, 30), 200);
    ASSERT_NE(labels.find(QStringLiteral("sextant altitude, Mirfak")), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Chronometer: the two clocks against each other

TEST(Chronometer, ClocksStopAtTheMinuteAndTheWorkingFollows) {
    struct Case {
        double tau;
        QString chronometer;
        QString stopwatch;
        QString label;
        int workingAlpha;
    };
    const Case cases[] = {
        {0.5, "17:10:39", "", "", 0},
        {3.8, "17:10:41", "0:41", "STOPWATCH (running)", 0},
        {3.9, "17:10:42", "0:42", "STOPWATCH (stopped)", 0},
        {4.2, "17:10:42", "0:42", "STOPWATCH (stopped)", 128},
        {4.9, "17:10:43", "0:42", "STOPWATCH (stopped)", 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tau);
        LabelRecorder labels;
        const QImage image = paintScene(Chronometer, c.tau);
        const DrawnLabel* chrono = labels.find(c.chronometer);
        ASSERT_NE(chrono, nullptr);
        if (c.tau >= 2.0) {
            // The pan has brought the chronometer (at 1.1 W) to 0.2 W.
            EXPECT_NEAR(chrono->box.center().x(), 0.2 * kW, 0.01);
            EXPECT_GT(countNear(image, chrono->box, color::redDigits, 40), 150);
        }
        if (c.stopwatch.isEmpty()) {
            EXPECT_EQ(labels.find(QStringLiteral("STOPWATCH (running)")), nullptr);
        } else {
            const DrawnLabel* readout = labels.find(c.stopwatch);
            ASSERT_NE(readout, nullptr);
            EXPECT_EQ(readout->color.alpha(), 255);
            EXPECT_NE(labels.find(c.label), nullptr);
        }
        const DrawnLabel* result = labels.find(QStringLiteral("17:10:00 UTC"));
        ASSERT_NE(result, nullptr);
        EXPECT_NEAR(result->color.alpha(), c.workingAlpha, 1);
        ASSERT_NE(labels.find(QStringLiteral("17:10:42 − 0:42 =")), nullptr);
    }
}

TEST(Chronometer, StopwatchFaceIsStillOnceStopped) {
    // The readout and hand are the same picture at 3.9 and 4.8; a tenth earlier they differ.
    const QRect face = QRectF(0.73 * kW - 11 * kU, 53 * kU, 22 * kU, 18 * kU).toAlignedRect();
    const QImage stopped = paintScene(Chronometer, 3.9).copy(face);
    EXPECT_EQ(paintScene(Chronometer, 4.8).copy(face), stopped);
    EXPECT_NE(paintScene(Chronometer, 3.8).copy(face), stopped);
    // The hand stands at 42 s: 0.7 of a turn from the top, drawn in the red digit colour.
    const QPointF c(0.73 * kW, 64 * kU);
    const QPointF onHand = polar(c, 6 * kU, 42.0 / 60.0 * 360.0 - 90.0);
    const QImage image = paintScene(Chronometer, 4.8);
    EXPECT_TRUE(isNear(pixel(image, onHand.x(), onHand.y()), color::redDigits, 30));
}

TEST(Sextant, StopwatchRunsFromTheTouch) {
    EXPECT_EQ(stopwatchRunningText(0.0), "0:00.0");
    EXPECT_EQ(stopwatchRunningText(0.3), "0:00.3");
    EXPECT_EQ(stopwatchRunningText(1.26), "0:01.2");
    EXPECT_EQ(stopwatchRunningText(12.05), "0:12.0");

    LabelRecorder before;
    paintScene(Sextant, 4.6);
    EXPECT_EQ(before.find(QStringLiteral("stopwatch running")), nullptr);
    LabelRecorder after;
    const QImage image = paintScene(Sextant, 5.0);
    ASSERT_NE(after.find(QStringLiteral("0:00.3")), nullptr);
    ASSERT_NE(after.find(QStringLiteral("stopwatch running")), nullptr);
    // The star sits on the inset's horizon once it has touched: the white core at y_h − 0.5u,
    // 0.45 S left of the split line (the rocking has ended at 5.0).
    const double x = 0.2 * kW - 0.45 * 19 * kU;
    EXPECT_TRUE(isNear(pixel(image, x, 33 * kU - 0.5 * kU), QColor(Qt::white), 20));
}

// ---------------------------------------------------------------------------------------------
// Sight entry: typing the first sight

TEST(SightEntry, FirstCardIsTypedFieldByField) {
    const double cardX = 0.06 * kW;
    const double cardW = 0.88 * kW;
    const double fieldTop = 12 * kU + 3.6 * kU;
    // Left edges of the degrees and minutes fields of card 1.
    const double degreesX = cardX + 0.36 * cardW;
    const double minutesX = degreesX + 0.10 * cardW + kU;

    struct Case {
        double tau;
        QString degrees;
        QString minutes;
        bool minutesFocused;
    };
    const Case cases[] = {
        {0.8, "29", "4", true}, {0.9, "29", "49", true}, {1.3, "29", "49.2", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tau);
        LabelRecorder labels;
        const QImage image = paintScene(SightEntry, c.tau);
        // Field values of card 1 sit 3u below the field's top.
        QStringList values;
        for (const DrawnLabel& l : labels.labels)
            if (l.kind == TextKind::Mono &&
                std::abs(l.box.center().y() - (fieldTop + 3 * kU)) < 0.01)
                values << l.text;
        ASSERT_GE(values.size(), 2);
        EXPECT_EQ(values[0], c.degrees);
        EXPECT_EQ(values[1], c.minutes);

        const QColor minutesBorder = pixel(image, minutesX, fieldTop + 2.7 * kU);
        const QColor degreesBorder = pixel(image, degreesX, fieldTop + 2.7 * kU);
        EXPECT_EQ(isNear(minutesBorder, color::blue, 40), c.minutesFocused);
        EXPECT_FALSE(isNear(degreesBorder, color::blue, 40));
    }
}

TEST(SightEntry, OtherCardsFillInAndBrighten) {
    LabelRecorder early;
    paintScene(SightEntry, 1.0);
    EXPECT_EQ(early.find(QStringLiteral("45")), nullptr);  // card 2 still empty
    const DrawnLabel* title = early.find(QStringLiteral("6. Alkaid"));
    ASSERT_NE(title, nullptr);
    ASSERT_NE(early.find(QStringLiteral("Azimuth 312.3°  ·  Altitude 29.9°")), nullptr);

    LabelRecorder late;
    paintScene(SightEntry, 3.9);
    for (const char* value :
         {"45", "12.8", "47", "45.8", "37", "3.2", "28", "37.0", "52.2", "20"}) {
        const DrawnLabel* l = late.find(QString::fromUtf8(value));
        ASSERT_NE(l, nullptr) << value;
        EXPECT_EQ(l->color.alpha(), 255) << value;
    }
}

// ---------------------------------------------------------------------------------------------
// Fix: the plotting sheet

TEST(Fix, DrCrossFromTheStartAndNoFixBeforeItsTime) {
    const double w = 0.6 * kW;
    const double h = kH - 44.5 * kU;
    const double xc = 0.06 * kW + w / 2;
    const double yc = 19.5 * kU + h / 2;
    const double Q = 44.0 / std::min(w, h);
    const QPointF fix(xc + 7.7 / Q, yc - 12.0 / Q);
    const QPointF onArm = fix + QPointF(2.3 * kU, 0);  // clear of the near-vertical gold line

    for (double tau : {0.0, 0.6, 3.1, 3.6}) {
        SCOPED_TRACE(tau);
        LabelRecorder labels;
        const QImage image = paintScene(FixScene, tau);
        EXPECT_TRUE(isNear(pixel(image, xc + kU, yc), color::secondaryText, 12));
        EXPECT_TRUE(isNear(pixel(image, xc, yc - kU), color::secondaryText, 12));
        ASSERT_NE(labels.find(QStringLiteral("DR")), nullptr);
        const bool fixShown = tau > 3.1;
        EXPECT_EQ(labels.find(QStringLiteral("FIX")) != nullptr, fixShown);
        EXPECT_EQ(isNear(pixel(image, onArm.x(), onArm.y()), color::gold, 25), fixShown);
        EXPECT_EQ(labels.find(QStringLiteral("N 50°12.0′")) != nullptr, tau > 3.4);
    }
}

TEST(Fix, SheetIsLabelledAroundTheDr) {
    LabelRecorder labels;
    paintScene(FixScene, 4.5);
    for (const char* text : {"50°00′N", "50°10′N", "49°50′N", "2°00′W", "1°45′W", "2°15′W",
                             "Valid for 17:15:00 UTC", "W 1°48.0′", "6 sights used"})
        EXPECT_NE(labels.find(QString::fromUtf8(text)), nullptr) << text;
}

TEST(Fix, PositionLinesGrowInTurn) {
    // Line k starts growing at 0.6 + 0.4 (k − 1); at its foot it is drawn in its colour.
    const double w = 0.6 * kW;
    const double h = kH - 44.5 * kU;
    const double xc = 0.06 * kW + w / 2;
    const double yc = 19.5 * kU + h / 2;
    const double Q = 44.0 / std::min(w, h);
    const auto& sights = demoSights();
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        const DemoSight& s = sights[k - 1];
        const double Z = s.azimuth * kRadPerDeg;
        // A point on the line 3u from its foot, away from the tick.
        const QPointF foot(xc + s.interceptNm * std::sin(Z) / Q,
                           yc - s.interceptNm * std::cos(Z) / Q);
        const QPointF along = foot + QPointF(std::cos(Z), std::sin(Z)) * 3 * kU;
        const QColor color(QRgb(0xFF000000 | s.lineRgb));
        const double start = 0.6 + 0.4 * (k - 1);
        EXPECT_FALSE(isNear(pixel(paintScene(FixScene, start), along.x(), along.y()), color, 30));
        EXPECT_TRUE(
            isNear(pixel(paintScene(FixScene, start + 0.5), along.x(), along.y()), color, 30));
    }
}

// ---------------------------------------------------------------------------------------------
// The frame as a whole

TEST(Frame, StillPictureShowsTheFinishedFixWithItsCaption) {
    LabelRecorder labels;
    const QImage frame = paintFrame(25.0);
    for (const char* text :
         {"Six position lines. One fix.", "FIX", "N 50°12.0′", "6 sights used"}) {
        const DrawnLabel* l = labels.find(QString::fromUtf8(text));
        ASSERT_NE(l, nullptr) << text;
        EXPECT_EQ(l->color.alpha(), 255) << text;
    }
    EXPECT_EQ(labels.find(QStringLiteral("Skyreckon"))->color.alpha(), 255);  // the window's title
    EXPECT_EQ(labels.find(QStringLiteral("Position without GPS")), nullptr);  // title card unseen
    // The caption's plate: #050A14 at 184/255 over the sheet or window below it.
    const DrawnLabel* caption = labels.find(QStringLiteral("Six position lines. One fix."));
    EXPECT_NEAR(caption->box.center().x(), kW / 2.0, 0.01);
    EXPECT_NEAR(caption->box.center().y(), kH - 9.5 * kU, 0.01);
}

TEST(Frame, CrossFadeBlendsTheIncomingSceneOverTheOutgoing) {
    // At t = 2.75 the sextant view is at half strength over the full twilight scene; its deckhouse
    // (#0B1220 right of 0.42 W) lies over the twilight sky.
    const QImage mixed = paintFrame(2.75);
    QImage sextant = blankCanvas();
    {
        QPainter p(&sextant);
        WelcomePainter::paintScene(p, QSizeF(kW, kH), Sextant, 2.75, 0.0);
    }
    const QPointF at(0.9 * kW, 5 * kU);
    QImage twilightAt = blankCanvas();
    {
        QPainter p(&twilightAt);
        WelcomePainter::paintScene(p, QSizeF(kW, kH), Twilight, 2.75, 2.75);
    }
    const QColor expected =
        over(pixel(sextant, at.x(), at.y()), 128.0 / 255.0, pixel(twilightAt, at.x(), at.y()));
    EXPECT_TRUE(isNear(pixel(mixed, at.x(), at.y()), expected, 3));
}

TEST(Frame, CachedBackdropsDrawTheSamePicture) {
    // Unchanging parts of a scene are painted once and copied; a frame drawn that way matches the
    // frame drawn directly (as it is while labels are recorded), up to edge pixels of the copies.
    for (double t : {1.0, 5.0, 8.75, 9.0, 12.3, 15.0, 17.0, 19.9, 20.25, 23.0, 27.0}) {
        SCOPED_TRACE(t);
        const QImage cached = paintFrame(t);
        const QImage again = paintFrame(t);
        QImage direct;
        {
            LabelRecorder labels;
            direct = paintFrame(t);
        }
        EXPECT_EQ(again, cached);
        int differing = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (distance(cached.pixelColor(x, y), direct.pixelColor(x, y)) > 6) ++differing;
        EXPECT_LT(differing, kW * kH / 500) << "pixels that differ: " << differing;
    }
}

TEST(Frame, ScaledPainterDrawsAtDevicePixels) {
    // In the scene graph a painted item gets a device of pixel ratio 1 and a painter scaled by the
    // screen's ratio. Cached backdrops and cross-fade layers must then be taken at two device
    // pixels per logical pixel, as on a device of ratio 2 drawn without caches: a picture cached
    // at one pixel per logical pixel and stretched differs on every edge.
    constexpr int w = 800;
    constexpr int h = 450;
    for (double t : {1.0, 2.75, 8.75, 12.3, 17.0, 20.25, 23.0, 27.0}) {
        SCOPED_TRACE(t);
        QImage scaled = blankCanvas(2 * w, 2 * h);
        {
            QPainter p(&scaled);
            p.scale(2.0, 2.0);
            WelcomePainter::paint(p, QSizeF(w, h), t);
        }
        QImage reference = blankCanvas(2 * w, 2 * h);
        reference.setDevicePixelRatio(2.0);
        {
            LabelRecorder uncached;
            QPainter p(&reference);
            WelcomePainter::paint(p, QSizeF(w, h), t);
        }
        int differing = 0;
        for (int y = 0; y < 2 * h; ++y)
            for (int x = 0; x < 2 * w; ++x)
                if (distance(scaled.pixelColor(x, y), reference.pixelColor(x, y)) > 6) ++differing;
        EXPECT_LT(differing, 4 * w * h / 500) << "pixels that differ: " << differing;
    }
}

TEST(Frame, QuickPaintingMatchesPlainPaintingOnADoubleDensityScreen) {
    // On a 200 % screen the frame is drawn with shortcuts: cached backdrops copied or filled row
    // by row, stars and large labels blended from pictures, still scenes drawn as one picture,
    // position lines cut to the sheet, cross-fade layers blended in bands. Each scene, each
    // cross-fade and each still spell must look as when every shape is drawn as described.
    constexpr int w = 640;
    constexpr int h = 360;
    // Each cross-fade is sampled halfway and near its end, where the incoming scene is strong
    // enough that a colour or shape missing from it shows.
    const double times[] = {
        0.0,   1.5,   2.75,  2.95,         // twilight, fading into the sextant view
        4.0,   7.0,   8.25,  8.45,         // sextant view (stopwatch running), into the micrometer
        8.5,   9.2,   9.6,   10.2,         // micrometer: still, turning, reading fading in, still
        10.75, 10.95, 11.5,  14.0, 16.25,  // chronometer: fading in, panning, stopped, fading out
        16.5,  16.65, 17.5,  20.0,        // sight entry: still, first field framed, typing, settled
        20.25, 20.75, 22.0,  24.1,        // fix: fading in, still, lines growing, card fading in
        24.8,  25.25, 25.45, 26.0, 28.0,  // fix settled, fading into the title card; title card
    };
    for (double t : times) {
        SCOPED_TRACE(t);
        auto paintAtScale2 = [&](bool plain) {
            QImage image = blankCanvas(2 * w, 2 * h);
            std::optional<PlainPainting> reference;
            if (plain) reference.emplace();
            QPainter p(&image);
            p.scale(2.0, 2.0);
            WelcomePainter::paint(p, QSizeF(w, h), t);
            p.end();
            return image;
        };
        const QImage quick = paintAtScale2(false);
        const QImage plain = paintAtScale2(true);
        // Cached pictures are copied onto whole device pixels, so that the edges of a backdrop
        // placed at a fraction of a pixel lie up to half a device pixel away from where they are
        // drawn in place. Compared pixel by pixel at the screen's logical size, those edges differ
        // a little; a missing, misplaced or wrongly faded figure, label or still picture differs
        // by more than a tenth of the range.
        const QImage quickLogical =
            quick.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage plainLogical =
            plain.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        int differing = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (distance(quickLogical.pixelColor(x, y), plainLogical.pixelColor(x, y)) > 24)
                    ++differing;
        EXPECT_LT(differing, w * h / 1000) << "pixels that differ: " << differing;
    }
}

TEST(Frame, EveryElementScalesWithTheCanvas) {
    // The same frame at half size is the full-size frame scaled down, give or take anti-aliasing.
    const QImage big = paintFrame(23.0, 1280, 720)
                           .scaled(640, 360, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage small = paintFrame(23.0, 640, 360);
    int far = 0;
    for (int y = 0; y < 360; ++y)
        for (int x = 0; x < 640; ++x)
            if (distance(big.pixelColor(x, y), small.pixelColor(x, y)) > 60) ++far;
    EXPECT_LT(far, 640 * 360 / 50);
}

// ---------------------------------------------------------------------------------------------
// Text

TEST(Labels, KindsResolveToTheirFonts) {
    QImage image = blankCanvas(200, 100);
    // The monospaced labels resolve to the shipped face whatever the system calls "monospace",
    // at both weights the scenes use, and every figure has the same advance: a running clock's
    // digits keep their place.
    for (const int weight : {500, 700}) {
        const QFont mono = labelFont(TextKind::Mono, weight, 20, &image);
        EXPECT_EQ(QFontInfo(mono).family(), QLatin1String(skyreckon::screens::kMonoFontFamily));
        const QFontMetricsF metrics(mono, &image);
        const double zero = metrics.horizontalAdvance(QLatin1Char('0'));
        EXPECT_GT(zero, 0.0);
        for (const QChar digit : QStringLiteral("123456789"))
            EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(digit), zero)
                << QString(digit).toStdString();
        EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QStringLiteral("11:11:11")),
                         metrics.horizontalAdvance(QStringLiteral("00:00:00")));
    }
    const QFont body = labelFont(TextKind::Body, 500, 20, &image);
    EXPECT_EQ(QFontInfo(body).family(), QLatin1String(skyreckon::screens::kUiFontFamily));

    QPainter p(&image);
    const Frame f = Frame::of(QSizeF(200, 100));
    const QString text = QStringLiteral("SEXTANT VIEW");
    const double bodyWidth = labelWidth(p, f, text, 10, TextKind::Body, 600);
    const double displayWidth = labelWidth(p, f, text, 10, TextKind::Display, 600);
    // Display text is spaced at 102 %: 2 % of each character's own width after it, so 2 % of the
    // body text's width in all.
    EXPECT_NEAR(displayWidth - bodyWidth, 0.02 * bodyWidth, 0.3);
}

TEST(Labels, PlacementAndOpacity) {
    QImage image = blankCanvas(400, 225);
    QPainter p(&image);
    const Frame f = Frame::of(QSizeF(400, 225));
    LabelRecorder labels;
    drawLabel(p, f, QStringLiteral("left"), 100, 50, 4);
    drawLabel(p, f, QStringLiteral("center"), 100, 80, 4, {.align = Align::Center, .opacity = 0.5});
    drawLabel(p, f, QStringLiteral("right"), 100, 110, 4, {.align = Align::Right, .opacity = 7});
    drawLabel(p, f, QString(), 100, 140, 4);
    ASSERT_EQ(labels.labels.size(), 3u);
    EXPECT_DOUBLE_EQ(labels.labels[0].box.left(), 100);
    EXPECT_DOUBLE_EQ(labels.labels[0].box.center().y(), 50);
    EXPECT_DOUBLE_EQ(labels.labels[0].box.height(), 1.15 * 4 * 2.25);
    EXPECT_DOUBLE_EQ(labels.labels[1].box.center().x(), 100);
    EXPECT_EQ(labels.labels[1].color.alpha(), 128);
    EXPECT_DOUBLE_EQ(labels.labels[2].box.right(), 100);
    EXPECT_EQ(labels.labels[2].color.alpha(), 255);
}

TEST(Easing, QuadraticInOut) {
    const std::pair<double, double> cases[] = {{-1, 0},       {0, 0}, {0.25, 0.125}, {0.5, 0.5},
                                               {0.75, 0.875}, {1, 1}, {2, 1}};
    for (auto [x, y] : cases) EXPECT_DOUBLE_EQ(ease(x), y) << x;
    EXPECT_DOUBLE_EQ(progress(3.4, 0.6, 0.4 * 7), 1.0);
    EXPECT_EQ(typedText(QStringLiteral("49.2"), 0.3), "4");
    EXPECT_EQ(typedText(QStringLiteral("49.2"), 0.5), "49");
    EXPECT_EQ(typedText(QStringLiteral("49.2"), 1.0), "49.2");
}
