// The Sky plot page on the real model, core and ephemeris: the plot and its list twin as a screen
// reader finds them, a body added from the list by a press, from the plot by the keyboard and by a
// click, the best three added in one press, Tab in reading order, the time steps, and night mode's
// red rule on every pixel; the Stars tab's compact plot and Add a body's search; and the two other
// pages of the evening's planning, Identify a body and the Compass check, by keyboard and screen
// reader. With SKYRECKON_SHOTS set to a folder, the pages' pictures are written there to be looked
// at.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "model/observation_model.h"
#include "model/sky_planner.h"

#include "test_support/test_support.h"

namespace skyreckon::screens {
namespace {

using testsupport::press;
using testsupport::QmlWindow;

class SkyPage : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        model.setCoreBinding(&testsupport::testCore());
        model.setPreferenceStore(std::make_unique<model::PreferenceStore>(
            folder.filePath(QStringLiteral("Skyreckon.conf"))));
        model.setLatitudeText(QStringLiteral("50.00"));
        model.setLongitudeText(QStringLiteral("-4.00"));
        model.setManualUtc(true);
        model.setDateText(QStringLiteral("2026-05-20"));
        model.setHourText(QStringLiteral("20"));
        model.setMinuteText(QStringLiteral("45"));
        model.setSecondText(QStringLiteral("00"));
        model.compute();
        ASSERT_TRUE(model.hasSky());
        window = std::make_unique<QmlWindow>(
            "import QtQuick\nimport Skyreckon\n"
            "SkyPage { width: 1280; height: 720\n"
            "  readonly property QtObject theme: Theme\n}\n",
            QVariantMap{
                {QStringLiteral("model"), QVariant::fromValue(static_cast<QObject*>(&model))}});
        ASSERT_NE(window->root(), nullptr);
        planner = window->root()->findChild<model::SkyPlanner*>();
        ASSERT_NE(planner, nullptr);
        ASSERT_TRUE(planner->available());
        ASSERT_TRUE(testsupport::waitForFrame(window->view()));
    }

    void TearDown() override {
        if (window)
            window->root()->property("theme").value<QObject*>()->setProperty("night", false);
    }

    QAccessibleInterface* accessible(const char* name) const {
        return QAccessible::queryAccessibleInterface(window->find(QString::fromUtf8(name)));
    }

    // Writes the window's picture to $SKYRECKON_SHOTS/<name>.png when that is set.
    void keepPicture(const QImage& image, const char* name) const {
        const QString shots = qEnvironmentVariable("SKYRECKON_SHOTS");
        if (!shots.isEmpty())
            image.save(QDir(shots).filePath(QString::fromUtf8(name) + QStringLiteral(".png")));
    }

    QTemporaryDir folder;
    model::ObservationModel model;
    std::unique_ptr<QmlWindow> window;
    model::SkyPlanner* planner = nullptr;
};

TEST_F(SkyPage, TheListTwinReadsEveryBodyAndAPressAddsIt) {
    QAccessibleInterface* list = accessible("skyBodyList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    const QVariantList entries = planner->listEntries();
    ASSERT_GT(entries.size(), 20);
    QStringList read;
    std::function<void(QAccessibleInterface*)> collect = [&](QAccessibleInterface* node) {
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface* child = node->child(i);
            if (child->role() == QAccessible::ListItem)
                read.append(child->text(QAccessible::Name));
            else
                collect(child);
        }
    };
    collect(list);
    QStringList expected;
    for (const QVariant& e : entries) expected.append(e.toMap()[QStringLiteral("text")].toString());
    EXPECT_EQ(read, expected);

    // A screen reader's press on Kochab's entry adds Kochab as a sight.
    QAccessibleInterface* kochab = nullptr;
    std::function<void(QAccessibleInterface*)> findKochab = [&](QAccessibleInterface* node) {
        for (int i = 0; i < node->childCount() && !kochab; ++i) {
            QAccessibleInterface* child = node->child(i);
            if (child->text(QAccessible::Name).startsWith(QStringLiteral("Kochab,")))
                kochab = child;
            else
                findKochab(child);
        }
    };
    findKochab(list);
    ASSERT_NE(kochab, nullptr);
    ASSERT_NE(kochab->actionInterface(), nullptr);
    kochab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(model.bodyRows().size(), 1);
    EXPECT_EQ(model.bodyRows()[0]->plotName(), QStringLiteral("Kochab"));
}

TEST_F(SkyPage, ThePlotAddsTheMarkedBodyByKeyboardAndTheClickedOne) {
    QQuickItem* plot = window->find("skyPlot");
    ASSERT_NE(plot, nullptr);
    plot->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window->view(), Qt::Key_Right);  // the first body round from north
    const QVariantMap first = planner->listEntries().front().toMap();
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(plot);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->text(QAccessible::Name),
              QStringLiteral("Sky plot at 20:45 UTC, ") + first[QStringLiteral("text")].toString());
    QTest::keyClick(window->view(), Qt::Key_Return);
    ASSERT_EQ(model.bodyRows().size(), 1);
    const QString firstName = first[QStringLiteral("text")].toString().section(u',', 0, 0);
    EXPECT_EQ(model.bodyRows()[0]->plotName(), firstName);

    // A click on Venus's mark adds Venus.
    int venus = -1;
    for (int i = 0; i < planner->sky()->bodies.size(); ++i)
        if (planner->sky()->bodies[i].name == QStringLiteral("Venus")) venus = i;
    ASSERT_GE(venus, 0);
    const model::SkyBody& b = planner->sky()->bodies[venus];
    const double side = std::min(plot->width(), plot->height());
    const double radius = side / 2.0 - 28.0;  // the plot's margin for its letters
    const double r = radius * (90.0 - b.altDeg) / 90.0;
    const QPointF at(plot->width() / 2.0 + r * std::sin(b.azDeg * M_PI / 180.0),
                     plot->height() / 2.0 - r * std::cos(b.azDeg * M_PI / 180.0));
    EXPECT_EQ(QMetaObject::invokeMethod(plot, "bodyAt", Q_RETURN_ARG(int, venus),
                                        Q_ARG(qreal, at.x()), Q_ARG(qreal, at.y())),
              true);
    QTest::mouseClick(window->view(), Qt::LeftButton, {}, plot->mapToScene(at).toPoint());
    ASSERT_EQ(model.bodyRows().size(), 2);
    EXPECT_EQ(model.bodyRows()[1]->plotName(), QStringLiteral("Venus"));
}

TEST_F(SkyPage, BestThreeIsAddedInOnePressAndTheTimeSteps) {
    EXPECT_EQ(window->find("bestThreeText")->property("text").toString(), planner->bestThreeText());
    const int expected = [&] {
        int n = 0;
        for (int k = 0; k < 3; ++k) {
            const QString name = planner->sky()->bodies[planner->bestSet(3)->index[size_t(k)]].name;
            bool proposed = false;
            for (const model::StarSightRow* row : model.starRows())
                proposed |= row->star().name() == name;
            n += proposed ? 0 : 1;
        }
        return n;
    }();
    press(window->find("bestThreeButton"));
    EXPECT_EQ(model.bodyRows().size(), expected);

    press(window->find("skyStepPlus10"));
    EXPECT_EQ(planner->offsetMinutes(), 10);
    EXPECT_EQ(window->find("skyTime")->property("text").toString(), QStringLiteral("20:55 UTC"));
    press(window->find("skyComputedTime"));
    EXPECT_EQ(planner->offsetMinutes(), 0);
}

TEST_F(SkyPage, TabVisitsTheControlsInReadingOrder) {
    window->find("backButton")->forceActiveFocus();
    // The computed time's step back is disabled at the computed time, so Tab passes it.
    const QStringList expected = {"skyPlot",        "skyStepMinus10", "skyStepMinus2",
                                  "skyStepPlus2",   "skyStepPlus10",  "bestThreeButton",
                                  "bestFourButton", "skyBodyEntry0"};
    QStringList visited;
    for (int i = 0; i < expected.size(); ++i) {
        QTest::keyClick(window->view(), Qt::Key_Tab);
        QQuickItem* focused = window->view()->activeFocusItem();
        visited << (focused ? focused->objectName() : QString());
    }
    EXPECT_EQ(visited, expected);
}

TEST_F(SkyPage, NightModeKeepsTheRedRuleOnEveryPixel) {
    keepPicture(window->view()->grabWindow(), "sky-page-day");
    window->root()->property("theme").value<QObject*>()->setProperty("night", true);
    ASSERT_TRUE(testsupport::waitForFrame(window->view()));
    window->find("skyPlot")->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window->view(), Qt::Key_Right);
    const QImage image = window->view()->grabWindow().convertToFormat(QImage::Format_RGB32);
    keepPicture(image, "sky-page-night");
    int broken = 0;
    QString first;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qGreen(p) > 40 || qBlue(p) > 40 || qRed(p) > 230)
                if (broken++ == 0)
                    first = QStringLiteral("(%1, %2) %3").arg(x).arg(y).arg(QColor(p).name());
        }
    EXPECT_EQ(broken, 0) << first.toStdString();
}

// The Stars tab's compact plot: reached by Tab after Compute fix and scrolled into sight, read as
// the plot of the computed time, and a body marked with the arrows is added by a screen reader's
// press. The list of bodies to add finds a star from its first letters.
TEST_F(SkyPage, TheStarsTabHasTheCompactPlotAndTheSearchableList) {
    QmlWindow home(
        "import Skyreckon\nHomeScreen { width: 1280; height: 720 }\n",
        QVariantMap{{QStringLiteral("model"), QVariant::fromValue(static_cast<QObject*>(&model))},
                    {QStringLiteral("selectedTab"), 1}});
    ASSERT_NE(home.root(), nullptr);
    ASSERT_TRUE(testsupport::waitForFrame(home.view()));
    QQuickItem* plot = home.find("compactSkyPlot");
    ASSERT_NE(plot, nullptr);
    home.find("computeFixButton")->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(home.view(), Qt::Key_Tab);
    ASSERT_EQ(home.view()->activeFocusItem(), plot);
    ASSERT_TRUE(testsupport::waitForFrame(home.view()));
    const QRectF shown = plot->mapRectToScene(QRectF(0, 0, plot->width(), plot->height()));
    EXPECT_TRUE(QRectF(QPointF(0, 0), home.view()->size()).contains(shown.center()));
    QTest::keyClick(home.view(), Qt::Key_Right);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(plot);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(
        node->text(QAccessible::Name).startsWith(QStringLiteral("Sky plot at 20:45 UTC, ")));
    ASSERT_NE(node->actionInterface(), nullptr);
    node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(model.bodyRows().size(), 1);
    ASSERT_TRUE(testsupport::waitForFrame(home.view()));
    keepPicture(home.view()->grabWindow(), "stars-compact-plot");

    // Add a body: "ka" puts Kaus Australis first (a word begins so); Return adds it.
    QQuickItem* add = home.find("addBodyButton");
    add->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(home.view(), Qt::Key_Space);
    ASSERT_TRUE(testsupport::waitForFrame(home.view()));
    QTest::keyClick(home.view(), Qt::Key_K);
    QTest::keyClick(home.view(), Qt::Key_A);
    QTest::qWait(400);  // the list's opening transition
    ASSERT_TRUE(testsupport::waitForFrame(home.view()));
    keepPicture(home.view()->grabWindow(), "stars-add-a-body");
    QTest::keyClick(home.view(), Qt::Key_Return);
    ASSERT_EQ(model.bodyRows().size(), 2);
    EXPECT_EQ(model.bodyRows()[1]->plotName(), QStringLiteral("Kaus Australis"));
}

// Types text into the window's focused item, key by key.
void typeText(QWindow* window, const QString& text) {
    for (const QChar c : text) QTest::keyClick(window, c.toLatin1());
}

// Identify a body: the fields in reading order under Tab, typed from the keyboard, Find pressed
// by a screen reader, the body nearest the place given listed first and added by a press with
// the altitude typed.
TEST_F(SkyPage, IdentifyABodyFromTheKeyboardAndTheScreenReader) {
    QmlWindow page(
        "import Skyreckon\nIdentifyPage { width: 1280; height: 720 }\n",
        QVariantMap{{QStringLiteral("model"), QVariant::fromValue(static_cast<QObject*>(&model))}});
    ASSERT_NE(page.root(), nullptr);
    ASSERT_TRUE(testsupport::waitForFrame(page.view()));
    page.find("backButton")->forceActiveFocus();
    const QStringList order = {"identifyAltDeg",      "identifyAltMin", "identifyBearing",
                               "identifyCompassChip", "identifyHour",   "identifyMinute",
                               "identifySecond",      "identifyMark",   "identifyFindButton"};
    QStringList visited;
    for (qsizetype i = 0; i < order.size(); ++i) {
        QTest::keyClick(page.view(), Qt::Key_Tab);
        QQuickItem* focused = page.view()->activeFocusItem();
        visited << (focused ? focused->objectName() : QString());
    }
    EXPECT_EQ(visited, order) << "variation and deviation wait for the compass chip";

    // Kochab at the computed instant, as the sky plot has it: its altitude and bearing typed.
    // A copy: adding a body computes the planner's sky again.
    std::optional<model::SkyBody> kochab;
    for (const model::SkyBody& b : planner->sky()->bodies)
        if (b.name == QStringLiteral("Kochab")) kochab = b;
    ASSERT_TRUE(kochab.has_value());
    page.find("identifyAltDeg")->forceActiveFocus(Qt::TabFocusReason);
    typeText(page.view(), QString::number(int(kochab->altDeg)));
    page.find("identifyBearing")->forceActiveFocus(Qt::TabFocusReason);
    typeText(page.view(), QString::number(int(kochab->azDeg) + 3));
    QAccessibleInterface* find =
        QAccessible::queryAccessibleInterface(page.find("identifyFindButton"));
    ASSERT_NE(find, nullptr);
    find->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(testsupport::waitForFrame(page.view()));
    QQuickItem* first = page.find("identifyCandidate0");
    ASSERT_NE(first, nullptr);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(first);
    EXPECT_TRUE(node->text(QAccessible::Name).startsWith(QStringLiteral("Add Kochab, ")))
        << node->text(QAccessible::Name).toStdString();
    if (!qEnvironmentVariableIsEmpty("SKYRECKON_SHOTS")) QTest::qWait(400);  // labels settle
    keepPicture(page.view()->grabWindow(), "identify-page");
    node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(model.bodyRows().size(), 1);
    EXPECT_EQ(model.bodyRows()[0]->plotName(), QStringLiteral("Kochab"));
    EXPECT_EQ(model.bodyRows()[0]->altDegText(), QString::number(int(kochab->altDeg)));
    EXPECT_EQ(model.bodyRows()[0]->hourText(), QStringLiteral("20"));
}

// The compass check: the controls in reading order under Tab, the Sun's bearing typed, Check
// pressed by a screen reader, the error and the deviation read; another body chosen from the
// searchable list by the keyboard.
TEST_F(SkyPage, TheCompassCheckFromTheKeyboardAndTheScreenReader) {
    QmlWindow page(
        "import Skyreckon\nCompassPage { width: 1280; height: 720 }\n",
        QVariantMap{{QStringLiteral("model"), QVariant::fromValue(static_cast<QObject*>(&model))}});
    ASSERT_NE(page.root(), nullptr);
    ASSERT_TRUE(testsupport::waitForFrame(page.view()));
    page.find("backButton")->forceActiveFocus();
    const QStringList order = {"compassBody",       "compassAmplitudeChip", "compassHour",
                               "compassMinute",     "compassSecond",        "compassMark",
                               "compassBearing",    "compassVariation",     "compassHeading",
                               "compassCheckButton"};
    QStringList visited;
    for (qsizetype i = 0; i < order.size(); ++i) {
        QTest::keyClick(page.view(), Qt::Key_Tab);
        QQuickItem* focused = page.view()->activeFocusItem();
        visited << (focused ? focused->objectName() : QString());
    }
    EXPECT_EQ(visited, order);

    // Vega, chosen by typing its name in the list; its bearing by compass 3° less than its true
    // azimuth: the compass error is 3° E, with the variation 5° W the deviation 8° E.
    page.find("compassBody")->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(page.view(), Qt::Key_Space);
    ASSERT_TRUE(testsupport::waitForFrame(page.view()));
    typeText(page.view(), QStringLiteral("vega"));
    QTest::keyClick(page.view(), Qt::Key_Return);
    ASSERT_TRUE(testsupport::waitForFrame(page.view()));
    QAccessibleInterface* body = QAccessible::queryAccessibleInterface(page.find("compassBody"));
    EXPECT_EQ(body->text(QAccessible::Name), QStringLiteral("Body, Vega"));
    double vega = 0.0;
    for (const model::SkyBody& b : planner->sky()->bodies)
        if (b.name == QStringLiteral("Vega")) vega = b.azDeg;
    page.find("compassBearing")->forceActiveFocus(Qt::TabFocusReason);
    typeText(page.view(), QString::number(vega - 3.0, 'f', 1));
    page.find("compassVariation")->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(page.view(), Qt::Key_A, Qt::ControlModifier);
    typeText(page.view(), QStringLiteral("5 W"));
    QAccessibleInterface* check =
        QAccessible::queryAccessibleInterface(page.find("compassCheckButton"));
    check->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(testsupport::waitForFrame(page.view()));
    QStringList read;
    std::function<void(QAccessibleInterface*)> collect = [&](QAccessibleInterface* node) {
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface* child = node->child(i);
            if (child->role() == QAccessible::StaticText)
                read.append(child->text(QAccessible::Name));
            collect(child);
        }
    };
    collect(QAccessible::queryAccessibleInterface(page.view()));
    const QString all = read.join(QStringLiteral(" | "));
    EXPECT_TRUE(all.contains(QStringLiteral("Vega true azimuth"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Compass error 3.0 degrees E")) ||
                all.contains(QStringLiteral("Compass error 3.0° E")))
        << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("Deviation 8.0"))) << all.toStdString();
    if (!qEnvironmentVariableIsEmpty("SKYRECKON_SHOTS")) QTest::qWait(400);  // labels settle
    keepPicture(page.view()->grabWindow(), "compass-page");
}

}  // namespace
}  // namespace skyreckon::screens
