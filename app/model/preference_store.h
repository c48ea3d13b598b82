// PreferenceStore: the per-user key-value store of texts that remembers the inputs between runs.
//
// Backed by QSettings: native format, organisation and application "Skyreckon" (the registry on
// Windows, ~/.config/Skyreckon/Skyreckon.conf on Linux), or an explicit INI file (tests). The
// store absorbs every failure: a store that cannot be read, is malformed, is replaced by a folder
// or lies in a folder that cannot be written gives absent reads and dropped writes, and a failed
// write leaves the other stored keys as they were. Nothing is cached between calls, so a store
// that failed once is asked again by the next call.
#pragma once

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <optional>
#include <utility>

class QSettings;

class PreferenceStore {
public:
    // The user's store: native format, organisation and application "Skyreckon".
    PreferenceStore();
    // An INI file at this path.
    explicit PreferenceStore(QString iniFilePath);

    // The text stored under key, or absent (also on any failure of the store).
    std::optional<QString> read(const QString& key) const;
    // Stores the text under key; false when the write was dropped.
    bool write(const QString& key, const QString& text) const;
    // Stores several keys in one write, in the order given; false when the write was dropped.
    bool writeAll(const QList<std::pair<QString, QString>>& entries) const;

private:
    std::optional<QString> m_iniFilePath;
};
