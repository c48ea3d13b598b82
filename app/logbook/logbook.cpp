#include "logbook/logbook.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qdir.h>
#include <QtCore/qstandardpaths.h>

#include <algorithm>

namespace skyreckon::logbook {

namespace {

QString defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// Runs fn on the writer's thread and waits for its result.
template <class Fn>
auto onWriter(LogWriter* writer, Fn fn) {
    using Result = decltype(fn());
    Result result{};
    QMetaObject::invokeMethod(
        writer, [&] { result = fn(); }, Qt::BlockingQueuedConnection);
    return result;
}

}  // namespace

Logbook::Logbook(LogbookOptions options, QObject* parent)
    : QObject(parent), m_folder(options.folder.isEmpty() ? defaultFolder() : options.folder) {
    m_writer =
        new LogWriter(m_folder, options.coalesce, options.retry, std::move(options.writeFault));
    m_writer->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_writer, &QObject::deleteLater);
    connect(m_writer, &LogWriter::saved, this, [this](quint64 generation) {
        m_saved = std::max(m_saved, generation);
        emit saved(generation);
    });
    connect(m_writer, &LogWriter::saveFailed, this, [this] { setNotice(Notice::CannotSave); });
    connect(m_writer, &LogWriter::saveRecovered, this, [this] {
        if (m_state == LogState::Unsaved) {
            m_state = LogState::Writable;
            emit stateChanged();
        }
        if (m_notice == Notice::CannotSave) setNotice(Notice::None);
    });
    m_thread.setObjectName(QStringLiteral("logbook"));
    m_thread.start();
}

Logbook::~Logbook() {
    QMetaObject::invokeMethod(m_writer, &LogWriter::shutdown, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

QString Logbook::databasePath() const {
    return QDir(m_folder).filePath(LogWriter::databaseName());
}

void Logbook::open() {
    if (m_opened) return;
    m_opened = true;
    const OpenReport report = onWriter(m_writer, [this] { return m_writer->open(); });
    m_state = report.state;
    m_restored = report.session;
    m_setAsideName = report.setAsideName;
    // Ids from the clock's milliseconds stay above those of a log that was out of reach when
    // this one was started in memory.
    m_nextId =
        std::max<std::int64_t>(report.largestEntryId + 1, QDateTime::currentMSecsSinceEpoch());
    if (!m_setAsideName.isEmpty())
        setNotice(Notice::SetAside);
    else if (m_state == LogState::OtherCopy)
        setNotice(Notice::OtherCopy);
    else if (m_state == LogState::Unsaved)
        setNotice(Notice::CannotSave);
    emit stateChanged();
}

QString Logbook::notice() const {
    switch (m_notice) {
        case Notice::None:
            return QString();
        case Notice::SetAside:
            return tr("The logbook could not be read. It was kept as %1 in %2, and a new logbook "
                      "was started.")
                .arg(m_setAsideName, QDir::toNativeSeparators(m_folder));
        case Notice::OtherCopy:
            return tr(
                "Another copy of Skyreckon is using the logbook. It is shown here read-only, "
                "and this window's sights are not saved.");
        case Notice::CannotSave:
            return tr(
                "The logbook cannot be saved: the disk is full or its folder cannot be "
                "written. Your sights are kept while the program runs and saved as soon as "
                "it can.");
    }
    return QString();
}

void Logbook::setNotice(Notice notice) {
    if (m_notice == notice) return;
    m_notice = notice;
    emit noticeChanged();
}

void Logbook::dismissNotice() {
    setNotice(Notice::None);
}

void Logbook::saveSession(const SessionSnapshot& session) {
    m_writer->enqueueSession(session);
}

std::int64_t Logbook::newEntryId() {
    return m_nextId++;
}

void Logbook::putEntry(const LogEntry& entry) {
    m_writer->enqueueEntry(entry);
}

void Logbook::removeEntry(std::int64_t id) {
    m_writer->enqueueRemoved(id, true);
}

void Logbook::undoRemove(std::int64_t id) {
    m_writer->enqueueRemoved(id, false);
}

void Logbook::purgeRemoved() {
    m_writer->enqueuePurge();
}

bool Logbook::flush() {
    return onWriter(m_writer, [this] { return m_writer->flush(); });
}

QList<EntrySummary> Logbook::summaries(int offset, int limit) const {
    return onWriter(m_writer, [&] { return m_writer->summaries(offset, limit); });
}

int Logbook::entryCount() const {
    return onWriter(m_writer, [this] { return m_writer->entryCount(); });
}

std::optional<LogEntry> Logbook::entry(std::int64_t id) const {
    return onWriter(m_writer, [&] { return m_writer->entry(id); });
}

QList<LogEntry> Logbook::entries() const {
    return onWriter(m_writer, [this] { return m_writer->entries(); });
}

QList<LogEntry> Logbook::compassChecks() const {
    return onWriter(m_writer, [this] { return m_writer->compassChecks(); });
}

}  // namespace skyreckon::logbook
