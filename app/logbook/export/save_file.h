// Writes an exported file whole or not at all (QSaveFile): a file being replaced keeps its old
// contents until the new ones are complete on the disk.
#pragma once

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>

#include <functional>

class QIODevice;

namespace skyreckon::logbook {

// Writes the bytes to path; on failure false and the reason in *error (when given).
bool saveFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);
// Lets write() fill the file (a PDF writer, for example); commits only when it returns true.
bool saveFile(const QString& path, const std::function<bool(QIODevice&)>& write,
              QString* error = nullptr);

}  // namespace skyreckon::logbook
