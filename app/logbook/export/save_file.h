// Writes an exported file whole or not at all (QSaveFile): a file being replaced keeps its old
// contents until the new ones are complete on the disk.
#pragma once

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>

#include <functional>
#include <stdexcept>

class QIODevice;

namespace skyreckon::logbook {

// A file that was not written, with the reason as the system gives it.
class SaveError : public std::runtime_error {
public:
    explicit SaveError(const QString& reason)
        : std::runtime_error(reason.toStdString()), m_reason(reason) {}
    const QString& reason() const { return m_reason; }

private:
    QString m_reason;
};

// Writes the bytes to path; throws SaveError when the file cannot be written whole.
void saveFile(const QString& path, const QByteArray& bytes);
// Lets write() fill the file (a PDF writer, for example); commits only when it returns true, and
// throws SaveError otherwise.
void saveFile(const QString& path, const std::function<bool(QIODevice&)>& write);

// Runs a save for the screens, whose save dialog stays open with the reason when a file was not
// written: an empty text when it was, else the reason (never empty).
QString reasonNotSaved(const std::function<void()>& save);

}  // namespace skyreckon::logbook
