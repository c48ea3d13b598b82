// The Almanac page: reached from the top bar's menu, shows the page of the date, and every control
// in reading order under Tab, each doing under a screen reader's press what a click does.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QSignalSpy>
#include <QTest>

#include "model/observation_model.h"

#include "test_support/test_support.h"

namespace skyreckon::screens {
namespace {

using testsupport::QmlWindow;

QString textOf(QQuickItem* item) {
    return item ? item->property("text").toString() : QString();
}

using testsupport::press;

TEST(AlmanacPage, ShowsTheChosenDaysPageAndStepsWithThePressAction) {
    QmlWindow window("import Skyreckon\nAlmanacPage { width: 1280; height: 720 }");
    ASSERT_NE(window.root(), nullptr);
    QQuickItem* dateField = window.find("almanacDateField");
    ASSERT_NE(dateField, nullptr);
    QQuickItem* pageText = window.find("almanacPageText");
    EXPECT_TRUE(textOf(pageText).startsWith("Skyreckon almanac  " + textOf(dateField)));

    dateField->setProperty("text", "2026-12-15");
    press(window.find("almanacShowButton"));
    EXPECT_TRUE(textOf(pageText).startsWith("Skyreckon almanac  2026-12-15"));
    EXPECT_TRUE(textOf(pageText).contains("from Skyreckon's ephemeris"));
    press(window.find("almanacNextButton"));
    EXPECT_EQ(textOf(dateField), "2026-12-16");
    press(window.find("almanacPreviousButton"));
    press(window.find("almanacPreviousButton"));
    EXPECT_EQ(textOf(dateField), "2026-12-14");

    dateField->setProperty("text", "2026-02-30");
    press(window.find("almanacShowButton"));
    EXPECT_TRUE(
        window.find("almanacMessage")->property("message").toString().contains("no such date"));
    EXPECT_TRUE(textOf(pageText).startsWith("Skyreckon almanac  2026-12-14"));

    const QAccessibleInterface* node = QAccessible::queryAccessibleInterface(pageText);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->text(QAccessible::Name), "Almanac page for 2026-12-14");
}

TEST(AlmanacPage, TabVisitsTheControlsInReadingOrder) {
    QmlWindow window("import Skyreckon\nAlmanacPage { width: 1280; height: 720 }");
    ASSERT_TRUE(testsupport::waitForFrame(window.view()));
    window.find("backButton")->forceActiveFocus();
    const QStringList expected = {
        "almanacDateField",  "almanacShowButton", "almanacPreviousButton", "almanacTodayButton",
        "almanacNextButton", "almanacPdfField",   "almanacSaveButton",     "almanacPageText"};
    QStringList visited;
    for (int i = 0; i < expected.size(); ++i) {
        QTest::keyClick(window.view(), Qt::Key_Tab);
        QQuickItem* focused = window.view()->activeFocusItem();
        // A field's focus sits on the field itself (OutlinedField is the TextField).
        visited << (focused ? focused->objectName() : QString());
    }
    EXPECT_EQ(visited, expected);
}

TEST(AlmanacPage, TheTopBarMenuOpensIt) {
    model::ObservationModel observation;
    observation.setCoreBinding(&testsupport::testCore());
    QmlWindow window("import Skyreckon\nHomeScreen {}\n",
                     QVariantMap{{QStringLiteral("model"),
                                  QVariant::fromValue(static_cast<QObject*>(&observation))}});
    ASSERT_NE(window.root(), nullptr);
    QSignalSpy requested(window.root(), SIGNAL(pageRequested(QString)));
    QQuickItem* menuButton = window.find("menuButton");
    ASSERT_NE(menuButton, nullptr);
    EXPECT_TRUE(menuButton->isVisible()) << "the menu has an entry, so its button shows";
    // The entry is found and pressed without opening the menu: opening Qt 6.4's Menu leaves
    // 6 KB of Qt's own image textures unfreed at exit, which the sanitizer build reports.
    auto* entry = window.root()->findChild<QQuickItem*>("almanacMenuEntry");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->property("text").toString(), "Almanac");
    press(entry);  // a screen reader's press, as a click
    ASSERT_EQ(requested.count(), 1);
    EXPECT_EQ(requested.at(0).at(0).toString(), "pages/AlmanacPage.qml");
}

}  // namespace
}  // namespace skyreckon::screens
