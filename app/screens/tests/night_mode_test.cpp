// Night mode: the theme's night colours keep the red rule and their contrast; every tab with a
// computed fix, the chart and the animation keep the rule on every pixel; switching keeps the typed
// texts, the focus and the scroll position and is drawn red in the next frame. Mark on the tabs:
// the button, Ctrl+M and Ctrl+Z, and the row's description.
#include "binding/core_binding.h"
#include "model/observation_model.h"
#include "test_support/test_support.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

using namespace skyreckon::binding;
using namespace skyreckon::model;
using skyreckon::testsupport::QmlWindow;

namespace {

// 2026-03-20 19:00:00 UTC
constexpr std::int64_t kEquinoxEvening = 1774033200;

// The night rule: no green or blue channel above 40, no red channel above 230.
constexpr int kMaxGreenBlue = 40;
constexpr int kMaxRed = 230;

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

// The pixels that break the night rule, with the first one described.
struct RuleCheck {
    int broken = 0;
    QString first;
};
RuleCheck checkNightRule(const QImage& picture) {
    RuleCheck check;
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            if (qGreen(p) > kMaxGreenBlue || qBlue(p) > kMaxGreenBlue || qRed(p) > kMaxRed) {
                if (check.broken++ == 0)
                    check.first =
                        QStringLiteral("(%1, %2) = %3").arg(x).arg(y).arg(QColor(p).name());
            }
        }
    }
    return check;
}

// The home screen on the real model, with night mode settable from the test and the toggle
// wired as the program wires it.
const QByteArray kHome = R"(import QtQuick
import Skyreckon
HomeScreen {
    function setNight(on) { Theme.night = on }
    readonly property bool night: Theme.night
    onNightModeToggled: on => Theme.night = on
}
)";

class NightMode : public testing::Test {
public:
    static void SetUpTestSuite() { QAccessible::setActive(true); }
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        model.setCoreBinding(&skyreckon::testsupport::testCore());
        model.setClock([this] { return now; });
        model.setPreferenceStore(
            std::make_unique<PreferenceStore>(folder.filePath(QStringLiteral("Skyreckon.conf"))));
    }

    void show(int tab, bool night) {
        window = std::make_unique<QmlWindow>(
            kHome, QVariantMap{{QStringLiteral("model"),
                                QVariant::fromValue(static_cast<QObject*>(&model))},
                               {QStringLiteral("selectedTab"), tab}});
        ASSERT_NE(window->root(), nullptr);
        setNight(night);
    }
    void setNight(bool on) {
        QMetaObject::invokeMethod(window->root(), "setNight", Q_ARG(QVariant, on));
        settle();
    }
    void settle() const { ASSERT_TRUE(skyreckon::testsupport::waitForFrame(window->view())); }

    // Compute, six star sights (one of them 12′ off, so its line is doubtful), Compute fix and a
    // Sun sight: every card and every mark the chart has.
    void computeEverything() {
        model.setLatitudeText(QStringLiteral("50.000"));
        model.setLongitudeText(QStringLiteral("-4.000"));
        model.setDateText(QStringLiteral("2026-03-20"));
        model.setHourText(QStringLiteral("19"));
        model.setMinuteText(QStringLiteral("00"));
        model.setManualUtc(true);
        model.compute();
        const auto rows = model.starRows();
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const double error = i == 1 ? 14.0 : 3.0 + 0.2 * double(i);
            rows[i]->setAltDegText(
                QString::number(rows[i]->star().pos().alt() + error / 60.0, 'f', 4));
        }
        model.computeFix();
        model.setSunHourText(QStringLiteral("15"));
        model.setSunMinuteText(QStringLiteral("00"));
        model.setSunAltitudeDegText(QStringLiteral("25"));
        model.computeSun();
    }

    // Saves the window's picture when SKYRECKON_NIGHT_SHOTS names a folder, to look at.
    void keepShot(const QImage& image, const QString& name) const {
        const QString shots = qEnvironmentVariable("SKYRECKON_NIGHT_SHOTS");
        if (shots.isEmpty()) return;
        QDir().mkpath(shots);
        image.save(shots + QLatin1Char('/') + name + QStringLiteral(".png"));
    }

    QTemporaryDir folder;
    std::int64_t now = kEquinoxEvening;
    ObservationModel model;
    std::unique_ptr<QmlWindow> window;
};

TEST_F(NightMode, TheThemesNightColoursKeepTheRuleAndTheirContrast) {
    window = std::make_unique<QmlWindow>(
        "import QtQuick\nimport Skyreckon\nItem { readonly property QtObject theme: Theme }\n");
    auto* theme = window->root()->property("theme").value<QObject*>();
    ASSERT_NE(theme, nullptr);
    theme->setProperty("night", true);
    const auto color = [theme](const char* role) {
        return theme->property(role).value<QColor>();
    };

    // Every colour of the theme.
    const QMetaObject* meta = theme->metaObject();
    int colors = 0;
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        if (p.metaType() != QMetaType::fromType<QColor>()) continue;
        ++colors;
        const QColor c = p.read(theme).value<QColor>();
        EXPECT_LE(c.green(), kMaxGreenBlue) << p.name();
        EXPECT_LE(c.blue(), kMaxGreenBlue) << p.name();
        EXPECT_LE(c.red(), kMaxRed) << p.name();
    }
    EXPECT_GT(colors, 20) << "the theme's colours were not found";

    // Text on the backgrounds it is drawn on: primary 4 : 1, secondary 2.5 : 1.
    struct Pair {
        const char* text;
        const char* background;
        double least;
    };
    const Pair pairs[] = {
        {"textOnSurface", "surface", 4.0},
        {"textOnSurface", "surfaceContainerLow", 4.0},
        {"textOnSurface", "surfaceContainer", 4.0},
        {"textOnSurface", "surfaceContainerHigh", 4.0},
        {"textOnSurface", "surfaceContainerHighest", 4.0},
        {"textOnPrimary", "primary", 4.0},
        {"textOnSecondaryContainer", "secondaryContainer", 4.0},
        {"inverseOnSurface", "inverseSurface", 4.0},
        {"textOnDoubtful", "doubtfulOrange", 4.0},
        {"error", "surfaceContainer", 4.0},
        {"messageOrange", "surface", 4.0},
        {"primary", "surfaceContainer", 4.0},
        {"welcomeText", "welcomeBackground", 4.0},
        {"textOnSurfaceVariant", "surface", 2.5},
        {"textOnSurfaceVariant", "surfaceContainer", 2.5},
        {"textOnSurfaceVariant", "surfaceContainerHighest", 2.5},
        {"awayAccent", "surfaceContainer", 2.5},
        {"welcomeSecondary", "welcomeBackground", 2.5},
    };
    for (const Pair& p : pairs) {
        EXPECT_GE(contrast(color(p.text), color(p.background)), p.least)
            << p.text << " on " << p.background;
    }
}

TEST_F(NightMode, EveryTabWithAFixKeepsTheRuleOnEveryPixel) {
    computeEverything();
    ASSERT_TRUE(model.fix().has_value() && model.fix()->valid());
    ASSERT_TRUE(model.fixSpreadValue().isValid());
    for (int tab = 0; tab < 3; ++tab) {
        SCOPED_TRACE(tab);
        show(tab, true);
        const QImage image = window->view()->grabWindow();
        keepShot(image, QStringLiteral("night-tab%1").arg(tab));
        const RuleCheck check = checkNightRule(image);
        EXPECT_EQ(check.broken, 0) << check.first.toStdString();
        // Not all black: the page is drawn.
        EXPECT_GT(checkNightRule(image.convertToFormat(QImage::Format_Grayscale8)).broken, 0);
    }
}

// The added bodies' cards (the chooser, Remove, a notice, an intercept) and the Position tab's
// Moon and planets card, each scrolled into the window.
TEST_F(NightMode, AddedBodiesAndTheMoonAndPlanetsKeepTheRule) {
    computeEverything();
    StarSightRow* moon = model.addBody(static_cast<int>(AddedBody::MoonLowerLimb));
    StarSightRow* sun = model.addBody(static_cast<int>(AddedBody::SunLowerLimb));  // below
    ASSERT_TRUE(moon != nullptr && sun != nullptr);
    ASSERT_FALSE(sun->notice().isEmpty());
    moon->setAltDegText(QString::number(moon->star().pos().alt(), 'f', 3));
    // The Moon's sight a run of three shots, the last well off the line: the run's entries, its
    // plot with a shot left out, its twin and its summary.
    for (int k = 1; k <= 2; ++k) {
        ASSERT_TRUE(model.addShot(moon->shots()));
        model.typeShot(moon->shots(), k, 0,
                       QString::number(moon->star().pos().alt() + (k == 2 ? 0.2 : 0.0), 'f', 3));
    }
    model.computeFix();
    ASSERT_TRUE(moon->reduced().has_value());
    ASSERT_TRUE(moon->shots()->hasLine());
    const struct {
        int tab;
        const char* card;
        const char* part;  // an item of the card to scroll to, or null for the card
    } cases[] = {{1, "bodyRow0", nullptr},
                 {1, "bodyRow0", "shotRunPlot"},
                 {1, "bodyRow1", nullptr},
                 {0, "moonPlanetsCard", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.card) + (c.part ? std::string(" ") + c.part : std::string()));
        show(c.tab, true);
        QQuickItem* card = skyreckon::testsupport::findItem(window->root(), c.card);
        if (card != nullptr && c.part != nullptr)
            card = skyreckon::testsupport::findItem(card, c.part);
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(card->isVisible());
        // The page's flickable moves so that the card's top is at the top of the view.
        QQuickItem* flickable = card->parentItem();
        while (flickable != nullptr && !flickable->inherits("QQuickFlickable"))
            flickable = flickable->parentItem();
        ASSERT_NE(flickable, nullptr);
        auto* content = flickable->property("contentItem").value<QQuickItem*>();
        flickable->setProperty("contentY", card->mapToItem(content, QPointF(0, 0)).y());
        settle();
        const QRectF seen = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
        ASSERT_LT(seen.top(), window->view()->height() / 2) << seen.top();
        const QImage image = window->view()->grabWindow();
        keepShot(image, QStringLiteral("night-%1%2")
                            .arg(QLatin1String(c.card), QLatin1String(c.part ? c.part : "")));
        const RuleCheck check = checkNightRule(image);
        EXPECT_EQ(check.broken, 0) << check.first.toStdString();
    }
}

TEST_F(NightMode, TheAnimationIsDrawnThroughTheRedFilter) {
    window = std::make_unique<QmlWindow>(R"(import QtQuick
import Skyreckon
WelcomePainter {
    width: 1280
    height: 720
    night: true
}
)");
    for (const double t : {1.0, 6.0, 11.0, 15.0, 19.5, 25.0, 27.5}) {
        SCOPED_TRACE(t);
        window->root()->setProperty("t", t);
        settle();
        const QImage image = window->view()->grabWindow();
        keepShot(image, QStringLiteral("night-welcome-%1").arg(t));
        const RuleCheck check = checkNightRule(image);
        EXPECT_EQ(check.broken, 0) << check.first.toStdString();
    }
}

TEST_F(NightMode, SwitchingKeepsTextsFocusAndScrollAndTheNextFrameIsRed) {
    computeEverything();
    show(1, false);
    // A text typed into a field of the last row, which the page scrolls to.
    QQuickItem* row = window->find(QStringLiteral("starRow5"));
    ASSERT_NE(row, nullptr);
    QQuickItem* field = skyreckon::testsupport::findItem(row, QStringLiteral("secondField"));
    ASSERT_NE(field, nullptr);
    field->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window->view(), Qt::Key_End);
    QTest::keyClick(window->view(), Qt::Key_7);
    settle();
    const QString typed = field->property("text").toString();
    const QPointF where = field->mapToScene(QPointF(0, 0));
    ASSERT_TRUE(checkNightRule(window->view()->grabWindow()).broken > 0) << "day colours first";

    // The toggle, as a screen reader presses it.
    QQuickItem* toggle = window->find(QStringLiteral("nightModeButton"));
    ASSERT_NE(toggle, nullptr);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(toggle);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->text(QAccessible::Name), "Night mode");
    node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(window->root()->property("night").toBool());
    EXPECT_TRUE(node->state().checked);
    field->forceActiveFocus(Qt::TabFocusReason);  // the press took the focus, as a click does
    settle();
    const QImage next = window->view()->grabWindow();
    const RuleCheck check = checkNightRule(next);
    EXPECT_EQ(check.broken, 0) << check.first.toStdString();
    EXPECT_EQ(field->property("text").toString(), typed);
    EXPECT_EQ(field->mapToScene(QPointF(0, 0)), where) << "the page kept its scroll position";
    EXPECT_EQ(model.starRows()[5]->secondText(), typed);

    // How long a switch takes to reach the screen (reported, not asserted): press to the next
    // frame drawn, over 20 switches.
    std::vector<double> ms;
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer timer;
        timer.start();
        node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        settle();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf(
        "Night-mode switch to the redrawn Stars tab with a fix: median %.2f ms, max %.2f ms\n",
        ms[ms.size() / 2], ms.back());
}

TEST_F(NightMode, MarkButtonCtrlMAndCtrlZOnAStarRowAndTheSun) {
    computeEverything();
    model.setManualUtc(false);
    model.setClockCorrectionText(QStringLiteral("7"));
    now = kEquinoxEvening + 4 * 60 + 30;  // 19:04:30 on the device, 19:04:37 corrected
    show(1, false);
    QQuickItem* card = window->find(QStringLiteral("starRow0"));
    ASSERT_NE(card, nullptr);
    StarSightRow* row = model.starRows()[0];
    const QString before = row->hourText() + row->minuteText() + row->secondText();

    // The button, as a screen reader presses it: the texts, the fields and the description.
    QQuickItem* mark = skyreckon::testsupport::findItem(card, QStringLiteral("markButton"));
    ASSERT_NE(mark, nullptr);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(mark);
    EXPECT_EQ(node->text(QAccessible::Name), row->star().name() + ", mark");
    node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    settle();
    EXPECT_EQ(row->hourText() + ":" + row->minuteText() + ":" + row->secondText(), "19:04:37");
    QQuickItem* second = skyreckon::testsupport::findItem(card, QStringLiteral("secondField"));
    EXPECT_EQ(second->property("text").toString(), "37");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(card)->text(QAccessible::Description),
              "Marked 19:04:37");

    // Ctrl+Z in the row gives the texts back; a second Ctrl+Z is the field's own.
    second->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window->view(), Qt::Key_Z, Qt::ControlModifier);
    settle();
    EXPECT_EQ(row->hourText() + row->minuteText() + row->secondText(), before);
    EXPECT_EQ(second->property("text").toString(), row->secondText());

    // Ctrl+M in a field marks; typing then drops the undo.
    now += 10;
    QQuickItem* altitude =
        skyreckon::testsupport::findItem(card, QStringLiteral("altitudeDegreesField"));
    altitude->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window->view(), Qt::Key_M, Qt::ControlModifier);
    settle();
    EXPECT_EQ(row->secondText(), "47");
    QTest::keyClick(window->view(), Qt::Key_End);
    QTest::keyClick(window->view(), Qt::Key_1);
    QTest::keyClick(window->view(), Qt::Key_Z, Qt::ControlModifier);
    settle();
    EXPECT_EQ(row->secondText(), "47") << "typing in the row dropped the mark's undo";

    // The Sun tab's sight: the same with the model's Sun texts.
    show(2, false);
    QQuickItem* sunHour = window->find(QStringLiteral("sunSightEntry"));
    ASSERT_NE(sunHour, nullptr);
    QQuickItem* sunField = skyreckon::testsupport::findItem(sunHour, QStringLiteral("hourField"));
    sunField->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window->view(), Qt::Key_M, Qt::ControlModifier);
    settle();
    EXPECT_EQ(model.sunHourText() + ":" + model.sunMinuteText() + ":" + model.sunSecondText(),
              "19:04:47");
    QTest::keyClick(window->view(), Qt::Key_Z, Qt::ControlModifier);
    settle();
    EXPECT_EQ(model.sunHourText(), "15");
}

}  // namespace
