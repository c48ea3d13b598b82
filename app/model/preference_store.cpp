#include "preference_store.h"

#include "preference_file.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qlockfile.h>
#include <QtCore/qsavefile.h>
#include <QtCore/qsettings.h>
#include <QtCore/qthreadpool.h>

#include <algorithm>
#include <memory>

namespace skyreckon::model {

namespace {

// How long a write waits for another process (another copy of the program, QSettings in another
// program) that holds the store's lock file before the write is dropped. A lock left by a process
// that has ended is taken over at once.
constexpr int kLockWaitMs = 10000;

// The registry on Windows, the preferences of the system on macOS: QSettings, whose store of
// these kinds has no cache of a file.
std::unique_ptr<QSettings> openNativeSettings() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("Skyreckon"), QStringLiteral("Skyreckon"));
}

// The store file's contents as they are now, or absent when the file cannot be used: a folder,
// a dangling or looping link, a device, unreadable, not a well-formed store file. A file that
// does not exist yet is an empty store.
std::optional<PreferenceFile> loadFile(const QString& path, QFile::OpenMode mode,
                                       bool* exists = nullptr) {
    const QFileInfo info(path);
    const bool present = info.exists() || info.isSymLink();
    if (exists) *exists = present;
    if (!present) return PreferenceFile::parse(QByteArray());
    if (!info.isFile()) return std::nullopt;
    QFile file(path);
    if (!file.open(mode)) return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return PreferenceFile::parse(std::move(bytes));
}

std::unique_ptr<QThreadPool> makeWriter() {
    auto writer = std::make_unique<QThreadPool>();
    writer->setMaxThreadCount(1);
    return writer;
}

}  // namespace

PreferenceStore::PreferenceStore() : m_writer(makeWriter()) {}

PreferenceStore::PreferenceStore(QString iniFilePath)
    : m_iniFilePath(std::move(iniFilePath)), m_writer(makeWriter()) {}

PreferenceStore::~PreferenceStore() {
    waitForWrites();
}

const std::optional<QString>& PreferenceStore::filePath() const {
    // Found on first use (not at construction, so QSettings::setPath made before it counts):
    // where QSettings keeps the native store when that is a file.
    std::call_once(m_filePathOnce, [this] {
        if (m_iniFilePath) {
            m_filePath = m_iniFilePath;
            return;
        }
#if !defined(Q_OS_WIN) && !defined(Q_OS_DARWIN)
        m_filePath = openNativeSettings()->fileName();
#endif
    });
    return m_filePath;
}

void PreferenceStore::waitForWrites() const {
    m_writer->waitForDone();
}

int PreferenceStore::queuedWrites() const {
    const QMutexLocker locker(&m_queueMutex);
    return m_queued ? 1 : 0;
}

void PreferenceStore::writeAllLater(QList<std::pair<QString, QString>> entries) const {
    const QMutexLocker locker(&m_queueMutex);
    if (m_queued) {
        // The waiting write has not begun: it takes the newer texts instead of a second write.
        // Every write that began before it lands before it, so the order holds.
        for (auto& entry : entries) {
            const auto same =
                std::find_if(m_queued->begin(), m_queued->end(),
                             [&](const auto& queued) { return queued.first == entry.first; });
            if (same != m_queued->end())
                same->second = std::move(entry.second);
            else
                m_queued->append(std::move(entry));
        }
        return;
    }
    m_queued = std::move(entries);
    m_writer->start([this] {
        Entries batch;
        {
            const QMutexLocker taking(&m_queueMutex);
            batch = std::move(*m_queued);
            m_queued.reset();
        }
        writeNow(batch);
    });
}

std::optional<QString> PreferenceStore::read(const QString& key) const {
    waitForWrites();
    if (const auto& path = filePath()) {
        const std::optional<PreferenceFile> file = loadFile(*path, QIODevice::ReadOnly);
        return file ? file->value(key) : std::nullopt;
    }
    const auto settings = openNativeSettings();
    if (settings->status() != QSettings::NoError) return std::nullopt;
    const QVariant value = settings->value(key);
    if (settings->status() != QSettings::NoError || value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

bool PreferenceStore::write(const QString& key, const QString& text) const {
    return writeAll({{key, text}});
}

bool PreferenceStore::writeAll(const QList<std::pair<QString, QString>>& entries) const {
    waitForWrites();  // keeps the writes in the order they were started
    return writeNow(entries);
}

bool PreferenceStore::writeNow(const Entries& entries) const {
    ++m_writesPerformed;
    const auto& path = filePath();
    if (!path) {
        const auto settings = openNativeSettings();
        if (settings->status() != QSettings::NoError) return false;
        for (const auto& [key, text] : entries) settings->setValue(key, text);
        settings->sync();
        return settings->status() == QSettings::NoError;
    }

    if (!QDir().mkpath(QFileInfo(*path).absolutePath())) return false;
    // The lock file QSettings takes for its writes: copies of the program and QSettings in other
    // programs take turns, and none writes from contents that another is replacing.
    QLockFile lock(*path + QStringLiteral(".lock"));
    if (!lock.tryLock(kLockWaitMs)) return false;
    // Opened for writing as well, as QSettings does: a file the user may not write is left alone
    // even where its folder would allow replacing it.
    bool exists = false;
    std::optional<PreferenceFile> file = loadFile(*path, QIODevice::ReadWrite, &exists);
    if (!file) return false;
    const QByteArray before = file->bytes();
    for (const auto& [key, text] : entries) file->setValue(key, text);
    // Every key must read back as written. In a file broken by hand (a quote left open on its
    // last line swallows the lines after it) a key added at the end would not: such a write is
    // dropped like any write to a malformed file, rather than stored where nothing reads it.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString& key = entries[i].first;
        const auto later = std::find_if(entries.cbegin() + i + 1, entries.cend(),
                                        [&key](const auto& entry) { return entry.first == key; });
        if (later == entries.cend() && file->value(key) != entries[i].second) return false;
    }
    if (exists && file->bytes() == before)
        return true;  // every key already holds its text: nothing to write
    // Written to a temporary file that replaces the old one only when complete; a failed write
    // (a full disk, a file size limit) leaves the old file as it was.
    QSaveFile out(*path);
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly)) return false;
    if (out.write(file->bytes()) != file->bytes().size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

}  // namespace skyreckon::model
