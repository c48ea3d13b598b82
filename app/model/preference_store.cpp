#include "preference_store.h"

#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qsettings.h>
#include <QtCore/qstringconverter.h>
#include <QtCore/qthreadpool.h>

#include <memory>

namespace {

std::unique_ptr<QSettings> openSettings(const std::optional<QString>& iniFilePath)
{
    if (iniFilePath)
        return std::make_unique<QSettings>(*iniFilePath, QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("Skyreckon"), QStringLiteral("Skyreckon"));
}

// Whether the bytes are a store file as QSettings writes it: UTF-8 text whose lines are empty,
// comments, section headers or key=value entries.
bool wellFormed(const QByteArray& bytes)
{
    if (bytes.contains('\0'))
        return false;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return false;
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            if (!line.endsWith(QLatin1Char(']')))
                return false;
            continue;
        }
        if (!line.contains(QLatin1Char('=')))
            return false;
    }
    return true;
}

// The store's file, checked afresh on every call. QSettings keeps the contents of a file it has
// parsed in a process-wide cache and reports a format error only on the parse itself, and a
// write rebuilds the whole file from what it could parse; so a file that is not a plain,
// readable, well-formed store file is refused here before QSettings touches it. A file that does
// not exist yet is fine: the first write creates it.
bool fileUsable(const QSettings& settings)
{
    if (settings.format() != QSettings::IniFormat
#if !defined(Q_OS_WIN) && !defined(Q_OS_DARWIN)
        && settings.format() != QSettings::NativeFormat
#endif
    )
        return true; // the registry or another non-file store: QSettings' status tells all
    const QString path = settings.fileName();
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    if (!info.isFile())
        return false; // a folder, a dangling or looping link, a device
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return wellFormed(file.readAll());
}

} // namespace

namespace {
std::unique_ptr<QThreadPool> makeWriter()
{
    auto writer = std::make_unique<QThreadPool>();
    writer->setMaxThreadCount(1);
    return writer;
}
} // namespace

PreferenceStore::PreferenceStore() : m_writer(makeWriter()) {}

PreferenceStore::PreferenceStore(QString iniFilePath)
    : m_iniFilePath(std::move(iniFilePath)), m_writer(makeWriter())
{
}

PreferenceStore::~PreferenceStore()
{
    waitForWrites();
}

void PreferenceStore::waitForWrites() const
{
    m_writer->waitForDone();
}

void PreferenceStore::writeAllLater(QList<std::pair<QString, QString>> entries) const
{
    m_writer->start([this, entries = std::move(entries)] { writeNow(entries); });
}

std::optional<QString> PreferenceStore::read(const QString& key) const
{
    waitForWrites();
    const auto settings = openSettings(m_iniFilePath);
    if (settings->status() != QSettings::NoError || !fileUsable(*settings))
        return std::nullopt;
    const QVariant value = settings->value(key);
    if (settings->status() != QSettings::NoError || value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

bool PreferenceStore::write(const QString& key, const QString& text) const
{
    return writeAll({{key, text}});
}

bool PreferenceStore::writeAll(const QList<std::pair<QString, QString>>& entries) const
{
    waitForWrites(); // keeps the writes in the order they were started
    return writeNow(entries);
}

bool PreferenceStore::writeNow(const QList<std::pair<QString, QString>>& entries) const
{
    const auto settings = openSettings(m_iniFilePath);
    if (settings->status() != QSettings::NoError || !fileUsable(*settings))
        return false;
    for (const auto& [key, text] : entries)
        settings->setValue(key, text);
    // QSettings writes through a temporary file that replaces the old one only when complete,
    // and not at all when the folder cannot be written: a failed write leaves the stored keys.
    settings->sync();
    return settings->status() == QSettings::NoError;
}
