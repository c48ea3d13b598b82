// What a screen reader finds on the tabs and the welcome screen, through QAccessible on the real
// model and core: the names and roles of fields, buttons, chips, tabs, result rows and messages;
// every control's accessible action doing what a click does; Tab visiting the controls in reading
// order with a visible focus ring, scrolled into sight; Return in a field running the page's main
// action.
#include "binding/core_binding.h"
#include "logbook/logbook.h"
#include "model/observation_model.h"
#include "model/session_keeper.h"
#include "test_support/test_support.h"

#include <QAccessible>
#include <QDir>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

using namespace skyreckon::binding;
using namespace skyreckon::model;
using skyreckon::testsupport::QmlWindow;

namespace {

// 2026-03-20 19:00:00 UTC
constexpr std::int64_t kEquinoxEvening = 1774033200;

// Returns a reference to the test support's core. SetUp hands the model its address, so the object
// behind it has to outlive the fixture and its model.
CoreBinding& core() {
    return skyreckon::testsupport::testCore();
}

QString nameOf(QAccessibleInterface* node) {
    return node == nullptr ? QStringLiteral("<none>") : node->text(QAccessible::Name);
}

// Every node under `node` that the reader can reach (not marked invisible), depth first.
void collect(QAccessibleInterface* node, std::vector<QAccessibleInterface*>& out) {
    // `node` itself is not added, only what lies below it. An invisible child is skipped before
    // the recursion, so its whole subtree is left out with it, even where a grandchild does not
    // carry the invisible mark. A parent comes before its children, which gives node() and names()
    // their tree order.
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (child == nullptr || child->state().invisible) continue;
        out.push_back(child);
        collect(child, out);
    }
}

// Public: the tests' tables hold checks that take the fixture.
class Accessibility : public testing::Test {
public:
    // Tells Qt that an assistive client is listening, since none is attached during a test run and
    // parts of Qt do accessibility work only while this is on. It is set once, before the first
    // test of the suite creates a window.
    static void SetUpTestSuite() { QAccessible::setActive(true); }

    // Runs before each test body, on a new fixture with its own model and folder. A fatal failure
    // here, such as no temporary folder, makes the test framework skip the body.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        model.setCoreBinding(&core());
        // The lambda reads `now` when the model calls it, not when it is installed, so a test
        // moves the device clock just by changing the member.
        model.setClock([this] { return now; });
        // The preferences go to a file in the temporary folder, so a test neither reads nor
        // changes the settings of the person running it, and one test's choices do not reach the
        // next.
        model.setPreferenceStore(
            std::make_unique<PreferenceStore>(folder.filePath(QStringLiteral("Skyreckon.conf"))));
    }

    // The home screen with the model, showing `tab`.
    void show(int tab) {
        // The new window is built before the old one is released by the assignment. Interface and
        // item pointers taken from an earlier window must be looked up again after this call. The
        // model is not renewed: what was computed or typed before is what the new page shows.
        window = std::make_unique<QmlWindow>(
            "import Skyreckon\nHomeScreen {}\n",
            QVariantMap{
                {QStringLiteral("model"), QVariant::fromValue(static_cast<QObject*>(&model))},
                {QStringLiteral("selectedTab"), tab}});
        // An assertion in a helper leaves only the helper, not the test that called it. If the QML
        // fails to load, the test goes on and reports further failures from its own checks.
        ASSERT_NE(window->root(), nullptr);
        settle();
    }

    // Waits for a drawn frame, so that bindings, layout and the accessible states have caught up
    // with the model before they are read. Call it after changing the model or the focus directly;
    // show() and act() already end with it.
    void settle() const { ASSERT_TRUE(skyreckon::testsupport::waitForFrame(window->view())); }

    // Every node the reader can reach in the window.
    std::vector<QAccessibleInterface*> nodes() const {
        // Walks the tree anew at each call, so the result is a snapshot that a change of the page
        // makes stale. The window's own node is not in it, and without an interface for the window
        // the list is empty.
        std::vector<QAccessibleInterface*> out;
        QAccessibleInterface* top = QAccessible::queryAccessibleInterface(window->view());
        if (top != nullptr) collect(top, out);
        return out;
    }

    // The first reachable node of the role and name, or null.
    QAccessibleInterface* node(QAccessible::Role role, const QString& name) const {
        // Role and name must both match exactly. Where several nodes share them, the first in tree
        // order wins: every star's card has a check box "Exclude", and this finds the one of the
        // first star.
        for (QAccessibleInterface* n : nodes()) {
            if (n->role() == role && n->text(QAccessible::Name) == name) return n;
        }
        return nullptr;
    }

    // The names of the reachable nodes of the role, in tree order.
    QStringList names(QAccessible::Role role) const {
        QStringList out;
        // Repeated names are kept. A comparison with a list of one name therefore also fails when
        // the same message is shown twice.
        for (QAccessibleInterface* n : nodes()) {
            if (n->role() == role) out << n->text(QAccessible::Name);
        }
        return out;
    }

    // Does what a screen reader asks: the named action on the node, which must offer it.
    void act(QAccessibleInterface* target, const QString& action) const {
        // Takes null on purpose, so callers can pass the result of node() unchecked and a missing
        // control is reported here.
        ASSERT_NE(target, nullptr);
        QAccessibleActionInterface* actions = target->actionInterface();
        ASSERT_NE(actions, nullptr);
        // doAction() returns nothing, so an action that the control does not offer would pass
        // unnoticed until some later check. Looking at the offered names first puts the failure
        // where it arises and lists what is there instead.
        ASSERT_TRUE(actions->actionNames().contains(action))
            << nameOf(target).toStdString() << " offers "
            << actions->actionNames().join(", ").toStdString();
        actions->doAction(action);
        settle();
    }

    // Compute at a manual UTC date and time (a clear evening at 50° N, 4° W).
    void computeEquinoxEvening() {
        // The same instant as the fixture's starting clock, 19:00 UTC, so results agree whether a
        // test computes from the typed time or from the device clock.
        model.setLatitudeText(QStringLiteral("50.000"));
        model.setLongitudeText(QStringLiteral("-4.000"));
        model.setDateText(QStringLiteral("2026-03-20"));
        model.setHourText(QStringLiteral("19"));
        model.setMinuteText(QStringLiteral("00"));
        // Manual UTC must be on before compute(), because with it off the model takes the time
        // from the clock and the typed date and time do not count.
        if (!model.manualUtc()) model.setManualUtc(true);
        model.compute();
        // Several tests compute first and open the page afterwards. Then there is no window yet
        // and no frame to wait for.
        if (window != nullptr) settle();
    }

    // Sextant altitudes a few minutes above each star's predicted altitude.
    void enterStarSights() {
        // Needs a Compute first: the rows come from it, and with no rows nothing is entered.
        const auto rows = model.starRows();
        for (qsizetype i = 0; i < rows.size(); ++i) {
            // The first star gets 3 minutes more than predicted, the second 4, and so on, so the
            // sights do not all agree perfectly. With a predicted 41.50° in row 0 the sum is
            // 41.55°, typed as "41" degrees and 0.55 × 60 = "33.0" minutes.
            const double alt = rows[i]->star().pos().alt() + (3.0 + i) / 60.0;
            const double deg = std::floor(alt);
            rows[i]->setAltDegText(QString::number(deg, 'f', 0));
            rows[i]->setAltMinText(QString::number((alt - deg) * 60.0, 'f', 1));
        }
    }

    // At 19:00 the Sun has already set at this position, so the sight is given an afternoon time
    // of its own. The altitude minutes are not entered: whole degrees are enough for computeSun()
    // to give a result.
    void enterSunSight() {
        model.setSunHourText(QStringLiteral("15"));
        model.setSunMinuteText(QStringLiteral("00"));
        model.setSunAltitudeDegText(QStringLiteral("25"));
    }

    // `row` must be a valid index into the rows of the last Compute; at() checks the range only in
    // builds with assertions.
    QString starName(int row) const { return model.starRows().at(row)->star().name(); }

    // The order of these members matters, because they are destroyed from the last to the first:
    // the window goes before the model its QML is bound to, and the model goes before the folder
    // that holds its preferences and log. `now` likewise outlives the model, whose clock reads it.
    QTemporaryDir folder;
    std::int64_t now = kEquinoxEvening;
    ObservationModel model;
    std::unique_ptr<QmlWindow> window;
};

// ------------------------------------------------------------------------------------------------
// Names and roles

TEST_F(Accessibility, PositionTabNamesEveryControlAndResult) {
    // The page is opened first and computed afterwards, so the results and the manual time fields
    // have to appear in the tree of a page that is already showing.
    show(0);
    computeEquinoxEvening();

    struct Named {
        QAccessible::Role role;
        const char* name;
    };
    // Names are compared whole, unit included. The date, hour, minute and second fields are in the
    // tree only while manual UTC is on, which computeEquinoxEvening() has switched on.
    const std::vector<Named> controls{
        {QAccessible::EditableText, "Latitude"},
        {QAccessible::EditableText, "Longitude"},
        {QAccessible::EditableText, "Eye height, metres"},
        {QAccessible::EditableText, "Sextant error, minutes"},
        {QAccessible::EditableText, "Course, degrees"},
        {QAccessible::EditableText, "Speed, knots"},
        {QAccessible::EditableText, "Clock correction, seconds"},
        {QAccessible::EditableText, "Date yyyy-mm-dd"},
        {QAccessible::EditableText, "Hour"},
        {QAccessible::EditableText, "Minute"},
        {QAccessible::EditableText, "Second"},
        {QAccessible::Button, "Compute"},
        {QAccessible::CheckBox, "Enter UTC manually"},
        {QAccessible::Button, "How it works (welcome animation)"},
        {QAccessible::PageTab, "Position"},
        {QAccessible::PageTab, "Stars"},
        {QAccessible::PageTab, "Sun"},
        {QAccessible::Grouping, "Time (UTC)"},
        {QAccessible::Grouping, "Sun at 19:00:00 UTC"},
        {QAccessible::Grouping, "Star sights — best time · Sunrise & sunset"},
        {QAccessible::Grouping, "Moon and planets"},
    };
    for (const Named& c : controls) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(node(c.role, QString::fromUtf8(c.name)), nullptr);
    }

    // The sextant error is a correction: the reader says which sign to type.
    QAccessibleInterface* indexError =
        node(QAccessible::EditableText, QStringLiteral("Sextant error, minutes"));
    // Fatal, unlike the checks in the loop above, because the next statement reads through the
    // pointer.
    ASSERT_NE(indexError, nullptr);
    EXPECT_EQ(indexError->text(QAccessible::Description),
              QStringLiteral("+ when the sextant reads low, − when it reads high"));

    // The chip is a check box, now on; the selected tab says so.
    QAccessibleInterface* chip = node(QAccessible::CheckBox, QStringLiteral("Enter UTC manually"));
    ASSERT_NE(chip, nullptr);
    EXPECT_TRUE(chip->state().checkable);
    EXPECT_TRUE(chip->state().checked);
    struct Tab {
        const char* name;
        bool selected;
    };
    // All three tabs are checked, so the test also fails when two are reported as selected at
    // once.
    for (const Tab& t : std::vector<Tab>{{"Position", true}, {"Stars", false}, {"Sun", false}}) {
        SCOPED_TRACE(t.name);
        QAccessibleInterface* tab = node(QAccessible::PageTab, QString::fromUtf8(t.name));
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->state().selected, t.selected);
    }

    // Each result is one line, "label, value", the signs spoken as words.
    const QStringList lines = names(QAccessible::StaticText);
    // Most patterns are tied to both ends of the line, so label, value and unit must be in one
    // node with nothing added. That is what tells Venus from the others: at 9.5° it has one digit
    // before the point, and the closing `$` rejects the words about 10 degrees or more. The sign
    // classes hold the true minus sign as well as the hyphen.
    const std::vector<const char*> results{
        "^Greenwich hour angle, \\d+\\.\\d{3} degrees$",
        "^Declination, [−+-]?\\d+\\.\\d{3} degrees$",
        "^Altitude, [−-]?\\d+\\.\\d\\d degrees$",
        "^Azimuth, \\d+\\.\\d degrees$",
        "^(Morning|Evening) star sights, \\d\\d:\\d\\d – \\d\\d:\\d\\d UTC$",
        "^Sunrise, \\d\\d:\\d\\d UTC azimuth \\d{3} degrees$",
        "^Sunset, \\d\\d:\\d\\d UTC azimuth \\d{3} degrees$",
        "^Meridian passage, \\d\\d:\\d\\d UTC altitude \\d+\\.\\d degrees$",
        // The Moon and planets, read without the card's mark; those 10° and more up say so
        // (at 19:00 the Moon 15°, Jupiter 62°, Venus 9.5°).
        "^Moon, Altitude \\+\\d+\\.\\d degrees Azimuth \\d+\\.\\d degrees, 10 degrees or more "
        "above the horizon$",
        "^Jupiter, Altitude \\+\\d+\\.\\d degrees Azimuth \\d+\\.\\d degrees, 10 degrees or "
        "more above the horizon$",
        "^Venus, Altitude \\+\\d\\.\\d degrees Azimuth \\d+\\.\\d degrees$",
        "^Moon illuminated, \\d+ %$",
    };
    // A pattern needs at least one matching line. Lines that match no pattern are allowed, so a
    // new result on the page does not break the test.
    for (const char* pattern : results) {
        SCOPED_TRACE(pattern);
        const QRegularExpression re(QString::fromUtf8(pattern));
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
            return re.match(line).hasMatch();
        })) << lines.join(" | ").toStdString();
    }
}

TEST_F(Accessibility, SightFieldsNameTheirBodyAndResultsAreRead) {
    // Everything is computed on the model before a window exists. The pages opened below must
    // therefore build their result cards from the model's state as they find it.
    computeEquinoxEvening();
    // Two stars are the least that give crossing position lines, so a fix cannot be expected from
    // fewer.
    ASSERT_GE(model.starRows().size(), 2);
    enterStarSights();
    model.computeFix();
    ASSERT_TRUE(model.fix().has_value());
    enterSunSight();
    model.computeSun();
    ASSERT_TRUE(model.sunSight().has_value());

    // Joined to a body's name with a comma further down: "Sun" and "hour" make "Sun, hour". A
    // reader thus hears which sight a field belongs to, although the fields look alike in every
    // card.
    const QStringList parts{QStringLiteral("altitude degrees"), QStringLiteral("altitude minutes"),
                            QStringLiteral("hour"), QStringLiteral("minute"),
                            QStringLiteral("second")};
    struct Page {
        int tab;
        QStringList bodies;
        const char* button;
        QString chart;
        std::vector<const char*> results;
    };
    // The stars offered follow from the computed sky, so their names are read from the model
    // instead of being written into the table.
    QStringList stars;
    for (qsizetype i = 0; i < model.starRows().size(); ++i) stars << starName(int(i));
    // The chart's name counts its lines: with five stars it must read "Position lines chart, 5
    // lines and the fix with its error ellipse", while the Sun's single sight gives "1 line" and
    // no fix. The azimuth pattern of the Stars page has no `^`, since other text may come before
    // it in the same node.
    const std::vector<Page> pages{
        {1,
         stars,
         "Compute fix",
         QStringLiteral("Position lines chart, %1 lines and the fix with its error ellipse")
             .arg(stars.size()),
         {"^Valid for, \\d\\d:\\d\\d:\\d\\d UTC$",
          "^Latitude, [NS] \\d+ degrees \\d+\\.\\d minutes$",
          "^Longitude, [EW] \\d+ degrees \\d+\\.\\d minutes$", "^Sights used, \\d+$",
          "Azimuth \\d+\\.\\d degrees .*NM"}},
        {2,
         {QStringLiteral("Sun")},
         "Compute Sun",
         QStringLiteral("Position lines chart, 1 line"),
         {"^Computed altitude, \\d+\\.\\d\\d degrees$",
          "^Observed altitude \\(corrected\\), \\d+\\.\\d\\d degrees$",
          "^Dip, −\\d+\\.\\d minutes$", "^Refraction, −\\d+\\.\\d minutes$",
          "^True azimuth, \\d+\\.\\d degrees$", "^Intercept, .*NM"}},
    };
    for (const Page& p : pages) {
        SCOPED_TRACE(p.tab);
        show(p.tab);
        // Goes through every pair of body and part, so each star must have all five fields under
        // its own name.
        for (const QString& body : p.bodies) {
            for (const QString& part : parts) {
                const QString name = body + ", " + part;
                EXPECT_NE(node(QAccessible::EditableText, name), nullptr) << name.toStdString();
            }
        }
        EXPECT_NE(node(QAccessible::Button, QString::fromUtf8(p.button)), nullptr);
        EXPECT_NE(node(QAccessible::Graphic, p.chart), nullptr)
            << names(QAccessible::Graphic).join(" | ").toStdString();
        const QStringList lines = names(QAccessible::StaticText);
        for (const char* pattern : p.results) {
            SCOPED_TRACE(pattern);
            const QRegularExpression re(QString::fromUtf8(pattern));
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
                return re.match(line).hasMatch();
            })) << lines.join(" | ").toStdString();
        }
    }

    // Each star's card is a group named by the star, holding its Exclude chip: a check box, off.
    show(1);
    // Cards are numbered from 1 while the rows count from 0, so the group for row 0 is "1. "
    // followed by the star's name.
    for (int i = 0; i < stars.size(); ++i) {
        SCOPED_TRACE(stars[i].toStdString());
        QAccessibleInterface* card =
            node(QAccessible::Grouping, QString::number(i + 1) + ". " + stars[i]);
        ASSERT_NE(card, nullptr);
        std::vector<QAccessibleInterface*> inside;
        // The search stays inside this card. The chips all have the same name, and node() would
        // return the first star's chip for every card.
        collect(card, inside);
        const auto chip = std::find_if(inside.begin(), inside.end(), [](QAccessibleInterface* n) {
            return n->role() == QAccessible::CheckBox && nameOf(n) == QStringLiteral("Exclude");
        });
        // Must stop the test here if nothing was found, because the lines below dereference the
        // iterator.
        ASSERT_NE(chip, inside.end());
        EXPECT_TRUE((*chip)->state().checkable);
        EXPECT_FALSE((*chip)->state().checked);
    }
}

TEST_F(Accessibility, MessagesAreAlerts) {
    // `reject` makes the model refuse a computation on the page that is already showing; `message`
    // is the complete text expected in the alert.
    struct Case {
        int tab;
        std::function<void(ObservationModel&)> reject;
        const char* message;
    };
    // One case types a date with slashes in place of hyphens, the other asks for the Sun's result
    // with no altitude entered.
    const std::vector<Case> cases{
        {0,
         [](ObservationModel& m) {
             m.setDateText(QStringLiteral("2026/03/20"));
             m.compute();
         },
         "Enter the date as yyyy-mm-dd and the time as hh:mm:ss."},
        {2, [](ObservationModel& m) { m.computeSun(); },
         "Enter the sextant altitude of the Sun first."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The model is shared by the cases. This puts a valid date back after the first case and
        // computes again, so that its message is gone before the next page opens.
        computeEquinoxEvening();
        show(c.tab);
        // Without this check an alert left from before could pass for the one that `reject` is to
        // bring up.
        EXPECT_TRUE(names(QAccessible::AlertMessage).isEmpty());
        c.reject(model);
        settle();
        // Comparing the whole list asks for exactly one alert with exactly this text.
        EXPECT_EQ(names(QAccessible::AlertMessage), QStringList{QString::fromUtf8(c.message)});
    }
}

// ------------------------------------------------------------------------------------------------
// Actions

TEST_F(Accessibility, EveryActionDoesWhatAClickDoes) {
    // The parts of a case run in this order: the page `tab` is shown, `prepare` changes it while
    // it is live, `action` is performed on the first node with `role` and `name`, and `done`
    // judges the model and the tree together.
    struct Case {
        const char* what;
        int tab;
        std::function<void(Accessibility&)> prepare;
        QAccessible::Role role;
        const char* name;
        QString action;
        std::function<bool(Accessibility&)> done;
    };
    const auto none = [](Accessibility&) {
    };
    // Manual UTC goes off again after the computation. The sky and its star rows stay, and the
    // page is otherwise as it is with the device clock.
    const auto computed = [](Accessibility& t) {
        t.computeEquinoxEvening();
        t.model.setManualUtc(false);
    };
    // Computed, without added bodies (a Compute keeps them), and with Venus added.
    const auto clearBodies = [computed](Accessibility& t) {
        // All the cases work on one model, so a body added by an earlier case would still be there
        // and would upset the checks that count the rows.
        computed(t);
        for (StarSightRow* row : t.model.bodyRows()) t.model.removeBody(row);
        t.settle();
    };
    const auto withVenus = [clearBodies](Accessibility& t) {
        clearBodies(t);
        t.model.addBody(static_cast<int>(AddedBody::Venus));
        t.settle();
    };
    // Most checks ask for two things, the change in the model and its trace in the accessible
    // tree, so neither an action that only redraws nor one that leaves the tree stale gets
    // through.
    const std::vector<Case> cases{
        {"Compute computes at the device clock", 0, none, QAccessible::Button, "Compute",
         QAccessibleActionInterface::pressAction(),
         [](Accessibility& t) {
             // `now` is not changed in this test, so a Compute at the device clock has to give
             // exactly the starting time.
             return t.model.hasSky() && t.model.computeTime() == kEquinoxEvening &&
                    t.node(QAccessible::Grouping, QStringLiteral("Sun at 19:00:00 UTC")) != nullptr;
         }},
        {"toggling the chip turns manual UTC on and shows its fields", 0, none,
         QAccessible::CheckBox, "Enter UTC manually", QAccessibleActionInterface::toggleAction(),
         [](Accessibility& t) {
             // The chip is looked up again after the action and tested for null, so a chip that
             // has left the tree counts as a failed check and does not crash the test.
             QAccessibleInterface* chip =
                 t.node(QAccessible::CheckBox, QStringLiteral("Enter UTC manually"));
             return t.model.manualUtc() && chip != nullptr && chip->state().checked &&
                    t.node(QAccessible::EditableText, QStringLiteral("Date yyyy-mm-dd")) != nullptr;
         }},
        {"pressing the chip does the same", 0, none, QAccessible::CheckBox, "Enter UTC manually",
         QAccessibleActionInterface::pressAction(),
         [](Accessibility& t) {
             return t.model.manualUtc() &&
                    t.node(QAccessible::EditableText, QStringLiteral("Hour")) != nullptr;
         }},
        {"toggling the chip off returns to the device clock", 0,
         [](Accessibility& t) {
             // Puts the chip in the on state before the toggle, with a frame in between so that
             // the accessible node shows it too.
             t.model.setManualUtc(true);
             t.settle();
         },
         QAccessible::CheckBox, "Enter UTC manually", QAccessibleActionInterface::toggleAction(),
         [](Accessibility& t) {
             return !t.model.manualUtc() &&
                    t.node(QAccessible::EditableText, QStringLiteral("Date yyyy-mm-dd")) == nullptr;
         }},
        {"pressing a tab selects it", 0, none, QAccessible::PageTab, "Stars",
         QAccessibleActionInterface::pressAction(),
         [](Accessibility& t) {
             QAccessibleInterface* tab = t.node(QAccessible::PageTab, QStringLiteral("Stars"));
             // Looks at the page's own property, at the new tab and at the tab left behind, since
             // a wrong state on either tab would mislead a reader even when the page has changed.
             return t.window->root()->property("selectedTab").toInt() == 1 && tab != nullptr &&
                    tab->state().selected &&
                    !t.node(QAccessible::PageTab, QStringLiteral("Position"))->state().selected;
         }},
        {"pressing another tab selects it", 1, none, QAccessible::PageTab, "Sun",
         QAccessibleActionInterface::pressAction(),
         [](Accessibility& t) {
             QAccessibleInterface* tab = t.node(QAccessible::PageTab, QStringLiteral("Sun"));
             return t.window->root()->property("selectedTab").toInt() == 2 && tab != nullptr &&
                    tab->state().selected;
         }},
        {"toggling Exclude excludes the sight", 1, computed, QAccessible::CheckBox, "Exclude",
         QAccessibleActionInterface::toggleAction(),
         [](Accessibility& t) {
             // Row 0 of the model and the first "Exclude" in the tree are the same star, because
             // node() returns the first match.
             QAccessibleInterface* chip = t.node(QAccessible::CheckBox, QStringLiteral("Exclude"));
             return t.model.starRows().at(0)->excluded() && chip != nullptr &&
                    chip->state().checked;
         }},
        {"Compute fix computes the fix", 1,
         [](Accessibility& t) {
             t.computeEquinoxEvening();
             t.enterStarSights();
             t.settle();
         },
         QAccessible::Button, "Compute fix", QAccessibleActionInterface::pressAction(),
         [](Accessibility& t) {
             return t.model.fix().has_value() &&
                    t.node(QAccessible::Grouping, QStringLiteral("Fix")) != nullptr;
         }},
        {"pressing Add a body opens the list of bodies", 1, clearBodies, QAccessible::Button,
         "Add a body", QAccessibleActionInterface::pressAction(),
         [](Accessibility& t) {
             // Opening the list must not add anything yet, hence the empty rows besides the two
             // entries looked for.
             return t.node(QAccessible::MenuItem, QStringLiteral("Moon lower limb")) != nullptr &&
                    t.node(QAccessible::MenuItem, QStringLiteral("Sun upper limb")) != nullptr &&
                    t.model.bodyRows().isEmpty();
         }},
        {"pressing a body of the list adds its card", 1,
         [clearBodies](Accessibility& t) {
             // The list has to be open before the case's own action, since its entries can be
             // pressed only then. The loop looks up the entry after `prepare` has returned.
             clearBodies(t);
             t.act(t.node(QAccessible::Button, QStringLiteral("Add a body")),
                   QAccessibleActionInterface::pressAction());
         },
         QAccessible::MenuItem, "Venus", QAccessibleActionInterface::pressAction(),
         [](Accessibility& t) {
             return t.model.bodyRows().size() == 1 &&
                    t.model.bodyRows()[0]->added() == AddedBody::Venus &&
                    t.node(QAccessible::Button, QStringLiteral("Body, Venus")) != nullptr &&
                    t.node(QAccessible::EditableText, QStringLiteral("Venus, altitude degrees")) !=
                        nullptr;
         }},
        {"typing in the list's search leaves the star, and pressing it adds its card", 1,
         [clearBodies](Accessibility& t) {
             clearBodies(t);
             t.act(t.node(QAccessible::Button, QStringLiteral("Add a body")),
                   QAccessibleActionInterface::pressAction());
             t.settle();
             QAccessibleInterface* search =
                 t.node(QAccessible::EditableText, QStringLiteral("Find a body"));
             ASSERT_NE(search, nullptr);
             // The key presses below go to the window, which passes them to the item with the
             // focus. The search field must have it already, without a click.
             EXPECT_TRUE(search->state().focused);
             QTest::keyClick(t.window->view(), Qt::Key_K);
             QTest::keyClick(t.window->view(), Qt::Key_O);
             t.settle();
             // "ko" occurs in "Kochab" but not in "Venus", so the one entry has to disappear while
             // the other remains for the press that follows.
             EXPECT_EQ(t.node(QAccessible::MenuItem, QStringLiteral("Venus")), nullptr);
         },
         QAccessible::MenuItem, "Kochab", QAccessibleActionInterface::pressAction(),
         [](Accessibility& t) {
             return t.model.bodyRows().size() == 1 &&
                    t.model.bodyRows()[0]->plotName() == QStringLiteral("Kochab") &&
                    t.node(QAccessible::Button, QStringLiteral("Body, Kochab")) != nullptr;
         }},
        {"the card's chooser gives the card another body", 1,
         [withVenus](Accessibility& t) {
             withVenus(t);
             t.act(t.node(QAccessible::Button, QStringLiteral("Body, Venus")),
                   QAccessibleActionInterface::pressAction());
         },
         QAccessible::MenuItem, "Polaris", QAccessibleActionInterface::pressAction(),
         [](Accessibility& t) {
             // The count must still be 1: choosing from the card's own list replaces its body,
             // where "Add a body" would have made a second card.
             return t.model.bodyRows().size() == 1 &&
                    t.model.bodyRows()[0]->added() == AddedBody::Polaris &&
                    t.node(QAccessible::Button, QStringLiteral("Body, Polaris")) != nullptr;
         }},
        {"Remove takes the card away", 1, withVenus, QAccessible::Button, "Remove Venus",
         QAccessibleActionInterface::pressAction(),
         [](Accessibility& t) {
             return t.model.bodyRows().isEmpty() &&
                    t.node(QAccessible::Button, QStringLiteral("Body, Venus")) == nullptr;
         }},
        {"Compute Sun reduces the sight", 2,
         [](Accessibility& t) {
             t.computeEquinoxEvening();
             t.enterSunSight();
             t.settle();
         },
         QAccessible::Button, "Compute Sun", QAccessibleActionInterface::pressAction(),
         [](Accessibility& t) {
             return t.model.sunSight().has_value() &&
                    t.node(QAccessible::Grouping, QStringLiteral("Result")) != nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes what an earlier case left, before the page is built, so that the page opens on
        // the device clock. "Compute fix", for one, leaves manual UTC on.
        model.setManualUtc(false);
        show(c.tab);
        c.prepare(*this);
        // The node is looked up only now, after `prepare`, because preparation may create it. A
        // null result is reported by act(), and the check of `done` still runs.
        act(node(c.role, QString::fromUtf8(c.name)), c.action);
        EXPECT_TRUE(c.done(*this));
    }
}

TEST_F(Accessibility, ReplayButtonPressAsksForTheAnimation) {
    show(0);
    // The signal is declared in QML and has no C++ member to point to, so it is named by its
    // signature. The spy has to exist before the press, or it would miss the signal.
    QSignalSpy replay(window->root(), SIGNAL(replayRequested()));
    act(node(QAccessible::Button, QStringLiteral("How it works (welcome animation)")),
        QAccessibleActionInterface::pressAction());
    EXPECT_EQ(replay.count(), 1);
}

TEST_F(Accessibility, WelcomeSkipAndCheckBoxActions) {
    struct Case {
        QAccessible::Role role;
        const char* name;
        QString action;
        // `showAtStart` is the value from before the action, which lets a case compare old and new
        // without assuming how the choice starts out.
        std::function<bool(QObject* timeline, QAccessibleInterface* control, bool showAtStart)>
            done;
    };
    const std::vector<Case> cases{
        {QAccessible::Button, "Skip", QAccessibleActionInterface::pressAction(),
         [](QObject* timeline, QAccessibleInterface*, bool) {
             return timeline->property("closed").toBool();
         }},
        {QAccessible::CheckBox, "Don't show at start", QAccessibleActionInterface::toggleAction(),
         [](QObject* timeline, QAccessibleInterface* control, bool showAtStart) {
             // The box shows the opposite of the choice, and the choice flipped.
             return timeline->property("showAtStart").toBool() == !showAtStart &&
                    control->state().checked == showAtStart &&
                    !timeline->property("closed").toBool();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case: after "Skip" the animation is closed, and the check box case
        // requires it to be still open.
        window = std::make_unique<QmlWindow>("import Skyreckon\nWelcomeAnimation {}\n");
        ASSERT_NE(window->root(), nullptr);
        settle();
        auto* timeline = window->root()->property("timeline").value<QObject*>();
        ASSERT_NE(timeline, nullptr);
        // Read before the action. If it was true, the toggle must leave the property false and the
        // box "Don't show at start" checked, so the box's new state equals this old value.
        const bool showAtStart = timeline->property("showAtStart").toBool();
        QAccessibleInterface* control = node(c.role, QString::fromUtf8(c.name));
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->state().focusable);
        act(control, c.action);
        EXPECT_TRUE(c.done(timeline, control, showAtStart));
    }
}

// ------------------------------------------------------------------------------------------------
// Keyboard

TEST_F(Accessibility, TabVisitsTheControlsInReadingOrderWithAVisibleFocus) {
    // Computed before any page is shown, with manual UTC on. That is why the expected order of the
    // Position tab includes the date and time fields, and why the Stars tab has cards to step
    // through.
    computeEquinoxEvening();
    ASSERT_GE(model.starRows().size(), 2);
    // After the page: the navigation bar, then the top bar from left to right (night mode, then
    // the replay, where the round starts, then the menu, shown now that it has an entry).
    const QStringList bar{QStringLiteral("Position"), QStringLiteral("Stars"),
                          QStringLiteral("Sun"), QStringLiteral("Night mode")};
    const QString replay = QStringLiteral("How it works (welcome animation)");
    const QString menu = QStringLiteral("More");
    // The six stops of one sight, in the order of the fields on its card, with the button that
    // marks the time last.
    const auto sight = [](const QString& body) {
        return QStringList{
            body + ", altitude degrees", body + ", altitude minutes", body + ", hour",
            body + ", minute",           body + ", second",           body + ", mark"};
    };
    // A star's sight of one shot: its fields and Mark, Exclude, then Add a shot.
    QStringList stars{replay, menu};
    // Eight stops for each star: six for the sight, then "Exclude" and the button for another
    // shot. With two stars the whole round is 2 + 2 × 8 + 3 + 4 = 25 stops, counting the top bar,
    // the three after the cards and the closing bar.
    for (qsizetype i = 0; i < model.starRows().size(); ++i)
        stars << sight(starName(int(i))) << QStringLiteral("Exclude")
              << starName(int(i)) + ", add a shot";
    // The compact sky plot ends the result column (no fix yet, so no fix card before it).
    stars << QStringLiteral("Add a body") << QStringLiteral("Compute fix")
          << QStringLiteral("Sky plot at 19:00 UTC") << bar;

    struct Case {
        int tab;
        QStringList order;
    };
    // Each order starts at the replay button, where the focus is placed by hand, and ends with
    // night mode, the last stop before the round closes.
    const std::vector<Case> cases{
        {0, QStringList{replay, menu, "Latitude", "Longitude", "Eye height, metres",
                        "Sextant error, minutes", "Course, degrees", "Speed, knots",
                        "Clock correction, seconds", "Enter UTC manually", "Date yyyy-mm-dd",
                        "Hour", "Minute", "Second", "Compute",
                        // the almanac for the sights, last on the page
                        "Built-in compact almanac", "Precise ephemeris (1950–2100)"} +
                bar},
        {1, stars},
        {2, QStringList{replay, menu} + sight(QStringLiteral("Sun")) +
                QStringList{"Sun, add a shot", "Compute Sun"} + bar},
    };
    // With SKYRECKON_FOCUS_SHOTS set to a folder, the window is saved there at each focused
    // control that shows a ring, to look at the rings.
    const QString shots = qEnvironmentVariable("SKYRECKON_FOCUS_SHOTS");
    // An expected order that leaves out a control, or names one that cannot take the focus, shifts
    // all the names after it. The first difference in the lists is the one to look at.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        show(c.tab);
        QAccessibleInterface* first = node(QAccessible::Button, replay);
        ASSERT_NE(first, nullptr);
        auto* start = qobject_cast<QQuickItem*>(first->object());
        start->forceActiveFocus(Qt::TabFocusReason);
        QStringList visited;
        // One pass more than there are controls, to see the round close: for controls a, b, c the
        // names collected are a, b, c, a.
        for (int i = 0; i < c.order.size() + 1; ++i) {
            QQuickItem* focused = window->view()->activeFocusItem();
            ASSERT_NE(focused, nullptr);
            QAccessibleInterface* n = QAccessible::queryAccessibleInterface(focused);
            visited << nameOf(n);
            // The page has scrolled the focused control into sight, whole.
            settle();
            // The item's full rectangle is taken to window coordinates, so a control cut off at an
            // edge fails as well as one wholly outside.
            const QRectF inWindow =
                focused->mapRectToScene(QRectF(0, 0, focused->width(), focused->height()));
            EXPECT_TRUE(QRectF(QPointF(0, 0), window->view()->size()).contains(inWindow))
                << nameOf(n).toStdString() << " at y " << inWindow.y();
            // Every focused control but a field (whose outline thickens) shows its ring.
            if (n != nullptr && n->role() != QAccessible::EditableText) {
                settle();
                QQuickItem* ring = skyreckon::testsupport::findItem(focused, "focusRing");
                EXPECT_TRUE(ring != nullptr && ring->isVisible()) << nameOf(n).toStdString();
                if (!shots.isEmpty()) {
                    QDir().mkpath(shots);
                    // The name holds the tab and the position in the round, both counted from 0:
                    // the fourth stop of the Stars tab is saved as focus-tab1-3.png.
                    window->view()->grabWindow().save(
                        QStringLiteral("%1/focus-tab%2-%3.png").arg(shots).arg(c.tab).arg(i));
                }
            }
            // Pressed at the end of each pass, the last one included, so the loop finishes with
            // the focus one control beyond the first. The way back therefore begins by setting the
            // focus on the first control again.
            QTest::keyClick(window->view(), Qt::Key_Tab);
        }
        // After the last control Tab comes round to the first.
        EXPECT_EQ(visited, c.order + QStringList{replay});

        // Shift+Tab goes the same way back, each control again scrolled into sight.
        start->forceActiveFocus(Qt::TabFocusReason);
        // For controls a, b, c the way back is a, c, b, a. The loop stops at index 1 because index
        // 0 is the replay button, which is put in by hand at both ends.
        QStringList back{replay};
        for (qsizetype i = c.order.size() - 1; i >= 1; --i) back << c.order[i];
        back << replay;
        QStringList visitedBack;
        for (qsizetype i = 0; i < back.size(); ++i) {
            QQuickItem* focused = window->view()->activeFocusItem();
            ASSERT_NE(focused, nullptr);
            visitedBack << nameOf(QAccessible::queryAccessibleInterface(focused));
            settle();
            const QRectF inWindow =
                focused->mapRectToScene(QRectF(0, 0, focused->width(), focused->height()));
            EXPECT_TRUE(QRectF(QPointF(0, 0), window->view()->size()).contains(inWindow))
                << visitedBack.last().toStdString() << " at y " << inWindow.y();
            // Qt reports Shift+Tab as its own key, Backtab, with the Shift modifier, so this is
            // what the window gets from a real keyboard.
            QTest::keyClick(window->view(), Qt::Key_Backtab, Qt::ShiftModifier);
        }
        EXPECT_EQ(visitedBack, back);
    }
}

TEST_F(Accessibility, ReturnInAFieldRunsThePagesMainAction) {
    // `field` is a function because a star's name is known only after `prepare` has computed the
    // sky. `done` is asked twice, before the key and after it.
    struct Case {
        int tab;
        std::function<void(Accessibility&)> prepare;
        std::function<QString(Accessibility&)> field;
        Qt::Key key;
        std::function<bool(Accessibility&)> done;
    };
    // A Compute at the device clock, which reads a new time in each case.
    const auto computedNow = [](Accessibility& t) {
        // Compares with the clock as it stands now, so a result left from an earlier case,
        // computed at an earlier time, does not count as done.
        return t.model.hasSky() && t.model.computeTime() == t.now;
    };
    const auto none = [](Accessibility&) {
    };
    const auto starsReady = [](Accessibility& t) {
        t.computeEquinoxEvening();
        t.enterStarSights();
    };
    const auto sunReady = [](Accessibility& t) {
        t.computeEquinoxEvening();
        t.enterSunSight();
    };
    // Return and the keypad's Enter are different keys to Qt, so both appear here. The fields are
    // not the last ones on their pages either: the key has to work from wherever the navigator is
    // typing.
    const std::vector<Case> cases{
        {0, none, [](Accessibility&) { return QStringLiteral("Latitude"); }, Qt::Key_Return,
         computedNow},
        {0, none, [](Accessibility&) { return QStringLiteral("Speed, knots"); }, Qt::Key_Enter,
         computedNow},
        {1, starsReady, [](Accessibility& t) { return t.starName(0) + QStringLiteral(", second"); },
         Qt::Key_Return,
         [](Accessibility& t) {
             return t.model.fix().has_value();
         }},
        {2, sunReady, [](Accessibility&) { return QStringLiteral("Sun, altitude minutes"); },
         Qt::Key_Enter,
         [](Accessibility& t) {
             return t.model.sunSight().has_value();
         }},
    };
    for (const Case& c : cases) {
        // Ten minutes pass before each case: the first one runs at 19:10, the second at 19:20. The
        // second Compute thus has a time that the first could not have left behind.
        now += 600;
        model.setManualUtc(false);
        c.prepare(*this);
        // Has to follow `prepare`, which fills the star rows that the name may be taken from.
        const QString name = c.field(*this);
        SCOPED_TRACE(name.toStdString());
        show(c.tab);
        // Shows that preparing has not done the work already, so the key press alone can be what
        // changes the answer.
        ASSERT_FALSE(c.done(*this));
        QAccessibleInterface* field = node(QAccessible::EditableText, name);
        ASSERT_NE(field, nullptr);
        qobject_cast<QQuickItem*>(field->object())->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window->view(), c.key);
        settle();
        EXPECT_TRUE(c.done(*this));
    }
}

TEST_F(Accessibility, AScreenReadersFocusScrollsTheFieldIntoSight) {
    // The page is open before the computation, so the star cards are added to a live page that has
    // not been scrolled.
    show(1);
    computeEquinoxEvening();
    // The last card lies furthest down the page, which makes its field the likeliest to begin out
    // of sight.
    const int last = static_cast<int>(model.starRows().size()) - 1;
    // True only when the whole item lies within the window, measured at the moment of the call, so
    // it can be asked before and after the scrolling.
    const auto inSight = [this](QQuickItem* item) {
        const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        return QRectF(QPointF(0, 0), window->view()->size()).contains(r);
    };
    QAccessibleInterface* field =
        node(QAccessible::EditableText, starName(last) + QStringLiteral(", altitude degrees"));
    ASSERT_NE(field, nullptr);
    auto* item = qobject_cast<QQuickItem*>(field->object());
    ASSERT_FALSE(inSight(item)) << "the last card's field should start below the fold";
    // Gives the focus through the accessible interface and not by a Tab key, the way a reader
    // moves it. The page has to scroll for this path too, and act() waits for a frame before the
    // position is read again.
    act(field, QAccessibleActionInterface::setFocusAction());
    EXPECT_TRUE(item->hasActiveFocus());
    EXPECT_TRUE(inSight(item));
}

TEST_F(Accessibility, TheNewSessionDialogsButtonsAnswerPress) {
    skyreckon::logbook::LogbookOptions log;
    // The log is kept in the fixture's temporary folder and goes away with it. The session has to
    // be set up before the loop, which uses the model's session keeper.
    log.folder = folder.filePath(QStringLiteral("log"));
    model.keepSession(log);
    struct Case {
        const char* button;
        bool cleared;
    };
    // "Cancel" comes first, as it has to leave the sights alone. The sights are entered anew in
    // each pass, so "OK" has something to clear.
    for (const Case& c : {Case{"Cancel", false}, Case{"OK", true}}) {
        SCOPED_TRACE(c.button);
        show(1);
        computeEquinoxEvening();
        enterStarSights();
        // Makes sure that there are sights to lose. Without any, the final check would say nothing
        // about the choice of button.
        ASSERT_TRUE(model.sessionKeeper()->hasTypedSights());
        // Calls a function of the QML page by its name, which the compiler cannot check. If the
        // call opens no dialog, the search for its button below reports it.
        QMetaObject::invokeMethod(window->root(), "askNewSession");
        settle();
        QAccessibleInterface* button = node(QAccessible::Button, QString::fromUtf8(c.button));
        ASSERT_NE(button, nullptr) << names(QAccessible::Button).join(", ").toStdString();
        act(button, QAccessibleActionInterface::pressAction());
        // Closing may take longer than the one frame that act() waits for, so the dialog's
        // visibility is asked repeatedly while events are processed, up to the default time limit.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return !window->root()
                        ->findChild<QObject*>(QStringLiteral("newSessionDialog"))
                        ->property("visible")
                        .toBool();
        })) << "the dialog stays open";
        // After "Cancel" the star rows must still be there, after "OK" they must be gone.
        EXPECT_EQ(model.starRows().isEmpty(), c.cleared);
    }
}

// ------------------------------------------------------------------------------------------------
// Every text a sighted navigator reads, a screen reader reaches

// The letters and digits of a text as a reader speaks them, the degree, minute and second signs
// as words: what must be found again in the tree, whatever the punctuation around it.
QString spoken(QString text) {
    // The signs become words before the filter below, which would otherwise drop them. "50°12.0′
    // N" turns into "50degrees120minutesn": the point and the spaces go, the letters become small.
    // Both sides of a comparison must pass through here.
    text.replace(QChar(0x00B0), QStringLiteral(" degrees "))
        .replace(QChar(0x2032), QStringLiteral(" minutes "))
        .replace(QChar(0x2033), QStringLiteral(" seconds "));
    // Plus and minus signs are dropped as well, so this form compares words and digits but not the
    // sign of a value.
    QString out;
    for (const QChar c : text)
        if (c.isLetterOrNumber()) out += c.toLower();
    return out;
}

// The texts of the visible text items under item.
void visibleTexts(QQuickItem* item, QStringList& out) {
    // Returning here leaves out everything below the item too. That matters for opacity, which an
    // item reports for itself alone: a child of a fully transparent parent may still say 1.
    if (!item->isVisible() || item->opacity() <= 0.0) return;
    // Takes in types derived from the plain text item, such as the labels of Qt Quick Controls,
    // but not input fields. A text without letters or digits is left out: its spoken form is
    // empty, and an empty string is contained in every other, so looking for it would prove
    // nothing.
    if (item->inherits("QQuickText") && !spoken(item->property("text").toString()).isEmpty())
        out << item->property("text").toString();
    for (QQuickItem* child : item->childItems()) visibleTexts(child, out);
}

TEST_F(Accessibility, EveryVisibleTextIsReachable) {
    struct Case {
        const char* what;
        int tab;
        std::function<void(Accessibility&)> prepare;
    };
    const auto none = [](Accessibility&) {
    };
    const std::vector<Case> cases{
        {"the Position tab at start", 0, none},
        {"the Position tab computed, manual UTC", 0,
         [](Accessibility& t) {
             t.computeEquinoxEvening();
         }},
        {"the Stars tab with a fix and Venus", 1,
         [](Accessibility& t) {
             t.computeEquinoxEvening();
             t.enterStarSights();
             t.model.computeFix();
             t.model.addBody(static_cast<int>(AddedBody::Venus));
         }},
        {"the Stars tab before a Compute", 1, none},
        {"the Sun tab with its result", 2,
         [](Accessibility& t) {
             t.computeEquinoxEvening();
             t.enterSunSight();
             t.model.computeSun();
         }},
    };
    // The pages of the top bar's menu, each alone as the program pushes it, the log with a fix.
    const auto withFixInTheLog = [](Accessibility& t) {
        skyreckon::logbook::LogbookOptions log;
        log.folder = t.folder.filePath(QStringLiteral("log"));
        log.coalesce = std::chrono::milliseconds(0);
        // The session is kept before the fix is computed, so that the computation happens with the
        // log already in place.
        t.model.keepSession(log);
        t.computeEquinoxEvening();
        t.enterStarSights();
        t.model.computeFix();
    };
    // The first part of a pair is used twice, as the name in failure messages and as the QML type
    // to create, so it has to be spelled exactly like the type.
    const std::vector<std::pair<const char*, std::function<void(Accessibility&)>>> pages{
        {"AboutPage", none},
        {"AlmanacPage", none},
        {"LogbookPage", withFixInTheLog},
    };
    std::vector<Case> all = cases;
    // A tab of -1 marks a page that stands alone and is not reached through the home screen.
    for (const auto& [page, prepare] : pages) all.push_back({page, -1, prepare});
    for (const Case& c : all) {
        SCOPED_TRACE(c.what);
        model.setManualUtc(false);
        // A tab is shown first and prepared while live. A page of its own is prepared first and
        // then created, so it opens on a model that already holds the log and the fix.
        if (c.tab >= 0) {
            show(c.tab);
            c.prepare(*this);
        } else {
            c.prepare(*this);
            // The source is put together from the page's name: "AboutPage" gives `AboutPage {}`
            // after the import. The model is passed to each of these pages in the same way as to
            // the home screen.
            window = std::make_unique<QmlWindow>(
                QByteArray("import Skyreckon\n") + c.what + " {}\n",
                QVariantMap{
                    {QStringLiteral("model"), QVariant::fromValue(static_cast<QObject*>(&model))}});
            ASSERT_NE(window->root(), nullptr);
        }
        settle();
        QStringList heard;
        for (QAccessibleInterface* n : nodes()) {
            // A visible text may be spoken as a node's name, its description or its value, and any
            // of the three makes it reachable.
            heard << spoken(n->text(QAccessible::Name)) << spoken(n->text(QAccessible::Description))
                  << spoken(n->text(QAccessible::Value));
        }
        QStringList shown;
        visibleTexts(window->view()->contentItem(), shown);
        // With no visible text at all the loop below would pass without checking anything.
        ASSERT_FALSE(shown.isEmpty());
        for (const QString& text : shown) {
            // The text has to be found whole inside a single spoken string, though it may be a
            // part of it. A label "Altitude" is found in "Altitude, 41.50 degrees", whose spoken
            // form is "altitude4150degrees"; a text split over two nodes is not found.
            const QString words = spoken(text);
            EXPECT_TRUE(std::any_of(heard.begin(), heard.end(),
                                    [&](const QString& h) { return h.contains(words); }))
                << "not in the tree: " << text.toStdString();
        }
    }
}

}  // namespace
