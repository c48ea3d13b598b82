// SightShots: the run of shots of one sight. The first shot is the sight itself (the row's or the
// Sun sight's five texts, which stay where they always were); this object holds the more shots
// typed beside it (up to kMaxRunShots in all), the navigator's word on each shot (left out or
// kept by hand), and how the last fit of the run judged them, for the card.
//
// The model fits the run (ObservationModel, model_runs.cpp: the slope at the DR, shot_run.h's
// fitRun) and hands the outcome here; the card reads the words and figures below. A run of one
// shot is a plain sight: nothing is fitted and every text below is empty.
//
// How QML sees it (row.shots, model.sunShots):
//  - count: the shots in all (1 + the more shots); canAdd while count < kMaxRunShots.
//  - moreTexts: each more shot's five texts as a list (altitude degrees and minutes, hour,
//    minute, second), notified by textsChanged; setText(shot, field, text) types one (shot 1 to
//    count − 1, field 0 to 4).
//  - summary ("4 shots, 1 left out, fitted 42°17.3′ at 19:04:12, scatter 0.4′"), warning (two
//    shots that disagree, or why the run gives no sight), shotLines (the plot's text twin: each
//    shot and its distance from the line), shotStates (per shot: leftOut, status, action), and
//    the plot's figures (plotShots, hasLine, slope, meanTime, fittedAltitude): fitChanged.
//  - Operations that change the run go through the model (addShot, removeShot, toggleShot,
//    markShot), which works the fit and the fix again.
#pragma once

#include "model/shot_run.h"
#include "model/sight_mark.h"
#include "model/sight_texts.h"

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qvariant.h>
#include <QtQmlIntegration/qqmlintegration.h>

#include <array>
#include <cstdint>
#include <optional>

namespace skyreckon::model {

// The navigator's word on one shot (stored numbers: never renumber).
enum class ShotHand {
    ByRule = 0,         // the run's rule decides
    KeptByHand = 1,     // put back: used whatever the rule says
    LeftOutByHand = 2,  // left out by the navigator
};

// One more shot beside the sight's own texts.
struct MoreShot {
    SightTexts texts;
    ShotHand hand = ShotHand::ByRule;
    bool operator==(const MoreShot&) const = default;
};

// What the session keeps of a run: the first shot's hand (its texts are the sight's) and the
// more shots.
struct ShotsState {
    ShotHand firstHand = ShotHand::ByRule;
    QList<MoreShot> more;
    bool operator==(const ShotsState&) const = default;
};

// A run as the model worked it: the shots that read (an altitude and a time), the fit, and the
// sight the fix takes from it.
struct RunOutcome {
    int read = 0;                                        // shots with an altitude, in order
    std::array<int, kMaxRunShots> shotOf{};              // the shot (0 = the sight's own) of each
    std::array<std::int64_t, kMaxRunShots> times{};      // its UTC, Unix seconds
    std::array<double, kMaxRunShots> altitudesArcmin{};  // its sextant altitude
    // Its altitude brought onto the straight line of the run's rate (the computed altitude's
    // bend over the run taken off): what the fit and the plot take.
    std::array<double, kMaxRunShots> straightArcmin{};
    double slopeArcminPerS = 0.0;  // the altitude's rate at the DR
    RunFit fit;
    // The fitted sight: the line's altitude at the whole second nearest the mean time of the
    // shots used (valid when fit.status is Fitted).
    std::int64_t sightTime = 0;
    double sightHsDeg = 0.0;

    bool fitted() const { return fit.status == RunStatus::Fitted; }
    // The judgement of a shot of the run, or null when it did not read.
    const ShotJudgement* judgementOf(int shot) const;
};

class SightShots : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A sight's shots are its row's (row.shots) or the model's (sunShots)")
    Q_PROPERTY(int count READ count NOTIFY shotsChanged)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY shotsChanged)
    Q_PROPERTY(QVariantList moreTexts READ moreTexts NOTIFY textsChanged)
    Q_PROPERTY(QString summary READ summary NOTIFY fitChanged)
    Q_PROPERTY(QString warning READ warning NOTIFY fitChanged)
    Q_PROPERTY(QStringList shotLines READ shotLines NOTIFY fitChanged)
    Q_PROPERTY(QVariantList shotStates READ shotStates NOTIFY fitChanged)
    Q_PROPERTY(QVariantList plotShots READ plotShots NOTIFY fitChanged)
    Q_PROPERTY(bool hasLine READ hasLine NOTIFY fitChanged)
    Q_PROPERTY(double slope READ slope NOTIFY fitChanged)
    Q_PROPERTY(double meanTime READ meanTime NOTIFY fitChanged)
    Q_PROPERTY(double fittedAltitude READ fittedAltitude NOTIFY fitChanged)
public:
    explicit SightShots(QObject* parent = nullptr);

    int count() const { return 1 + int(m_more.size()); }
    bool canAdd() const { return count() < int(kMaxRunShots); }
    bool isRun() const { return count() > 1; }
    const QList<MoreShot>& more() const { return m_more; }
    ShotHand hand(int shot) const;
    ShotsState state() const { return {m_firstHand, m_more}; }

    QVariantList moreTexts() const;
    Q_INVOKABLE QString text(int shot, int field) const;
    // Typing in a more shot (drops the undo of the last mark).
    Q_INVOKABLE void setText(int shot, int field, const QString& text);

    // ----- the model's changes
    // Appends a shot; false when the run is full.
    bool append(const SightTexts& texts);
    // Removes a more shot (1 to count − 1); false for another index.
    bool remove(int shot);
    void setHand(int shot, ShotHand hand);
    void setTimeTexts(int shot, const TimeTexts& texts);
    TimeTexts timeTexts(int shot) const;  // shot >= 1
    // A restored session's run (the outcome goes; the model works it again).
    void setState(const ShotsState& state);
    void setOutcome(std::optional<RunOutcome> outcome);
    const std::optional<RunOutcome>& outcome() const { return m_outcome; }
    // Whether a shot is out of the fit: left out by hand, or by the rule in the last fit.
    bool leftOut(int shot) const;
    // Why a shot is or is not used: "used", "kept by hand", "left out by hand", "left out: 3.2′
    // off the others' line (limit 1.5′)", "no altitude".
    QString status(int shot) const;

    // The undo of a mark of a more shot: the shot's times before it, or the shot it appended.
    struct MarkRecord {
        int shot = 0;
        std::optional<TimeTexts> before;  // absent: the mark appended this shot
    };
    void rememberMark(MarkRecord record) { m_markUndo = record; }
    std::optional<MarkRecord> takeMark() { return std::exchange(m_markUndo, std::nullopt); }

    QString summary() const;
    QString warning() const;
    QStringList shotLines() const;
    QVariantList shotStates() const;
    QVariantList plotShots() const;
    bool hasLine() const { return m_outcome && m_outcome->fitted(); }
    double slope() const { return m_outcome ? m_outcome->slopeArcminPerS : 0.0; }
    double meanTime() const { return hasLine() ? m_outcome->fit.meanTimeS : 0.0; }
    double fittedAltitude() const { return hasLine() ? m_outcome->fit.fittedAltitudeArcmin : 0.0; }

signals:
    void shotsChanged();  // a shot added or removed, or a hand changed
    void textsChanged();  // a more shot's texts
    void fitChanged();

private:
    ShotHand m_firstHand = ShotHand::ByRule;
    QList<MoreShot> m_more;
    std::optional<RunOutcome> m_outcome;
    std::optional<MarkRecord> m_markUndo;
};

// "42°17.3′": an altitude in minutes of arc as the card writes it.
QString arcminAltitudeText(double arcmin);
// "19:04:12": the UTC time of day.
QString timeOfDayText(std::int64_t unixSeconds);

}  // namespace skyreckon::model
