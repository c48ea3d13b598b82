// The Logbook page over a model that keeps a log in a temporary folder: the entries listed newest
// first, an entry opened and deleted through the screen reader's press actions, the deletion
// undone, and the save dialog offering the paper for a PDF.
#include "log_samples.h"
#include "model/observation_model.h"
#include "model/session_keeper.h"
#include "test_support/test_support.h"

#include <QtCore/qfileinfo.h>
#include <QtCore/qtemporarydir.h>
#include <QtGui/qaccessible.h>
#include <QtQuick/qquickitem.h>
#include <QtTest/qtest.h>
#include <gtest/gtest.h>

using namespace skyreckon;

namespace {

using testsupport::press;

// Gives each test its own log of three entries and a page showing them. Tests find items by object
// name, press them through accessibility and wait for a frame before looking at the result,
// because the page needs the event loop to follow a change.
class LogbookPage : public ::testing::Test {
protected:
    void SetUp() override {
        model.setCoreBinding(&testsupport::testCore());
        model.setPreferenceStore(std::make_unique<model::PreferenceStore>(
            folder.filePath(QStringLiteral("Skyreckon.conf"))));
        logbook::LogbookOptions options;
        options.folder = folder.filePath(QStringLiteral("log"));
        // keepSession comes before sessionKeeper()->logbook() is dereferenced below, and the
        // options put the log inside the temporary folder, away from a real one.
        model.keepSession(options);
        logbook::Logbook& log = *model.sessionKeeper()->logbook();
        // Ids and times rise together, so entry 3 (2026-12-17 09:33:20 UTC) heads the list, then
        // the Sun line (2026-12-16 05:46:40) and entry 1 (2026-12-15 02:00:00). The entries go in
        // before the page is built.
        log.putEntry(logbook::samples::starFix(1, 1797300000));
        log.putEntry(logbook::samples::sunLine(2, 1797400000));
        log.putEntry(logbook::samples::starFix(3, 1797500000));
        window = std::make_unique<testsupport::QmlWindow>(
            "import Skyreckon\nLogbookPage { title: \"Logbook\" }",
            QVariantMap{{QStringLiteral("model"), QVariant::fromValue(&model)}});
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // window without checking it again.
        ASSERT_NE(window->root(), nullptr);
        ASSERT_TRUE(testsupport::waitForFrame(window->view()));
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
    // The name also proves which header was found: 1797500000 is the time of the newest entry.
    EXPECT_TRUE(name.startsWith(QStringLiteral("Fix 2026-12-17 09:33:20 UTC")))
        << name.toStdString();
    // The count includes the excluded sight, three reduced plus one, and the spread of 0.62 is
    // shown with one decimal.
    EXPECT_TRUE(name.contains(QStringLiteral("4 sights, spread 0.6 NM"))) << name.toStdString();

    QQuickItem* deleteButton = window->find(QStringLiteral("deleteEntry"));
    ASSERT_NE(deleteButton, nullptr);
    // The button exists while the entry is closed but is hidden; pressing the header is what shows
    // it.
    EXPECT_FALSE(deleteButton->isVisible());
    press(header);
    ASSERT_TRUE(testsupport::waitForFrame(window->view()));
    EXPECT_TRUE(deleteButton->isVisible());

    press(deleteButton);
    ASSERT_TRUE(testsupport::waitForFrame(window->view()));
    EXPECT_EQ(listed(), 2);
    // Checks the log as well as the list, so hiding the row alone would not pass.
    EXPECT_EQ(model.sessionKeeper()->logbook()->entryCount(), 2);
    QQuickItem* undo = window->find(QStringLiteral("undoDelete"));
    ASSERT_NE(undo, nullptr);
    EXPECT_TRUE(undo->isVisible());
    press(undo);
    ASSERT_TRUE(testsupport::waitForFrame(window->view()));
    // Undo must restore the row and also withdraw its own button, as nothing is left to undo.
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
