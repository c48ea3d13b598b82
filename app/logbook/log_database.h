// LogDatabase: one connection to the logbook's SQLite file, used by one thread (the logbook's
// writer). It opens and brings the tables to the current version, reads the session and the
// entries, and writes them inside transactions the caller begins and commits. Every text and
// number goes into SQL as a bound value.
//
// Opening tells apart what the logbook does next:
//  - Ready: the file is a logbook of this or an earlier version (now brought up to date), or new.
//  - Unreadable: not a database, damaged, a database that is not a logbook, or a file that
//    cannot be read: the caller sets it aside and starts anew.
//  - NewerSchema: a logbook written by a newer version of the program: also set aside (this
//    version cannot read its tables, and must not write into them).
//  - CannotWrite: the disk is full or the folder or file is read-only: the caller keeps its
//    values in memory and tries again later.
#pragma once

#include "logbook/log_values.h"

#include <QtCore/qstring.h>

#include <cstdint>
#include <functional>
#include <optional>

class QSqlQuery;
class QSqlError;

namespace skyreckon::logbook {

enum class OpenOutcome { Ready, Unreadable, NewerSchema, CannotWrite };

// What a failed statement means for the logbook.
enum class Failure { None, Unreadable, CannotWrite, Other };

class LogDatabase {
public:
    explicit LogDatabase(QString path);
    ~LogDatabase();
    LogDatabase(const LogDatabase&) = delete;
    LogDatabase& operator=(const LogDatabase&) = delete;

    // Opens the file for reading and writing (WAL journal), or only for reading (no change to
    // the file at all: the tables are read as they are).
    OpenOutcome open(bool readOnly);
    void close();
    bool isOpen() const { return m_open; }
    const QString& path() const { return m_path; }

    // A test's stand-in for a full disk: while it returns true every commit fails as SQLite
    // fails on a full disk, and the transaction is rolled back.
    void setWriteFault(std::function<bool()> fault) { m_writeFault = std::move(fault); }

    // ----- writes (between begin and commit; each returns false on failure)
    bool begin();
    bool commit();
    void rollback();
    bool writeSession(const SessionSnapshot& session, std::int64_t savedAt);
    bool putEntry(const LogEntry& entry);  // adds, or replaces the entry with its id
    bool setRemoved(std::int64_t id, bool removed);
    bool purgeRemoved();  // deletes for good the entries marked removed

    // ----- reads (entries marked removed are left out)
    std::optional<SessionSnapshot> readSession();
    QList<EntrySummary> summaries(int offset, int limit);  // newest first
    int entryCount();
    std::optional<LogEntry> entry(std::int64_t id);
    QList<LogEntry> entries();        // newest first
    QList<LogEntry> compassChecks();  // the entries of kind CompassCheck, newest first
    std::int64_t largestEntryId();

    // What the last failure was, and its text for the log.
    Failure lastFailure() const { return m_lastFailure; }
    const QString& lastErrorText() const { return m_lastErrorText; }

private:
    bool exec(QSqlQuery& query);
    bool exec(const QString& statement);
    void noteError(const QSqlError& error);
    // Whether the file holds a logbook, and of which version (0: an empty database).
    OpenOutcome inspect(int* version);
    OpenOutcome migrate(int version);
    bool putCompass(const LogEntry& entry);
    bool putShots(std::int64_t entryId, int sightPosition, const QList<LogShot>& shots);
    // The entry table with a compass check's figures joined as c (kCompassColumns).
    QString entriesWithCompass() const;
    // The sight table's columns (kSightColumns and the run's scatter, NULL in a file from
    // before runs).
    QString sightColumns() const;
    // The entries' almanac column, or 0 (the compact almanac) in a file from before it.
    QString almanacColumn() const;

    QString m_path;
    QString m_connection;
    bool m_open = false;
    bool m_readOnly = false;
    int m_version = 0;  // of the tables as they are read
    std::function<bool()> m_writeFault;
    Failure m_lastFailure = Failure::None;
    QString m_lastErrorText;
};

}  // namespace skyreckon::logbook
