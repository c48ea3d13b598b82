// PreferenceStore: the per-user key-value store of texts that remembers the inputs between runs.
//
// QSettings in its native format, organisation and application "Skyreckon": the registry on
// Windows, ~/.config/Skyreckon/Skyreckon.conf on Linux; or an INI file at a given path (tests).
// Only that one store is read: no fallback to organisation-wide or system-wide settings.
//
// The store absorbs every failure: a store that cannot be read, is malformed, is replaced by a
// folder or lies in a folder that cannot be written gives absent reads and dropped writes, and a
// failed write leaves the file as it was (QSettings::status() is checked after every sync).
// Nothing of a failure is kept, so a store repaired while the program runs is used again.
//
// read, write and writeAll wait for the store. writeAllLater returns at once and writes on the
// store's one thread, in the order the writes were started; a read first waits for the writes
// already started, and the store's destruction waits for them all, so nothing started is lost.
// While one background write waits for the thread, later writeAllLater calls merge their entries
// into it (the newest text of each key wins) instead of queueing more: however fast the calls
// come, at most one write waits.
//
// What QSettings does not promise, and the store therefore does not either:
//  - Two copies of the program saving within the same second may leave the last one's values:
//    QSettings reads the file again before a write only when its size or time stamp changed.
//  - A change by another process that keeps the file's size and time stamp may be missed:
//    QSettings keeps each file it has read for the whole process.
//  - QSettings rewrites the whole file in its own order (keys sorted), without comments.
// Within one process nothing is lost: every store on one file shares QSettings' copy of it.
#pragma once

#include <QtCore/qlist.h>
#include <QtCore/qmutex.h>
#include <QtCore/qstring.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

class QSettings;
class QThreadPool;

namespace skyreckon::model {

class PreferenceStore {
public:
    // The user's store: native format, organisation and application "Skyreckon".
    PreferenceStore();
    // An INI file at this path.
    explicit PreferenceStore(QString iniFilePath);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The text stored under key, or absent (also on any failure of the store).
    std::optional<QString> read(const QString& key) const;
    // Stores the text under key; false when the write was dropped.
    bool write(const QString& key, const QString& text) const;
    // Stores several keys in one write; false when the write was dropped.
    bool writeAll(const QList<std::pair<QString, QString>>& entries) const;
    // Starts writing the entries without waiting; a failure is dropped silently.
    void writeAllLater(QList<std::pair<QString, QString>> entries) const;
    // Waits until every write started by writeAllLater has ended.
    void waitForWrites() const;

    // Background writes that wait for the store's thread and have not begun (0 or 1).
    int queuedWrites() const;
    // Writes handed to the store so far (each write, writeAll and background write that ran).
    quint64 writesPerformed() const { return m_writesPerformed.load(); }

private:
    using Entries = QList<std::pair<QString, QString>>;
    bool writeNow(const Entries& entries) const;
    // The store opened for one read or write, or null when it cannot be used now.
    std::unique_ptr<QSettings> open() const;
    // The store's file, or absent for a store that is not a file (the registry).
    const std::optional<QString>& filePath() const;

    std::optional<QString> m_iniFilePath;
    mutable std::once_flag m_filePathOnce;
    mutable std::optional<QString> m_filePath;

    mutable QMutex m_queueMutex;
    mutable std::optional<Entries> m_queued;  // the waiting background write, if any
    mutable std::atomic<quint64> m_writesPerformed{0};
    std::unique_ptr<QThreadPool> m_writer;  // one thread: writes run in the order started
};

}  // namespace skyreckon::model
