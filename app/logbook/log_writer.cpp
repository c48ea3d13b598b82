#include "logbook/log_writer.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qloggingcategory.h>

#include <algorithm>

namespace skyreckon::logbook {

namespace {

Q_LOGGING_CATEGORY(lcWriter, "skyreckon.logbook")

// The companion files SQLite keeps beside a database in WAL mode.
const QString kCompanions[] = {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")};

// Moves the database and its companions aside under a name that says when (UTC, a name valid on
// every platform's file system). Never deletes: the navigator's old log may still be rescued.
QString setAside(const QString& path) {
    const QString stamp =
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    QString aside = path + QStringLiteral(".unreadable-") + stamp;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside =
            path + QStringLiteral(".unreadable-") + stamp + QLatin1Char('-') + QString::number(n);
    for (const QString& suffix : kCompanions) {
        if (!QFileInfo::exists(path + suffix)) continue;
        if (!QFile::rename(path + suffix, aside + suffix)) {
            qCWarning(lcWriter) << "cannot set aside" << path + suffix;
            return QString();
        }
    }
    return QFileInfo(aside).fileName();
}

bool newestFirst(const LogEntry& a, const LogEntry& b) {
    return a.referenceTime != b.referenceTime ? a.referenceTime > b.referenceTime : a.id > b.id;
}

}  // namespace

QString LogWriter::databaseName() {
    return QStringLiteral("logbook.sqlite");
}

LogWriter::LogWriter(QString folder, std::chrono::milliseconds coalesce,
                     std::chrono::milliseconds retry, std::function<bool()> writeFault)
    : m_folder(std::move(folder)),
      m_coalesce(coalesce),
      m_retry(retry),
      m_writeFault(std::move(writeFault)),
      m_coalesceTimer(new QTimer(this)),
      m_retryTimer(new QTimer(this)) {
    m_coalesceTimer->setSingleShot(true);
    m_retryTimer->setSingleShot(true);
    connect(m_coalesceTimer, &QTimer::timeout, this, [this] { flush(); });
    connect(m_retryTimer, &QTimer::timeout, this, &LogWriter::onRetry);
}

LogWriter::~LogWriter() = default;

// ----- any thread

void LogWriter::requestFlush() {
    m_pending.generation = ++m_generation;
    if (m_flushPosted) return;
    m_flushPosted = true;
    QMetaObject::invokeMethod(this, &LogWriter::startCoalescing, Qt::QueuedConnection);
}

void LogWriter::enqueueSession(const SessionSnapshot& session) {
    const QMutexLocker locker(&m_mutex);
    m_pending.session = session;
    requestFlush();
}

void LogWriter::enqueueEntry(const LogEntry& entry) {
    const QMutexLocker locker(&m_mutex);
    m_pending.entries.insert(entry.id, entry);
    requestFlush();
}

void LogWriter::enqueueRemoved(std::int64_t id, bool removed) {
    const QMutexLocker locker(&m_mutex);
    m_pending.removed.insert(id, removed);
    requestFlush();
}

void LogWriter::enqueuePurge() {
    const QMutexLocker locker(&m_mutex);
    m_pending.purge = true;
    requestFlush();
}

quint64 LogWriter::handedOver() const {
    const QMutexLocker locker(&m_mutex);
    return m_generation;
}

bool LogWriter::hasPending() const {
    const QMutexLocker locker(&m_mutex);
    return !m_pending.empty();
}

// ----- this thread

void LogWriter::startCoalescing() {
    {
        const QMutexLocker locker(&m_mutex);
        m_flushPosted = false;
    }
    // While the file cannot be written the retry timer decides when to try again.
    if (m_state != LogState::Writable || m_failing) return;
    if (!m_coalesceTimer->isActive()) m_coalesceTimer->start(m_coalesce);
}

bool LogWriter::openFile(OpenReport* report) {
    if (!QDir().mkpath(m_folder)) return false;
    const QString path = QDir(m_folder).filePath(databaseName());
    if (!m_lock) {
        auto lock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
        // A lock is taken over only from a process that no longer runs on this machine, never
        // for its age: a copy left open for days keeps the log.
        lock->setStaleLockTime(0);
        if (!lock->tryLock(0)) {
            if (lock->error() == QLockFile::LockFailedError) {
                m_state = LogState::OtherCopy;
                m_db = std::make_unique<LogDatabase>(path);
                if (m_db->open(true) != OpenOutcome::Ready) m_db.reset();
                return true;
            }
            return false;  // the folder cannot be written
        }
        m_lock = std::move(lock);
    }
    auto db = std::make_unique<LogDatabase>(path);
    db->setWriteFault(m_writeFault);
    OpenOutcome outcome = db->open(false);
    if (outcome == OpenOutcome::Unreadable || outcome == OpenOutcome::NewerSchema) {
        qCWarning(lcWriter) << "logbook" << path << "cannot be read:" << db->lastErrorText();
        const QString aside = setAside(path);
        if (aside.isEmpty()) return false;
        if (report) report->setAsideName = aside;
        outcome = db->open(false);
    }
    if (outcome != OpenOutcome::Ready) return false;
    m_db = std::move(db);
    m_state = LogState::Writable;
    return true;
}

OpenReport LogWriter::open() {
    OpenReport report;
    if (!openFile(&report)) {
        // Nothing can be written now; what can be read is shown, and the retry timer tries again.
        const QString path = QDir(m_folder).filePath(databaseName());
        m_db = std::make_unique<LogDatabase>(path);
        if (m_db->open(true) != OpenOutcome::Ready) m_db.reset();
        m_state = LogState::Unsaved;
        m_failing = true;
        m_retryTimer->start(m_retry);
    } else if (m_state == LogState::Writable) {
        // Entries deleted in an earlier run were past their undo when that run's page closed.
        if (m_db->begin() && m_db->purgeRemoved()) m_db->commit();
    }
    report.state = m_state;
    if (m_db) {
        report.session = m_db->readSession();
        report.largestEntryId = m_db->largestEntryId();
    }
    return report;
}

void LogWriter::giveBack(Pending taken) {
    // What came while the write ran is newer: it wins over what is given back.
    const QMutexLocker locker(&m_mutex);
    if (!m_pending.session) m_pending.session = std::move(taken.session);
    for (auto it = taken.entries.begin(); it != taken.entries.end(); ++it)
        if (!m_pending.entries.contains(it.key())) m_pending.entries.insert(it.key(), it.value());
    for (auto it = taken.removed.begin(); it != taken.removed.end(); ++it)
        if (!m_pending.removed.contains(it.key())) m_pending.removed.insert(it.key(), it.value());
    m_pending.purge = m_pending.purge || taken.purge;
    m_pending.generation = std::max(m_pending.generation, taken.generation);
}

bool LogWriter::writePending(const Pending& p) {
    if (!m_db || !m_db->isOpen()) return false;
    if (!m_db->begin()) return false;
    bool ok = !p.session || m_db->writeSession(*p.session, QDateTime::currentSecsSinceEpoch());
    for (auto it = p.entries.begin(); ok && it != p.entries.end(); ++it)
        ok = m_db->putEntry(it.value());
    for (auto it = p.removed.begin(); ok && it != p.removed.end(); ++it)
        ok = m_db->setRemoved(it.key(), it.value());
    if (ok && p.purge) ok = m_db->purgeRemoved();
    if (ok && m_db->commit()) return true;
    m_db->rollback();
    return false;
}

bool LogWriter::flush() {
    m_coalesceTimer->stop();
    if (m_state != LogState::Writable) return !hasPending();
    Pending taken;
    {
        const QMutexLocker locker(&m_mutex);
        if (m_pending.empty()) return true;
        taken = std::move(m_pending);
        m_pending = Pending();
    }
    if (writePending(taken)) {
        if (m_failing) {
            m_failing = false;
            emit saveRecovered();
        }
        emit saved(taken.generation);
        return !hasPending();
    }
    qCWarning(lcWriter) << "logbook not saved:" << (m_db ? m_db->lastErrorText() : QString());
    giveBack(std::move(taken));
    if (!m_failing) {
        m_failing = true;
        emit saveFailed();
    }
    m_retryTimer->start(m_retry);
    return false;
}

void LogWriter::onRetry() {
    if (m_state == LogState::OtherCopy) return;
    if (m_state == LogState::Unsaved) {
        // The log could not be opened for writing: try again from the start.
        m_db.reset();
        if (!openFile(nullptr) || m_state != LogState::Writable) {
            if (m_state == LogState::OtherCopy) return;
            m_state = LogState::Unsaved;
            m_retryTimer->start(m_retry);
            return;
        }
    }
    if (hasPending()) {
        flush();  // reports the recovery, or keeps retrying without a second report
    } else if (m_failing) {
        m_failing = false;
        emit saveRecovered();
    }
}

void LogWriter::shutdown() {
    flush();
    m_coalesceTimer->stop();
    m_retryTimer->stop();
    m_db.reset();
    m_lock.reset();
}

QList<LogEntry> LogWriter::mergedEntries() {
    QList<LogEntry> rows = m_db ? m_db->entries() : QList<LogEntry>();
    Pending overlay;
    {
        const QMutexLocker locker(&m_mutex);
        overlay = m_pending;
    }
    for (LogEntry& row : rows) {
        const auto newer = overlay.entries.find(row.id);
        if (newer == overlay.entries.end()) continue;
        row = newer.value();
        overlay.entries.erase(newer);
    }
    for (const LogEntry& added : overlay.entries) rows.append(added);
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [&](const LogEntry& row) { return overlay.removed.value(row.id); }),
               rows.end());
    std::sort(rows.begin(), rows.end(), newestFirst);
    return rows;
}

QList<EntrySummary> LogWriter::summaries(int offset, int limit) {
    if (m_state == LogState::Writable) flush();
    if (!hasPending()) return m_db ? m_db->summaries(offset, limit) : QList<EntrySummary>();
    QList<EntrySummary> result;
    const QList<LogEntry> rows = mergedEntries();
    for (qsizetype i = offset; i < rows.size() && result.size() < limit; ++i)
        result.append(summaryOf(rows[i]));
    return result;
}

int LogWriter::entryCount() {
    if (m_state == LogState::Writable) flush();
    if (!hasPending()) return m_db ? m_db->entryCount() : 0;
    return int(mergedEntries().size());
}

std::optional<LogEntry> LogWriter::entry(std::int64_t id) {
    if (m_state == LogState::Writable) flush();
    if (hasPending()) {
        const QMutexLocker locker(&m_mutex);
        if (m_pending.removed.value(id)) return std::nullopt;
        const auto found = m_pending.entries.constFind(id);
        if (found != m_pending.entries.constEnd()) return found.value();
    }
    return m_db ? m_db->entry(id) : std::nullopt;
}

QList<LogEntry> LogWriter::entries() {
    if (m_state == LogState::Writable) flush();
    if (!hasPending()) return m_db ? m_db->entries() : QList<LogEntry>();
    return mergedEntries();
}

QList<LogEntry> LogWriter::compassChecks() {
    if (m_state == LogState::Writable) flush();
    if (!hasPending()) return m_db ? m_db->compassChecks() : QList<LogEntry>();
    QList<LogEntry> rows = mergedEntries();
    rows.removeIf([](const LogEntry& row) { return row.kind != EntryKind::CompassCheck; });
    return rows;
}

}  // namespace skyreckon::logbook
