// ObservationModel: owns every input text and every result of the program, reads the inputs and
// the clock, runs Compute, Compute fix, Compute Sun and Exclude through the core binding, and
// keeps the inputs between runs.
//
// How QML sees it (module "Skyreckon"; create one `ObservationModel {}` in the root):
//  - Inputs are QString properties holding the text exactly as typed (latitudeText, ...,
//    sunSecondText) plus the bool manualUtc. Writing one (typing) notifies nothing; the texts
//    are read only when an operation runs. Their NOTIFY signal is changed().
//  - changed() is the model's one notification: emitted exactly once at the end of each
//    operation (compute, computeFix, computeSun, setExcluded, setManualUtc, restoreInputs).
//    Every result property below notifies with it, and so do the star rows' texts; the
//    screens keep their pages and let their bindings follow it.
//  - Results: computeTime (qint64, 0 before the first Compute); sky, sunPanel, fix, fixTime,
//    observer, sunSight are QVariant properties holding a value type (SkyResult, SunPanel,
//    FixResult, qint64 Unix seconds, ObserverValues, SunSightResult) or `undefined` when absent;
//    hasSky is a shortcut for sky !== undefined. starRows is a list of StarSightRow objects
//    (owned by the model; each row's texts are writable properties, excluded is read-only and
//    changed through setExcluded, reduced and intercept are the row's own part of
//    reducedSights). reducedSights is a list of ReducedSight. message is the one
//    message line, "" when absent. almanacNotice is the Position tab's notice when the sky was
//    computed for an instant outside the built-in almanac's span (almanac_span.h), else "".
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
#pragma once

#include "binding/core_binding.h"
#include "logbook/logbook.h"
#include "model/added_body.h"
#include "model/fix_quality.h"
#include "model/preference_store.h"
#include "model/sight_mark.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qstring.h>
#include <QtCore/qvariant.h>
#include <QtQmlIntegration/qqmlintegration.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace skyreckon::model {

// ---------------------------------------------------------------------------------------------
// Result types

// The Sun's day at the place of the last Compute: rising and setting, the nautical-twilight
// windows in the core's order, the meridian passage, and the Sun's position at computeTime.
class SunPanel {
    Q_GADGET
    QML_VALUE_TYPE(sunPanel)
    Q_PROPERTY(skyreckon::binding::SunRiseSet riseSet READ riseSet CONSTANT)
    Q_PROPERTY(QVariantList twilight READ twilightList CONSTANT)  // list of TwilightWindow
    Q_PROPERTY(skyreckon::binding::MeridianPassage passage READ passage CONSTANT)
    Q_PROPERTY(skyreckon::binding::BodyPosition sun READ sun CONSTANT)
public:
    SunPanel() = default;
    SunPanel(binding::SunRiseSet riseSet, QList<binding::TwilightWindow> twilight,
             binding::MeridianPassage passage, binding::BodyPosition sun)
        : m_riseSet(riseSet), m_twilight(std::move(twilight)), m_passage(passage), m_sun(sun) {}
    binding::SunRiseSet riseSet() const { return m_riseSet; }
    const QList<binding::TwilightWindow>& twilight() const { return m_twilight; }
    QVariantList twilightList() const;
    binding::MeridianPassage passage() const { return m_passage; }
    binding::BodyPosition sun() const { return m_sun; }
    bool operator==(const SunPanel&) const = default;

private:
    binding::SunRiseSet m_riseSet;
    QList<binding::TwilightWindow> m_twilight;
    binding::MeridianPassage m_passage;
    binding::BodyPosition m_sun;
};

// The last reduced Sun sight and its time (which is also its reference time).
class SunSightResult {
    Q_GADGET
    QML_VALUE_TYPE(sunSightResult)
    Q_PROPERTY(skyreckon::binding::ReducedSight sight READ sight CONSTANT)
    Q_PROPERTY(qint64 time READ time CONSTANT)
public:
    SunSightResult() = default;
    SunSightResult(binding::ReducedSight sight, std::int64_t time) : m_sight(sight), m_time(time) {}
    binding::ReducedSight sight() const { return m_sight; }
    qint64 time() const { return m_time; }
    bool operator==(const SunSightResult&) const = default;

private:
    binding::ReducedSight m_sight;
    qint64 m_time = 0;
};

// One body of the Position tab's Moon and planets card: its name, altitude (as seen from the
// Earth's surface) and true azimuth at the computed instant, degrees, and whether it stands high
// enough for a good sight (10° and more).
class SkyBodyEntry {
    Q_GADGET
    QML_VALUE_TYPE(skyBodyEntry)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(double alt READ alt CONSTANT)
    Q_PROPERTY(double az READ az CONSTANT)
    Q_PROPERTY(bool wellPlaced READ wellPlaced CONSTANT)
public:
    SkyBodyEntry() = default;
    SkyBodyEntry(QString name, double alt, double az, bool wellPlaced)
        : m_name(std::move(name)), m_alt(alt), m_az(az), m_wellPlaced(wellPlaced) {}
    QString name() const { return m_name; }
    double alt() const { return m_alt; }
    double az() const { return m_az; }
    bool wellPlaced() const { return m_wellPlaced; }
    bool operator==(const SkyBodyEntry&) const = default;

private:
    QString m_name;
    double m_alt = 0, m_az = 0;
    bool m_wellPlaced = false;
};

// The Position tab's Moon and planets: the Moon and the four planets in that order, and the
// Moon's illuminated fraction (0 new, 1 full).
class MoonPlanetsPanel {
    Q_GADGET
    QML_VALUE_TYPE(moonPlanetsPanel)
    Q_PROPERTY(QVariantList bodies READ bodyList CONSTANT)  // list of SkyBodyEntry
    Q_PROPERTY(double moonIlluminated READ moonIlluminated CONSTANT)
public:
    MoonPlanetsPanel() = default;
    MoonPlanetsPanel(QList<SkyBodyEntry> bodies, double moonIlluminated)
        : m_bodies(std::move(bodies)), m_moonIlluminated(moonIlluminated) {}
    const QList<SkyBodyEntry>& bodies() const { return m_bodies; }
    QVariantList bodyList() const;
    double moonIlluminated() const { return m_moonIlluminated; }
    bool operator==(const MoonPlanetsPanel&) const = default;

private:
    QList<SkyBodyEntry> m_bodies;
    double m_moonIlluminated = 0;
};

// One line for the position-line chart: label, true azimuth in degrees, intercept in nautical
// miles (positive toward the body), and whether the sight is doubtful (drawn dashed).
class PlotLine {
    Q_GADGET
    QML_VALUE_TYPE(plotLine)
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(double azimuth READ azimuth CONSTANT)
    Q_PROPERTY(double intercept READ intercept CONSTANT)
    Q_PROPERTY(bool doubtful READ doubtful CONSTANT)
public:
    PlotLine() = default;
    PlotLine(QString label, double azimuth, double intercept, bool doubtful = false)
        : m_label(std::move(label)),
          m_azimuth(azimuth),
          m_intercept(intercept),
          m_doubtful(doubtful) {}
    QString label() const { return m_label; }
    double azimuth() const { return m_azimuth; }
    double intercept() const { return m_intercept; }
    bool doubtful() const { return m_doubtful; }
    bool operator==(const PlotLine&) const = default;

private:
    QString m_label;
    double m_azimuth = 0;
    double m_intercept = 0;
    bool m_doubtful = false;
};

// The spread of a fix of three or more sights: the 95 % error ellipse round it (semi-axes in
// nautical miles, true direction of the major axis in degrees, [0, 180)) and σ, the spread of
// the lines about the fix in nautical miles.
class FixSpread {
    Q_GADGET
    QML_VALUE_TYPE(fixSpread)
    Q_PROPERTY(double semiMajorNm READ semiMajorNm CONSTANT)
    Q_PROPERTY(double semiMinorNm READ semiMinorNm CONSTANT)
    Q_PROPERTY(double majorAxisDeg READ majorAxisDeg CONSTANT)
    Q_PROPERTY(double sigmaNm READ sigmaNm CONSTANT)
public:
    FixSpread() = default;
    FixSpread(ErrorEllipse ellipse, double sigmaNm) : m_ellipse(ellipse), m_sigmaNm(sigmaNm) {}
    double semiMajorNm() const { return m_ellipse.semiMajorNm; }
    double semiMinorNm() const { return m_ellipse.semiMinorNm; }
    double majorAxisDeg() const { return m_ellipse.majorAxisDeg; }
    double sigmaNm() const { return m_sigmaNm; }
    bool operator==(const FixSpread& other) const {
        return semiMajorNm() == other.semiMajorNm() && semiMinorNm() == other.semiMinorNm() &&
               majorAxisDeg() == other.majorAxisDeg() && m_sigmaNm == other.m_sigmaNm;
    }

private:
    ErrorEllipse m_ellipse;
    double m_sigmaNm = 0;
};

// One entry row of the Stars tab: the selected star with its predicted position, the five
// texts typed for its sight, the Exclude flag, and the star's reduced sight from the last Compute
// fix. Texts are edited in place by the fields and notify nothing while typed (textsChanged comes
// with every notification of the model); `excluded` changes only through
// ObservationModel::setExcluded; `reduced` and `intercept` are set by the model together with its
// reducedSights (undefined while the star has no reduced sight: before a fix, or left out of it),
// and with them `residual` (NM from the fix to the line, positive toward the star; undefined
// below three sights or when the lines do not cross well) and `doubtful` (the line lies too far
// from the fix of the other sights).
//
// A row of a body the navigator added (ObservationModel::addBody) is the same kind of row: its
// `star` holds the body's name and its place at the computed instant (its number is the added
// body's code, never a core body number), `addedBody` its place in the chooser (-1 for a proposed
// star), `notice` what makes it a poor or impossible sight at that instant, and after a fix
// `latitude` and `latitudeLabel` the latitude a sight of Polaris or of the Sun at noon gives alone.
class StarSightRow : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Star rows are created by ObservationModel.compute()")
    Q_PROPERTY(skyreckon::binding::StarEntry star READ star NOTIFY bodyChanged)
    Q_PROPERTY(int addedBody READ addedBodyIndex NOTIFY bodyChanged)
    Q_PROPERTY(QString notice READ notice NOTIFY bodyChanged)
    Q_PROPERTY(bool placed READ placed NOTIFY bodyChanged)  // false: no place (outside the years)
    Q_PROPERTY(QVariant latitude READ latitudeValue NOTIFY reducedChanged)  // degrees | undefined
    Q_PROPERTY(QString latitudeLabel READ latitudeLabel NOTIFY reducedChanged)
    Q_PROPERTY(QString altDegText READ altDegText WRITE setAltDegText NOTIFY textsChanged)
    Q_PROPERTY(QString altMinText READ altMinText WRITE setAltMinText NOTIFY textsChanged)
    Q_PROPERTY(QString hourText READ hourText WRITE setHourText NOTIFY textsChanged)
    Q_PROPERTY(QString minuteText READ minuteText WRITE setMinuteText NOTIFY textsChanged)
    Q_PROPERTY(QString secondText READ secondText WRITE setSecondText NOTIFY textsChanged)
    Q_PROPERTY(bool excluded READ excluded NOTIFY excludedChanged)
    Q_PROPERTY(QVariant reduced READ reducedValue NOTIFY reducedChanged)  // ReducedSight | undef.
    Q_PROPERTY(QVariant intercept READ interceptValue NOTIFY reducedChanged)  // NM | undefined
    Q_PROPERTY(QVariant residual READ residualValue NOTIFY reducedChanged)    // NM | undefined
    Q_PROPERTY(bool doubtful READ doubtful NOTIFY reducedChanged)
public:
    StarSightRow(binding::StarEntry star, QString hourText, QString minuteText,
                 QObject* parent = nullptr);

    binding::StarEntry star() const { return m_star; }
    const std::optional<AddedBody>& added() const { return m_added; }
    int addedBodyIndex() const { return m_added ? static_cast<int>(*m_added) : -1; }
    QString notice() const { return m_notice; }
    bool placed() const { return m_placed; }
    // The line's label on the chart: the star's name, or the added body's short name.
    QString plotName() const;
    const std::optional<double>& latitude() const { return m_latitude; }
    QVariant latitudeValue() const;
    QString latitudeLabel() const;
    QString altDegText() const { return m_altDegText; }
    QString altMinText() const { return m_altMinText; }
    QString hourText() const { return m_hourText; }
    QString minuteText() const { return m_minuteText; }
    QString secondText() const { return m_secondText; }
    bool excluded() const { return m_excluded; }
    const std::optional<binding::ReducedSight>& reduced() const { return m_reduced; }
    QVariant reducedValue() const;
    QVariant interceptValue() const;
    const std::optional<double>& residual() const { return m_residual; }
    QVariant residualValue() const;
    bool doubtful() const { return m_doubtful; }

    // Typing: each drops the undo of the last mark.
    void setAltDegText(const QString& text) {
        m_altDegText = text;
        m_markUndo.drop();
    }
    void setAltMinText(const QString& text) {
        m_altMinText = text;
        m_markUndo.drop();
    }
    void setHourText(const QString& text) {
        m_hourText = text;
        m_markUndo.drop();
    }
    void setMinuteText(const QString& text) {
        m_minuteText = text;
        m_markUndo.drop();
    }
    void setSecondText(const QString& text) {
        m_secondText = text;
        m_markUndo.drop();
    }

signals:
    void textsChanged();
    void excludedChanged();
    void reducedChanged();
    void bodyChanged();

private:
    friend class ObservationModel;
    friend class SessionKeeper;
    void setExcludedFlag(bool value);
    void setReduced(const std::optional<binding::ReducedSight>& sight,
                    std::optional<double> residual, bool doubtful,
                    std::optional<double> latitude = std::nullopt);
    // An added body's choice and its place (or why it has none) at the computed instant.
    void setBody(AddedBody body, std::optional<binding::BodyPosition> place, QString notice);
    TimeTexts timeTexts() const { return {m_hourText, m_minuteText, m_secondText}; }
    void setTimeTexts(const TimeTexts& texts);

    binding::StarEntry m_star;
    QString m_altDegText, m_altMinText, m_hourText, m_minuteText, m_secondText;
    bool m_excluded = false;
    std::optional<binding::ReducedSight> m_reduced;
    std::optional<double> m_residual;
    bool m_doubtful = false;
    MarkUndo m_markUndo;
    std::optional<AddedBody> m_added;
    QString m_notice;
    bool m_placed = true;
    std::optional<double> m_latitude;
};

// ---------------------------------------------------------------------------------------------
// The model

class SessionKeeper;
class AddedSights;

class ObservationModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("model/session_keeper.h")

    // Observer inputs (Position tab)
    Q_PROPERTY(QString latitudeText READ latitudeText WRITE setLatitudeText NOTIFY changed)
    Q_PROPERTY(QString longitudeText READ longitudeText WRITE setLongitudeText NOTIFY changed)
    Q_PROPERTY(QString eyeHeightText READ eyeHeightText WRITE setEyeHeightText NOTIFY changed)
    Q_PROPERTY(QString indexErrorText READ indexErrorText WRITE setIndexErrorText NOTIFY changed)
    Q_PROPERTY(QString courseText READ courseText WRITE setCourseText NOTIFY changed)
    Q_PROPERTY(QString speedText READ speedText WRITE setSpeedText NOTIFY changed)
    // Clock inputs
    Q_PROPERTY(QString clockCorrectionText READ clockCorrectionText WRITE setClockCorrectionText
                   NOTIFY changed)
    Q_PROPERTY(bool manualUtc READ manualUtc WRITE setManualUtc NOTIFY changed)
    Q_PROPERTY(QString dateText READ dateText WRITE setDateText NOTIFY changed)
    Q_PROPERTY(QString hourText READ hourText WRITE setHourText NOTIFY changed)
    Q_PROPERTY(QString minuteText READ minuteText WRITE setMinuteText NOTIFY changed)
    Q_PROPERTY(QString secondText READ secondText WRITE setSecondText NOTIFY changed)
    // Sun sight inputs (Sun tab)
    Q_PROPERTY(QString sunAltitudeDegText READ sunAltitudeDegText WRITE setSunAltitudeDegText NOTIFY
                   changed)
    Q_PROPERTY(QString sunAltitudeMinText READ sunAltitudeMinText WRITE setSunAltitudeMinText NOTIFY
                   changed)
    Q_PROPERTY(QString sunHourText READ sunHourText WRITE setSunHourText NOTIFY changed)
    Q_PROPERTY(QString sunMinuteText READ sunMinuteText WRITE setSunMinuteText NOTIFY changed)
    Q_PROPERTY(QString sunSecondText READ sunSecondText WRITE setSunSecondText NOTIFY changed)

    // Results
    Q_PROPERTY(qint64 computeTime READ computeTime NOTIFY changed)
    Q_PROPERTY(bool hasSky READ hasSky NOTIFY changed)
    Q_PROPERTY(QVariant sky READ skyValue NOTIFY changed)            // SkyResult | undefined
    Q_PROPERTY(QVariant sunPanel READ sunPanelValue NOTIFY changed)  // SunPanel | undefined
    Q_PROPERTY(QList<QObject*> starRows READ starRowObjects NOTIFY changed)  // StarSightRow
    // The bodies the navigator added below the proposed stars (StarSightRow, kept by Compute).
    Q_PROPERTY(QList<QObject*> bodyRows READ bodyRowObjects NOTIFY changed)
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
    Q_PROPERTY(QString message READ messageText NOTIFY changed)          // "" when absent
    Q_PROPERTY(QString almanacNotice READ almanacNotice NOTIFY changed)  // "" when none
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
    QString sunAltitudeDegText() const { return m_sunAltitudeDegText; }
    QString sunAltitudeMinText() const { return m_sunAltitudeMinText; }
    QString sunHourText() const { return m_sunHourText; }
    QString sunMinuteText() const { return m_sunMinuteText; }
    QString sunSecondText() const { return m_sunSecondText; }

    void setLatitudeText(const QString& text) { m_latitudeText = text; }
    void setLongitudeText(const QString& text) { m_longitudeText = text; }
    void setEyeHeightText(const QString& text) { m_eyeHeightText = text; }
    void setIndexErrorText(const QString& text) { m_indexErrorText = text; }
    void setCourseText(const QString& text) { m_courseText = text; }
    void setSpeedText(const QString& text) { m_speedText = text; }
    void setClockCorrectionText(const QString& text) { m_clockCorrectionText = text; }
    void setDateText(const QString& text) { m_dateText = text; }
    void setHourText(const QString& text) { m_hourText = text; }
    void setMinuteText(const QString& text) { m_minuteText = text; }
    void setSecondText(const QString& text) { m_secondText = text; }
    void setSunAltitudeDegText(const QString& text) {
        m_sunAltitudeDegText = text;
        m_sunMarkUndo.drop();
    }
    void setSunAltitudeMinText(const QString& text) {
        m_sunAltitudeMinText = text;
        m_sunMarkUndo.drop();
    }
    void setSunHourText(const QString& text) {
        m_sunHourText = text;
        m_sunMarkUndo.drop();
    }
    void setSunMinuteText(const QString& text) {
        m_sunMinuteText = text;
        m_sunMarkUndo.drop();
    }
    void setSunSecondText(const QString& text) {
        m_sunSecondText = text;
        m_sunMarkUndo.drop();
    }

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
    Q_INVOKABLE void setExcluded(StarSightRow* row, bool value);
    Q_INVOKABLE void setExcludedAt(int rowIndex, bool value);
    Q_INVOKABLE void setManualUtc(bool value);
    // Mark: the corrected clock's hour, minute and second become the row's (or the Sun sight's)
    // time texts; returns the marked time as "19:04:37". The row notifies textsChanged, the Sun
    // sight the model's changed(). Undo gives the texts from before the last mark back, once,
    // unless the sight was typed in since; false when there was nothing to undo.
    Q_INVOKABLE QString markRow(skyreckon::model::StarSightRow* row);
    Q_INVOKABLE bool undoMarkRow(skyreckon::model::StarSightRow* row);
    Q_INVOKABLE QString markSun();
    Q_INVOKABLE bool undoMarkSun();
    // Added bodies (after a Compute): the chooser's names in order; a new row for the body at
    // that place of the list, with the computed instant's hour and minute (null before a Compute
    // or for no such body); another body for a row; a row removed. A fix on screen follows a
    // change of body or a removal at once, as it follows Exclude.
    Q_INVOKABLE QStringList addedBodyNames() const;
    Q_INVOKABLE skyreckon::model::StarSightRow* addBody(int choice);
    Q_INVOKABLE void setBodyChoice(skyreckon::model::StarSightRow* row, int choice);
    Q_INVOKABLE void removeBody(skyreckon::model::StarSightRow* row);

    // ----- queries
    QList<PlotLine> starPlotLines() const;
    QList<PlotLine> sunPlotLineList() const;
    Q_INVOKABLE QVariantList plotLines() const;     // one PlotLine per reduced star sight
    Q_INVOKABLE QVariantList sunPlotLines() const;  // "☀ Sun" from sunSight, or empty

    // ----- preferences
    Q_INVOKABLE QVariant readPreference(const QString& key) const;  // text or undefined
    Q_INVOKABLE void writePreference(const QString& key, const QString& text) const;  // started
    Q_INVOKABLE void restoreInputs();
    Q_INVOKABLE void saveInputs() const;  // takes the seven texts now, writes them in background
    // ----- the session and the log (session_keeper.h): opens the logbook (the user's, unless
    // the options say where), restores the last session and keeps it from now on. Once.
    void keepSession(logbook::LogbookOptions options = {});
    SessionKeeper* sessionKeeper() const { return m_sessionKeeper.get(); }

    Q_INVOKABLE bool welcomeAtStart() const;              // false only for a stored "0"
    Q_INVOKABLE void setWelcomeAtStart(bool show) const;  // stores "1" or "0"

    // ----- results
    std::int64_t computeTime() const { return m_computeTime; }
    bool hasSky() const { return m_sky.has_value(); }
    QString almanacNotice() const;
    const std::optional<binding::SkyResult>& sky() const { return m_sky; }
    const std::optional<SunPanel>& sunPanel() const { return m_sunPanel; }
    const QList<StarSightRow*>& starRows() const { return m_starRows; }
    const QList<StarSightRow*>& retiredRows() const { return m_retiredRows; }
    const QList<StarSightRow*>& bodyRows() const { return m_bodyRows; }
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

signals:
    void changed();
    // An error raised by the core binding stopped an operation; the text is the error's.
    void operationFailed(const QString& error);

private:
    void runCompute();
    friend class SessionKeeper;
    // The observer values are read from the inputs unless given (a restored session's).
    void runComputeFix(std::optional<binding::ObserverValues> observer = std::nullopt);
    void runComputeSun(std::optional<binding::ObserverValues> observer = std::nullopt);
    void runSetExcluded(StarSightRow* row, bool value);
    template <class Operation>
    void guarded(Operation&& operation);
    binding::CoreBinding& binding() const;
    void releaseRows(QList<StarSightRow*>& rows);
    // The sights in the order of their rows, with the latitude an added sight gives alone.
    void setReducedSights(QList<binding::ReducedSight> sights, QList<StarSightRow*> rows = {},
                          QList<std::optional<double>> latitudes = {});
    // The Moon and planets and the added rows' places at the computed instant and place.
    void placeAddedBodies(double lat, double lon);
    void placeBody(StarSightRow& row, AddedBody body, double lat, double lon);
    void placeBody(StarSightRow& row, AddedBody body);
    bool isSightRow(const StarSightRow* row) const;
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
    QString m_sunAltitudeDegText, m_sunAltitudeMinText, m_sunHourText, m_sunMinuteText,
        m_sunSecondText;

    std::int64_t m_computeTime = 0;
    std::optional<binding::SkyResult> m_sky;
    std::optional<SunPanel> m_sunPanel;
    QList<StarSightRow*> m_starRows;
    QList<StarSightRow*> m_retiredRows;
    QList<StarSightRow*> m_bodyRows;
    QList<binding::ReducedSight> m_reducedSights;
    QList<StarSightRow*> m_reducedRows;
    std::optional<MoonPlanetsPanel> m_moonPlanets;
    QString m_moonPlanetsNotice;
    std::unique_ptr<AddedSights> m_addedSights;
    std::optional<binding::FixResult> m_fix;
    std::optional<std::int64_t> m_fixTime;
    std::optional<binding::ObserverValues> m_observer;
    std::optional<SunSightResult> m_sunSight;
    std::optional<QString> m_message;
    std::optional<FixQuality> m_fixQuality;
    MarkUndo m_sunMarkUndo;
    bool m_savePending = false;
    // Last: it saves what the model holds when the model goes.
    std::unique_ptr<SessionKeeper> m_sessionKeeper;
};

}  // namespace skyreckon::model
