/*
 * Lets a callback or a byte array fill a QSaveFile and commits only on success; each failure
 * becomes a SaveError, which reasonNotSaved turns into text.
 */
#include "logbook/export/save_file.h"

#include <QtCore/qsavefile.h>

namespace skyreckon::logbook {

void saveFile(const QString& path, const std::function<bool(QIODevice&)>& write) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) throw SaveError(file.errorString());
    if (!write(file)) {
        // Taken before cancelling, so the text describes the write's own failure.
        const QString reason = file.errorString();
        file.cancelWriting();
        throw SaveError(reason);
    }
    if (!file.commit()) throw SaveError(file.errorString());
}

void saveFile(const QString& path, const QByteArray& bytes) {
    // A short write counts as failure.
    saveFile(path, [&](QIODevice& device) { return device.write(bytes) == bytes.size(); });
}

QString reasonNotSaved(const std::function<void()>& save) {
    try {
        save();
        return QString();
    } catch (const SaveError& error) {
        return error.reason().isEmpty() ? QStringLiteral("The file could not be written.")
                                        : error.reason();
    }
}

}  // namespace skyreckon::logbook
