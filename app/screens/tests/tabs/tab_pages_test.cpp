// The Position, Stars and Sun tabs on the real model and the real core, shown in the home screen
// (which keeps the page and lets its bindings follow every notification of the model) in an
// offscreen window.
#include "binding/core_binding.h"
#include "model/observation_model.h"
#include "screens/chart/position_line_plot.h"
#include "screens/format/formatters.h"
#include "test_support/test_support.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QClipboard>
#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

using namespace skyreckon::binding;
using namespace skyreckon::model;
using namespace skyreckon::screens;

namespace {

// 2026-03-20 19:00:00 UTC
constexpr std::int64_t kEquinoxEvening = 1774033200;

CoreBinding& core() {
    return skyreckon::testsupport::testCore();
}

using skyreckon::testsupport::findItem;

void findAll(QQuickItem* from, const std::function<bool(QQuickItem*)>& match,
             std::vector<QQuickItem*>& out) {
    if (from == nullptr) return;
    if (match(from)) out.push_back(from);
    for (QQuickItem* child : from->childItems()) findAll(child, match, out);
}

// The result rows (a label and a value) under the item, in order.
std::vector<QQuickItem*> valueRows(QQuickItem* from) {
    std::vector<QQuickItem*> rows;
    findAll(
        from,
        [](QQuickItem* item) {
            return item->property("label").isValid() && item->property("value").isValid();
        },
        rows);
    return rows;
}

// Every field's floating label under the item has reached its place: full size inside the field,
// or scaled down on its edge (the label's 120 ms animation has ended).
bool labelsAtRest(QQuickItem* from) {
    std::vector<QQuickItem*> labels;
    findAll(
        from, [](QQuickItem* item) { return item->property("floatedScale").isValid(); }, labels);
    for (const QQuickItem* label : labels) {
        const bool floated = label->parentItem()->property("floated").toBool();
        if (label->scale() != (floated ? label->property("floatedScale").toDouble() : 1.0))
            return false;
    }
    return true;
}

bool shown(QQuickItem* item) {
    return item != nullptr && item->isVisible();
}

QString text(QQuickItem* item) {
    return item == nullptr ? QStringLiteral("<missing>") : item->property("text").toString();
}

QString value(QQuickItem* item) {
    return item == nullptr ? QStringLiteral("<missing>") : item->property("value").toString();
}

// Types the text, one key press for each character, into the window's focused item.
void typeText(QWindow* window, const QString& text) {
    for (const QChar c : text) QTest::keyClick(window, c.toLatin1());
}

class TabPages : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        model.setCoreBinding(&core());
        model.setClock([this] { return now; });
        model.setPreferenceStore(
            std::make_unique<PreferenceStore>(folder.filePath(QStringLiteral("Skyreckon.conf"))));
        engine.addImportPath(QStringLiteral(SKYRECKON_TEST_DATA_DIR));
    }

    // The home screen with the model, showing `tab`, in a window of the given size.
    void show(int tab, QSize size = QSize(1280, 720)) {
        open("import Skyreckon\nHomeScreen {}\n", {{QStringLiteral("selectedTab"), tab}}, size);
    }

    // One tab page alone, with the model, outside the home screen.
    void showPage(const char* type, QSize size) {
        open(QByteArray("import Skyreckon\n") + type + " {}\n", {}, size);
    }

    // The document's root with the model and the given properties, in a window of the given size
    // whose own colour (behind a page alone) is the pages' background.
    void open(const QByteArray& document, QVariantMap properties, QSize size) {
        view.reset();
        component = std::make_unique<QQmlComponent>(&engine);
        component->setData(document, QUrl::fromLocalFile(QStringLiteral("/tabs_test/root.qml")));
        ASSERT_TRUE(component->isReady())
            << component->status() << component->errorString().toStdString();
        properties.insert(QStringLiteral("model"),
                          QVariant::fromValue(static_cast<QObject*>(&model)));
        QObject* object = component->createWithInitialProperties(properties);
        ASSERT_NE(object, nullptr) << component->errorString().toStdString();
        root = qobject_cast<QQuickItem*>(object);
        view = std::make_unique<QQuickView>(&engine, nullptr);
        view->setColor(QColor(0x12, 0x13, 0x18));
        view->setResizeMode(QQuickView::SizeRootObjectToView);
        view->resize(size);
        view->setContent(QUrl(), component.get(), root);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        settle();
    }

    // The window, when one is shown, has drawn what the model's last notification changed.
    void settle() {
        if (view == nullptr) return;
        ASSERT_TRUE(skyreckon::testsupport::waitForFrame(view.get()));
    }

    QQuickItem* find(const QString& name) const { return findItem(root, name); }

    // Compute at a manual UTC date and time for a place typed in dd.mm.
    void computeAt(const QString& date, const QString& hour, const QString& minute,
                   const QString& lat = QStringLiteral("50.000"),
                   const QString& lon = QStringLiteral("-4.000"), const QString& second = {}) {
        model.setLatitudeText(lat);
        model.setLongitudeText(lon);
        model.setDateText(date);
        model.setHourText(hour);
        model.setMinuteText(minute);
        model.setSecondText(second);
        if (!model.manualUtc()) model.setManualUtc(true);
        model.compute();
        settle();
    }

    void computeEquinoxEvening() {
        computeAt(QStringLiteral("2026-03-20"), QStringLiteral("19"), QStringLiteral("00"));
    }

    // Sextant altitudes near each star's predicted altitude, offset by `offsetArcmin`, at the
    // computation time; then Compute fix.
    void enterSightsAndFix(double offsetArcmin = 3.0) {
        const auto rows = model.starRows();
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const double alt = rows[i]->star().pos().alt() + (offsetArcmin + i) / 60.0;
            const double deg = std::floor(alt);
            rows[i]->setAltDegText(QString::number(deg, 'f', 0));
            rows[i]->setAltMinText(QString::number((alt - deg) * 60.0, 'f', 1));
        }
        model.computeFix();
        settle();
    }

    QTemporaryDir folder;
    std::int64_t now = kEquinoxEvening;
    ObservationModel model;
    QQmlEngine engine;
    std::unique_ptr<QQmlComponent> component;
    QQuickItem* root = nullptr;
    std::unique_ptr<QQuickView> view;
};

// ------------------------------------------------------------------------------------------------
// Position tab

TEST_F(TabPages, PositionTabBeforeAndAfterCompute) {
    show(0);
    EXPECT_EQ(text(find(QStringLiteral("clockLine"))),
              QStringLiteral("UTC now: 19:00:00 UTC   2026-03-20"));
    EXPECT_FALSE(shown(find(QStringLiteral("sunCard"))));
    EXPECT_FALSE(shown(find(QStringLiteral("dayCard"))));
    EXPECT_FALSE(shown(find(QStringLiteral("manualTimeRow"))));

    computeEquinoxEvening();
    ASSERT_TRUE(shown(find(QStringLiteral("sunCard"))));
    ASSERT_TRUE(model.sunPanel().has_value());
    const BodyPosition sun = model.sunPanel()->sun();
    EXPECT_EQ(find(QStringLiteral("sunCard"))->property("title").toString(),
              QStringLiteral("Sun at 19:00:00 UTC"));
    EXPECT_EQ(value(find(QStringLiteral("ghaRow"))),
              skyreckon::screens::formatFixed(sun.gha(), 3) + "°");
    EXPECT_EQ(value(find(QStringLiteral("declinationRow"))),
              skyreckon::screens::formatSignedFixed(sun.dec(), 3) + "°");
    EXPECT_EQ(value(find(QStringLiteral("altitudeRow"))),
              skyreckon::screens::formatFixed(sun.alt(), 2) + "°");
    EXPECT_EQ(value(find(QStringLiteral("azimuthRow"))),
              skyreckon::screens::formatFixed(sun.az(), 1) + "°");
    EXPECT_TRUE(shown(find(QStringLiteral("manualTimeRow"))));

    // The equinox at 50° N: morning and evening twilight, sunrise and sunset, meridian passage.
    EXPECT_FALSE(shown(find(QStringLiteral("noTwilightText"))));
    std::vector<QQuickItem*> windows;
    findAll(
        root,
        [](QQuickItem* item) {
            return item->property("label").toString().endsWith(QStringLiteral(" star sights"));
        },
        windows);
    ASSERT_EQ(windows.size(), static_cast<std::size_t>(model.sunPanel()->twilight().size()));
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const TwilightWindow& w = model.sunPanel()->twilight()[static_cast<qsizetype>(i)];
        EXPECT_EQ(windows[i]->property("label").toString(),
                  w.evening() ? QStringLiteral("Evening star sights")
                              : QStringLiteral("Morning star sights"));
        EXPECT_EQ(value(windows[i]), skyreckon::screens::formatMinuteOfDay(w.start_min()) + " – " +
                                         skyreckon::screens::formatMinuteOfDay(w.end_min()) +
                                         " UTC");
    }
    const QRegularExpression event(QStringLiteral("^\\d\\d:\\d\\d UTC   azimuth \\d{3}°$"));
    EXPECT_TRUE(event.match(value(find(QStringLiteral("sunriseRow")))).hasMatch())
        << value(find(QStringLiteral("sunriseRow"))).toStdString();
    EXPECT_TRUE(event.match(value(find(QStringLiteral("sunsetRow")))).hasMatch());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d UTC   altitude \\d+\\.\\d°$"))
                    .match(value(find(QStringLiteral("passageRow"))))
                    .hasMatch());
    EXPECT_FALSE(shown(find(QStringLiteral("polarDayText"))));
    EXPECT_FALSE(shown(find(QStringLiteral("polarNightText"))));

    // A rejected Compute keeps the results and shows the message.
    model.setDateText(QStringLiteral("2026/03/20"));
    model.compute();
    settle();
    EXPECT_TRUE(shown(find(QStringLiteral("sunCard"))));
    EXPECT_EQ(find(QStringLiteral("messageLine"))->property("message").toString(),
              QStringLiteral("Enter the date as yyyy-mm-dd and the time as hh:mm:ss."));
}

TEST_F(TabPages, ClockLineRunsWithTheCorrection) {
    show(0);
    // The typed correction shows at the clock's next tick, which comes within a second.
    model.setClockCorrectionText(QStringLiteral("30"));
    const auto clockShows = [this](const char* line) {
        return QTest::qWaitFor(
            [&] { return text(find(QStringLiteral("clockLine"))) == QString::fromUtf8(line); },
            3000);
    };
    EXPECT_TRUE(clockShows("UTC now: 19:00:30 UTC   2026-03-20"))
        << text(find(QStringLiteral("clockLine"))).toStdString();
    // Near midnight the date is that of the corrected instant.
    now = kEquinoxEvening + 5 * 3600 - 10;  // 23:59:50
    EXPECT_TRUE(clockShows("UTC now: 00:00:20 UTC   2026-03-21"))
        << text(find(QStringLiteral("clockLine"))).toStdString();
    // A new correction shows as soon as the model notifies, not only at the next tick.
    model.setClockCorrectionText(QStringLiteral("-60"));
    model.compute();
    settle();
    EXPECT_EQ(text(find(QStringLiteral("clockLine"))),
              QStringLiteral("UTC now: 23:58:50 UTC   2026-03-20"));
}

// Shown again after being hidden (a replay of the welcome animation covers the home screen), the
// clock line shows the clock as it is now at once, not the time at which the page was hidden.
TEST_F(TabPages, ClockLineIsFreshWhenThePageShowsAgain) {
    show(0);
    QQuickItem* clockLine = find(QStringLiteral("clockLine"));
    ASSERT_NE(clockLine, nullptr);
    ASSERT_EQ(text(clockLine), QStringLiteral("UTC now: 19:00:00 UTC   2026-03-20"));
    const struct {
        std::int64_t hiddenFor;
        const char* shown;
    } cases[] = {
        {1, "UTC now: 19:00:01 UTC   2026-03-20"},
        {3600, "UTC now: 20:00:01 UTC   2026-03-20"},
        {5 * 3600, "UTC now: 01:00:01 UTC   2026-03-21"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        root->setVisible(false);
        now += c.hiddenFor;
        root->setVisible(true);
        // No event is processed in between: the page read the clock as it became visible.
        EXPECT_EQ(text(clockLine), QString::fromUtf8(c.shown));
    }
}

// A text stored in the model is shown and kept as stored, whether it was there when the page
// was made or came while it is shown; what the navigator types is still filtered.
TEST_F(TabPages, StoredTextsAreShownAsStored) {
    model.setLatitudeText(QStringLiteral("50.300N"));
    show(0);
    QQuickItem* latitude = find(QStringLiteral("latitudeField"));
    QQuickItem* longitude = find(QStringLiteral("longitudeField"));
    ASSERT_NE(latitude, nullptr);
    ASSERT_NE(longitude, nullptr);
    EXPECT_EQ(text(latitude), QStringLiteral("50.300N"));
    EXPECT_EQ(model.latitudeText(), QStringLiteral("50.300N"));

    // Set while the page is shown; the model notifies on the switch of the manual time.
    model.setLongitudeText(QStringLiteral("4°30' W"));
    model.setManualUtc(false);
    settle();
    EXPECT_EQ(text(longitude), QStringLiteral("4°30' W"));
    EXPECT_EQ(model.longitudeText(), QStringLiteral("4°30' W"));
    EXPECT_EQ(text(latitude), QStringLiteral("50.300N"));
    EXPECT_EQ(model.latitudeText(), QStringLiteral("50.300N"));

    // Typed at the end of the stored text: the letters typed are dropped, the digit is kept and
    // the stored text before it stays as it was.
    latitude->forceActiveFocus();
    settle();  // past the selection of the whole text that follows the focus
    QMetaObject::invokeMethod(latitude, "deselect");
    latitude->setProperty("cursorPosition", 7);
    typeText(view.get(), QStringLiteral("x1 y"));
    EXPECT_EQ(text(latitude), QStringLiteral("50.300N1"));
    EXPECT_EQ(model.latitudeText(), QStringLiteral("50.300N1"));
    // Typed over the whole text: only the number characters are kept.
    QMetaObject::invokeMethod(latitude, "selectAll");
    typeText(view.get(), QStringLiteral("a-1b.5"));
    EXPECT_EQ(text(latitude), QStringLiteral("-1.5"));
    EXPECT_EQ(model.latitudeText(), QStringLiteral("-1.5"));
    // Pasted with the keyboard at the end: the pasted letters are dropped.
    QGuiApplication::clipboard()->setText(QStringLiteral("7 N"));
    QTest::keyClick(view.get(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text(latitude), QStringLiteral("-1.57"));
    EXPECT_EQ(model.latitudeText(), QStringLiteral("-1.57"));
}

// A field with a hint shows it whenever it is empty, focused or not, with its label floated above
// the outline; an empty field without a hint keeps its label inside.
TEST_F(TabPages, HintsShowWhileTheFieldIsEmpty) {
    model.setManualUtc(true);
    model.setLatitudeText(QString());
    model.setLongitudeText(QString());
    model.setEyeHeightText(QString());
    model.setDateText(QString());
    model.setHourText(QString());
    show(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return labelsAtRest(root); }));
    const struct {
        const char* field;
        const char* hint;  // "" for a field without one
    } cases[] = {
        {"latitudeField", "50.000"}, {"longitudeField", "-2.000"},
        {"dateField", "2026-11-13"}, {"eyeHeightField", ""},
        {"hourField", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        QQuickItem* field = find(QString::fromUtf8(c.field));
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(shown(field));
        EXPECT_EQ(text(field), QString());
        EXPECT_FALSE(field->hasActiveFocus());
        const bool hasHint = *c.hint != '\0';
        // The hint is drawn inside the field, visibly.
        std::vector<QQuickItem*> hints;
        findAll(
            field,
            [&](QQuickItem* item) {
                return item != field && hasHint && item->isVisible() && item->opacity() > 0 &&
                       item->property("text").toString() == QString::fromUtf8(c.hint);
            },
            hints);
        EXPECT_EQ(hints.size(), hasHint ? 1u : 0u);
        EXPECT_EQ(field->property("floated").toBool(), hasHint);
    }
}

// The keyboard a touch screen offers for each field: the date needs the "-" between its parts
// (and before a year below 1); the time parts are whole numbers.
TEST_F(TabPages, FieldKeyboards) {
    model.setManualUtc(true);
    show(0);
    const struct {
        const char* field;
        Qt::InputMethodHints hints;
    } cases[] = {
        {"dateField", Qt::ImhNoPredictiveText | Qt::ImhFormattedNumbersOnly},
        {"hourField", Qt::ImhNoPredictiveText | Qt::ImhDigitsOnly},
        {"latitudeField", Qt::ImhNoPredictiveText | Qt::ImhFormattedNumbersOnly},
        {"eyeHeightField", Qt::ImhNoPredictiveText | Qt::ImhFormattedNumbersOnly},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        QQuickItem* field = find(QString::fromUtf8(c.field));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->property("inputMethodHints").toInt(), int(c.hints));
    }
    // A date typed on that keyboard is kept whole, a year before 1 included.
    QQuickItem* date = find(QStringLiteral("dateField"));
    date->forceActiveFocus();
    settle();
    QMetaObject::invokeMethod(date, "selectAll");
    typeText(view.get(), QStringLiteral("-0002-11-13"));
    EXPECT_EQ(text(date), QStringLiteral("-0002-11-13"));
    EXPECT_EQ(model.dateText(), QStringLiteral("-0002-11-13"));
}

TEST_F(TabPages, DaySentences) {
    struct Case {
        const char* date;
        const char* lat;
        bool noTwilight;
        bool polarDay;
        bool polarNight;
    };
    const std::vector<Case> cases = {
        {"2026-06-21", "75.000", true, true, false},  // midnight sun, no twilight
        {"2026-12-21", "80.000", true, false, true},  // polar night, Sun far below -12°
        {"2026-03-20", "50.000", false, false, false},
    };
    show(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        computeAt(QString::fromLatin1(c.date), QStringLiteral("12"), QStringLiteral("00"),
                  QString::fromLatin1(c.lat));
        EXPECT_EQ(shown(find(QStringLiteral("noTwilightText"))), c.noTwilight);
        EXPECT_EQ(shown(find(QStringLiteral("polarDayText"))), c.polarDay);
        EXPECT_EQ(shown(find(QStringLiteral("polarNightText"))), c.polarNight);
        const bool events = !c.polarDay && !c.polarNight;
        EXPECT_EQ(shown(find(QStringLiteral("sunriseRow"))), events);
        EXPECT_EQ(shown(find(QStringLiteral("sunsetRow"))), events);
        EXPECT_TRUE(shown(find(QStringLiteral("passageRow"))));
        if (c.polarDay) {
            EXPECT_EQ(text(find(QStringLiteral("polarDayText"))),
                      QStringLiteral("The Sun does not set on this date at this latitude."));
        }
        if (c.polarNight) {
            EXPECT_EQ(text(find(QStringLiteral("polarNightText"))),
                      QStringLiteral("The Sun does not rise on this date at this latitude."));
        }
        if (c.noTwilight) {
            EXPECT_EQ(text(find(QStringLiteral("noTwilightText"))),
                      QStringLiteral("No nautical twilight window on this date and latitude."));
        }
    }
}

TEST_F(TabPages, AlmanacNoticeShowsOutsideTheAlmanacsYears) {
    show(0);
    const auto notice = [this] {
        return find(QStringLiteral("almanacNotice"));
    };
    EXPECT_FALSE(shown(notice()));  // nothing computed
    for (const char* date : {"2031-03-20", "2026-03-20", "2019-03-20"}) {
        SCOPED_TRACE(date);
        computeAt(QString::fromLatin1(date), QStringLiteral("12"), QStringLiteral("00"));
        const bool outside = QByteArray(date) != "2026-03-20";
        EXPECT_EQ(shown(notice()), outside);
        EXPECT_EQ(notice()->property("message").toString(), model.almanacNotice());
        EXPECT_EQ(model.almanacNotice().isEmpty(), !outside);
    }
}

// The almanac for the sights on the Position tab: two chips, one checked, each pressed as a
// screen reader presses it; the notice's one-press switch to the ephemeris; and the almanac each
// result names on the Sun card and the Fix card.
TEST_F(TabPages, AlmanacChoiceAndTheNoticesSwitch) {
    show(0);
    QQuickItem* compact = find(QStringLiteral("compactAlmanacChip"));
    QQuickItem* precise = find(QStringLiteral("preciseAlmanacChip"));
    ASSERT_TRUE(compact && precise);
    EXPECT_TRUE(compact->property("checked").toBool());
    EXPECT_FALSE(precise->property("checked").toBool());

    computeAt(QStringLiteral("2040-03-20"), QStringLiteral("12"), QStringLiteral("00"));
    QQuickItem* offer = find(QStringLiteral("preciseAlmanacSwitch"));
    ASSERT_TRUE(offer);
    EXPECT_TRUE(shown(find(QStringLiteral("almanacNotice"))));
    EXPECT_TRUE(shown(offer));
    EXPECT_EQ(value(find(QStringLiteral("skyAlmanacRow"))), QStringLiteral("compact almanac"));
    const double compactGha = model.sunPanel()->sun().gha();

    skyreckon::testsupport::press(offer);
    EXPECT_TRUE(model.preciseAlmanac());
    EXPECT_TRUE(precise->property("checked").toBool());
    EXPECT_FALSE(compact->property("checked").toBool());
    EXPECT_FALSE(shown(find(QStringLiteral("almanacNotice"))));
    EXPECT_FALSE(shown(offer));
    EXPECT_EQ(value(find(QStringLiteral("skyAlmanacRow"))), QStringLiteral("precise ephemeris"));
    EXPECT_NE(model.sunPanel()->sun().gha(), compactGha);

    // Pressing the checked chip again leaves the choice as it is; the other chip changes it.
    skyreckon::testsupport::press(precise);
    EXPECT_TRUE(model.preciseAlmanac());
    EXPECT_TRUE(precise->property("checked").toBool());
    skyreckon::testsupport::press(compact);
    EXPECT_FALSE(model.preciseAlmanac());
    EXPECT_TRUE(compact->property("checked").toBool());
    EXPECT_FALSE(precise->property("checked").toBool());
    EXPECT_TRUE(shown(offer));
    EXPECT_EQ(model.sunPanel()->sun().gha(), compactGha);
}

TEST_F(TabPages, DeclinationSignAndPaddedSunriseAzimuth) {
    show(0);
    // 2026-03-20 14:22:40 UTC, just before the equinox: the Sun's declination is -0.0004°.
    computeAt(QStringLiteral("2026-03-20"), QStringLiteral("14"), QStringLiteral("22"),
              QStringLiteral("50.000"), QStringLiteral("-4.000"), QStringLiteral("40"));
    const double dec = model.sunPanel()->sun().dec();
    ASSERT_TRUE(dec < 0 && dec > -0.0005) << dec;
    EXPECT_EQ(value(find(QStringLiteral("declinationRow"))), QStringLiteral("-0.000°"));
    // 2026-03-10 at 50° N: the Sun rises at azimuth 95.3°, shown with three digits.
    computeAt(QStringLiteral("2026-03-10"), QStringLiteral("12"), QStringLiteral("00"));
    const QVariant riseAz = model.sunPanel()->riseSet().riseAzValue();
    ASSERT_NEAR(riseAz.toDouble(), 95.3, 0.5);
    EXPECT_TRUE(
        value(find(QStringLiteral("sunriseRow"))).endsWith(QStringLiteral(" UTC   azimuth 095°")))
        << value(find(QStringLiteral("sunriseRow"))).toStdString();
}

// ------------------------------------------------------------------------------------------------
// Stars tab

TEST_F(TabPages, StarsTabPlaceholderBeforeCompute) {
    show(1);
    EXPECT_TRUE(shown(find(QStringLiteral("starsPlaceholder"))));
    EXPECT_FALSE(shown(find(QStringLiteral("computeFixButton"))));
    show(2);
    EXPECT_TRUE(shown(find(QStringLiteral("sunPlaceholder"))));
    EXPECT_FALSE(shown(find(QStringLiteral("computeSunButton"))));
}

TEST_F(TabPages, StarsTabRowsFixAndExclude) {
    show(1);
    computeEquinoxEvening();
    const QStringList expected = {"Alkaid", "Regulus", "Pollux", "Sirius", "Rigel", "Mirfak"};
    ASSERT_EQ(model.starRows().size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QQuickItem* card = find(QStringLiteral("starRow%1").arg(i));
        ASSERT_NE(card, nullptr);
        QQuickItem* title = findItem(card, QStringLiteral("starTitle"));
        EXPECT_EQ(text(title), QStringLiteral("%1. %2").arg(i + 1).arg(expected[i]));
        const BodyPosition pos = model.starRows()[i]->star().pos();
        EXPECT_EQ(text(findItem(card, QStringLiteral("prediction"))),
                  "Azimuth " + skyreckon::screens::formatFixed(pos.az(), 1) + "°   ·   Altitude " +
                      skyreckon::screens::formatFixed(pos.alt(), 1) + "°");
        EXPECT_EQ(text(findItem(card, QStringLiteral("hourField"))), QStringLiteral("19"));
        EXPECT_FALSE(
            shown(findItem(card, QStringLiteral("interceptChip"))->parentItem()->parentItem()));
    }
    auto* plot = qobject_cast<skyreckon::screens::PositionLinePlot*>(
        find(QStringLiteral("positionLinePlot")));
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->lineCount(), 0);
    EXPECT_EQ(plot->emptyText(), QStringLiteral("Enter the sights and press Compute fix"));
    EXPECT_FALSE(shown(find(QStringLiteral("fixCard"))));
    EXPECT_FALSE(shown(find(QStringLiteral("plottingCard"))));

    // Excluding before any fix only changes the title.
    find(QStringLiteral("starRow1"));
    model.setExcluded(model.starRows()[1], true);
    settle();
    QQuickItem* title1 = findItem(find(QStringLiteral("starRow1")), QStringLiteral("starTitle"));
    EXPECT_TRUE(title1->property("font").value<QFont>().strikeOut());
    EXPECT_EQ(title1->property("color").value<QColor>(), QColor(0xC5, 0xC6, 0xD0));
    EXPECT_FALSE(model.fix().has_value());
    model.setExcluded(model.starRows()[1], false);
    settle();
    title1 = findItem(find(QStringLiteral("starRow1")), QStringLiteral("starTitle"));
    EXPECT_FALSE(title1->property("font").value<QFont>().strikeOut());
    EXPECT_EQ(title1->property("color").value<QColor>(), QColor(0xE2, 0xE2, 0xE9));

    enterSightsAndFix();
    ASSERT_TRUE(model.fix().has_value() && model.fix()->valid());
    EXPECT_EQ(model.fix()->count(), 6);
    // Texts set in the rows (not typed) show in the kept cards once the model notifies.
    EXPECT_EQ(
        text(findItem(find(QStringLiteral("starRow3")), QStringLiteral("altitudeMinutesField"))),
        model.starRows()[3]->altMinText());
    plot = qobject_cast<skyreckon::screens::PositionLinePlot*>(
        find(QStringLiteral("positionLinePlot")));
    EXPECT_EQ(plot->lineCount(), 6);
    EXPECT_TRUE(plot->fixShown());
    ASSERT_TRUE(shown(find(QStringLiteral("fixCard"))));
    EXPECT_TRUE(shown(find(QStringLiteral("plottingCard"))));
    const std::vector<QQuickItem*> rows = valueRows(find(QStringLiteral("fixCard")));
    ASSERT_EQ(rows.size(), 9u);  // six figures, the almanac, the spread, how the fix settled
    EXPECT_EQ(value(rows[0]), skyreckon::screens::formatUtcTime(*model.fixTime()));
    EXPECT_EQ(value(rows[1]),
              skyreckon::screens::formatHemisphereAngle("N", "S", model.fix()->lat()));
    EXPECT_EQ(value(rows[2]),
              skyreckon::screens::formatHemisphereAngle("E", "W", model.fix()->lon()));
    EXPECT_EQ(value(rows[3]), skyreckon::screens::formatFixed(model.fix()->lat(), 4) + "° / " +
                                  skyreckon::screens::formatFixed(model.fix()->lon(), 4) + "°");
    EXPECT_EQ(rows[4]->property("label").toString(),
              QStringLiteral("Correction of estimated position"));
    EXPECT_EQ(value(rows[5]), QStringLiteral("6"));
    EXPECT_EQ(value(rows[6]), QStringLiteral("compact almanac"));
    const FixSpread spread = model.fixSpreadValue().value<FixSpread>();
    EXPECT_EQ(value(rows[7]),
              skyreckon::screens::formatSpread(spread.semiMajorNm(), spread.majorAxisDeg()));
    for (int i = 0; i < 6; ++i) {
        // Each row carries the reduced sight of its own star, and shows its residual.
        const StarSightRow* row = model.starRows()[i];
        EXPECT_EQ(text(findItem(find(QStringLiteral("starRow%1").arg(i)),
                                QStringLiteral("residualText"))),
                  skyreckon::screens::formatResidual(*row->residual()));
        ASSERT_TRUE(row->reduced().has_value());
        EXPECT_EQ(row->reduced()->body(), row->star().number());
        EXPECT_EQ(row->interceptValue().toDouble(), row->reduced()->intercept_nm());
        QQuickItem* chip =
            findItem(find(QStringLiteral("starRow%1").arg(i)), QStringLiteral("interceptChip"));
        EXPECT_TRUE(shown(chip));
        EXPECT_EQ(text(chip), "Intercept " + skyreckon::screens::formatIntercept(
                                                 model.reducedSights()[i].intercept_nm()));
    }

    // Exclude one after the fix: struck through, and the fix follows at once; include it again.
    // The cards stay the same items, so a field being typed in keeps its focus and its text.
    QPointer<QQuickItem> card0 = find(QStringLiteral("starRow0"));
    QQuickItem* minutes0 = findItem(card0, QStringLiteral("altitudeMinutesField"));
    minutes0->forceActiveFocus();
    ASSERT_TRUE(minutes0->hasActiveFocus());
    model.setExcluded(model.starRows()[2], true);
    settle();
    EXPECT_EQ(find(QStringLiteral("starRow0")), card0.data());
    EXPECT_TRUE(minutes0->hasActiveFocus());
    EXPECT_EQ(model.fix()->count(), 5);
    plot = qobject_cast<skyreckon::screens::PositionLinePlot*>(
        find(QStringLiteral("positionLinePlot")));
    EXPECT_EQ(plot->lineCount(), 5);
    EXPECT_TRUE(findItem(find(QStringLiteral("starRow2")), QStringLiteral("starTitle"))
                    ->property("font")
                    .value<QFont>()
                    .strikeOut());
    EXPECT_FALSE(
        shown(findItem(find(QStringLiteral("starRow2")), QStringLiteral("interceptChip"))));
    EXPECT_FALSE(model.starRows()[2]->reduced().has_value());
    EXPECT_FALSE(model.starRows()[2]->interceptValue().isValid());
    model.setExcluded(model.starRows()[2], false);
    settle();
    EXPECT_EQ(model.fix()->count(), 6);
    EXPECT_EQ(qobject_cast<skyreckon::screens::PositionLinePlot*>(
                  find(QStringLiteral("positionLinePlot")))
                  ->lineCount(),
              6);
    model.computeFix();
    settle();
    EXPECT_EQ(find(QStringLiteral("starRow0")), card0.data());
    EXPECT_TRUE(minutes0->hasActiveFocus());

    // A new Compute gives new rows with their own texts: new cards, the typed sights gone.
    computeEquinoxEvening();
    EXPECT_TRUE(card0.isNull());
    EXPECT_EQ(
        text(findItem(find(QStringLiteral("starRow0")), QStringLiteral("altitudeMinutesField"))),
        QString());
    EXPECT_FALSE(
        shown(findItem(find(QStringLiteral("starRow0")), QStringLiteral("interceptChip"))));
}

// The Fix card says how the fix settled: the passes Compute fix took and how far the fix lies from
// the DR; when two lines cross too flat to settle (Alioth on Alkaid's bearing, read 10′ too high:
// its circle of position no longer reaches Alkaid's), a warning instead, with the last fix shown.
TEST_F(TabPages, FixCardSaysHowTheFixSettled) {
    show(1);
    computeEquinoxEvening();
    enterSightsAndFix();
    ASSERT_TRUE(shown(find(QStringLiteral("fixCard"))));
    ASSERT_TRUE(model.fixConverged());
    // The sights lie 3′ to 8′ high: the fix is miles from the DR, a second pass sees it stay put.
    EXPECT_GE(model.fixPasses(), 2);
    EXPECT_GT(model.fixDistanceFromDrNm(), 1.0);
    QQuickItem* passes = find(QStringLiteral("passesRow"));
    EXPECT_TRUE(shown(passes));
    EXPECT_EQ(passes->property("label").toString(), QStringLiteral("Settled"));
    EXPECT_EQ(value(passes),
              QStringLiteral("%1 passes, %2 NM from the DR")
                  .arg(model.fixPasses())
                  .arg(skyreckon::screens::formatFixed(model.fixDistanceFromDrNm(), 1)));
    EXPECT_FALSE(shown(find(QStringLiteral("unsettledLine"))));
    // From a DR typed at that fix (dd.mm, the minutes to eight decimals) the first pass stays put.
    const auto ddmm = [](double degrees) {
        const double whole = std::trunc(degrees);
        return QString::number(whole + (degrees - whole) * 0.6, 'f', 10);
    };
    model.setLatitudeText(ddmm(model.fix()->lat()));
    model.setLongitudeText(ddmm(model.fix()->lon()));
    model.computeFix();
    settle();
    EXPECT_EQ(model.fixPasses(), 1);
    EXPECT_EQ(value(find(QStringLiteral("passesRow"))),
              QStringLiteral("1 pass, 0.0 NM from the DR"));

    StarSightRow* alkaid = model.starRows()[0];
    ASSERT_EQ(alkaid->star().name(), QStringLiteral("Alkaid"));
    StarSightRow* alioth =
        model.addBody(model.addedBodiesMatching(QStringLiteral("Alioth")).value(0).toInt());
    ASSERT_NE(alioth, nullptr);
    ASSERT_LT(std::fabs(alioth->star().pos().az() - alkaid->star().pos().az()), 1.0);
    for (StarSightRow* row : model.starRows().mid(1)) row->setAltDegText(QString());
    alkaid->setAltDegText(QString::number(alkaid->star().pos().alt(), 'f', 4));
    alkaid->setAltMinText(QString());
    alioth->setAltDegText(QString::number(alioth->star().pos().alt() + 10.0 / 60.0, 'f', 4));
    model.computeFix();
    settle();
    ASSERT_TRUE(model.fix().has_value() && model.fix()->valid());
    EXPECT_FALSE(model.fixConverged());
    EXPECT_GE(model.fixPasses(), 2);
    ASSERT_TRUE(shown(find(QStringLiteral("fixCard"))));
    EXPECT_FALSE(shown(find(QStringLiteral("passesRow"))));
    QQuickItem* warning = find(QStringLiteral("unsettledLine"));
    EXPECT_TRUE(shown(warning));
    EXPECT_EQ(warning->property("message").toString(),
              QStringLiteral("Did not settle in %1 passes: the lines cross too flat; this is the "
                             "last of them")
                  .arg(model.fixPasses()));
    EXPECT_EQ(value(valueRows(find(QStringLiteral("fixCard")))[1]),
              skyreckon::screens::formatHemisphereAngle("N", "S", model.fix()->lat()));
}

// A fix, an Exclude and a Mark change rows in place: every card stays the same item, and the
// field being typed in keeps its focus, its cursor and its half-typed text, whichever card it is
// in (the proposed stars' and an added body's). Compute fix and Mark come through the focused
// field's own keys (Return, Ctrl+M), Exclude as a chip's accessibility action would send it,
// without moving the keyboard.
TEST_F(TabPages, FixExcludeAndMarkKeepTheFieldBeingTyped) {
    show(1);
    computeEquinoxEvening();
    ASSERT_NE(model.addBody(2), nullptr);  // Venus
    now = kEquinoxEvening + 4 * 60 + 37;   // a Mark gives the rows other times than Compute's
    enterSightsAndFix();
    ASSERT_TRUE(model.fix().has_value());
    QStringList cards;
    for (qsizetype i = 0; i < model.starRows().size(); ++i)
        cards.append(QStringLiteral("starRow%1").arg(i));
    cards.append(QStringLiteral("bodyRow0"));
    ASSERT_EQ(cards.size(), 7);

    struct Operation {
        const char* what;
        std::function<void(StarSightRow* typedIn, StarSightRow* other)> run;
    };
    const Operation operations[] = {
        {"Return: Compute fix",
         [this](StarSightRow*, StarSightRow*) {
             QTest::keyClick(view.get(), Qt::Key_Return);
         }},
        {"Exclude of another row",
         [this](StarSightRow*, StarSightRow* other) {
             model.setExcluded(other, true);
         }},
        {"the other row included again",
         [this](StarSightRow*, StarSightRow* other) {
             model.setExcluded(other, false);
         }},
        {"Ctrl+M: Mark of the row typed in",
         [this](StarSightRow*, StarSightRow*) {
             QTest::keyClick(view.get(), Qt::Key_M, Qt::ControlModifier);
         }},
        {"Mark of another row",
         [this](StarSightRow*, StarSightRow* other) {
             model.markRow(other);
         }},
    };
    QList<StarSightRow*> rows = model.starRows();
    rows.append(model.bodyRows());
    for (qsizetype c = 0; c < cards.size(); ++c) {
        StarSightRow* const typedIn = rows[c];
        StarSightRow* const other = rows[(c + 1) % rows.size()];
        for (const Operation& operation : operations) {
            SCOPED_TRACE(cards[c].toStdString() + ", " + operation.what);
            QPointer<QQuickItem> card = find(cards[c]);
            ASSERT_FALSE(card.isNull());
            QPointer<QQuickItem> field = findItem(card, QStringLiteral("altitudeMinutesField"));
            ASSERT_FALSE(field.isNull());
            field->forceActiveFocus(Qt::TabFocusReason);
            settle();  // the field selects its text after the frame that follows the focus
            field->setProperty("cursorPosition", text(field).size());
            typeText(view.get(), QStringLiteral("7"));
            const QString halfTyped = text(field);
            ASSERT_TRUE(halfTyped.endsWith(QLatin1Char('7'))) << halfTyped.toStdString();
            ASSERT_EQ(typedIn->altMinText(), halfTyped);
            field->setProperty("cursorPosition", 1);

            QList<QPointer<QQuickItem>> before;
            for (const QString& name : std::as_const(cards)) before.append(find(name));
            operation.run(typedIn, other);
            settle();

            for (qsizetype k = 0; k < cards.size(); ++k)
                EXPECT_EQ(find(cards[k]), before[k].data()) << cards[k].toStdString();
            ASSERT_FALSE(field.isNull());
            EXPECT_TRUE(field->hasActiveFocus());
            EXPECT_EQ(text(field), halfTyped);
            EXPECT_EQ(field->property("cursorPosition").toInt(), 1);
            EXPECT_EQ(typedIn->altMinText(), halfTyped);
        }
    }
    // The operations did reach the model: every row is included again, and the fix is the six
    // stars' (Venus's card has minutes typed but no degrees: no sight).
    ASSERT_TRUE(model.fix().has_value());
    EXPECT_EQ(model.fix()->count(), 6);
}

TEST_F(TabPages, InterceptChipTextsAndColour) {
    show(1);
    computeEquinoxEvening();
    struct Case {
        QVariant intercept;
        const char* text;
        bool orange;
    };
    const std::vector<Case> cases = {
        {-4.24, "Intercept 4.2 NM away", false},
        {0.0, "Intercept 0.0 NM toward", false},
        {60.0, "Intercept 60.0 NM toward", false},
        {60.1, "Intercept 60.1 NM toward", true},
        {-60.1, "Intercept 60.1 NM away", true},
        {-60.0, "Intercept 60.0 NM away", false},
        // Around the threshold the colour follows the figure shown, to 0.1 NM.
        {59.96, "Intercept 60.0 NM toward", false},
        {60.04, "Intercept 60.0 NM toward", false},
        {-60.04, "Intercept 60.0 NM away", false},
        {60.06, "Intercept 60.1 NM toward", true},
        {-60.06, "Intercept 60.1 NM away", true},
    };
    QQmlComponent cardComponent(&engine);
    cardComponent.setData("import Skyreckon\nStarRowCard { width: 600 }\n",
                          QUrl::fromLocalFile(QStringLiteral("/tabs_test/card.qml")));
    ASSERT_TRUE(cardComponent.isReady()) << cardComponent.errorString().toStdString();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::unique_ptr<QObject> card(cardComponent.createWithInitialProperties(
            {{QStringLiteral("observations"), QVariant::fromValue(static_cast<QObject*>(&model))},
             {QStringLiteral("row"),
              QVariant::fromValue(static_cast<QObject*>(model.starRows()[0]))},
             {QStringLiteral("number"), 1},
             {QStringLiteral("intercept"), c.intercept}}));
        ASSERT_NE(card, nullptr) << cardComponent.errorString().toStdString();
        QQuickItem* chip =
            findItem(qobject_cast<QQuickItem*>(card.get()), QStringLiteral("interceptChip"));
        ASSERT_NE(chip, nullptr);
        EXPECT_EQ(text(chip), QString::fromUtf8(c.text));
        EXPECT_EQ(chip->property("color").value<QColor>() == QColor(0xEF, 0x6C, 0x00), c.orange);
    }
}

TEST_F(TabPages, TwoColumnsFrom1100) {
    struct Case {
        int width;
        bool twoColumns;
    };
    for (int tab : {1, 2}) {
        for (const Case& c :
             std::vector<Case>{{1100, true}, {1099, false}, {1280, true}, {900, false}}) {
            SCOPED_TRACE(std::to_string(tab) + " at " + std::to_string(c.width));
            if (!model.hasSky()) computeEquinoxEvening();
            show(tab, QSize(c.width, 700));
            EXPECT_EQ(shown(find(QStringLiteral("twoColumns"))), c.twoColumns);
            EXPECT_EQ(shown(find(QStringLiteral("oneColumn"))), !c.twoColumns);
            // The chart lies in the column that is shown.
            EXPECT_TRUE(shown(find(QStringLiteral("positionLinePlot"))));
            if (c.twoColumns) {
                const double left = find(QStringLiteral("leadingColumn"))->width();
                const double right = find(QStringLiteral("trailingColumn"))->width();
                EXPECT_NEAR(left / right, 5.0 / 4.0, 0.01);
            } else {
                EXPECT_LE(find(QStringLiteral("positionLinePlot"))->width(), 820);
            }
        }
    }
}

// ------------------------------------------------------------------------------------------------
// Sun tab

TEST_F(TabPages, SunTabStatesColoursAndSentences) {
    show(2);
    computeEquinoxEvening();
    auto* plot = qobject_cast<skyreckon::screens::PositionLinePlot*>(
        find(QStringLiteral("positionLinePlot")));
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->lineCount(), 0);
    EXPECT_EQ(plot->emptyText(), QStringLiteral("Enter the Sun sight and press Compute Sun"));
    EXPECT_FALSE(shown(find(QStringLiteral("resultCard"))));

    model.computeSun();
    settle();
    EXPECT_EQ(find(QStringLiteral("messageLine"))->property("message").toString(),
              QStringLiteral("Enter the sextant altitude of the Sun first."));

    // A sight at 15:00 UTC; first one altitude to learn the computed altitude, then sights 10′
    // above and below it.
    model.setSunHourText(QStringLiteral("15"));
    model.setSunMinuteText(QStringLiteral("00"));
    model.setSunAltitudeDegText(QStringLiteral("25"));
    model.computeSun();
    ASSERT_TRUE(model.sunSight().has_value());
    const double base = 25.0 - model.sunSight()->sight().intercept_nm() / 60.0;
    struct Case {
        double offsetArcmin;
        bool toward;
    };
    for (const Case& c : std::vector<Case>{{10.0, true}, {-10.0, false}}) {
        SCOPED_TRACE(c.offsetArcmin);
        const double alt = base + c.offsetArcmin / 60.0;
        model.setSunAltitudeDegText(QString::number(std::floor(alt), 'f', 0));
        model.setSunAltitudeMinText(QString::number((alt - std::floor(alt)) * 60.0, 'f', 2));
        model.computeSun();
        settle();
        ASSERT_TRUE(shown(find(QStringLiteral("resultCard"))));
        const ReducedSight s = model.sunSight()->sight();
        EXPECT_NEAR(s.intercept_nm(), c.offsetArcmin, 1.0);
        QQuickItem* intercept = find(QStringLiteral("interceptRow"));
        EXPECT_EQ(value(intercept), skyreckon::screens::formatIntercept(s.intercept_nm()));
        EXPECT_EQ(intercept->property("valueColor").value<QColor>(),
                  c.toward ? QColor(0x69, 0xF0, 0xAE) : QColor(0xFF, 0x52, 0x52));
        const QString sentence = text(find(QStringLiteral("plottingSentence")));
        EXPECT_EQ(
            sentence,
            "To plot: from the estimated position (DR) draw azimuth " +
                skyreckon::screens::formatFixed(s.zn_deg(), 0) + "°, mark " +
                skyreckon::screens::formatFixed(std::fabs(s.intercept_nm()), 1) + " NM " +
                (c.toward ? "toward" : "away from") +
                " the Sun along it and draw the position line at right angles through that point.");
        const std::vector<QQuickItem*> rows = valueRows(find(QStringLiteral("resultCard")));
        ASSERT_EQ(rows.size(), 8u);
        EXPECT_EQ(value(rows[0]), skyreckon::screens::formatFixed(s.hc_deg(), 2) + "°");
        EXPECT_EQ(value(rows[1]), skyreckon::screens::formatFixed(s.ho_adv_deg(), 2) + "°");
        EXPECT_EQ(value(rows[2]), QString(QChar(0x2212)) +
                                      skyreckon::screens::formatFixed(s.dip_arcmin(), 1) + "′");
        EXPECT_EQ(value(rows[3]), QString(QChar(0x2212)) +
                                      skyreckon::screens::formatFixed(s.refraction_arcmin(), 1) +
                                      "′");
        EXPECT_EQ(value(rows[4]),
                  "+" + skyreckon::screens::formatFixed(s.sd_parallax_arcmin(), 1) + "′");
        EXPECT_EQ(value(rows[5]), skyreckon::screens::formatFixed(s.zn_deg(), 1) + "°");
        EXPECT_EQ(value(rows[6]), QStringLiteral("compact almanac"));
        plot = qobject_cast<skyreckon::screens::PositionLinePlot*>(
            find(QStringLiteral("positionLinePlot")));
        ASSERT_EQ(plot->lineCount(), 1);
        EXPECT_EQ(plot->inputs().lines[0].label, QStringLiteral("☀ Sun"));
        EXPECT_NEAR(plot->inputs().lines[0].interceptNm, s.intercept_nm(),
                    1e-9);  // the newest sight
        EXPECT_FALSE(plot->fixShown());
    }

    // A new Compute clears the Sun sight: no result card, no line.
    computeEquinoxEvening();
    EXPECT_FALSE(shown(find(QStringLiteral("resultCard"))));
    EXPECT_EQ(qobject_cast<skyreckon::screens::PositionLinePlot*>(
                  find(QStringLiteral("positionLinePlot")))
                  ->lineCount(),
              0);
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// Redraw times and pictures: the time from a press of Compute to the redrawn page, and from an
// Exclude toggle to the redrawn chart and fix, printed (not asserted); with SKYRECKON_TABS_SHOTS
// set to a folder, every tab is also saved there at 1280 × 720 and 900 × 700.

namespace {

struct Redraw {
    double eventMs = 0;  // the press handled: the operation run and the page updated
    double frameMs = 0;  // press to the frame on screen
};

}  // namespace

class TabRedraws : public TabPages {
protected:
    // Clicks the item and waits for the next frame that is swapped after the click.
    Redraw clickAndWaitForFrame(QQuickItem* item) {
        Redraw r;
        EXPECT_NE(item, nullptr);
        if (item == nullptr) return r;
        bool swapped = false;
        QElapsedTimer timer;
        const QMetaObject::Connection c =
            QObject::connect(view.get(), &QQuickWindow::frameSwapped, [&] {
                if (!swapped) r.frameMs = timer.nsecsElapsed() / 1e6;
                swapped = true;
            });
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        timer.start();
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        r.eventMs = timer.nsecsElapsed() / 1e6;
        const bool came = QTest::qWaitFor([&] { return swapped; }, 2000);
        EXPECT_TRUE(came) << "no frame after the click";
        QObject::disconnect(c);
        return r;
    }

    void saveShot(const QString& name) {
        const QString folder = qEnvironmentVariable("SKYRECKON_TABS_SHOTS");
        if (folder.isEmpty()) return;
        QDir().mkpath(folder);
        // Past the fields' floating-label animation: every label at its place, and drawn there.
        ASSERT_TRUE(QTest::qWaitFor([&] { return labelsAtRest(root); }));
        ASSERT_TRUE(skyreckon::testsupport::waitForFrame(view.get()));
        view->grabWindow().save(folder + "/" + name + ".png");
    }

    static void report(const char* what, const std::vector<Redraw>& runs) {
        std::vector<double> events, frames;
        for (const Redraw& r : runs) {
            events.push_back(r.eventMs);
            frames.push_back(r.frameMs);
        }
        std::sort(events.begin(), events.end());
        std::sort(frames.begin(), frames.end());
        const auto median = [](const std::vector<double>& v) {
            return v[v.size() / 2];
        };
        std::printf(
            "[ TIMING   ] %s: handled in %.2f ms (median; max %.2f), on screen after %.2f ms "
            "(median; max %.2f) over %zu presses\n",
            what, median(events), events.back(), median(frames), frames.back(), runs.size());
    }
};

TEST_F(TabRedraws, ComputeAndExcludeRedrawTimesAndPictures) {
    for (const QSize size : {QSize(1280, 720), QSize(900, 700), QSize(560, 700)}) {
        const QString suffix = QStringLiteral("_%1x%2").arg(size.width()).arg(size.height());
        show(0, size);
        model.setLatitudeText(QStringLiteral("50.000"));
        model.setLongitudeText(QStringLiteral("-4.000"));
        model.setDateText(QStringLiteral("2026-03-20"));
        model.setHourText(QStringLiteral("19"));
        model.setMinuteText(QStringLiteral("00"));
        model.setSecondText(QString());
        if (!model.manualUtc()) model.setManualUtc(true);
        settle();
        std::vector<Redraw> computes;
        for (int i = 0; i < 15; ++i) {
            computes.push_back(clickAndWaitForFrame(find(QStringLiteral("computeButton"))));
            ASSERT_TRUE(shown(find(QStringLiteral("sunCard"))));
        }
        report(("Compute press to redrawn Position tab at " + suffix.mid(1)).toUtf8().constData(),
               computes);
        {
            // The operation alone, without a page listening.
            ObservationModel alone;
            alone.setCoreBinding(&core());
            alone.setPreferenceStore(
                std::make_unique<PreferenceStore>(folder.filePath(QStringLiteral("alone.conf"))));
            alone.setManualUtc(true);
            alone.setDateText(QStringLiteral("2026-03-20"));
            alone.setHourText(QStringLiteral("19"));
            alone.setMinuteText(QStringLiteral("00"));
            std::vector<Redraw> runs;
            for (int i = 0; i < 15; ++i) {
                QElapsedTimer timer;
                timer.start();
                alone.compute();
                runs.push_back({timer.nsecsElapsed() / 1e6, timer.nsecsElapsed() / 1e6});
            }
            report("Compute operation alone (model and core)", runs);
        }
        saveShot("position" + suffix);

        show(1, size);
        saveShot("stars_empty" + suffix);
        enterSightsAndFix();
        ASSERT_TRUE(shown(find(QStringLiteral("fixCard"))));
        saveShot("stars_fix" + suffix);
        std::vector<Redraw> toggles;
        for (int i = 0; i < 16; ++i) {
            QQuickItem* chip =
                findItem(find(QStringLiteral("starRow0")), QStringLiteral("excludeChip"));
            toggles.push_back(clickAndWaitForFrame(chip));
            ASSERT_EQ(model.fix()->count(), i % 2 == 0 ? 5 : 6);
            ASSERT_EQ(qobject_cast<skyreckon::screens::PositionLinePlot*>(
                          find(QStringLiteral("positionLinePlot")))
                          ->lineCount(),
                      i % 2 == 0 ? 5 : 6);
        }
        report(("Exclude toggle to redrawn chart and fix at " + suffix.mid(1)).toUtf8().constData(),
               toggles);
        model.setExcluded(model.starRows()[2], true);
        settle();
        saveShot("stars_excluded" + suffix);
        model.setExcluded(model.starRows()[2], false);

        // The same presses with the page alone, outside the home screen.
        showPage("PositionTab", size);
        computes.clear();
        for (int i = 0; i < 15; ++i)
            computes.push_back(clickAndWaitForFrame(find(QStringLiteral("computeButton"))));
        report(("Compute press, page alone, at " + suffix.mid(1)).toUtf8().constData(), computes);
        showPage("StarsTab", size);
        enterSightsAndFix();
        toggles.clear();
        for (int i = 0; i < 16; ++i) {
            toggles.push_back(clickAndWaitForFrame(
                findItem(find(QStringLiteral("starRow0")), QStringLiteral("excludeChip"))));
            ASSERT_EQ(model.fix()->count(), i % 2 == 0 ? 5 : 6);
            ASSERT_EQ(qobject_cast<skyreckon::screens::PositionLinePlot*>(
                          find(QStringLiteral("positionLinePlot")))
                          ->lineCount(),
                      i % 2 == 0 ? 5 : 6);
        }
        report(("Exclude toggle, page alone, at " + suffix.mid(1)).toUtf8().constData(), toggles);

        show(2, size);
        model.setSunHourText(QStringLiteral("15"));
        model.setSunMinuteText(QStringLiteral("00"));
        model.setSunAltitudeDegText(QStringLiteral("26"));
        model.setSunAltitudeMinText(QStringLiteral("40"));
        model.computeSun();
        settle();
        ASSERT_TRUE(shown(find(QStringLiteral("resultCard"))));
        saveShot("sun" + suffix);
    }
}

// ------------------------------------------------------------------------------------------------
// Runs of shots

namespace {

QString spokenName(QQuickItem* item) {
    QAccessibleInterface* node = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    return node ? node->text(QAccessible::Name) : QStringLiteral("<none>");
}

void press(QQuickItem* item) {
    QAccessibleInterface* node = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->actionInterface(), nullptr);
    node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// The item of that name under `from` that is shown (a name can stand on a hidden twin too).
QQuickItem* shownItem(QQuickItem* from, const QString& name) {
    std::vector<QQuickItem*> items;
    findAll(
        from, [&](QQuickItem* item) { return item->objectName() == name && item->isVisible(); },
        items);
    return items.empty() ? nullptr : items.front();
}

QStringList shotLineTexts(QQuickItem* card) {
    std::vector<QQuickItem*> lines;
    findAll(
        card,
        [](QQuickItem* item) {
            return item->objectName() == QLatin1String("shotLine") && item->isVisible();
        },
        lines);
    QStringList texts;
    for (QQuickItem* line : lines) texts.append(text(line));
    return texts;
}

// With SKYRECKON_TABS_SHOTS set, a picture of the window made tall enough for the whole card.
void keepPicture(QQuickView& view, const char* name) {
    const QString folder = qEnvironmentVariable("SKYRECKON_TABS_SHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    const QSize size = view.size();
    view.resize(1280, 1600);
    QTest::qWait(400);  // laid out again, the fields' floating labels at rest
    view.grabWindow().save(folder + "/" + name + ".png");
    view.resize(size);
    QTest::qWait(100);
}

}  // namespace

// A star's card as a run, by the keyboard and a screen reader alone: Add a shot puts the keyboard
// in the new shot's altitude; the shots are typed; Return works the fix; the card shows the plot,
// its twin (each shot and its distance from the line) and the summary; the shot the rule left out
// is put back by a screen reader's press; Ctrl+M in the last shot, once it is taken, appends the
// next; Tab goes through each shot's fields and buttons in reading order.
TEST_F(TabPages, ARunOfShotsOnAStarCardByKeyboardAndScreenReader) {
    show(1);
    computeEquinoxEvening();
    StarSightRow* row = model.starRows()[0];
    const QString name = row->star().name();
    QPointer<QQuickItem> card = find(QStringLiteral("starRow0"));
    ASSERT_FALSE(card.isNull());
    EXPECT_FALSE(shown(findItem(card, QStringLiteral("shotRunPlot"))));
    EXPECT_FALSE(shown(findItem(card, QStringLiteral("shotLeaveOutButton"))));

    // The altitudes the star shows a minute apart (its rate from the Earth's turn), one 4′ high.
    const double rateArcminPerMin = 15.0411 * std::cos(50.0 * std::numbers::pi / 180.0) *
                                    std::sin(row->star().pos().az() * std::numbers::pi / 180.0) *
                                    60.0 / 60.0;
    const auto altitudeText = [&](int k, double errorArcmin) {
        const double arcmin = row->star().pos().alt() * 60.0 + rateArcminPerMin * k + errorArcmin;
        return std::pair{QString::number(std::floor(arcmin / 60.0), 'f', 0),
                         QString::number(arcmin - 60.0 * std::floor(arcmin / 60.0), 'f', 1)};
    };
    const auto [deg0, min0] = altitudeText(0, 0.0);
    row->setAltDegText(deg0);
    row->setAltMinText(min0);

    const double errors[] = {0.0, 0.2, 4.0, -0.2};
    for (int k = 1; k < 4; ++k) {
        SCOPED_TRACE(k);
        // Beside Exclude for a single shot, below the shots for a run.
        QQuickItem* add = shownItem(card, QStringLiteral("addShotButton"));
        ASSERT_NE(add, nullptr);
        EXPECT_EQ(spokenName(add), name + ", add a shot");
        press(add);
        settle();
        settle();
        ASSERT_EQ(row->shots()->count(), k + 1);
        QQuickItem* focused = view->activeFocusItem();
        ASSERT_EQ(spokenName(focused),
                  name + ", shot " + QString::number(k + 1) + ", altitude degrees");
        const auto [deg, min] = altitudeText(k, errors[k]);
        typeText(view.get(), deg);
        QTest::keyClick(view.get(), Qt::Key_Tab);
        typeText(view.get(), min);
        QTest::keyClick(view.get(), Qt::Key_Tab);  // hour: the first shot's, as the new shot had
        QTest::keyClick(view.get(), Qt::Key_Tab);
        QTest::keySequence(view.get(), QKeySequence::SelectAll);
        typeText(view.get(), QStringLiteral("0%1").arg(k));  // minute
        settle();
        EXPECT_EQ(row->shots()->text(k, 0), deg);
        EXPECT_EQ(row->shots()->text(k, 3), QStringLiteral("0%1").arg(k));
    }
    // A second star, one shot, for a fix.
    StarSightRow* other = model.starRows()[1];
    other->setAltDegText(QString::number(other->star().pos().alt(), 'f', 3));
    QTest::keyClick(view.get(), Qt::Key_Return);  // Compute fix
    settle();
    ASSERT_TRUE(model.fix().has_value() && model.fix()->valid());

    QQuickItem* summary = findItem(card, QStringLiteral("runSummary"));
    ASSERT_TRUE(shown(summary));
    EXPECT_TRUE(text(summary).startsWith("4 shots, 1 left out, fitted "))
        << text(summary).toStdString();
    EXPECT_TRUE(shown(findItem(card, QStringLiteral("shotRunPlot"))));
    const QStringList twin = shotLineTexts(card);
    ASSERT_EQ(twin.size(), 4);
    EXPECT_EQ(twin, row->shots()->shotLines());
    EXPECT_TRUE(twin[2].contains("above the line, left out: ")) << twin[2].toStdString();
    // The Fix card names the run and the uncertainty of its fitted altitude.
    QQuickItem* runs = find(QStringLiteral("fixRunsText"));
    ASSERT_TRUE(shown(runs));
    EXPECT_EQ(text(runs), "Runs: " + model.fixRunsText());
    EXPECT_TRUE(text(runs).startsWith("Runs: " + name + " 3 shots ±")) << text(runs).toStdString();

    // The third shot's button, pressed as a screen reader presses it: put back, kept by hand.
    QQuickItem* third = findItem(card, QStringLiteral("shotEntry2"));
    ASSERT_NE(third, nullptr);
    QQuickItem* putBack = findItem(third, QStringLiteral("shotLeaveOutButton"));
    EXPECT_EQ(spokenName(putBack), name + ", shot 3, put back");
    press(putBack);
    settle();
    EXPECT_TRUE(text(summary).startsWith("4 shots, none left out")) << text(summary).toStdString();
    EXPECT_TRUE(shotLineTexts(card)[2].endsWith(", kept by hand"));
    EXPECT_EQ(spokenName(findItem(third, QStringLiteral("shotLeaveOutButton"))),
              name + ", shot 3, leave out");

    // Tab through the second shot: its five fields, Mark, Leave out, Remove, then the third's.
    QQuickItem* second = findItem(card, QStringLiteral("shotEntry1"));
    findItem(second, QStringLiteral("altitudeDegreesField"))->forceActiveFocus(Qt::TabFocusReason);
    QStringList order;
    for (int i = 0; i < 9; ++i) {
        order.append(spokenName(view->activeFocusItem()).mid(name.size() + 2));
        QTest::keyClick(view.get(), Qt::Key_Tab);
    }
    EXPECT_EQ(order,
              QStringList({"shot 2, altitude degrees", "shot 2, altitude minutes", "shot 2, hour",
                           "shot 2, minute", "shot 2, second", "shot 2, mark", "shot 2, leave out",
                           "shot 2, remove", "shot 3, altitude degrees"}));

    // Ctrl+M in the last shot, whose altitude is typed: the next shot at the marked time.
    now = kEquinoxEvening + 4 * 60 + 30;
    QQuickItem* fourth = findItem(card, QStringLiteral("shotEntry3"));
    findItem(fourth, QStringLiteral("secondField"))->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.get(), Qt::Key_M, Qt::ControlModifier);
    settle();
    settle();
    ASSERT_EQ(row->shots()->count(), 5);
    EXPECT_EQ(row->shots()->text(4, 2) + row->shots()->text(4, 3) + row->shots()->text(4, 4),
              "190430");
    EXPECT_EQ(spokenName(view->activeFocusItem()), name + ", shot 5, altitude degrees");
    keepPicture(*view, "stars-run-of-shots");

    // Remove, pressed by a screen reader: the shot and its entry go.
    press(
        findItem(findItem(card, QStringLiteral("shotEntry4")), QStringLiteral("shotRemoveButton")));
    settle();
    EXPECT_EQ(row->shots()->count(), 4);
    EXPECT_EQ(findItem(card, QStringLiteral("shotEntry4")), nullptr);
}

// The Sun tab's sight as a run, by clicks: Add a shot, the shot typed, Compute Sun; the result
// is the run's fitted sight and the card says so.
TEST_F(TabPages, TheSunSightAsARunOfShots) {
    show(2);
    computeAt(QStringLiteral("2026-03-20"), QStringLiteral("12"), QStringLiteral("10"));
    model.setSunAltitudeDegText(QStringLiteral("40"));
    model.setSunAltitudeMinText(QStringLiteral("10.0"));
    model.setSunHourText(QStringLiteral("12"));
    model.setSunMinuteText(QStringLiteral("22"));
    model.setSunSecondText(QStringLiteral("00"));
    settle();
    QQuickItem* run = find(QStringLiteral("sunShotRun"));
    ASSERT_NE(run, nullptr);
    QQuickItem* add =
        shownItem(find(QStringLiteral("sunSightEntry")), QStringLiteral("addShotButton"));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(spokenName(add), "Sun, add a shot");
    const QPointF centre = add->mapToScene(QPointF(add->width() / 2, add->height() / 2));
    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    settle();
    settle();
    ASSERT_EQ(model.sunShots()->count(), 2);
    EXPECT_EQ(spokenName(view->activeFocusItem()), "Sun, shot 2, altitude degrees");
    typeText(view.get(), QStringLiteral("40"));
    QTest::keyClick(view.get(), Qt::Key_Tab);
    typeText(view.get(), QStringLiteral("10.4"));
    QTest::keyClick(view.get(), Qt::Key_Tab);
    QTest::keyClick(view.get(), Qt::Key_Tab);
    QTest::keySequence(view.get(), QKeySequence::SelectAll);
    typeText(view.get(), QStringLiteral("24"));
    QTest::keyClick(view.get(), Qt::Key_Return);  // Compute Sun
    settle();
    ASSERT_TRUE(model.sunSight().has_value());
    EXPECT_EQ(model.sunSight()->time(), kEquinoxEvening - 7 * 3600 + 23 * 60);
    QQuickItem* summary = findItem(run, QStringLiteral("runSummary"));
    EXPECT_TRUE(text(summary).startsWith("2 shots, none left out, fitted 40°10.2′ at 12:23:00"))
        << text(summary).toStdString();
    EXPECT_EQ(shotLineTexts(run).size(), 2);
    // Every result row shows its whole value, also the almanac's name, which was empty until now.
    for (QQuickItem* row : valueRows(find(QStringLiteral("resultCard")))) {
        SCOPED_TRACE(row->property("label").toString().toStdString());
        const QList<QQuickItem*> texts = row->childItems();
        ASSERT_EQ(texts.size(), 2);
        EXPECT_GE(texts[1]->width(), texts[1]->implicitWidth());
        EXPECT_LE(texts[1]->x() + texts[1]->width(), row->width() + 0.5);
    }
    keepPicture(*view, "sun-run-of-shots");
}
