// The Logbook page over a model that keeps a log in a temporary folder: the entries listed newest
// first, an entry opened and deleted through the screen reader's press actions, the deletion
// undone, and the save dialog offering the paper for a PDF; the compass checks listed with their
// figures and the deviation table's rows as a screen reader and the keyboard reach them; and a
// check on the Compass check page entered in the log. With SKYRECKON_SHOTS set to a folder, the
// page's picture with its compass checks is written there to be looked at.
#include "log_samples.h"
#include "model/compass_checker.h"
#include "model/observation_model.h"
#include "model/session_keeper.h"
#include "test_support/test_support.h"

#include <QtCore/qdir.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qtemporarydir.h>
#include <QtGui/qaccessible.h>
#include <QtQuick/qquickitem.h>
#include <QtTest/qtest.h>
#include <gtest/gtest.h>

#include <functional>

using namespace skyreckon;

namespace {

using testsupport::press;

class LogbookPage : public ::testing::Test {
protected:
    void SetUp() override {
        model.setCoreBinding(&testsupport::testCore());
        model.setPreferenceStore(std::make_unique<model::PreferenceStore>(
            folder.filePath(QStringLiteral("Skyreckon.conf"))));
        logbook::LogbookOptions options;
        options.folder = folder.filePath(QStringLiteral("log"));
        model.keepSession(options);
        putEntries(log());
        openPage();
    }

    virtual void putEntries(logbook::Logbook& log) {
        log.putEntry(logbook::samples::starFix(1, 1797300000));
        log.putEntry(logbook::samples::sunLine(2, 1797400000));
        log.putEntry(logbook::samples::starFix(3, 1797500000));
    }

    // The page, (again) as the menu opens it: it reads the log as it is now.
    void openPage() {
        window.reset();
        window = std::make_unique<testsupport::QmlWindow>(
            "import Skyreckon\nLogbookPage { title: \"Logbook\" }",
            QVariantMap{{QStringLiteral("model"), QVariant::fromValue(&model)}});
        ASSERT_NE(window->root(), nullptr);
        ASSERT_TRUE(testsupport::waitForFrame(window->view()));
    }

    logbook::Logbook& log() { return *model.sessionKeeper()->logbook(); }

    // The items of this name under the page, in the order of the tree.
    QList<QQuickItem*> items(const QString& name) const {
        QList<QQuickItem*> found;
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            if (item->objectName() == name) found << item;
            for (QQuickItem* child : item->childItems()) walk(child);
        };
        walk(window->root());
        return found;
    }

    static QString accessibleName(QQuickItem* item) {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(item);
        return node != nullptr ? node->text(QAccessible::Name) : QString();
    }

    // Reads the count from the list on the page, not from the logbook, so a page that fails to
    // follow the log is noticed.
    int listed() const {
        return window->find(QStringLiteral("logList"))->property("count").toInt();
    }

    // Members are destroyed in reverse order: the window lets go of the model first, then the
    // model closes its log, and the folder is deleted last. Keep this order when adding members.
    QTemporaryDir folder;
    model::ObservationModel model;
    std::unique_ptr<testsupport::QmlWindow> window;
};

}  // namespace

TEST_F(LogbookPage, AnEntryOpensIsDeletedAndComesBack) {
    EXPECT_EQ(listed(), 3);
    QQuickItem* header = window->find(QStringLiteral("entryHeader"));
    ASSERT_NE(header, nullptr);
    const QString name = QAccessible::queryAccessibleInterface(header)->text(QAccessible::Name);
    EXPECT_TRUE(name.startsWith(QStringLiteral("Fix 2026-12-17 09:33:20 UTC")))
        << name.toStdString();
    EXPECT_TRUE(name.contains(QStringLiteral("4 sights, spread 0.6 NM"))) << name.toStdString();

    QQuickItem* deleteButton = window->find(QStringLiteral("deleteEntry"));
    ASSERT_NE(deleteButton, nullptr);
    EXPECT_FALSE(deleteButton->isVisible());
    press(header);
    ASSERT_TRUE(testsupport::waitForFrame(window->view()));
    EXPECT_TRUE(deleteButton->isVisible());
    // The opened fix names the almanac its sights were worked with.
    QQuickItem* almanac = window->find(QStringLiteral("entryAlmanac"));
    ASSERT_NE(almanac, nullptr);
    EXPECT_TRUE(almanac->isVisible());
    EXPECT_EQ(almanac->property("text").toString(), QStringLiteral("Almanac: compact almanac"));

    press(deleteButton);
    ASSERT_TRUE(testsupport::waitForFrame(window->view()));
    EXPECT_EQ(listed(), 2);
    EXPECT_EQ(model.sessionKeeper()->logbook()->entryCount(), 2);
    QQuickItem* undo = window->find(QStringLiteral("undoDelete"));
    ASSERT_NE(undo, nullptr);
    EXPECT_TRUE(undo->isVisible());
    press(undo);
    ASSERT_TRUE(testsupport::waitForFrame(window->view()));
    EXPECT_EQ(listed(), 3);
    EXPECT_FALSE(undo->isVisible());
}

TEST_F(LogbookPage, SavingAPdfOffersThePaper) {
    // The entry has to be opened first: its save button belongs to the opened part, and the
    // dialog's items are looked up after the frame that follows the press.
    press(window->find(QStringLiteral("entryHeader")));
    ASSERT_TRUE(testsupport::waitForFrame(window->view()));
    press(window->find(QStringLiteral("savePdf")));
    ASSERT_TRUE(testsupport::waitForFrame(window->view()));
    QQuickItem* overlay = window->view()->contentItem();  // the dialog lies over the page
    QQuickItem* path = testsupport::findItem(overlay, QStringLiteral("savePath"));
    QQuickItem* letter = testsupport::findItem(overlay, QStringLiteral("letterPaper"));
    ASSERT_NE(path, nullptr);
    ASSERT_NE(letter, nullptr);
    EXPECT_TRUE(letter->isVisible());
    EXPECT_TRUE(path->property("text").toString().endsWith(QStringLiteral(".pdf")));

    // "Choose…" opens the file dialog; the file chosen there becomes the path to save to. (The
    // dialog itself is Qt's and is not opened here: its icons stay in Qt's picture cache for the
    // whole process, which the sanitizer build reports as a leak.)
    QQuickItem* choose = testsupport::findItem(overlay, QStringLiteral("chooseFile"));
    ASSERT_NE(choose, nullptr);
    EXPECT_TRUE(choose->isVisible());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(choose)->text(QAccessible::Name),
              QStringLiteral("Choose the file"));
    QObject* chooser = nullptr;
    // The file dialog is not a visual item, so findItem cannot reach it. findChild searches all
    // descendants of one object; the loop repeats that from the button upwards until an ancestor
    // owns the dialog or the parents run out.
    for (QObject* o = choose; o != nullptr && chooser == nullptr; o = o->parent())
        chooser = o->findChild<QObject*>(QStringLiteral("fileChooser"));
    ASSERT_NE(chooser, nullptr);
    // The space and the "#" are deliberate: in a URL they are percent-encoded, and the path field
    // must show the plain local path again, not the encoded form.
    const QString chosen = folder.filePath(QStringLiteral("fix 3 #1.pdf"));
    // What the navigator's choice in the dialog gives: its file, then accepted.
    chooser->setProperty("selectedFile", QUrl::fromLocalFile(chosen));
    ASSERT_EQ(chooser->property("selectedFile").toUrl(), QUrl::fromLocalFile(chosen));
    // Signals can be invoked by name, so this runs the page's handler just as a confirmed choice
    // would. The file has to be set before it, since the handler reads it.
    QMetaObject::invokeMethod(chooser, "accepted");
    ASSERT_TRUE(testsupport::waitForFrame(window->view()));
    EXPECT_EQ(path->property("text").toString(), chosen);
}

TEST_F(LogbookPage, AFailedSaveSaysWhyAndStaysOpenAndASaveThatWritesCloses) {
    press(window->find(QStringLiteral("entryHeader")));
    ASSERT_TRUE(testsupport::waitForFrame(window->view()));
    press(window->find(QStringLiteral("savePdf")));
    ASSERT_TRUE(testsupport::waitForFrame(window->view()));
    QQuickItem* overlay = window->view()->contentItem();
    QQuickItem* path = testsupport::findItem(overlay, QStringLiteral("savePath"));
    QQuickItem* error = testsupport::findItem(overlay, QStringLiteral("saveError"));
    ASSERT_NE(path, nullptr);
    ASSERT_NE(error, nullptr);
    QObject* dialog = nullptr;
    // Climbs the QObject parents from the path field, because the dialog is an ancestor of its own
    // contents and is recognised by object name.
    for (QObject* o = path; o != nullptr && dialog == nullptr; o = o->parent())
        if (o->objectName() == QLatin1String("saveDialog")) dialog = o;
    ASSERT_NE(dialog, nullptr);

    // The parent folder does not exist, so the file cannot be created there.
    const QString nowhere = folder.filePath(QStringLiteral("no such folder/entry.pdf"));
    path->setProperty("text", nowhere);
    QMetaObject::invokeMethod(dialog, "accept");
    // The dialog closes and opens again at once (a later call), now with the reason.
    ASSERT_TRUE(testsupport::waitForFrame(window->view()));
    ASSERT_TRUE(testsupport::waitForFrame(window->view()));
    // "opened" turns true after the opening transition has ended, so a frame or two may not be
    // enough and the test waits for the state itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->property("opened").toBool(); }));
    EXPECT_TRUE(error->isVisible());
    EXPECT_TRUE(error->property("text").toString().startsWith(QStringLiteral("Not saved: ")))
        << error->property("text").toString().toStdString();
    EXPECT_FALSE(QFileInfo::exists(nowhere));

    const QString written = folder.filePath(QStringLiteral("entry.pdf"));
    // The same dialog is used again with a path that can be written, which shows that a failed
    // attempt does not block the next one.
    path->setProperty("text", written);
    QMetaObject::invokeMethod(dialog, "accept");
    // "visible" stays true until the closing transition is over, so this waits for the dialog to
    // be gone, not merely on its way out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->property("visible").toBool(); }));
    EXPECT_TRUE(QFileInfo::exists(written));
}

// Records the accessible name of each focused item over six Tab stops: three buttons in the bar,
// then three closed entries. A hidden button of a closed entry that took the focus would appear in
// the list and break the comparison.
TEST_F(LogbookPage, TabGoesFromTheBarToTheEntriesWithAVisibleFocus) {
    QQuickItem* back = window->find(QStringLiteral("backButton"));
    ASSERT_NE(back, nullptr);
    back->forceActiveFocus(Qt::TabFocusReason);
    QStringList visited;
    for (int i = 0; i < 6; ++i) {
        QQuickItem* focused = window->view()->activeFocusItem();
        ASSERT_NE(focused, nullptr);
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(focused);
        visited << (node != nullptr ? node->text(QAccessible::Name).left(24)
                                    : QString::fromLatin1(focused->metaObject()->className()));
        // The ring is checked from the second stop on, where a real Tab key has moved the focus;
        // the first item got it from the call above.
        if (i > 0) {
            ASSERT_TRUE(testsupport::waitForFrame(window->view()));
            QQuickItem* ring = testsupport::findItem(focused, QStringLiteral("focusRing"));
            EXPECT_TRUE(ring != nullptr && ring->isVisible()) << visited.last().toStdString();
        }
        QTest::keyClick(window->view(), Qt::Key_Tab);
    }
    EXPECT_EQ(visited,
              (QStringList{"Back", "Save log as GPX", "Save log as CSV", "Fix 2026-12-17 09:33:20 ",
                           "Sun line 2026-12-16 05:4", "Fix 2026-12-15 02:00:00 "}));
}

TEST_F(LogbookPage, WithoutCompassChecksTheDeviationTableSaysSo) {
    QQuickItem* empty = window->find(QStringLiteral("deviationEmpty"));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_TRUE(accessibleName(empty).startsWith(QStringLiteral("No compass check with a heading")))
        << accessibleName(empty).toStdString();
    EXPECT_FALSE(window->find(QStringLiteral("deviationList"))->isVisible());
}

namespace {

// The log of the fixture with compass checks at three headings and one without a heading.
class LogbookPageWithChecks : public LogbookPage {
protected:
    void putEntries(logbook::Logbook& log) override {
        LogbookPage::putEntries(log);
        // 2026-12-18 19:04 UTC and on, the newest entries of the log.
        constexpr std::int64_t evening = 1797620640;
        log.putEntry(logbook::samples::compassCheck(11, evening, 90.0, -5.0));  // 7.1° E
        log.putEntry(logbook::samples::compassCheck(12, evening + 600, 270.0, -5.0, 1.0));
        log.putEntry(logbook::samples::compassCheck(13, evening + 1200, 0.0, -5.0, -6.0));
        log.putEntry(logbook::samples::compassCheck(14, evening + 1800, std::nullopt, -5.0));
    }
};

}  // namespace

TEST_F(LogbookPageWithChecks, ACompassCheckIsListedAndOpensToItsFigures) {
    EXPECT_EQ(listed(), 7);
    QQuickItem* header = window->find(QStringLiteral("entryHeader"));  // the newest: check 14
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(accessibleName(header),
              QStringLiteral("Compass check 2026-12-18 19:34:00 UTC, Sun 245.3° T, error 2.1° E, "
                             "deviation 7.1° E"));
    EXPECT_TRUE(items(QStringLiteral("checkFigure")).isEmpty());
    press(header);
    ASSERT_TRUE(testsupport::waitForFrame(window->view()));
    EXPECT_FALSE(window->find(QStringLiteral("entryAlmanac"))->isVisible());  // no sights
    QStringList read;
    for (QQuickItem* figure : items(QStringLiteral("checkFigure"))) read << accessibleName(figure);
    EXPECT_EQ(read.size(), 9);
    EXPECT_TRUE(read.contains(QStringLiteral("Compass error: 2.1 degrees E")))
        << read.join(" | ").toStdString();
    EXPECT_TRUE(read.contains(QStringLiteral("Heading by compass: not entered")))
        << read.join(" | ").toStdString();
    // A compass check gives no waypoint; its PDF is offered.
    EXPECT_FALSE(window->find(QStringLiteral("saveGpx"))->isVisible());
    EXPECT_TRUE(window->find(QStringLiteral("savePdf"))->isVisible());
    const QString shots = qEnvironmentVariable("SKYRECKON_SHOTS");
    if (!shots.isEmpty())
        window->view()->grabWindow().save(QDir(shots).filePath(QStringLiteral("logbook-page.png")));
}

TEST_F(LogbookPageWithChecks, TheDeviationTableRowsAreReadAndReachedByTabInHeadingOrder) {
    EXPECT_FALSE(window->find(QStringLiteral("deviationEmpty"))->isVisible());
    QAccessibleInterface* table =
        QAccessible::queryAccessibleInterface(window->find(QStringLiteral("deviationList")));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::List);
    EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("Deviation table"));
    const QStringList expected{
        "Heading 000° C, deviation 1.0° W, Sun, 18 Dec 2026 19:24 UTC",
        "Heading 090° C, deviation 7.1° E, Sun, 18 Dec 2026 19:04 UTC",
        "Heading 270° C, deviation 6.0° E, Sun, 18 Dec 2026 19:14 UTC",
    };
    const QList<QQuickItem*> rows = items(QStringLiteral("deviationRow"));
    ASSERT_EQ(rows.size(), expected.size());
    for (QQuickItem* row : rows) {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(row);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->role(), QAccessible::ListItem);
        EXPECT_TRUE(node->state().focusable);
        ASSERT_NE(node->actionInterface(), nullptr);
    }

    // From the last entry, Tab goes through the table's rows in heading order, each with the ring.
    QList<QQuickItem*> headers = items(QStringLiteral("entryHeader"));
    ASSERT_EQ(headers.size(), 7);
    headers.last()->forceActiveFocus(Qt::TabFocusReason);
    QStringList visited;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QTest::keyClick(window->view(), Qt::Key_Tab);
        ASSERT_TRUE(testsupport::waitForFrame(window->view()));
        QQuickItem* focused = window->view()->activeFocusItem();
        ASSERT_NE(focused, nullptr);
        visited << accessibleName(focused);
        QQuickItem* ring = testsupport::findItem(focused, QStringLiteral("focusRing"));
        EXPECT_TRUE(ring != nullptr && ring->isVisible()) << visited.last().toStdString();
    }
    EXPECT_EQ(visited, expected);

    // A screen reader's press on a row puts the focus there, as a click does.
    press(rows.first());
    EXPECT_EQ(window->view()->activeFocusItem(), rows.first());

    // Deleting a check on the page takes its row out of the table; Undo brings it back.
    press(headers.at(2));  // check 12, on 270° C
    ASSERT_TRUE(testsupport::waitForFrame(window->view()));
    QQuickItem* deleteButton = nullptr;
    for (QQuickItem* button : items(QStringLiteral("deleteEntry")))
        if (button->isVisible()) deleteButton = button;
    ASSERT_NE(deleteButton, nullptr);
    QQuickItem* list = window->find(QStringLiteral("deviationList"));
    press(deleteButton);
    ASSERT_TRUE(testsupport::waitForFrame(window->view()));
    EXPECT_EQ(list->property("count").toInt(), 2);
    press(window->find(QStringLiteral("undoDelete")));
    ASSERT_TRUE(testsupport::waitForFrame(window->view()));
    EXPECT_EQ(list->property("count").toInt(), 3);
}

TEST_F(LogbookPage, ACheckOnTheCompassPageIsEnteredInTheLog) {
    model.setLatitudeText(QStringLiteral("50.00"));
    model.setLongitudeText(QStringLiteral("-4.00"));
    model.setManualUtc(true);
    model.setDateText(QStringLiteral("2026-05-20"));
    model.setHourText(QStringLiteral("10"));
    model.setMinuteText(QStringLiteral("45"));
    model.setSecondText(QStringLiteral("00"));
    model.compute();
    ASSERT_TRUE(model.hasSky());
    testsupport::QmlWindow compass(
        "import Skyreckon\nCompassPage { width: 1280; height: 720 }\n",
        QVariantMap{{QStringLiteral("model"), QVariant::fromValue(&model)}});
    ASSERT_NE(compass.root(), nullptr);
    auto* checker = compass.root()->findChild<model::CompassChecker*>();
    ASSERT_NE(checker, nullptr);
    checker->setProperty("bearingText", QStringLiteral("120"));
    checker->setProperty("variationText", QStringLiteral("5 W"));
    checker->setProperty("headingText", QStringLiteral("090"));
    for (int i = 0; i < 2; ++i) {  // the second press changes nothing and enters nothing
        press(compass.find(QStringLiteral("compassCheckButton")));
        ASSERT_TRUE(checker->message().isEmpty()) << checker->message().toStdString();
    }
    ASSERT_TRUE(testsupport::waitForFrame(compass.view()));
    QQuickItem* logged = compass.find(QStringLiteral("compassLogged"));
    ASSERT_NE(logged, nullptr);
    EXPECT_TRUE(logged->isVisible());
    EXPECT_EQ(accessibleName(logged),
              QStringLiteral("Entered in the logbook as the check of 10:45 UTC."));

    const QList<logbook::LogEntry> checks = log().compassChecks();
    ASSERT_EQ(checks.size(), 1);
    ASSERT_TRUE(checks[0].compass.has_value());
    EXPECT_EQ(checks[0].compass->errorDeg, checker->error());
    EXPECT_EQ(checks[0].compass->deviationDeg, checker->deviation());
    EXPECT_EQ(checks[0].compass->headingDeg, 90.0);

    // The Logbook page, opened again, lists it (the oldest entry: last) and puts it in the
    // deviation table.
    openPage();
    EXPECT_EQ(listed(), 4);
    const QList<QQuickItem*> headers = items(QStringLiteral("entryHeader"));
    ASSERT_EQ(headers.size(), 4);
    EXPECT_TRUE(accessibleName(headers.last())
                    .startsWith(QStringLiteral("Compass check 2026-05-20 10:45:00 UTC, Sun ")))
        << accessibleName(headers.last()).toStdString();
    const QList<QQuickItem*> rows = items(QStringLiteral("deviationRow"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(accessibleName(rows[0]).startsWith(QStringLiteral("Heading 090° C, deviation ")))
        << accessibleName(rows[0]).toStdString();
    EXPECT_TRUE(accessibleName(rows[0]).endsWith(QStringLiteral(", Sun, 20 May 2026 10:45 UTC")));
}
