#include "logbook/export/save_file.h"

#include <QtCore/qsavefile.h>

namespace skyreckon::logbook {

bool saveFile(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) *error = file.errorString();
        return false;
    }
    if (!write(file)) {
        if (error) *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (file.commit()) return true;
    if (error) *error = file.errorString();
    return false;
}

bool saveFile(const QString& path, const QByteArray& bytes, QString* error) {
    return saveFile(
        path, [&](QIODevice& device) { return device.write(bytes) == bytes.size(); }, error);
}

}  // namespace skyreckon::logbook
