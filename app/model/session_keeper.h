// SessionKeeper: keeps the navigator's session and log for the model, so that nothing typed is
// lost and every fix stays on record. The model owns it once the program asks it to keep the
// session (ObservationModel::keepSession; tests and the model's own tests run without one).
//
//  - At start it opens the logbook and restores the last session: the star rows as Compute
//    proposed them with their typed texts and exclusions, the Sun sight's and the manual time's
//    texts; where a fix or a Sun line had been computed, it computes them again from the instant
//    and the observer values that were used then (so a session days old comes back as it was).
//  - While the program runs it hands the session to the logbook when anything in it differs:
//    after each operation of the model, and once the event loop comes back after any text of the
//    session changed (a keystroke, Mark; several changes before that are one look). The logbook
//    gathers what it is handed for its coalescing time and writes it on its own thread, so a
//    keystroke is on the disk well within a second; nothing runs while nothing is typed.
//  - After each operation it compares the model's results with what the log holds: a Compute
//    fix that gave a valid fix adds an entry, or updates the entry of the same rows (Exclude, a
//    later Compute fix); each new Sun line adds one. A Compute's new rows start a new entry.
#pragma once

#include "logbook/log_values.h"
#include "logbook/logbook.h"

#include <QtCore/qobject.h>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>
#include <memory>
#include <optional>

namespace skyreckon::model {

class ObservationModel;
class StarSightRow;
struct ModelSession;

class SessionKeeper : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The model keeps its session once the program starts it")
    Q_PROPERTY(skyreckon::logbook::Logbook* logbook READ logbook CONSTANT)
    // When the restored session was last computed (Unix seconds), 0 when nothing was restored or
    // the navigator has computed since.
    Q_PROPERTY(qint64 restoredComputedAt READ restoredComputedAt NOTIFY restoredChanged)
    Q_PROPERTY(bool letterByDefault READ letterByDefault CONSTANT)
public:
    SessionKeeper(ObservationModel& model, logbook::LogbookOptions options);
    ~SessionKeeper() override;

    // Opens the log and restores the session (the model needs its core binding already).
    void start();

    logbook::Logbook* logbook() const { return m_logbook.get(); }
    qint64 restoredComputedAt() const { return m_restoredComputedAt; }

    // The session as the model holds it now.
    logbook::SessionSnapshot capture() const;
    // Hands the session to the logbook if it differs from the last one handed over.
    void saveIfChanged();

    // Whether a sight has been typed (New session then asks first).
    Q_INVOKABLE bool hasTypedSights() const;
    // Clears the star rows, the results and the Sun sight, and starts a fresh session.
    Q_INVOKABLE void newSession();

    // The Fix card's files of the fix on screen (as its log entry): whether a file is there, and
    // the saves. A save that writes nothing says why with operationFailed(reason).
    bool letterByDefault() const;
    Q_INVOKABLE bool fileExists(const QString& path) const;
    Q_INVOKABLE void saveFixPdf(const QString& path, bool letterPaper);
    // The fix on screen as a GPX 1.1 waypoint, for a chart plotter.
    Q_INVOKABLE void saveFixGpx(const QString& path);
    // Where the fix's file of this kind ("pdf" or "gpx") is suggested to go.
    Q_INVOKABLE QString suggestedFixPath(const QString& kind) const;

signals:
    void restoredChanged();
    // A save wrote nothing, for this reason.
    void operationFailed(const QString& reason);

private:
    void onModelChanged();
    // A text of the session changed: one look once the event loop comes back.
    void onTyped();
    void restore(const logbook::SessionSnapshot& session);
    std::optional<logbook::LogEntry> fixEntry() const;
    // Writes the fix on screen to path (a local path or a file URL) with write, or says why not.
    void saveFix(const std::function<void(const logbook::LogEntry&, const QString&)>& write,
                 const QString& path);
    std::optional<logbook::LogEntry> sunEntry() const;
    logbook::ComputationRecord record(std::int64_t instant) const;

    ObservationModel& m_model;
    std::unique_ptr<logbook::Logbook> m_logbook;
    bool m_restoring = false;
    bool m_lookPending = false;
    logbook::SessionSnapshot m_handedOver;
    QList<StarSightRow*> m_rowsSeen;

    std::optional<logbook::ComputationRecord> m_compute, m_fix, m_sun;
    std::optional<std::int64_t> m_fixEntryId, m_sunEntryId;
    std::optional<logbook::LogEntry> m_fixLogged, m_sunLogged;  // as last handed to the log
    qint64 m_restoredComputedAt = 0;
};

}  // namespace skyreckon::model
