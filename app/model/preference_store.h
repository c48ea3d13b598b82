// PreferenceStore: the per-user key-value store of texts that remembers the inputs between runs.
//
// Backed by QSettings: native format, organisation and application "Skyreckon" (the registry on
// Windows, ~/.config/Skyreckon/Skyreckon.conf on Linux), or an explicit INI file (tests). The
// store absorbs every failure: a store that cannot be read, is malformed, is replaced by a folder
// or lies in a folder that cannot be written gives absent reads and dropped writes, and a failed
// write leaves the other stored keys as they were. Nothing is cached between calls, so a store
// that failed once is asked again by the next call.
//
// read, write and writeAll wait for the store. writeAllLater returns at once and writes on a
// background thread, in the order the writes were started; a read first waits for the writes
// already started, and the store's destruction waits for them all, so nothing started is lost.
#pragma once

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <memory>
#include <optional>
#include <utility>

class QThreadPool;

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
    // Stores several keys in one write, in the order given; false when the write was dropped.
    bool writeAll(const QList<std::pair<QString, QString>>& entries) const;
    // Starts writing the entries without waiting; a failure is dropped silently.
    void writeAllLater(QList<std::pair<QString, QString>> entries) const;
    // Waits until every write started by writeAllLater has ended.
    void waitForWrites() const;

private:
    bool writeNow(const QList<std::pair<QString, QString>>& entries) const;

    std::optional<QString> m_iniFilePath;
    std::unique_ptr<QThreadPool> m_writer; // one thread: writes run in the order started
};
