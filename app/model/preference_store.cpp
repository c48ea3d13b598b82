#include "model/preference_store.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qhash.h>
#include <QtCore/qsettings.h>
#include <QtCore/qthreadpool.h>
#include <QtCore/qvariant.h>

#include <algorithm>
#include <memory>

namespace skyreckon::model {

namespace {

const QString kName = QStringLiteral("Skyreckon");

// QSettings reads a file once for the whole process and reports a malformed one (FormatError)
// only to the QSettings that read it; later ones use what it made of the file. The files found
// malformed are remembered with the size and time stamp they had and refused until one of them
// changes, which is also when QSettings reads the file again.
class MalformedFiles {
public:
    static bool holds(const QFileInfo& file) {
        const QMutexLocker locker(&mutex());
        const auto found = files().find(file.absoluteFilePath());
        if (found == files().end()) return false;
        if (*found == stamp(file)) return true;
        files().erase(found);
        return false;
    }
    static void add(QFileInfo file) {
        file.refresh();
        const QMutexLocker locker(&mutex());
        files().insert(file.absoluteFilePath(), stamp(file));
    }

private:
    using Stamp = std::pair<qint64, QDateTime>;
    static Stamp stamp(const QFileInfo& file) { return {file.size(), file.lastModified()}; }
    static QMutex& mutex() {
        static QMutex instance;
        return instance;
    }
    static QHash<QString, Stamp>& files() {
        static QHash<QString, Stamp> instance;
        return instance;
    }
};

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
        m_filePath =
            QSettings(QSettings::NativeFormat, QSettings::UserScope, kName, kName).fileName();
#endif
    });
    return m_filePath;
}

std::unique_ptr<QSettings> PreferenceStore::open() const {
    std::unique_ptr<QSettings> settings;
    const std::optional<QString>& path = filePath();
    if (path) {
        // A folder, a device, a dangling or looping link where the file should be is no store
        // (QSettings would read a broken link as an empty store and put a file in its place).
        const QFileInfo file(*path);
        if ((file.exists() || file.isSymLink()) && !file.isFile()) return nullptr;
        if (MalformedFiles::holds(file)) return nullptr;
        settings = std::make_unique<QSettings>(*path, QSettings::IniFormat);
    } else {
        settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, kName,
                                               kName);
    }
    settings->setFallbacksEnabled(false);
    settings->allKeys();  // reads every line now, so that a malformed store is reported here
    if (settings->status() == QSettings::NoError) return settings;
    if (path && settings->status() == QSettings::FormatError) MalformedFiles::add(QFileInfo(*path));
    return nullptr;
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
    const std::unique_ptr<QSettings> settings = open();
    if (!settings) return std::nullopt;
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
    const std::unique_ptr<QSettings> settings = open();
    // A file the user may not write, or a folder where it cannot be created, is left alone
    // before anything is handed to QSettings.
    if (!settings || !settings->isWritable()) return false;
    QVariantList before;
    for (const auto& entry : entries) before.append(settings->value(entry.first));
    for (const auto& entry : entries) settings->setValue(entry.first, entry.second);
    settings->sync();
    if (settings->status() == QSettings::NoError) return true;
    // The write failed (a full disk, a file size limit) and the file is as it was. QSettings
    // keeps the texts of a failed write for this file and writes them with its next use in the
    // process: the keys get back what they held, so the write is dropped as a whole.
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        if (before[i].isValid())
            settings->setValue(entries[i].first, before[i]);
        else
            settings->remove(entries[i].first);
    }
    return false;
}

}  // namespace skyreckon::model
