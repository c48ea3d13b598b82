// Folders for the logbook's fault tests: a small tmpfs that can fill up or turn read-only (when
// the tests run as root and may mount), else a folder whose permissions forbid writing.
#pragma once

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qtemporarydir.h>

#include <sys/mount.h>
#include <unistd.h>

namespace skyreckon::logbook::testing {

class FaultFolder {
public:
    // A tmpfs of `bytes` when mounting is allowed; a plain temporary folder otherwise.
    explicit FaultFolder(qint64 bytes) {
        const QByteArray where = QFile::encodeName(m_dir.path());
        const QByteArray options = "size=" + QByteArray::number(bytes);
        m_mounted = ::geteuid() == 0 &&
                    ::mount("tmpfs", where.constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~FaultFolder() {
        setReadOnly(false);
        if (m_mounted) ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    FaultFolder(const FaultFolder&) = delete;
    FaultFolder& operator=(const FaultFolder&) = delete;

    QString path() const { return m_dir.path(); }
    bool mounted() const { return m_mounted; }

    // Root writes through permissions, so as root the file system itself turns read-only.
    bool setReadOnly(bool readOnly) {
        const QByteArray where = QFile::encodeName(m_dir.path());
        if (m_mounted) {
            const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
            return ::mount("tmpfs", where.constData(), "tmpfs", flags, nullptr) == 0;
        }
        if (::geteuid() == 0) return false;
        const auto all = QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                         (readOnly ? QFileDevice::Permissions() : QFileDevice::WriteOwner);
        return QFile::setPermissions(m_dir.path(), all);
    }

    // Fills the file system to the last byte with one file (tmpfs only).
    bool fill() {
        QFile filler(QDir(m_dir.path()).filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly)) return false;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        QByteArray byte(1, 'x');
        while (filler.write(byte) == 1 && filler.flush()) {
        }
        return true;
    }
    void unfill() { QFile::remove(QDir(m_dir.path()).filePath(QStringLiteral("filler"))); }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

}  // namespace skyreckon::logbook::testing
