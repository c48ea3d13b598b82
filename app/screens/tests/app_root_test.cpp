// The application root's routes through start-up (missing core, mismatched core, the welcome
// flag), the welcome animation at start and its stored choice, replays from the home screen, the
// tab pages' life cycle and the number fields' filtering, on the real module offscreen.
#include <QAccessible>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "binding/core_binding.h"
#include "model/observation_model.h"
#include "screens/app_state.h"
#include "test_support/test_support.h"
#include "welcome/welcome_timeline.h"

using namespace skyreckon::binding;
using namespace skyreckon::model;
using namespace skyreckon::screens;

namespace {

using skyreckon::testsupport::QmlWindow;

// The tests drive the real AppRoot through its start-up and its pages, finding QML items by object
// name and clicking or typing into them. The binding provider and the settings path are
// process-wide, so the fixture sets both before a test, and useCore or storeFlag must run before
// startApp for a start to see them. startApp builds a fresh root, which stands for a new launch on
// the same stored preferences. The interface settles over turns of the event loop, so helpers and
// tests poll with qWaitFor before they look at a result.
enum class Core { Real, Missing, Mismatched };

// The binding the start-up sequence obtains: the real core of this build, a path where no core
// is, or a core whose records do not match.
void useCore(Core core) {
    switch (core) {
        case Core::Real:
            skyreckon::screens::AppState::setBindingProvider([]() -> CoreBinding& {
                // Opened at the first call and then shared by every later test of the process, so
                // the reference handed out outlives each root that uses it.
                static std::unique_ptr<CoreBinding> binding =
                    CoreBinding::open(QStringLiteral(SKYRECKON_TEST_CORE_PATH));
                return *binding;
            });
            break;
        case Core::Missing:
        case Core::Mismatched:
            // The choice of core is captured by value, because the provider runs after useCore has
            // returned.
            skyreckon::screens::AppState::setBindingProvider([core]() -> CoreBinding& {
                // Each call opens a new binding and the earlier ones stay alive to the end of the
                // process. When the vector grows it moves the pointers, not the bindings, so
                // references already handed out stay valid.
                static std::vector<std::unique_ptr<CoreBinding>> opened;
                opened.push_back(CoreBinding::open(
                    core == Core::Missing ? QStringLiteral(SKYRECKON_TEST_DATA_DIR
                                                           "/no-such-dir/libnocta_core_ffi.so")
                                          : QStringLiteral(SKYRECKON_TEST_FAKE_CORE_PATH)));
                return *opened.back();
            });
            break;
    }
}

class AppRootTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_settingsDir.isValid());
        // The real preference store (QSettings, native format), in a folder of this test.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
        // The real core is the default; a test that wants another calls useCore again before
        // startApp.
        useCore(Core::Real);
    }

    void TearDown() override {
        // The window goes first, so no root is left running when its provider is withdrawn.
        m_window.reset();
        skyreckon::screens::AppState::setBindingProvider(nullptr);
    }

    // The stored flag, read through the model's store (which waits for its pending writes).
    std::optional<QString> storedFlag() const {
        // Needs a started root, since the model is reached through it. An absent key gives
        // nullopt, while a stored empty text is still a value; the table of stored flags tells the
        // two apart.
        const QVariant value = model()->readPreference(QStringLiteral("welcome.atStart"));
        if (!value.isValid() || value.isNull()) return std::nullopt;
        return value.toString();
    }

    // Writes through a QSettings of its own, so it works before any root exists. The object's
    // destructor flushes the text to disk, which makes it visible to the start that follows.
    static void storeFlag(const QString& text) {
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                           QStringLiteral("Skyreckon"), QStringLiteral("Skyreckon"));
        settings.setValue(QStringLiteral("welcome.atStart"), text);
    }

    // Starts the root and waits until start-up has left the loading indicator.
    void startApp() {
        // The old root is destroyed before the new one is built. Assigning over the pointer alone
        // would construct the second root while the first still lived on the same store.
        m_window.reset();
        m_window = std::make_unique<QmlWindow>("import Skyreckon\nAppRoot {}\n");
        ASSERT_NE(m_window->root(), nullptr);
        EXPECT_TRUE(QTest::qWaitFor([this] { return screen() != QLatin1String("loading"); }));
    }

    // The tests meet four values: "loading", then "error", "welcome" or "home".
    QString screen() const { return m_window->root()->property("screen").toString(); }

    skyreckon::screens::AppState* state() const {
        return qvariant_cast<skyreckon::screens::AppState*>(m_window->root()->property("state"));
    }

    ObservationModel* model() const { return state()->model(); }

    QQuickItem* find(const QString& name) const { return m_window->find(name); }

    // Gives whatever is on top of the stack, not just the home screen: with a replay or the About
    // page open it is that page. Callers therefore wait for the depth, or for a property of the
    // expected page, before they rely on it. Null when the stack is missing or has no current
    // item.
    QQuickItem* homeScreen() const {
        QQuickItem* stack = find(QStringLiteral("homeStack"));
        if (stack == nullptr) return nullptr;
        return qvariant_cast<QQuickItem*>(stack->property("currentItem"));
    }

    // 0 while nothing has been pushed, 1 with the home screen, 2 with a replay or the About page
    // over it.
    int stackDepth() const { return find(QStringLiteral("homeStack"))->property("depth").toInt(); }

    // The page of the selected tab. Switching tabs destroys it, so a test that keeps it across a
    // switch holds it in a QPointer.
    QObject* page() const { return qvariant_cast<QObject*>(homeScreen()->property("page")); }

    // Skips the welcome animation that is on screen (at start or replayed).
    void skipWelcome() {
        QQuickItem* stack = find(QStringLiteral("homeStack"));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !stack->property("busy").toBool(); }));  // no page sliding in
        QQuickItem* skip = nullptr;
        // The button is looked up again on each pass, since it may not exist at first, and it
        // needs a width before a click can land on it.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            skip = find(QStringLiteral("skipButton"));
            return skip != nullptr && skip->isVisible() && skip->width() > 0;
        }));
        m_window->click(skip);
    }

    void selectTab(int index) {
        QQuickItem* bar = find(QStringLiteral("navigationBar"));
        ASSERT_NE(bar, nullptr);
        QQuickItem* button = nullptr;
        // The tab buttons are reached by position through the bar's own itemAt, called by name as
        // QML would. The button stays null if that call fails.
        QMetaObject::invokeMethod(bar, "itemAt", Q_RETURN_ARG(QQuickItem*, button),
                                  Q_ARG(int, index));
        m_window->click(button);
        // Returning only after the index has changed lets callers ask for the new tab's items
        // straight away.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return homeScreen()->property("selectedTab").toInt() == index; }));
    }

    // Declared before m_window, so the folder is removed only after any window that is still open
    // has gone.
    QTemporaryDir m_settingsDir;
    std::unique_ptr<QmlWindow> m_window;
};

TEST_F(AppRootTest, BrokenCoreEndsOnTheStartupErrorScreen) {
    struct Case {
        Core core;
        const char* contains;
    };
    // Both cases must fail in their own way: the missing core's message names the path that was
    // tried, the mismatched one reports a record whose size differs.
    for (const Case c : {Case{Core::Missing, "no-such-dir"},
                         Case{Core::Mismatched, "Bad state: Native struct #"}}) {
        SCOPED_TRACE(c.contains);
        useCore(c.core);
        startApp();
        EXPECT_EQ(screen(), QStringLiteral("error"));
        QQuickItem* text = find(QStringLiteral("startupErrorText"));
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->isVisible());
        const QString shown = text->property("text").toString();
        EXPECT_TRUE(shown.startsWith(QStringLiteral("Startup error:\n"))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.contains))) << shown.toStdString();
        // The screen stays: neither the home screen nor the welcome animation is ever shown.
        ASSERT_TRUE(skyreckon::testsupport::waitForFrame(m_window->view()));
        EXPECT_EQ(screen(), QStringLiteral("error"));
        // Depth 0 shows that no home screen was pushed, and a null skip button that no welcome
        // animation was created, not merely that it is hidden.
        EXPECT_EQ(stackDepth(), 0);
        EXPECT_EQ(find(QStringLiteral("skipButton")), nullptr);
    }
}

TEST_F(AppRootTest, WelcomeFlagChoosesTheFirstScreen) {
    struct Case {
        std::optional<QString> stored;
        const char* screen;
    };
    const std::vector<Case> cases = {
        {std::nullopt, "welcome"},  // first run
        {QStringLiteral("1"), "welcome"},
        {QStringLiteral("0 "), "welcome"},  // only exactly "0" hides it
        {QStringLiteral(""), "welcome"},
        {QStringLiteral("0"), "home"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or(QStringLiteral("<absent>")).toStdString());
        // Each case gets its own subfolder, named "0" to "4" after its place in the table, so no
        // flag carries over and the absent case really finds nothing. The loop must bind c by
        // reference: the index is the distance from the table's first element, which a copy would
        // not give.
        QSettings::setPath(
            QSettings::NativeFormat, QSettings::UserScope,
            m_settingsDir.path() + QStringLiteral("/") + QString::number(&c - cases.data()));
        // For the absent case the key is left unwritten, which is not the same as storing an empty
        // text.
        if (c.stored) storeFlag(*c.stored);
        startApp();
        EXPECT_EQ(screen(), QString::fromUtf8(c.screen));
        EXPECT_EQ(storedFlag(), c.stored);  // reading never writes
    }
}

TEST_F(AppRootTest, AnUnreadableStoreStartsWithTheDefaultsAndTheAnimation) {
    // A folder where the settings file should be: every read fails.
    ASSERT_TRUE(QDir().mkpath(m_settingsDir.path() + QStringLiteral("/Skyreckon/Skyreckon.conf")));
    startApp();
    EXPECT_EQ(screen(), QStringLiteral("welcome"));
    // A store that cannot be read does not count as a start-up error; the flag is taken as absent,
    // so the animation shows.
    EXPECT_EQ(state()->startupError(), QString());
    // A model made on its own supplies the expected text, so the test does not repeat the default
    // latitude.
    ObservationModel defaults;
    EXPECT_EQ(model()->latitudeText(), defaults.latitudeText());
    // Leaving the animation must still reach the home screen although its choice has nowhere to be
    // stored.
    skipWelcome();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen() == QLatin1String("home"); }));
}

TEST_F(AppRootTest, FinishingTheFirstRunWithTheBoxTickedStoresZeroAndTheNextStartGoesHome) {
    startApp();
    ASSERT_EQ(screen(), QStringLiteral("welcome"));
    QQuickItem* box = find(QStringLiteral("dontShowAtStart"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    // The box is already ticked on a first run, so skipping without touching it is enough to store
    // "0".
    EXPECT_TRUE(box->property("checked").toBool());
    skipWelcome();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen() == QLatin1String("home"); }));
    EXPECT_EQ(storedFlag(), QStringLiteral("0"));
    ASSERT_NE(homeScreen(), nullptr);
    EXPECT_EQ(homeScreen()->property("selectedTab").toInt(), 0);

    // Same settings folder, new root: this is the next launch, and it finds the "0" just stored.
    startApp();
    EXPECT_EQ(screen(), QStringLiteral("home"));
}

TEST_F(AppRootTest, UntickingTheBoxStoresOneAndTheAnimationShowsAgain) {
    startApp();
    ASSERT_EQ(screen(), QStringLiteral("welcome"));
    m_window->click(find(QStringLiteral("dontShowAtStart")));
    // Skipping stores the state of the box, so the test waits until the untick has taken effect.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !find(QStringLiteral("dontShowAtStart"))->property("checked").toBool(); }));
    skipWelcome();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen() == QLatin1String("home"); }));
    EXPECT_EQ(storedFlag(), QStringLiteral("1"));

    startApp();
    EXPECT_EQ(screen(), QStringLiteral("welcome"));
}

TEST_F(AppRootTest, NightModeIsStoredWhenToggledAndTheRootStartsInIt) {
    storeFlag(QStringLiteral("0"));
    startApp();
    ASSERT_EQ(screen(), QStringLiteral("home"));
    QQuickItem* toggle = find(QStringLiteral("nightModeButton"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->property("checked").toBool());
    // The key does not exist until the first toggle; a start by itself stores no night mode
    // choice.
    EXPECT_FALSE(model()->readPreference(QStringLiteral("ui.nightMode")).isValid());

    // The toggle, then the shortcut: each switches and stores the choice at once.
    m_window->click(toggle);
    EXPECT_TRUE(toggle->property("checked").toBool());
    EXPECT_EQ(model()->readPreference(QStringLiteral("ui.nightMode")).toString(), "1");
    QTest::keyClick(m_window->view(), Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(toggle->property("checked").toBool());
    EXPECT_EQ(model()->readPreference(QStringLiteral("ui.nightMode")).toString(), "0");

    // The program hands the stored choice to the root it creates: night from the first frame.
    m_window.reset();
    // Built by hand because startApp passes no properties. The store holds "0" at this point, so a
    // checked button shows that the property given to the root decides, not the stored text.
    m_window = std::make_unique<QmlWindow>("import Skyreckon\nAppRoot { nightMode: true }\n");
    ASSERT_TRUE(QTest::qWaitFor([this] { return screen() == QLatin1String("home"); }));
    EXPECT_TRUE(find(QStringLiteral("nightModeButton"))->property("checked").toBool());
}

TEST_F(AppRootTest, ReplayLeavesTheFlagAloneAndReturnsToTheSameTab) {
    // "0" starts on the home screen, "7" in the animation. Leaving the animation writes "0" or
    // "1", so a "7" that is still there at the end proves the replay wrote nothing.
    for (const std::optional<QString>& stored : {std::optional<QString>(QStringLiteral("0")),
                                                 std::optional<QString>(QStringLiteral("7"))}) {
        SCOPED_TRACE(stored->toStdString());
        storeFlag(*stored);
        startApp();
        if (screen() == QLatin1String("welcome")) {
            // "7" shows the animation at start; untick the box so its choice stores "1" ...
            m_window->click(find(QStringLiteral("dontShowAtStart")));
            skipWelcome();
            ASSERT_TRUE(QTest::qWaitFor([&] { return screen() == QLatin1String("home"); }));
            // This read also waits for the model's pending writes, so the "1" cannot land after
            // the original text is put back below.
            ASSERT_EQ(storedFlag(), QStringLiteral("1"));
            storeFlag(
                *stored);  // ... then put the original text back to see that a replay keeps it
        }
        ASSERT_EQ(screen(), QStringLiteral("home"));
        selectTab(1);

        // Searched among the QObject children, since find returns only QQuickItems.
        QObject* tip = homeScreen()->findChild<QObject*>(QStringLiteral("replayButtonToolTip"));
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->property("text").toString(),
                  QStringLiteral("How it works (welcome animation)"));
        m_window->click(find(QStringLiteral("replayButton")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return stackDepth() == 2; }));
        QQuickItem* replay = nullptr;
        // Only the welcome page has an atStart property, so a valid value identifies the page on
        // top; its value then tells a replay from the animation at start.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            replay = homeScreen();
            return replay != nullptr && replay->property("atStart").isValid();
        }));
        EXPECT_FALSE(replay->property("atStart").toBool());
        // A replay shows neither the check box nor the hint.
        QQuickItem* options =
            skyreckon::testsupport::findItem(replay, QStringLiteral("welcomeOptions"));
        ASSERT_NE(options, nullptr);
        EXPECT_FALSE(options->isVisible());

        skipWelcome();
        // Both conditions are needed: one page left on the stack, and that page no longer the
        // welcome page.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return stackDepth() == 1 && !homeScreen()->property("atStart").isValid(); }));
        EXPECT_EQ(homeScreen()->property("selectedTab").toInt(), 1);
        EXPECT_EQ(screen(), QStringLiteral("home"));
        EXPECT_EQ(storedFlag(), stored);
    }
}

TEST_F(AppRootTest, AboutFromTheMenuShowsTheFactsAndBackReturnsToTheSameTab) {
    storeFlag(QStringLiteral("0"));
    startApp();
    ASSERT_EQ(screen(), QStringLiteral("home"));
    selectTab(2);

    m_window->click(find(QStringLiteral("menuButton")));
    QQuickItem* entry = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // The menu's entry is looked up as a child object of the home screen, and it can be
        // clicked only once the menu has opened and given it a width.
        entry = homeScreen()->findChild<QQuickItem*>(QStringLiteral("aboutEntry"));
        return entry != nullptr && entry->isVisible() && entry->width() > 0;
    }));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(entry);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("About Skyreckon"));
    EXPECT_EQ(accessible->role(), QAccessible::MenuItem);
    m_window->click(entry);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stackDepth() == 2; }));

    // At depth 2 the top of the stack is the About page, whatever the helper's name says.
    QQuickItem* about = homeScreen();
    EXPECT_EQ(about->property("title").toString(), QStringLiteral("About Skyreckon"));
    // A fact that is missing reads "(none)", so the comparison fails with a readable text instead
    // of a null pointer.
    const auto fact = [about](const char* name) {
        QQuickItem* item = skyreckon::testsupport::findItem(about, QString::fromLatin1(name));
        return item != nullptr ? item->property("value").toString() : QStringLiteral("(none)");
    };
    // The release and the core carry separate version texts; each must be changed here when its
    // version changes.
    EXPECT_EQ(fact("releaseFact"), QStringLiteral("3.2.1+3"));
    EXPECT_EQ(fact("coreFact"), QStringLiteral("3.0.1-core"));
    EXPECT_TRUE(fact("licenceFact").startsWith(QStringLiteral("MIT")));
    EXPECT_TRUE(fact("logbookFact").endsWith(QStringLiteral("logbook.sqlite")));
    EXPECT_EQ(fact("programFact"),
              QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));

    // Escape (as Back) returns to the tab that was shown.
    QTest::keyClick(m_window->view(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stackDepth() == 1; }));
    EXPECT_EQ(homeScreen()->property("selectedTab").toInt(), 2);
}

TEST_F(AppRootTest, SwitchingTabsKeepsTypedEntriesAndDiscardsTheLeftPage) {
    storeFlag(QStringLiteral("0"));
    startApp();
    ASSERT_EQ(screen(), QStringLiteral("home"));
    QQuickItem* latitude = find(QStringLiteral("latitudeField"));
    ASSERT_NE(latitude, nullptr);
    // A tap focuses the field and selects its whole text, so typing replaces the old value; the
    // letter typed is dropped.
    m_window->click(latitude);
    ASSERT_TRUE(QTest::qWaitFor([&] { return latitude->hasActiveFocus(); }));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return latitude->property("selectedText").toString() ==
               latitude->property("text").toString();
    }));
    // Five keys give "12.5": the field refuses the x and keeps the rest.
    for (const char c : {'1', '2', '.', '5', 'x'}) QTest::keyClick(m_window->view(), c);
    EXPECT_EQ(latitude->property("text").toString(), QStringLiteral("12.5"));
    EXPECT_EQ(model()->latitudeText(), QStringLiteral("12.5"));

    // The QPointer turns null when the page is deleted, which is how the test sees that it was
    // discarded and not just hidden.
    QPointer<QObject> positionPage = page();
    selectTab(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return positionPage.isNull(); }))
        << "the left page is discarded";
    EXPECT_EQ(find(QStringLiteral("latitudeField")), nullptr);
    selectTab(0);
    latitude = find(QStringLiteral("latitudeField"));
    ASSERT_NE(latitude, nullptr);
    // This is a new field in a new page; it shows "12.5" because the typing had already reached
    // the model.
    EXPECT_EQ(latitude->property("text").toString(), QStringLiteral("12.5"));
}

TEST_F(AppRootTest, EveryModelNotificationBringsThePageUpToDateInPlace) {
    storeFlag(QStringLiteral("0"));
    startApp();
    ASSERT_EQ(screen(), QStringLiteral("home"));
    QPointer<QObject> before = page();
    ASSERT_FALSE(before.isNull());
    // The navigator is typing a latitude ...
    QQuickItem* latitude = find(QStringLiteral("latitudeField"));
    m_window->click(latitude);
    ASSERT_TRUE(QTest::qWaitFor([&] { return latitude->hasActiveFocus(); }));
    for (const char c : {'4', '9'}) QTest::keyClick(m_window->view(), c);
    // ... while a text is set other than by its field: the input notifies, and the page shows it
    // at once ...
    model()->setLongitudeText(QStringLiteral("-4.000"));
    EXPECT_EQ(find(QStringLiteral("longitudeField"))->property("text").toString(),
              QStringLiteral("-4.000"));
    // ... and after an operation's notification the page is the same, the typed field keeps its
    // focus and text.
    QMetaObject::invokeMethod(model(), "compute");
    ASSERT_TRUE(QTest::qWaitFor([&] { return model()->hasSky(); }));
    // The same object means the page was updated, not rebuilt. Had it been deleted, the QPointer
    // would give null and the comparison would fail.
    EXPECT_EQ(page(), before.data());
    EXPECT_TRUE(latitude->hasActiveFocus());
    EXPECT_EQ(latitude->property("text").toString(), QStringLiteral("49"));
    EXPECT_TRUE(model()->hasSky());
    EXPECT_TRUE(find(QStringLiteral("sunCard"))->isVisible());
    EXPECT_EQ(homeScreen()->property("selectedTab").toInt(), 0);  // no operation switches tabs
}

TEST_F(AppRootTest, ANotificationKeepsWhereThePageWasScrolledTo) {
    storeFlag(QStringLiteral("0"));
    startApp();
    ASSERT_EQ(screen(), QStringLiteral("home"));
    m_window->view()->resize(1280, 260);  // the page no longer fits: it scrolls
    QQuickItem* frame = qobject_cast<QQuickItem*>(page());
    // The content must exceed the visible height by more than 40, so that a scroll position of 40
    // lies within the range.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return frame->property("contentHeight").toDouble() > frame->height() + 40; }));
    frame->setProperty("contentY", 40.0);
    QMetaObject::invokeMethod(model(), "compute");
    // The card that appears changes the page's content, which is when a scroll position could be
    // lost.
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(QStringLiteral("sunCard"))->isVisible(); }));
    ASSERT_TRUE(skyreckon::testsupport::waitForFrame(m_window->view()));
    EXPECT_EQ(page(), frame);
    EXPECT_EQ(frame->property("contentY").toDouble(), 40.0);
}

TEST_F(AppRootTest, NumberFieldDropsOtherCharactersFromPastedText) {
    storeFlag(QStringLiteral("0"));
    startApp();
    QQuickItem* latitude = find(QStringLiteral("latitudeField"));
    ASSERT_NE(latitude, nullptr);
    m_window->click(latitude);
    // The paste replaces the old text only if all of it is selected.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return latitude->property("selectedText").toString() ==
               latitude->property("text").toString();
    }));
    QGuiApplication::clipboard()->setText(QStringLiteral("N 50°12.0′, +x-1"));
    // Pasted as the navigator pastes: Ctrl+V in the focused field.
    QTest::keyClick(m_window->view(), Qt::Key_V, Qt::ControlModifier);
    // The letters, spaces, degree sign and minute sign go; digits, point, comma, plus and minus
    // stay in their order. The filter judges single characters, so the result need not be a valid
    // number.
    EXPECT_EQ(latitude->property("text").toString(), QStringLiteral("5012.0,+-1"));
    // Pasted text is an edit like typing: it reaches the model's input text.
    EXPECT_EQ(model()->latitudeText(), QStringLiteral("5012.0,+-1"));
}

}  // namespace
