// ObservationModel: owns every input text and every result of the program, reads the inputs and
// the clock, runs Compute, Compute fix, Compute Sun and Exclude through the core binding, and
// keeps the inputs between runs.
//
// How QML sees it (module "Skyreckon"; create one `ObservationModel {}` in the root):
//  - Inputs are QString properties holding the text exactly as typed (latitudeText, ...,
//    sunSecondText) plus the bool manualUtc. They are read only when an operation runs, each
//    text once per operation. Each group notifies when one of its texts changes, by typing or
//    otherwise: observerTextsChanged (position, eye height, sextant error, course, speed, clock
//    correction), utcInputsChanged (manualUtc and the manual date and time), sunTextsChanged (the
//    Sun sight); the sight rows notify their own texts (sight_row.h).
//  - changed() is the model's notification of its results: emitted exactly once at the end of
//    each operation (compute, computeFix, computeSun, setExcluded, setManualUtc, restoreInputs,
//    restoreSession, resetSession, the added bodies' operations, markSun and its undo). Every
//    result property below notifies with it.
//  - sightRows is the Stars tab's cards as an item model (sight_row_list.h): a reset when the rows
//    are replaced, an insert or a removal for an added body, dataChanged of a row for everything
//    else; the cards are a Repeater over it.
//  - Results: computeTime (qint64, 0 before the first Compute); sky, sunPanel, fix, fixTime,
//    observer, sunSight are QVariant properties holding a value type (SkyResult, SunPanel,
//    FixResult, qint64 Unix seconds, ObserverValues, SunSightResult) or `undefined` when absent;
//    hasSky is a shortcut for sky !== undefined. reducedSights is a list of ReducedSight. message
//    is the one message line, "" when absent. almanacNotice is the Position tab's notice when the
//    sky was computed for an instant outside the built-in almanac's span (almanac_span.h), else
//    "". fixPasses, fixConverged and fixDistanceFromDrNm say how Compute fix worked the fix: each
//    sight reduced from the DR run on or back to its time, then again from each fix found, until
//    the fix stays put. constantErrorText warns, "" otherwise, when the fix's sights all read
//    alike too high or too low (an index error misread or not applied).
//  - Value types read by field: row.star.name, row.star.pos.az, model.sunPanel.riseSet.riseMin
//    (undefined when absent), model.sunPanel.twilight[i].start_min, model.fix.dlat_nm,
//    model.sunSight.sight.intercept_nm, model.observer.lat ...
//  - Operations: compute(), computeFix(), computeSun(), setExcluded(row, bool) (row object) or
//    setExcludedAt(index, bool), setManualUtc(bool); queries plotLines() and sunPlotLines()
//    (lists of PlotLine), clockNow() (Unix seconds). An error raised by the core binding during
//    an operation stops it where it happened, without a notification: the error's text goes to
//    Qt's message handler (qCritical) and comes with operationFailed(error); the QML call itself
//    returns normally, no JavaScript error is raised.
//  - Start-up: the program gives the model its CoreBinding (setCoreBinding) before any
//    operation runs; restoreInputs(); welcomeAtStart() reads "welcome.atStart",
//    setWelcomeAtStart(bool) writes it. readPreference(key) gives the stored text or undefined;
//    writePreference(key, text) stores one. Writes (these two, and the save of the inputs that
//    compute() starts) return at once and complete on the store's thread; reads wait for them.
//  - The session: session() gives what was typed and computed, restoreSession() takes it back
//    (the session keeper's start), resetSession() starts a fresh one (New session).
#pragma once

#include "binding/core_binding.h"
#include "logbook/logbook.h"
#include "model/almanac_choice.h"
#include "model/constant_error.h"
#include "model/fix_quality.h"
#include "model/model_results.h"
#include "model/model_session.h"
#include "model/preference_store.h"
#include "model/sight_mark.h"
#include "model/sight_row.h"
#include "model/sight_row_list.h"

#include <QtCore/qdebug.h>
#include <QtCore/qobject.h>
#include <QtCore/qstring.h>
#include <QtCore/qvariant.h>
#include <QtQmlIntegration/qqmlintegration.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace skyreckon::model {

class SessionKeeper;
class AddedSights;

class ObservationModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("model/session_keeper.h")

    // Observer inputs (Position tab)
    Q_PROPERTY(
        QString latitudeText READ latitudeText WRITE setLatitudeText NOTIFY observerTextsChanged)
    Q_PROPERTY(
        QString longitudeText READ longitudeText WRITE setLongitudeText NOTIFY observerTextsChanged)
    Q_PROPERTY(
        QString eyeHeightText READ eyeHeightText WRITE setEyeHeightText NOTIFY observerTextsChanged)
    Q_PROPERTY(QString indexErrorText READ indexErrorText WRITE setIndexErrorText NOTIFY
                   observerTextsChanged)
    Q_PROPERTY(QString courseText READ courseText WRITE setCourseText NOTIFY observerTextsChanged)
    Q_PROPERTY(QString speedText READ speedText WRITE setSpeedText NOTIFY observerTextsChanged)
    // Clock inputs
    Q_PROPERTY(QString clockCorrectionText READ clockCorrectionText WRITE setClockCorrectionText
                   NOTIFY observerTextsChanged)
    Q_PROPERTY(bool manualUtc READ manualUtc WRITE setManualUtc NOTIFY utcInputsChanged)
    Q_PROPERTY(QString dateText READ dateText WRITE setDateText NOTIFY utcInputsChanged)
    Q_PROPERTY(QString hourText READ hourText WRITE setHourText NOTIFY utcInputsChanged)
    Q_PROPERTY(QString minuteText READ minuteText WRITE setMinuteText NOTIFY utcInputsChanged)
    Q_PROPERTY(QString secondText READ secondText WRITE setSecondText NOTIFY utcInputsChanged)
    // Sun sight inputs (Sun tab)
    Q_PROPERTY(QString sunAltitudeDegText READ sunAltitudeDegText WRITE setSunAltitudeDegText NOTIFY
                   sunTextsChanged)
    Q_PROPERTY(QString sunAltitudeMinText READ sunAltitudeMinText WRITE setSunAltitudeMinText NOTIFY
                   sunTextsChanged)
    Q_PROPERTY(QString sunHourText READ sunHourText WRITE setSunHourText NOTIFY sunTextsChanged)
    Q_PROPERTY(
        QString sunMinuteText READ sunMinuteText WRITE setSunMinuteText NOTIFY sunTextsChanged)
    Q_PROPERTY(
        QString sunSecondText READ sunSecondText WRITE setSunSecondText NOTIFY sunTextsChanged)

    // The Sun sight's run of shots (the first shot is the Sun sight's texts above).
    Q_PROPERTY(skyreckon::model::SightShots* sunShots READ sunShots CONSTANT)

    // The proposed stars' and the added bodies' rows (the Stars tab's cards).
    Q_PROPERTY(skyreckon::model::SightRowList* sightRows READ sightRows CONSTANT)

    // Results
    Q_PROPERTY(qint64 computeTime READ computeTime NOTIFY changed)
    Q_PROPERTY(bool hasSky READ hasSky NOTIFY changed)
    Q_PROPERTY(QVariant sky READ skyValue NOTIFY changed)            // SkyResult | undefined
    Q_PROPERTY(QVariant sunPanel READ sunPanelValue NOTIFY changed)  // SunPanel | undefined
    // The Moon and the planets at the computed instant (MoonPlanetsPanel | undefined), and why
    // not when the instant lies outside the ephemeris's years ("" otherwise).
    Q_PROPERTY(QVariant moonPlanets READ moonPlanetsValue NOTIFY changed)
    Q_PROPERTY(QString moonPlanetsNotice READ moonPlanetsNotice NOTIFY changed)
    Q_PROPERTY(QVariantList reducedSights READ reducedSightList NOTIFY changed)  // ReducedSight
    Q_PROPERTY(QVariant fix READ fixValue NOTIFY changed)              // FixResult | undefined
    Q_PROPERTY(QVariant fixTime READ fixTimeValue NOTIFY changed)      // qint64 | undefined
    Q_PROPERTY(QVariant observer READ observerValue NOTIFY changed)    // ObserverValues | undef.
    Q_PROPERTY(QVariant sunSight READ sunSightValue NOTIFY changed)    // SunSightResult | undef.
    Q_PROPERTY(QVariant fixSpread READ fixSpreadValue NOTIFY changed)  // FixSpread | undefined
    // Why a fix has no spread, when that is worth saying ("two sights: no check possible").
    Q_PROPERTY(QString fixSpreadNote READ fixSpreadNote NOTIFY changed)
    // How the fix on screen was worked (0, false and 0 without a valid fix): the passes of Compute
    // fix, whether the last of them settled, and how far the fix lies from the DR run on to the
    // fix's time, NM.
    Q_PROPERTY(int fixPasses READ fixPasses NOTIFY changed)
    Q_PROPERTY(bool fixConverged READ fixConverged NOTIFY changed)
    Q_PROPERTY(double fixDistanceFromDrNm READ fixDistanceFromDrNm NOTIFY changed)
    // The warning that every sight of the fix reads alike too high or too low ("All sights read
    // 1.2′ high: check the index error"), "" when there is none to give (constant_error.h).
    Q_PROPERTY(QString constantErrorText READ constantErrorText NOTIFY changed)
    // The runs of shots among the fix's sights and the uncertainty of each fitted altitude
    // ("Capella 4 shots ±0.4′, Vega 3 shots ±0.2′"), "" when no sight of the fix is a run.
    Q_PROPERTY(QString fixRunsText READ fixRunsText NOTIFY changed)
    Q_PROPERTY(QString message READ messageText NOTIFY changed)          // "" when absent
    Q_PROPERTY(QString almanacNotice READ almanacNotice NOTIFY changed)  // "" when none
    // The almanac the Sun and the stars are worked with: false the built-in compact almanac (the
    // default), true the precise ephemeris. Kept as a preference; a change works every result on
    // screen again.
    Q_PROPERTY(bool preciseAlmanac READ preciseAlmanac WRITE setPreciseAlmanac NOTIFY changed)
    // The almanac each result on screen came from ("compact almanac", "precise ephemeris"; ""
    // without that result): the Compute's Sun and stars, the fix, the Sun tab's line.
    Q_PROPERTY(QString skyAlmanacName READ skyAlmanacName NOTIFY changed)
    Q_PROPERTY(QString fixAlmanacName READ fixAlmanacName NOTIFY changed)
    Q_PROPERTY(QString sunAlmanacName READ sunAlmanacName NOTIFY changed)
    // Whether the almanac notice offers the precise ephemeris in one press: the computed instant
    // lies outside the compact almanac's years and inside the ephemeris's, and the compact one is
    // chosen.
    Q_PROPERTY(bool almanacSwitchOffered READ almanacSwitchOffered NOTIFY changed)
    // The session and the log, once keepSession() has started them; null before.
    Q_PROPERTY(skyreckon::model::SessionKeeper* session READ sessionKeeper NOTIFY changed)

public:
    // The clock: Unix seconds of the device's wall clock in UTC, fraction dropped.
    using Clock = std::function<std::int64_t()>;
    static std::int64_t systemClock();

    // The messages of the operations.
    static const QString kManualTimeMessage;
    static const QString kComputeFirstMessage;
    static const QString kNoAltitudeMessage;
    static const QString kTwoSightsMessage;
    static const QString kSunAltitudeMessage;

    // Compute fix works the sights again from each fix it finds until the fix moves less than
    // kFixSettledNm, in kMaxFixPasses passes at most.
    static constexpr double kFixSettledNm = 0.01;
    static constexpr int kMaxFixPasses = 10;

    // A model with the default inputs, the system clock, the user's preference store and no
    // binding yet (setCoreBinding() gives it one before any operation runs).
    explicit ObservationModel(QObject* parent = nullptr);
    ~ObservationModel() override;

    // ----- collaborators (start-up and tests)
    void setCoreBinding(binding::CoreBinding* binding);  // not owned; lives as long as the process
    binding::CoreBinding* coreBinding() const { return m_binding; }
    void setClock(Clock clock);
    void setPreferenceStore(std::unique_ptr<PreferenceStore> store);
    PreferenceStore& preferenceStore() const { return *m_store; }

    // ----- input texts
    QString latitudeText() const { return m_latitudeText; }
    QString longitudeText() const { return m_longitudeText; }
    QString eyeHeightText() const { return m_eyeHeightText; }
    QString indexErrorText() const { return m_indexErrorText; }
    QString courseText() const { return m_courseText; }
    QString speedText() const { return m_speedText; }
    QString clockCorrectionText() const { return m_clockCorrectionText; }
    bool manualUtc() const { return m_manualUtc; }
    QString dateText() const { return m_dateText; }
    QString hourText() const { return m_hourText; }
    QString minuteText() const { return m_minuteText; }
    QString secondText() const { return m_secondText; }
    QString sunAltitudeDegText() const { return m_sun.altDeg; }
    QString sunAltitudeMinText() const { return m_sun.altMin; }
    QString sunHourText() const { return m_sun.hour; }
    QString sunMinuteText() const { return m_sun.minute; }
    QString sunSecondText() const { return m_sun.second; }

    void setLatitudeText(const QString& text);
    void setLongitudeText(const QString& text);
    void setEyeHeightText(const QString& text);
    void setIndexErrorText(const QString& text);
    void setCourseText(const QString& text);
    void setSpeedText(const QString& text);
    void setClockCorrectionText(const QString& text);
    void setDateText(const QString& text);
    void setHourText(const QString& text);
    void setMinuteText(const QString& text);
    void setSecondText(const QString& text);
    // Typing in the Sun sight drops the undo of its last mark.
    void setSunAltitudeDegText(const QString& text);
    void setSunAltitudeMinText(const QString& text);
    void setSunHourText(const QString& text);
    void setSunMinuteText(const QString& text);
    void setSunSecondText(const QString& text);

    // ----- readings of the inputs (no notification, no change; the texts are read by
    // input_reading.h)
    // The estimated position in decimal degrees (dd.mm texts through the core; 0 when not a
    // number).
    double latitudeDegrees() const;
    double longitudeDegrees() const;
    // The observer values: position, and eye height, sextant error, course and speed with their
    // defaults and limits.
    binding::ObserverValues currentObserver() const;
    // The device clock plus the clock correction rounded to whole seconds (halves away from
    // zero). A correction that is not finite, or that would carry the time beyond the range the
    // program can represent, counts as no correction.
    Q_INVOKABLE qint64 clockNow() const;
    // The manual UTC date and time, or absent when they do not form a valid date and time.
    std::optional<std::int64_t> manualUtcSeconds() const;

    // ----- operations (each ends with exactly one changed())
    Q_INVOKABLE void compute();
    Q_INVOKABLE void computeFix();
    Q_INVOKABLE void computeSun();
    Q_INVOKABLE void setExcluded(skyreckon::model::StarSightRow* row, bool value);
    Q_INVOKABLE void setExcludedAt(int rowIndex, bool value);
    Q_INVOKABLE void setManualUtc(bool value);
    // Mark: the corrected clock's hour, minute and second become the row's (or the Sun sight's)
    // time texts; returns the marked time as "19:04:37". The row notifies textsChanged, the Sun
    // sight sunTextsChanged and the model changed(). Undo gives the texts from before the last
    // mark back, once, unless the sight was typed in since; false when there was nothing to undo.
    Q_INVOKABLE QString markRow(skyreckon::model::StarSightRow* row);
    Q_INVOKABLE bool undoMarkRow(skyreckon::model::StarSightRow* row);
    Q_INVOKABLE QString markSun();
    Q_INVOKABLE bool undoMarkSun();
    // Runs of shots (model_runs.cpp), for a row's shots or sunShots. addShot appends a shot with
    // the last shot's hour and minute (false when the run is full); removeShot takes a more shot
    // out; toggleShot leaves a shot out by hand, or puts a shot that is out back (one the rule
    // left out is then kept by hand). markShot marks a shot's time; in the last shot of a run,
    // once it has an altitude, it appends a shot at the marked time instead (up to the full run).
    // The first shot of a sight that is no run yet marks as markRow and markSun do. A fix or a
    // Sun line on screen follows each change at once; without one, the run is fitted again for
    // its card when the sky is computed.
    Q_INVOKABLE bool addShot(skyreckon::model::SightShots* shots);
    Q_INVOKABLE void removeShot(skyreckon::model::SightShots* shots, int shot);
    Q_INVOKABLE void toggleShot(skyreckon::model::SightShots* shots, int shot);
    Q_INVOKABLE QString markShot(skyreckon::model::SightShots* shots, int shot);
    Q_INVOKABLE bool undoMarkShot(skyreckon::model::SightShots* shots);
    // Types a more shot's texts as the navigator would (the run's card, tests).
    Q_INVOKABLE void typeShot(skyreckon::model::SightShots* shots, int shot, int field,
                              const QString& text);
    // Added bodies (after a Compute): the chooser's names in order, and the places in it of
    // those that match a typed search (addedBodiesMatching); a new row for the body at
    // that place of the list, with the computed instant's hour and minute (null before a Compute
    // or for no such body); another body for a row; a row removed. A fix on screen follows a
    // change of body or a removal at once, as it follows Exclude.
    Q_INVOKABLE QStringList addedBodyNames() const;
    Q_INVOKABLE QVariantList addedBodiesMatching(const QString& typed) const;
    Q_INVOKABLE skyreckon::model::StarSightRow* addBody(int choice);
    Q_INVOKABLE void setBodyChoice(skyreckon::model::StarSightRow* row, int choice);
    Q_INVOKABLE void removeBody(skyreckon::model::StarSightRow* row);

    // ----- queries
    QList<PlotLine> starPlotLines() const;
    QList<PlotLine> sunPlotLineList() const;
    Q_INVOKABLE QVariantList plotLines() const;     // one PlotLine per reduced star sight
    Q_INVOKABLE QVariantList sunPlotLines() const;  // "☀ Sun" from sunSight, or empty

    // ----- preferences (model_preferences.cpp)
    Q_INVOKABLE QVariant readPreference(const QString& key) const;  // text or undefined
    Q_INVOKABLE void writePreference(const QString& key, const QString& text) const;  // started
    Q_INVOKABLE void restoreInputs();
    Q_INVOKABLE void saveInputs() const;  // takes the seven texts now, writes them in background
    Q_INVOKABLE bool welcomeAtStart() const;              // false only for a stored "0"
    Q_INVOKABLE void setWelcomeAtStart(bool show) const;  // stores "1" or "0"

    // ----- the session (model_session.h)
    // What the navigator has typed and computed: the rows, the Sun sight's and the manual time's
    // texts, and the instant and observer values of the last Compute (absent before one).
    // fixObserver and sunObserver are the observer values of the fix and the Sun line on screen.
    ModelSession session() const;
    // Takes a session back in place of everything the model holds: its texts and rows, the sky
    // and the Sun's day of its Compute, and the fix and the Sun line computed again with their
    // observer values. One changed() at the end. An error of the binding leaves the results as
    // far as they were computed; it is logged (qWarning), since nobody waits for this call.
    void restoreSession(const ModelSession& session);
    // A fresh session: no rows, no results, empty Sun sight; the observer and clock inputs stay.
    // The rows on screen stay alive until the next Compute, as Compute keeps them.
    Q_INVOKABLE void resetSession();
    // Opens the logbook (the user's, unless the options say where), restores the last session
    // and keeps it from now on (session_keeper.h). Once.
    void keepSession(logbook::LogbookOptions options = {});
    SessionKeeper* sessionKeeper() const { return m_sessionKeeper.get(); }

    // ----- results
    std::int64_t computeTime() const { return m_computeTime; }
    bool hasSky() const { return m_sky.has_value(); }
    QString almanacNotice() const;
    bool preciseAlmanac() const;
    void setPreciseAlmanac(bool precise);
    // The almanac of each result, absent without it.
    std::optional<Almanac> skyAlmanac() const;
    std::optional<Almanac> fixAlmanac() const;
    std::optional<Almanac> sunAlmanac() const;
    QString skyAlmanacName() const;
    QString fixAlmanacName() const;
    QString sunAlmanacName() const;
    bool almanacSwitchOffered() const;
    const std::optional<binding::SkyResult>& sky() const { return m_sky; }
    const std::optional<SunPanel>& sunPanel() const { return m_sunPanel; }
    SightRowList* sightRows() const { return m_rows; }
    SightShots* sunShots() const { return m_sunShots; }
    const QList<StarSightRow*>& starRows() const { return m_rows->stars(); }
    const QList<StarSightRow*>& bodyRows() const { return m_rows->bodies(); }
    const QList<StarSightRow*>& retiredRows() const { return m_retiredRows; }
    const std::optional<MoonPlanetsPanel>& moonPlanets() const { return m_moonPlanets; }
    // The row of each reduced sight, in the same order.
    const QList<StarSightRow*>& reducedRows() const { return m_reducedRows; }
    const QList<binding::ReducedSight>& reducedSights() const { return m_reducedSights; }
    const std::optional<binding::FixResult>& fix() const { return m_fix; }
    const std::optional<std::int64_t>& fixTime() const { return m_fixTime; }
    const std::optional<binding::ObserverValues>& observer() const { return m_observer; }
    const std::optional<SunSightResult>& sunSight() const { return m_sunSight; }
    const std::optional<QString>& message() const { return m_message; }
    // The assessment of the last fix's lines (absent without reduced sights).
    const std::optional<FixQuality>& fixQuality() const { return m_fixQuality; }
    // The constant error of the valid fix's lines (absent without a valid fix, and when it cannot
    // be told from a move of the fix: fewer than four sights, or bodies within a half circle).
    std::optional<ConstantError> fixConstantError() const;

    QVariant skyValue() const;
    QVariant sunPanelValue() const;
    QList<QObject*> starRowObjects() const;
    QList<QObject*> bodyRowObjects() const;
    QVariant moonPlanetsValue() const;
    QString moonPlanetsNotice() const { return m_moonPlanetsNotice; }
    QVariantList reducedSightList() const;
    QVariant fixValue() const;
    QVariant fixTimeValue() const;
    QVariant observerValue() const;
    QVariant sunSightValue() const;
    QString messageText() const { return m_message.value_or(QString()); }
    QVariant fixSpreadValue() const;
    QString fixSpreadNote() const;
    int fixPasses() const;
    bool fixConverged() const;
    double fixDistanceFromDrNm() const;
    QString constantErrorText() const;
    QString fixRunsText() const;

    // The observer values with another assumed position (the height of eye, the index
    // correction, the course and the speed as given).
    static binding::ObserverValues observerAt(const binding::ObserverValues& observer,
                                              double latDeg, double lonDeg);

signals:
    void changed();
    void observerTextsChanged();
    void utcInputsChanged();
    void sunTextsChanged();
    // An error raised by the core binding stopped an operation; the text is the error's.
    void operationFailed(const QString& error);

private:
    // The operations' work; the public calls run them guarded and notify once they are done.
    // The observer values are read from the inputs unless given (a restored session's).
    void runCompute();
    void runComputeFix(std::optional<binding::ObserverValues> observer = std::nullopt);
    void runComputeSun(std::optional<binding::ObserverValues> observer = std::nullopt);
    // A fix on screen follows a change of the rows at once (Exclude, another body, Remove).
    void followRows();
    template <class Operation>
    void guarded(Operation&& operation);
    binding::CoreBinding& binding() const;
    // The Sun's day at computeTime and this place, with the sky's Sun (Compute's and a restored
    // session's).
    void computeSunDay(double lat, double lon);
    // Every result on screen worked again with the almanac now chosen: the sky, the proposed
    // stars' places, the Sun's day, the fix and the Sun line.
    void workAgainWithAlmanac();
    // The almanac chosen, from the preference store (at start, with the remembered inputs).
    void restoreAlmanac();
    // The rows shown until now are retired (alive until the next replacement), those before them
    // deleted; these take their place.
    void replaceRows(QList<StarSightRow*> stars, QList<StarSightRow*> bodies);
    void clearResults();
    // The sights in the order of their rows, with the latitude an added sight gives alone.
    void setReducedSights(QList<binding::ReducedSight> sights, QList<StarSightRow*> rows = {},
                          QList<std::optional<double>> latitudes = {});
    // The Moon and planets and the added rows' places at the computed instant and place.
    void placeAddedBodies(double lat, double lon);
    void placeBody(StarSightRow& row, AddedBody body, double lat, double lon);
    void placeBody(StarSightRow& row, AddedBody body);
    void setSunTimeTexts(const TimeTexts& texts);
    // A sight as the fix takes it: its time and sextant altitude.
    struct TakenSight {
        std::int64_t time = 0;
        double hsDeg = 0.0;
    };
    // The sight of a row (null: the Sun sight) from its texts, or for a run from the fit of its
    // shots, which the run's card then shows. Absent when nothing reads.
    std::optional<TakenSight> takeSight(StarSightRow* row, const binding::ObserverValues& dr);
    // The run fitted with the altitude's rate at the DR run on to the shots' mean time.
    std::optional<RunOutcome> workRun(const SightShots& shots, const SightTexts& first,
                                      const StarSightRow* row, const binding::ObserverValues& dr);
    // A sight of the row's body (null: the Sun's lower limb) at t with the sextant altitude
    // hsDeg, reduced from the DR run on to t, with no run.
    binding::ReducedSight reduceAtDr(const StarSightRow* row, const binding::ObserverValues& dr,
                                     std::int64_t t, double hsDeg);
    // The row whose shots these are (null for the Sun sight's or unknown shots).
    StarSightRow* rowOfShots(const SightShots* shots) const;
    bool knownShots(const SightShots* shots) const;
    // A run changed: the fix or the Sun line on screen follows, or the run's card is fitted
    // again.
    void followShots(SightShots* shots);
    void runPendingSave();

    binding::CoreBinding* m_binding = nullptr;
    Clock m_clock;
    std::unique_ptr<PreferenceStore> m_store;

    QString m_latitudeText = QStringLiteral("50.000");
    QString m_longitudeText = QStringLiteral("-2.000");
    QString m_eyeHeightText = QStringLiteral("3");
    QString m_indexErrorText = QStringLiteral("0");
    QString m_courseText = QStringLiteral("0");
    QString m_speedText = QStringLiteral("0");
    QString m_clockCorrectionText = QStringLiteral("0");
    bool m_manualUtc = false;
    QString m_dateText, m_hourText, m_minuteText, m_secondText;
    SightTexts m_sun;

    std::int64_t m_computeTime = 0;
    std::optional<binding::SkyResult> m_sky;
    std::optional<SunPanel> m_sunPanel;
    SightRowList* m_rows;    // a child
    SightShots* m_sunShots;  // a child
    QList<StarSightRow*> m_retiredRows;
    QList<binding::ReducedSight> m_reducedSights;
    QList<StarSightRow*> m_reducedRows;
    std::optional<MoonPlanetsPanel> m_moonPlanets;
    QString m_moonPlanetsNotice;
    std::unique_ptr<AddedSights> m_addedSights;
    std::optional<binding::FixResult> m_fix;
    std::optional<std::int64_t> m_fixTime;
    std::optional<binding::ObserverValues> m_observer;
    // The observer values of the last Compute, of the fix and of the Sun line (the session's).
    std::optional<binding::ObserverValues> m_computeObserver, m_fixObserver, m_sunObserver;
    std::optional<SunSightResult> m_sunSight;
    std::optional<QString> m_message;
    std::optional<FixQuality> m_fixQuality;
    // The constant error of the same lines as m_fixQuality.
    std::optional<ConstantError> m_constantError;
    // How the fix was worked; read only while m_fix holds a valid fix.
    int m_fixPasses = 0;
    bool m_fixConverged = false;
    double m_fixDistanceFromDrNm = 0.0;
    MarkUndo m_sunMarkUndo;
    bool m_savePending = false;
    // Last: it saves what the model holds when the model goes.
    std::unique_ptr<SessionKeeper> m_sessionKeeper;
};

template <class Operation>
void ObservationModel::guarded(Operation&& operation) {
    // An error of the binding stops the operation where it happened: the members assigned so far
    // keep their new values, nothing is notified, and the error goes to Qt's message handler.
    try {
        operation();
    } catch (const std::exception& error) {
        const QString text = QString::fromUtf8(error.what());
        qCritical().noquote() << text;
        emit operationFailed(text);
    }
}

}  // namespace skyreckon::model
