// The whole flow of the program with fuzzed input texts, on the real model, the real binding and
// the real core: a fuzzed sequence of typing into any field (through the number fields' filter,
// or raw as a preference store could hand it back), Compute, Compute fix, Compute Sun, Exclude
// toggles, the manual-time chip, the event loop (which runs the save a Compute starts), a restart
// that restores the inputs from the store, and moves of the device clock. After every step the
// model must be in the state the flow defines, exactly one notification must have followed each
// operation, no binding error may have been raised, and every result must format for the screen.
#include "fuzz_model.h"
#include "fuzz_texts.h"
#include "model/input_reading.h"
#include "model/utc_calendar.h"
#include "screens/format/formatters.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qfile.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

using namespace skyreckon::binding;
using namespace skyreckon::model;
using namespace skyreckon::screens;

namespace {

// The model reads its clock from here, through the function that Flow's constructor hands to
// setClock. Step 10 of a flow moves it, and LLVMFuzzerTestOneInput sets it again before each
// input, so one input never starts from the clock another one left.
std::int64_t g_now = 1767225600;

// The device clock moved by some seconds, held within the 64-bit range.
std::int64_t aroundNow(std::int64_t seconds) {
    std::int64_t moved = 0;
    // The clock may already stand near an end of the 64-bit range when it is moved again. A sum
    // that does not fit stops at the end the move was heading for: 10 s below the maximum, a move
    // of 86400 gives the maximum. So aroundNow(-86400) is never above aroundNow(86400), and the
    // two can serve as the bounds of a range.
    if (__builtin_add_overflow(g_now, seconds, &moved))
        return seconds < 0 ? std::numeric_limits<std::int64_t>::min()
                           : std::numeric_limits<std::int64_t>::max();
    return moved;
}

using Getter = QString (ObservationModel::*)() const;
using Setter = void (ObservationModel::*)(const QString&);
// A text input as a pair of member pointers, so that a fuzzed index can choose the field to type
// into, and the store checks can read the same field from either of two models.
struct Field {
    Getter get;
    Setter set;
};
// The order matters: the first kStoredFields entries are the ones checked against the store, and
// entry k there belongs with kDefaults[k] and m_saved[k]. A new stored input goes among them, with
// its default at the same place and the count raised; any other input goes after them.
const Field kFields[] = {
    {&ObservationModel::latitudeText, &ObservationModel::setLatitudeText},
    {&ObservationModel::longitudeText, &ObservationModel::setLongitudeText},
    {&ObservationModel::eyeHeightText, &ObservationModel::setEyeHeightText},
    {&ObservationModel::indexErrorText, &ObservationModel::setIndexErrorText},
    {&ObservationModel::courseText, &ObservationModel::setCourseText},
    {&ObservationModel::speedText, &ObservationModel::setSpeedText},
    {&ObservationModel::clockCorrectionText, &ObservationModel::setClockCorrectionText},
    {&ObservationModel::dateText, &ObservationModel::setDateText},
    {&ObservationModel::hourText, &ObservationModel::setHourText},
    {&ObservationModel::minuteText, &ObservationModel::setMinuteText},
    {&ObservationModel::secondText, &ObservationModel::setSecondText},
    {&ObservationModel::sunAltitudeDegText, &ObservationModel::setSunAltitudeDegText},
    {&ObservationModel::sunAltitudeMinText, &ObservationModel::setSunAltitudeMinText},
    {&ObservationModel::sunHourText, &ObservationModel::setSunHourText},
    {&ObservationModel::sunMinuteText, &ObservationModel::setSunMinuteText},
    {&ObservationModel::sunSecondText, &ObservationModel::setSunSecondText},
};
constexpr int kStoredFields = 7;  // the first seven are remembered between runs
// The texts expected of a restored model where nothing, or only an empty text, was saved. They are
// compared as texts, not as numbers, so "50" in place of "50.000" would fail the check in restart.
const char* const kDefaults[kStoredFields] = {"50.000", "-2.000", "3", "0", "0", "0", "0"};

bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool sameObserver(const ObserverValues& a, const ObserverValues& b) {
    return sameBits(a.lat(), b.lat()) && sameBits(a.lon(), b.lon()) &&
           sameBits(a.eye_height_m(), b.eye_height_m()) &&
           sameBits(a.index_corr_arcmin(), b.index_corr_arcmin()) &&
           sameBits(a.course_deg(), b.course_deg()) && sameBits(a.speed_kn(), b.speed_kn());
}

std::int64_t floorMod(std::int64_t a, std::int64_t b) {
    return skyreckon::model::utc::floorMod(a, b);
}

// Every result through the formatters the screens use.
void formatEverything(const ObservationModel& model) {
    using namespace skyreckon;
    // The returned texts are dropped here and below. What is tried is that the formatters get
    // through whatever values the fuzzed inputs led to.
    const auto angle = [](double v) {
        formatHemisphereAngle(QStringLiteral("N"), QStringLiteral("S"), v);
        formatFixed(v, 1);
    };
    formatUtcTime(model.computeTime());
    if (model.sunPanel()) {
        const SunPanel& p = *model.sunPanel();
        // A rise or a set can be absent on its own, so each time, and each azimuth below, is
        // formatted only when it is there.
        for (auto v : {p.riseSet().riseMin(), p.riseSet().setMin()})
            if (v) formatMinuteOfDay(*v);
        for (auto v : {p.riseSet().riseAz(), p.riseSet().setAz()})
            if (v) formatFixed(*v, 0);
        for (const TwilightWindow& w : p.twilight()) {
            formatMinuteOfDay(w.start_min());
            formatMinuteOfDay(w.end_min());
        }
        formatMinuteOfDay(p.passage().minute());
        formatFixed(p.passage().max_alt(), 1);
        angle(p.sun().dec());
        formatFixed(p.sun().gha(), 1);
        formatFixed(p.sun().alt(), 1);
        formatFixed(p.sun().az(), 0);
    }
    for (const QList<StarSightRow*>* rows : {&model.starRows(), &model.bodyRows()}) {
        for (const StarSightRow* row : *rows) {
            formatFixed(row->star().pos().az(), 0);
            formatFixed(row->star().pos().alt(), 0);
            if (row->latitude()) angle(*row->latitude());
        }
    }
    if (model.moonPlanets()) {
        for (const SkyBodyEntry& body : model.moonPlanets()->bodies()) {
            formatFixed(body.alt(), 1);
            formatFixed(body.az(), 1);
        }
        // The illuminated part is a fraction and is shown in percent: 0.47 is formatted as 47.
        formatFixed(100 * model.moonPlanets()->moonIlluminated(), 0);
    }
    for (const ReducedSight& r : model.reducedSights()) {
        formatUtcTime(r.time());
        for (double v : {r.hc_deg(), r.zn_deg(), r.dip_arcmin(), r.refraction_arcmin(), r.ho_deg(),
                         r.run_arcmin(), r.ho_adv_deg(), r.intercept_nm()})
            formatFixed(v, 1);
    }
    if (model.fix()) {
        angle(model.fix()->lat());
        angle(model.fix()->lon());
        formatFixed(model.fix()->dlat_nm(), 1);
        formatFixed(model.fix()->ddep_nm(), 1);
    }
    if (model.fixTime()) formatUtcTime(*model.fixTime());
    if (model.observer()) {
        angle(model.observer()->lat());
        angle(model.observer()->lon());
    }
    if (model.sunSight()) {
        formatUtcTime(model.sunSight()->time());
        formatFixed(model.sunSight()->sight().intercept_nm(), 1);
        formatFixed(model.sunSight()->sight().zn_deg(), 0);
    }
    // What QML reads.
    model.skyValue();
    // Only the calls matter. They build the values for the QML side from the same state as above,
    // including states where there is no sky, fix or sight yet.
    model.sunPanelValue();
    model.reducedSightList();
    model.fixValue();
    model.fixTimeValue();
    model.observerValue();
    model.sunSightValue();
    model.starRowObjects();
    model.bodyRowObjects();
    model.moonPlanetsValue();
    const QList<PlotLine> lines = model.starPlotLines();
    // Each reduced sight must give exactly one plot line, also when the sights were too few for a
    // fix; before any Compute fix both lists are empty.
    FUZZ_CHECK(lines.size() == model.reducedSights().size(), "%d plot lines for %d sights",
               int(lines.size()), int(model.reducedSights().size()));
    for (const PlotLine& line : lines)
        FUZZ_CHECK(!line.label().isEmpty(), "a plot line without a label");
    // The Sun's list holds one line while there is a Sun sight and is empty otherwise.
    FUZZ_CHECK(model.sunPlotLineList().size() == (model.sunSight() ? 1 : 0), "Sun plot line");
    model.plotLines();
    model.sunPlotLines();
}

// Drives one model through the steps an input chooses and keeps beside it what the model should
// hold. Each operation reads what it needs before the call, makes the call through notifying, and
// compares afterwards. m_savePending and m_saved follow the store in the same way: a Compute marks
// a save as due, runEventLoop records the texts it stores, and restart compares them with what a
// second model reads back.
class Flow {
public:
    explicit Flow(const QString& storePath) : m_storePath(storePath) {
        m_model.setCoreBinding(&fuzz::realCore());
        // The function reads g_now at each call, so a move of the clock is seen by the next
        // operation without telling the model.
        m_model.setClock([] { return g_now; });
        m_model.setPreferenceStore(std::make_unique<PreferenceStore>(storePath));
        // A connection to a plain function object runs at once, inside the signal, so the count is
        // complete as soon as an operation returns. The lambda holds this Flow's address, so the
        // Flow must stay where it is while the model lives.
        QObject::connect(&m_model, &ObservationModel::changed, [this] { ++m_notifications; });
        // A binding error ends the run at the step that raised it, whatever the operation itself
        // then reports.
        QObject::connect(&m_model, &ObservationModel::operationFailed, [](const QString& e) {
            FUZZ_CHECK(false, "the binding raised an error: %s", qPrintable(e));
        });
    }

    void run(FuzzedDataProvider& in) {
        // The bytes end the flow as well as the count. Without that test an exhausted input would
        // go on to step 40 with the lowest value of every range, which is the typing of case 0.
        for (int step = 0; step < 40 && in.remaining_bytes() > 0; ++step) {
            // Typing has the two values 0 and 1, and a whole watch has 14 and 15 through the
            // default, so each of them gets two chances in sixteen and the other steps one.
            switch (in.ConsumeIntegralInRange<int>(0, 15)) {
                case 0:
                case 1:
                    type(in);
                    break;
                case 2:
                    typeIntoRow(in);
                    break;
                case 3:
                    compute();
                    break;
                case 4:
                    computeFix();
                    break;
                case 5:
                    computeSun();
                    break;
                case 6:
                    exclude(in);
                    break;
                case 7:
                    manualUtc(in.ConsumeBool());
                    break;
                case 8:
                    runEventLoop();
                    break;
                case 9:
                    restart();
                    break;
                case 10:
                    // Half of the moves start from the present clock, which makes Computes close
                    // to each other likely; the others take any time. Nothing in the model is
                    // told; the next operation that reads the clock finds it moved.
                    g_now = in.ConsumeBool()
                                ? fuzz::anyInt64(in, aroundNow(-86400), aroundNow(86400))
                                : fuzz::anyTime(in);
                    break;
                case 11:
                    typeSight(in);
                    break;
                case 12:
                    changeBodies(in);
                    break;
                case 13:
                    changeShots(in);
                    break;
                default:
                    watch(in);
            }
            // Runs after every step, not only after a Compute, because typing, toggles and refused
            // operations also leave states that the screens have to show.
            formatEverything(m_model);
        }
    }

private:
    QString typedText(FuzzedDataProvider& in) {
        const QString text = fuzz::anyText(in);
        // Mostly through the number field's filter; now and then raw, as restored from a store.
        return in.ConsumeIntegralInRange<int>(0, 5) == 0
                   ? text
                   : skyreckon::screens::filterNumberText(text);
    }

    void type(FuzzedDataProvider& in) {
        const Field& field =
            kFields[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kFields) - 1)];
        (m_model.*field.set)(typedText(in));
    }

    // A proposed star's row or an added body's.
    StarSightRow* anyRow(FuzzedDataProvider& in) {
        // A copy of the list, so appending the added bodies' rows does not touch the model's own.
        QList<StarSightRow*> rows = m_model.starRows();
        rows.append(m_model.bodyRows());
        // Before the first Compute there may be no row at all. Callers have to take a null, and no
        // byte is used up for the choice.
        if (rows.isEmpty()) return nullptr;
        return rows.at(in.ConsumeIntegralInRange<qsizetype>(0, rows.size() - 1));
    }

    // Adds a body (any choice number, the list's and others), chooses another for an added row,
    // or removes one.
    void changeBodies(FuzzedDataProvider& in) {
        const int choice = in.ConsumeIntegralInRange<int>(-1, kAddedBodyCount);
        const QList<StarSightRow*> rows = m_model.bodyRows();
        // With no added row this is null, and the null is passed on: choosing a body for no row
        // and removing no row must both pass without harm.
        StarSightRow* row = rows.isEmpty()
                                ? nullptr
                                : rows.at(in.ConsumeIntegralInRange<qsizetype>(0, rows.size() - 1));
        switch (in.ConsumeIntegralInRange<int>(0, 2)) {
            case 0: {
                StarSightRow* added = m_model.addBody(choice);
                // A row comes back exactly when there is a sky and the number stands for a body;
                // in every other case the answer must be null.
                FUZZ_CHECK((added != nullptr) == (m_model.hasSky() && addedBodyAt(choice)),
                           "a body added without a sky or for no body");
                break;
            }
            case 1:
                m_model.setBodyChoice(row, choice);
                break;
            default:
                m_model.removeBody(row);
                // After the removal the pointer is only compared with the list and never followed,
                // since the row may be gone.
                FUZZ_CHECK(row == nullptr || !m_model.bodyRows().contains(row),
                           "a row not removed");
        }
    }

    // A run of shots changed: a row's or the Sun's (or shots the model does not know: none), by
    // any press of its card with any shot number, and fuzzed texts typed into its shots. The run
    // never holds fewer than one or more than nine shots, and a press that changes it notifies
    // once.
    void changeShots(FuzzedDataProvider& in) {
        SightShots* shots = nullptr;
        if (in.ConsumeBool()) {
            StarSightRow* row = anyRow(in);
            shots = row ? row->shots() : nullptr;
        } else {
            shots = m_model.sunShots();
        }
        // Goes one below the first shot and one past the last a full run can have, so numbers
        // without a shot come up as well.
        const int shot = in.ConsumeIntegralInRange<int>(-1, int(kMaxRunShots));
        // No shots count as 0, so the conditions below can use the count without asking again
        // whether there is a run.
        const int countBefore = shots ? shots->count() : 0;
        // Set to 0 here because these presses do not go through notifying; the cases that check
        // the count need it to hold this press alone.
        m_notifications = 0;
        switch (in.ConsumeIntegralInRange<int>(0, 5)) {
            case 0: {
                const bool added = m_model.addShot(shots);
                // Refused for no run and for a full one. With one shot the answer is true and one
                // notification follows; at kMaxRunShots it is false and none follows.
                FUZZ_CHECK(added == (shots != nullptr && countBefore < int(kMaxRunShots)),
                           "Add a shot gave %d at %d shots", int(added), countBefore);
                FUZZ_CHECK(m_notifications == (added ? 1 : 0), "Add a shot notified %d times",
                           m_notifications);
                break;
            }
            case 1:
                m_model.typeShot(shots, shot, in.ConsumeIntegralInRange<int>(-1, 5), typedText(in));
                break;
            case 2:
                m_model.toggleShot(shots, shot);
                // Only a shot that exists notifies. In a run of three, shot 2 gives one
                // notification, and shots 3 and -1 give none.
                FUZZ_CHECK(m_notifications == (shots && shot >= 0 && shot < countBefore ? 1 : 0),
                           "a shot's Leave out notified %d times", m_notifications);
                break;
            case 3:
                m_model.removeShot(shots, shot);
                // The first shot, number 0, cannot be removed, which is what keeps a run from
                // becoming empty. Of three shots, removing shot 2 leaves two; removing shot 0 or
                // shot 3 leaves three.
                FUZZ_CHECK(!shots || shots->count() ==
                                         countBefore - (shot >= 1 && shot < countBefore ? 1 : 0),
                           "Remove of shot %d left %d of %d", shot, shots->count(), countBefore);
                break;
            case 4:
                m_model.markShot(shots, shot);
                break;
            default:
                m_model.undoMarkShot(shots);
        }
        // Checked after every kind of press, including typing, marking and undoing a mark, which
        // have no check of their own above.
        if (shots)
            FUZZ_CHECK(shots->count() >= 1 && shots->count() <= int(kMaxRunShots), "%d shots",
                       shots->count());
    }

    void typeIntoRow(FuzzedDataProvider& in) {
        StarSightRow* row = anyRow(in);
        if (!row) return;
        const QString text = typedText(in);
        switch (in.ConsumeIntegralInRange<int>(0, 4)) {
            case 0:
                row->setAltDegText(text);
                break;
            case 1:
                row->setAltMinText(text);
                break;
            case 2:
                row->setHourText(text);
                break;
            case 3:
                row->setMinuteText(text);
                break;
            default:
                row->setSecondText(text);
        }
    }

    // A plausible sight, so that fixes are reached often: altitude degrees and minutes, and a
    // time a few minutes from the Compute.
    void typeSight(FuzzedDataProvider& in) {
        // The range runs a little past the horizon and the zenith, so altitudes that the reading
        // or the reduction has to cope with are mixed among the ordinary ones.
        const QString deg = QString::number(in.ConsumeIntegralInRange<int>(-5, 95));
        // Tenths of a minute from 0 to 59.9: 305 becomes "30.5".
        const QString min = QString::number(in.ConsumeIntegralInRange<int>(0, 599) / 10.0);
        // Only hour, minute and second are typed; the day is lost. sightTime has to find it again
        // from the time of the Compute, so sights on the other side of midnight are tried too.
        const skyreckon::model::utc::CivilTime c = skyreckon::model::utc::civilFromUnix(
            m_model.computeTime() + in.ConsumeIntegralInRange<int>(-1800, 1800));
        // When no row exists, or the coin falls the other way, the same sight is typed into the
        // Sun's fields, so the step always types something.
        if (StarSightRow* row = in.ConsumeBool() ? anyRow(in) : nullptr) {
            row->setAltDegText(deg);
            row->setAltMinText(min);
            row->setHourText(twoDigits(c.hour));
            row->setMinuteText(twoDigits(c.minute));
            row->setSecondText(twoDigits(c.second));
        } else {
            m_model.setSunAltitudeDegText(deg);
            m_model.setSunAltitudeMinText(min);
            m_model.setSunHourText(twoDigits(c.hour));
            m_model.setSunMinuteText(twoDigits(c.minute));
            m_model.setSunSecondText(twoDigits(c.second));
        }
    }

    // A navigator's watch: Compute, plausible sights typed into some rows, Compute fix, a few
    // Exclude toggles, and a Sun sight.
    void watch(FuzzedDataProvider& in) {
        // Comes first because the sight times below are set around computeTime. If the Compute is
        // refused for its manual time, the rest works on the rows and the time of the earlier one,
        // or on no rows at all.
        compute();
        for (StarSightRow* row : m_model.starRows()) {
            // Skips about one row in four. An exhausted input skips none and types the lowest
            // values, altitude 5 degrees and 0 minutes at 1200 s before the Compute, so even a
            // short input goes on to a Compute fix with sights in its rows.
            if (in.ConsumeIntegralInRange<int>(0, 3) == 3)  // (0 once the bytes run out)
                continue;
            row->setAltDegText(QString::number(in.ConsumeIntegralInRange<int>(5, 80)));
            row->setAltMinText(QString::number(in.ConsumeIntegralInRange<int>(0, 599) / 10.0));
            const skyreckon::model::utc::CivilTime c = skyreckon::model::utc::civilFromUnix(
                m_model.computeTime() + in.ConsumeIntegralInRange<int>(-1200, 1200));
            row->setHourText(twoDigits(c.hour));
            row->setMinuteText(twoDigits(c.minute));
            row->setSecondText(twoDigits(c.second));
        }
        computeFix();
        for (int k = in.ConsumeIntegralInRange<int>(0, 3); k > 0; --k) exclude(in);
        m_model.setSunAltitudeDegText(QString::number(in.ConsumeIntegralInRange<int>(-2, 70)));
        m_model.setSunAltitudeMinText(QString::number(in.ConsumeIntegralInRange<int>(0, 59)));
        computeSun();
    }

    // Runs one operation and checks it notified exactly `expected` times.
    template <class Operation>
    void notifying(const char* name, int expected, Operation&& operation) {
        // Typing and clock steps leave their own notifications in the count, so it starts again
        // from 0. An expected 0 is checked just as strictly: the operation must then stay silent.
        m_notifications = 0;
        operation();
        FUZZ_CHECK(m_notifications == expected, "%s notified %d times", name, m_notifications);
    }

    void compute() {
        const std::int64_t before = m_model.computeTime();
        // Absent in two cases, with the chip off and with texts that give no time; refused, below,
        // is true only for the second. It is read before the Compute, like the expected time and
        // the observer, so that the check does not rest on what the Compute left behind.
        const std::optional<std::int64_t> manual =
            m_model.manualUtc() ? m_model.manualUtcSeconds() : std::nullopt;
        const bool refused = m_model.manualUtc() && !manual;
        // The 0 is never compared: it stands only when the Compute is refused, and that case
        // returns before the time is checked.
        const std::int64_t expectedTime =
            m_model.manualUtc() ? manual.value_or(0) : m_model.clockNow();
        const ObserverValues observer = m_model.currentObserver();
        notifying("compute", 1, [&] { m_model.compute(); });

        if (refused) {
            FUZZ_CHECK(m_model.message() == ObservationModel::kManualTimeMessage,
                       "refused Compute without its message");
            // The return below also skips the mark for a save, so a refused Compute is not
            // expected to store anything. A save still due from an earlier Compute stays due.
            FUZZ_CHECK(m_model.computeTime() == before, "refused Compute changed the time");
            return;
        }
        FUZZ_CHECK(!m_model.message(), "Compute with a message: %s",
                   qPrintable(*m_model.message()));
        FUZZ_CHECK(m_model.computeTime() == expectedTime, "computeTime %lld, expected %lld",
                   (long long)m_model.computeTime(), (long long)expectedTime);
        // The clock can be moved far outside the calendar. As computeTime must equal what clockNow
        // gave, this also requires clockNow to stay within the calendar's limits.
        FUZZ_CHECK(m_model.computeTime() >= skyreckon::model::utc::kMinTime &&
                       m_model.computeTime() <= skyreckon::model::utc::kMaxTime,
                   "computeTime %lld beyond the calendar", (long long)m_model.computeTime());
        FUZZ_CHECK(m_model.hasSky() && m_model.sky()->stars().size() == 33 && m_model.sunPanel(),
                   "Compute without a sky");
        FUZZ_CHECK(m_model.starRows().size() <= 6, "%d rows", int(m_model.starRows().size()));
        const skyreckon::model::utc::CivilTime c =
            skyreckon::model::utc::civilFromUnix(m_model.computeTime());
        QList<int> numbers;
        for (const StarSightRow* row : m_model.starRows()) {
            // The rows start with the hour and minute of the Compute, but the seconds are always
            // "00": a Compute at 14:05:37 gives 14, 05 and 00. Altitudes are empty and no row is
            // excluded, whatever the earlier rows held.
            FUZZ_CHECK(row->hourText() == twoDigits(c.hour) &&
                           row->minuteText() == twoDigits(c.minute) && row->secondText() == u"00" &&
                           row->altDegText().isEmpty() && row->altMinText().isEmpty() &&
                           !row->excluded(),
                       "a new row's texts");
            // Each row has a star of its own, numbered from 1 to 33; numbers collects those
            // already seen to catch a star proposed twice.
            FUZZ_CHECK(row->star().number() >= 1 && row->star().number() <= 33 &&
                           !numbers.contains(row->star().number()),
                       "row star %d", row->star().number());
            numbers.append(row->star().number());
        }
        FUZZ_CHECK(m_model.sunPanel()->twilight().size() <= 4, "twilight windows");
        // The old sights belong to another time and other rows, so nothing reduced from them may
        // remain beside the new sky.
        FUZZ_CHECK(m_model.reducedSights().isEmpty() && !m_model.fix() && !m_model.fixTime() &&
                       !m_model.sunSight(),
                   "results of an earlier Compute survived");
        FUZZ_CHECK(m_model.observer() && sameObserver(*m_model.observer(), observer),
                   "observer of the Compute");
        // The Compute has only started the save. Which texts are stored is settled in
        // runEventLoop, so nothing is copied here.
        m_savePending = true;
    }

    void computeFix() {
        struct Expected {
            std::int64_t time;
            int body;
        };
        const bool hadSky = m_model.hasSky();
        // Needed for the case without sights, where the reference time must stay as it was
        // although the sights and the fix are cleared.
        const std::optional<std::int64_t> fixTimeBefore = m_model.fixTime();
        notifying("computeFix", 1, [&] { m_model.computeFix(); });
        // A sight of one shot is its texts; a run's is its fit, which the fix has just worked.
        QList<Expected> sights;
        // Only the proposed stars' rows are gathered, in their order on the list. A sight from an
        // added body in the fix, or sights in another order, would therefore fail the comparison
        // of counts or of entries below.
        for (const StarSightRow* row : m_model.starRows()) {
            if (row->excluded()) continue;
            if (row->shots()->isRun()) {
                // A run that could not be fitted gives no sight and is passed over without an
                // error, like a single shot whose altitude cannot be read.
                const std::optional<RunOutcome>& run = row->shots()->outcome();
                if (hadSky && run && run->fitted())
                    sights.append({run->sightTime, row->star().number()});
                continue;
            }
            if (!sightAltitude(row->altDegText(), row->altMinText())) continue;
            sights.append({sightTime(row->hourText(), row->minuteText(), row->secondText(),
                                     m_model.computeTime()),
                           row->star().number()});
        }
        checkFix(hadSky, sights.size(), fixTimeBefore);
        // Both sizes bound the loop, because checkFix compares them only when there is a sky and
        // at least one sight.
        for (int i = 0; i < sights.size() && i < m_model.reducedSights().size(); ++i) {
            const ReducedSight& r = m_model.reducedSights().at(i);
            FUZZ_CHECK(r.time() == sights[i].time && r.body() == sights[i].body,
                       "sight %d reduced for body %d at %lld", i, r.body(), (long long)r.time());
        }
    }

    void checkFix(bool hadSky, qsizetype sightCount, std::optional<std::int64_t> fixTimeBefore) {
        // The cases are tried in the order of their precedence: no sky, then no sight, then one
        // sight, then a fix. Each has its own message, and only a real fix has none.
        if (!hadSky) {
            FUZZ_CHECK(m_model.message() == ObservationModel::kComputeFirstMessage,
                       "Compute fix before Compute");
            return;
        }
        if (sightCount == 0) {
            FUZZ_CHECK(m_model.message() == ObservationModel::kNoAltitudeMessage &&
                           m_model.reducedSights().isEmpty() && !m_model.fix() &&
                           m_model.fixTime() == fixTimeBefore,
                       "Compute fix without sights");
            return;
        }
        FUZZ_CHECK(m_model.reducedSights().size() == sightCount, "%d reduced of %d sights",
                   int(m_model.reducedSights().size()), int(sightCount));
        // One sight is still reduced and still gets a reference time, so this case goes on to the
        // checks below; only the fix is missing.
        if (sightCount == 1)
            FUZZ_CHECK(m_model.message() == ObservationModel::kTwoSightsMessage && !m_model.fix(),
                       "one sight");
        else
            FUZZ_CHECK(!m_model.message() && m_model.fix() && m_model.fix()->count() == sightCount,
                       "a fix of %d sights", int(sightCount));
        std::int64_t earliest = m_model.reducedSights().front().time();
        for (const ReducedSight& r : m_model.reducedSights()) {
            earliest = std::min<std::int64_t>(earliest, r.time());
            const std::int64_t away = r.time() - m_model.computeTime();
            // The day chosen for a sight must bring it within twelve hours of the Compute. With a
            // Compute at 23:50, a sight at 00:10 belongs to the next day, 1200 s later, and not to
            // the same day, 85200 s earlier.
            FUZZ_CHECK(away >= -43200 && away <= 43200, "sight %lld s from the Compute",
                       (long long)away);
        }
        FUZZ_CHECK(m_model.fixTime(), "no reference time");
        const std::int64_t reference = *m_model.fixTime();
        FUZZ_CHECK(reference == fuzz::realCore().fixReferenceTime(earliest), "reference time");
        // The reference is the next full quarter of an hour after the earliest sight, and strictly
        // later than it: 1000 gives 1800, and 1800 itself gives 2700. For times beyond these
        // bounds only the agreement with the core, above, is checked.
        if (earliest > -(std::int64_t{1} << 43) && earliest < (std::int64_t{1} << 43))
            FUZZ_CHECK(reference > earliest && reference - earliest <= 900 &&
                           floorMod(reference, 900) == 0,
                       "reference %lld for %lld", (long long)reference, (long long)earliest);
    }

    void computeSun() {
        const bool hadSky = m_model.hasSky();
        const auto altitude =
            sightAltitude(m_model.sunAltitudeDegText(), m_model.sunAltitudeMinText());
        const std::int64_t time = sightTime(m_model.sunHourText(), m_model.sunMinuteText(),
                                            m_model.sunSecondText(), m_model.computeTime());
        // Copies, not references, of the star results, so that the last check compares them with
        // the state before the Compute Sun and not with themselves.
        const auto fixBefore = m_model.fix();
        const auto sightsBefore = m_model.reducedSights();
        notifying("computeSun", 1, [&] { m_model.computeSun(); });
        if (!hadSky) {
            FUZZ_CHECK(m_model.message() == ObservationModel::kComputeFirstMessage,
                       "Compute Sun before Compute");
            return;
        }
        if (!altitude) {
            FUZZ_CHECK(m_model.message() == ObservationModel::kSunAltitudeMessage,
                       "Compute Sun without an altitude");
            return;
        }
        // Body 0 is the Sun. The time is held twice, in the Sun sight and in the reduced sight
        // inside it, and both must be the time read from the texts.
        FUZZ_CHECK(!m_model.message() && m_model.sunSight() && m_model.sunSight()->time() == time &&
                       m_model.sunSight()->sight().body() == 0 &&
                       m_model.sunSight()->sight().time() == time,
                   "Sun sight");
        const ReducedSight& r = m_model.sunSight()->sight();
        // The Sun's sight is not carried forward to another time, so its run must be exactly 0.
        // When the azimuth is not finite nothing is required of the run.
        if (std::isfinite(r.zn_deg()))
            FUZZ_CHECK(r.run_arcmin() == 0.0, "a run of %.17g for the Sun", r.run_arcmin());
        FUZZ_CHECK(m_model.fix() == fixBefore && m_model.reducedSights() == sightsBefore,
                   "Compute Sun changed the star results");
    }

    void exclude(FuzzedDataProvider& in) {
        // There are at most six star rows, so -1 and 6 are outside the list at any time, and
        // smaller numbers are too when there are fewer rows.
        const int index = in.ConsumeIntegralInRange<int>(-1, 6);
        const bool value = in.ConsumeBool();
        const bool valid = index >= 0 && index < m_model.starRows().size();
        // A row that exists notifies once even when the chip already had this value; an index
        // outside the list must change nothing and stay silent.
        notifying("setExcludedAt", valid ? 1 : 0, [&] { m_model.setExcludedAt(index, value); });
        if (valid) FUZZ_CHECK(m_model.starRows().at(index)->excluded() == value, "Exclude chip");
    }

    void manualUtc(bool on) {
        // Turning the chip on fills the fields only when the date is empty. Both this and the
        // clock are read before the call, since the call itself changes the texts. Setting the
        // chip to the state it already has must still notify once.
        const bool fill = on && m_model.dateText().isEmpty();
        const std::int64_t now = m_model.clockNow();
        notifying("setManualUtc", 1, [&] { m_model.setManualUtc(on); });
        FUZZ_CHECK(m_model.manualUtc() == on, "manual UTC chip");
        // The fields filled from the clock read back as that very second.
        if (fill && skyreckon::model::utc::civilFromUnix(now).year >= 0) {
            const auto t = m_model.manualUtcSeconds();
            FUZZ_CHECK(t && *t == now, "filled %s %s:%s:%s from %lld",
                       qPrintable(m_model.dateText()), qPrintable(m_model.hourText()),
                       qPrintable(m_model.minuteText()), qPrintable(m_model.secondText()),
                       (long long)now);
        }
    }

    // The event loop runs the save that a Compute started; the texts are stored as they are now.
    void runEventLoop() {
        QCoreApplication::sendPostedEvents();
        if (m_savePending) {
            // Records the texts at this moment, not at the Compute. If "50" was computed and "51"
            // typed before the loop ran, "51" is what a restart must bring back; anything typed
            // after the loop waits for the next Compute.
            for (int k = 0; k < kStoredFields; ++k) m_saved[k] = (m_model.*kFields[k].get)();
            m_savePending = false;
        }
    }

    // A second start of the program on the same store: every input that a save stored comes
    // back exactly as it was typed; the others keep their defaults.
    void restart() {
        // Both steps are needed before the second model reads the store: this one starts a save
        // that is still due, and the next waits until it is written. Without them restored texts
        // could be older than m_saved.
        runEventLoop();
        m_model.preferenceStore().waitForWrites();  // the saves run on the store's thread
        // A separate model that lives only for this check. The flow goes on afterwards with
        // m_model, whose texts and results are not touched.
        ObservationModel next;
        next.setCoreBinding(&fuzz::realCore());
        next.setPreferenceStore(std::make_unique<PreferenceStore>(m_storePath));
        int notifications = 0;
        QObject::connect(&next, &ObservationModel::changed, [&] { ++notifications; });
        next.restoreInputs();
        // One notification for the whole restore, however many inputs come back.
        FUZZ_CHECK(notifications == 1, "restoreInputs notified %d times", notifications);
        for (int k = 0; k < kStoredFields; ++k) {
            // An empty text counts as nothing saved: an eye height saved as "" comes back as "3".
            // A text of a single space is not empty and must come back as that space.
            const QString expected = m_saved[k] && !m_saved[k]->isEmpty()
                                         ? *m_saved[k]
                                         : QString::fromLatin1(kDefaults[k]);
            const QString restored = (next.*kFields[k].get)();
            FUZZ_CHECK(restored == expected, "input %d restored as %s, stored %s", k,
                       fuzz::printable(restored).c_str(), fuzz::printable(expected).c_str());
        }
    }

    ObservationModel m_model;
    QString m_storePath;
    int m_notifications = 0;
    // True from an accepted Compute until the event loop next runs. Several Computes in between
    // are covered by the one record of the texts.
    bool m_savePending = false;
    // Absent until the first save, and afterwards the texts of the latest one.
    std::array<std::optional<QString>, kStoredFields> m_saved;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Posted events are delivered through the application object, so it has to exist before the
    // first input. Being static, it serves all of them.
    static QCoreApplication application(*argc, *argv);
    fuzz::realCore();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString storePath = fuzz::storeFolder() + QStringLiteral("/flow.ini");
    // A store left by the input before would bring back its texts where restart expects the
    // defaults.
    QFile::remove(storePath);
    // Starts every input from the same clock, so a finding can be repeated from its bytes alone.
    g_now = 1767225600 + 86400 * 300 + 3600 * 18;
    FuzzedDataProvider in(data, size);
    {
        // The inner block ends the model's life before the events are sent once more below, so an
        // event still queued for it would be delivered while this input is running and not during
        // a later one.
        Flow flow(storePath);
        flow.run(in);
    }
    // Anything a closed model still had to do is done; nothing is left queued for it.
    QCoreApplication::sendPostedEvents();
    return 0;
}
