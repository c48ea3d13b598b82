// LogWriter: the logbook's side on its own thread. It holds the database connection and the lock
// file, and everything handed over and not yet on the disk.
//
// The screen thread calls only the enqueue functions (thread-safe: they copy the value under a
// mutex, and the first one after a save posts one call to this thread). That call starts the
// coalescing timer; when it fires, everything waiting is written in one transaction: the newest
// session, every entry added or changed, removals and their undoing. So many changes within the
// coalescing time cost one transaction, and each reaches the disk within that time plus the
// transaction's.
//
// When a write fails (full disk, read-only folder), everything waiting stays in memory, merged
// with what comes later, and is written again on the retry timer until a write succeeds. When
// another copy of the program holds the lock, nothing is written: the log is read as it is, and
// what this copy is given stays in memory. Reads (on this thread, for the screen thread's blocking
// calls) first write what waits; where it cannot be written, they show it over the file's rows.
#pragma once

#include "logbook/log_database.h"
#include "logbook/log_values.h"

#include <QtCore/qlockfile.h>
#include <QtCore/qmap.h>
#include <QtCore/qmutex.h>
#include <QtCore/qobject.h>
#include <QtCore/qtimer.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace skyreckon::logbook {

// How the log is kept in this run.
enum class LogState {
    Writable,   // saved to the file
    OtherCopy,  // another copy of the program holds it: read only
    Unsaved,    // the file cannot be written now (full disk, read-only folder): kept in memory
};

// What opening found, for the screen thread.
struct OpenReport {
    LogState state = LogState::Unsaved;
    QString setAsideName;  // the name the unreadable file was given, or empty
    std::optional<SessionSnapshot> session;
    std::int64_t largestEntryId = 0;
};

class LogWriter : public QObject {
    Q_OBJECT
public:
    LogWriter(QString folder, std::chrono::milliseconds coalesce, std::chrono::milliseconds retry,
              std::function<bool()> writeFault);
    ~LogWriter() override;

    // ----- any thread
    void enqueueSession(const SessionSnapshot& session);
    void enqueueEntry(const LogEntry& entry);
    void enqueueRemoved(std::int64_t id, bool removed);
    void enqueuePurge();
    quint64 handedOver() const;  // the generation of the newest value handed over

    // ----- this thread (the screen thread calls them blocking)
    OpenReport open();
    bool flush();  // writes what waits now; true when nothing waits any more
    void shutdown();
    QList<EntrySummary> summaries(int offset, int limit);
    int entryCount();
    std::optional<LogEntry> entry(std::int64_t id);
    QList<LogEntry> entries();
    QList<LogEntry> compassChecks();

    static QString databaseName();

signals:
    // Everything handed over up to this generation is on the disk.
    void saved(quint64 generation);
    // The log could not be saved (emitted once per run of failures), and could again.
    void saveFailed();
    void saveRecovered();

private:
    struct Pending {
        std::optional<SessionSnapshot> session;
        QMap<std::int64_t, LogEntry> entries;
        QMap<std::int64_t, bool> removed;
        bool purge = false;
        quint64 generation = 0;
        bool empty() const { return !session && entries.isEmpty() && removed.isEmpty() && !purge; }
    };

    void requestFlush();  // under m_mutex
    void startCoalescing();
    bool openFile(OpenReport* report);
    bool writePending(const Pending& pending);
    void giveBack(Pending taken);
    void onRetry();
    bool hasPending() const;
    // The rows of the file (when open) with what waits in memory laid over them, newest first.
    QList<LogEntry> mergedEntries();

    QString m_folder;
    std::chrono::milliseconds m_coalesce, m_retry;
    std::function<bool()> m_writeFault;

    mutable QMutex m_mutex;
    Pending m_pending;
    quint64 m_generation = 0;
    bool m_flushPosted = false;

    // This thread's only
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<LogDatabase> m_db;
    LogState m_state = LogState::Unsaved;
    bool m_failing = false;
    QTimer* m_coalesceTimer = nullptr;
    QTimer* m_retryTimer = nullptr;
};

}  // namespace skyreckon::logbook
