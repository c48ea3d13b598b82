// Logbook: the navigator's log as the screen thread sees it. It keeps the session being typed and
// the log entries in one SQLite file, logbook.sqlite, in the application's data folder (or a
// given folder: tests), and writes on its own thread: a save costs the caller one copy of the
// value. See log_writer.h for how saves are gathered and retried, log_database.h for the file.
//
// At open (blocking, once):
//  - A file that is not a logbook, is damaged, or comes from a newer version of the program is
//    set aside with its -wal and -shm files as logbook.sqlite.unreadable-<UTC time> (never
//    deleted) and a new log is started: the notice says so.
//  - The file's lock (logbook.sqlite.lock beside it) held by another running copy: this copy
//    reads the log and writes nothing; the notice says so. The file is never moved for that.
//  - A full disk or a read-only folder: the log is kept in memory and written when it can be;
//    the notice says so once, and goes when the log is saved again.
// The notice is for a banner on the log's page, apart from the model's message line.
#pragma once

#include "logbook/log_values.h"
#include "logbook/log_writer.h"

#include <QtCore/qobject.h>
#include <QtCore/qthread.h>
#include <QtQmlIntegration/qqmlintegration.h>

#include <chrono>
#include <functional>
#include <optional>

namespace skyreckon::logbook {

struct LogbookOptions {
    QString folder;                           // empty: QStandardPaths::AppDataLocation
    std::chrono::milliseconds coalesce{250};  // changes within this time share one transaction
    std::chrono::milliseconds retry{3000};    // a failed save is tried again after this
    std::function<bool()> writeFault;         // tests: a full disk while it returns true
};

class Logbook : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The program opens its one logbook at start")
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)  // "" when none
    Q_PROPERTY(bool readOnly READ readOnly NOTIFY stateChanged)
public:
    enum class Notice { None, SetAside, OtherCopy, CannotSave };

    explicit Logbook(LogbookOptions options = {}, QObject* parent = nullptr);
    // Writes what waits, then stops the writer.
    ~Logbook() override;

    // Opens the log (blocking; once). Until then the other calls keep their values in memory.
    void open();
    const std::optional<SessionSnapshot>& restoredSession() const { return m_restored; }
    QString folder() const { return m_folder; }
    QString databasePath() const;
    LogState state() const { return m_state; }
    bool readOnly() const { return m_state == LogState::OtherCopy; }

    Notice noticeKind() const { return m_notice; }
    QString notice() const;
    QString setAsideName() const { return m_setAsideName; }
    Q_INVOKABLE void dismissNotice();

    // ----- saves (return at once)
    void saveSession(const SessionSnapshot& session);
    // A new entry's id, larger than every id in the log.
    std::int64_t newEntryId();
    void putEntry(const LogEntry& entry);  // adds, or replaces the entry with the same id
    void removeEntry(std::int64_t id);
    void undoRemove(std::int64_t id);
    void purgeRemoved();  // the removals can no longer be undone
    // The generation of the newest save handed over, and of the newest on the disk.
    quint64 handedOver() const { return m_writer->handedOver(); }
    quint64 savedGeneration() const { return m_saved; }
    // Writes what waits now (blocking); true when everything is on the disk.
    bool flush();

    // ----- reads (blocking; they see every save handed over before them)
    QList<EntrySummary> summaries(int offset, int limit) const;
    int entryCount() const;
    std::optional<LogEntry> entry(std::int64_t id) const;
    QList<LogEntry> entries() const;
    QList<LogEntry> compassChecks() const;  // the compass checks alone, newest first

signals:
    void saved(quint64 generation);
    void noticeChanged();
    void stateChanged();

private:
    void setNotice(Notice notice);

    QString m_folder;
    QThread m_thread;
    LogWriter* m_writer = nullptr;
    bool m_opened = false;
    LogState m_state = LogState::Unsaved;
    std::optional<SessionSnapshot> m_restored;
    Notice m_notice = Notice::None;
    QString m_setAsideName;
    std::int64_t m_nextId = 1;
    quint64 m_saved = 0;
};

}  // namespace skyreckon::logbook
