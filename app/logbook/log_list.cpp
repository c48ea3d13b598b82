/*
 * Serves log entries to a QML view as a flat model and carries out the page's actions on them. The
 * model holds light summaries, and their count doubles as the offset of the next query, while the
 * sights, the check figures and the one-entry saves read the full entry again by its id. A
 * deletion goes to the logbook at once but its id stays in a stack, which undoRemove pops and
 * close empties with a purge. The logbook is held by a QPointer, which turns null when the object
 * is destroyed, hence the null checks before its use. Saves report failure through one signal.
 */
#include "logbook/log_list.h"

#include <algorithm>

#include "logbook/compass_texts.h"
#include "logbook/export/csv_export.h"
#include "logbook/export/gpx_export.h"
#include "logbook/export/log_figures.h"
#include "logbook/export/pdf_export.h"
#include "logbook/export/save_file.h"

#include <QtCore/qdir.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qstandardpaths.h>
#include <QtCore/qurl.h>

namespace skyreckon::logbook {

namespace {

QString localPath(const QString& pathOrUrl) {
    const QUrl url(pathOrUrl);
    return url.isLocalFile() ? url.toLocalFile() : pathOrUrl;
}

// The formatter runs only when there is a value, so an unknown figure shows as blank and not as
// zero.
QString orEmpty(const std::optional<double>& value, const std::function<QString(double)>& text) {
    return value ? text(*value) : QString();
}

}  // namespace

LogList::LogList(QObject* parent) : QAbstractListModel(parent) {}

// Closing here makes pending deletions final even when the page never called close itself.
LogList::~LogList() {
    close();
}

void LogList::setLogbook(Logbook* logbook) {
    if (m_logbook == logbook) return;
    // Must come before the pointer changes: the ids in m_removed belong to the old logbook, and
    // the purge has to reach that one.
    close();
    m_logbook = logbook;
    reload();
    emit logbookChanged();
}

bool LogList::letterByDefault() const {
    return localePaperSize() == PaperSize::Letter;
}

void LogList::reload() {
    beginResetModel();
    m_rows.clear();
    m_total = 0;
    // Without a logbook the model ends up empty with a total of 0, so canFetchMore also stops
    // asking.
    if (m_logbook) {
        m_total = m_logbook->entryCount();
        m_rows = m_logbook->summaries(0, kPageSize);
    }
    endResetModel();
    emit countChanged();
}

int LogList::rowCount(const QModelIndex& parent) const {
    // A valid parent is a row of this list, and rows have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QHash<int, QByteArray> LogList::roleNames() const {
    return {{EntryId, "entryId"},   {Time, "time"},
            {Position, "position"}, {SightCount, "sightCount"},
            {Spread, "spread"},     {SunLine, "sunLine"},
            {List, "list"},         {CompassCheck, "compassCheck"},
            {Summary, "summary"},   {Almanac, "almanac"}};
}

QVariant LogList::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    const EntrySummary& e = m_rows[index.row()];
    switch (role) {
        case EntryId:
            // std::int64_t can be a different C++ type from qint64 (long against long long on
            // 64-bit Linux), so the cast fixes the type the QVariant holds.
            return QVariant::fromValue(qint64(e.id));
        case Time:
            return figures::utcDateTime(e.referenceTime);
        case Position:
            return position(e);
        case SightCount:
            return e.sightCount;
        case Spread:
            return orEmpty(e.spreadNm, figures::nauticalMiles);
        case SunLine:
            return e.kind == EntryKind::SunLine;
        case CompassCheck:
            return e.kind == EntryKind::CompassCheck;
        case Summary:
            return summary(e);
        case Almanac:
            return e.kind == EntryKind::CompassCheck ? QString() : almanacName(e.almanac);
        case List:
            // data is const, but a delegate calls functions that change the list, such as remove,
            // through this pointer.
            return QVariant::fromValue(const_cast<LogList*>(this));
        default:
            return {};
    }
}

QString LogList::position(const EntrySummary& e) {
    // Compass figures come first, since such an entry has no fix and would otherwise read "No
    // fix".
    if (e.compass) return compassSummary(*e.compass);
    if (e.fixLat && e.fixLon)
        return figures::latitude(*e.fixLat) + QStringLiteral("  ") + figures::longitude(*e.fixLon);
    return e.kind == EntryKind::SunLine ? QStringLiteral("Sun line") : QStringLiteral("No fix");
}

QString LogList::summary(const EntrySummary& e) {
    const QString time = figures::utcDateTime(e.referenceTime);
    // Returns early because a check has neither sights nor spread to list.
    if (e.kind == EntryKind::CompassCheck)
        return QStringLiteral("Compass check ") + time + QStringLiteral(", ") + position(e);
    QString text =
        (e.kind == EntryKind::SunLine ? QStringLiteral("Sun line ") : QStringLiteral("Fix ")) +
        time + QStringLiteral(", ") + position(e) + QStringLiteral(", ") +
        (e.sightCount == 1 ? QStringLiteral("1 sight")
                           : QStringLiteral("%1 sights").arg(e.sightCount));
    if (e.spreadNm) text += QStringLiteral(", spread ") + figures::nauticalMiles(*e.spreadNm);
    return text;
}

bool LogList::canFetchMore(const QModelIndex& parent) const {
    // Compares the loaded rows with the logbook's count: with 120 entries and 50 loaded there is
    // more to fetch, at 120 loaded there is not.
    return !parent.isValid() && m_logbook && m_rows.size() < m_total;
}

void LogList::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    const QList<EntrySummary> more = m_logbook->summaries(int(m_rows.size()), kPageSize);
    // An empty page must not reach beginInsertRows, whose last row would then lie before its
    // first.
    if (more.isEmpty()) return;
    // The range is inclusive: 50 rows loaded and 20 more read give rows 50 to 69.
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + more.size() - 1));
    m_rows.append(more);
    endInsertRows();
}

std::optional<LogEntry> LogList::entryAt(int row) const {
    // The row comes from QML and may be out of date, so it is checked before it is used as an
    // index.
    if (!m_logbook || row < 0 || row >= m_rows.size()) return std::nullopt;
    return m_logbook->entry(m_rows[row].id);
}

namespace {

// "run of 4 shots, 1 left out, scatter 0.2'" for a sight worked from a run, "" for one shot.
QString runSummary(const LogSight& sight) {
    if (sight.shots.isEmpty()) return {};
    // Counts shots left out by hand and by the rule alike; a shot in use without an altitude is
    // not counted.
    const auto out = std::count_if(sight.shots.cbegin(), sight.shots.cend(),
                                   [](const LogShot& shot) { return shot.leftOut(); });
    QString text = QStringLiteral("run of %1 shots, %2 left out")
                       .arg(sight.shots.size())
                       .arg(out == 0 ? QStringLiteral("none") : QString::number(out));
    if (sight.scatterArcmin)
        text += QStringLiteral(", scatter ") + figures::arcMinutes(*sight.scatterArcmin);
    return text;
}

}  // namespace

QVariantList LogList::sights(int row) const {
    QVariantList list;
    const std::optional<LogEntry> entry = entryAt(row);
    if (!entry) return list;
    for (const LogSight& s : entry->sights) {
        // Empty for a sight that was not reduced, such as an excluded one; its ho, zn and
        // intercept then become "", while its other fields are still filled.
        const auto& r = s.reduction;
        list.append(
            QVariantMap{{"body", bodyName(s)},
                        {"time", figures::utcTime(s.time)},
                        {"hs", orEmpty(s.hsDeg, figures::degreesMinutes)},
                        {"ho", r ? figures::degreesMinutes(r->hoDeg) : QString()},
                        {"zn", r ? figures::azimuth(r->znDeg) : QString()},
                        {"intercept", r ? figures::nauticalMiles(r->interceptNm) +
                                              QLatin1Char(' ') + figures::towardAway(r->interceptNm)
                                        : QString()},
                        {"residual", orEmpty(s.residualNm, figures::nauticalMiles)},
                        {"run", runSummary(s)},
                        {"excluded", s.excluded}});
    }
    return list;
}

QVariantList LogList::checkFigures(int row) const {
    QVariantList list;
    const std::optional<LogEntry> entry = entryAt(row);
    if (!entry) return list;
    for (const FigureLine& line : compassFigures(*entry))
        list.append(QVariantMap{{"label", line.label}, {"value", line.value}});
    return list;
}

void LogList::remove(int row) {
    if (!m_logbook || row < 0 || row >= m_rows.size()) return;
    // Copied before the row goes, because the undo stack needs the id afterwards.
    const std::int64_t id = m_rows[row].id;
    m_logbook->removeEntry(id);
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
    // Keeps the total in step with the rows: 50 of 120 loaded becomes 49 of 119, so canFetchMore
    // still compares like with like.
    --m_total;
    m_removed.append(id);
    emit countChanged();
    emit undoChanged();
}

void LogList::undoRemove() {
    if (!m_logbook || m_removed.isEmpty()) return;
    // The last id added is taken first, so repeated undos run backwards through the deletions.
    m_logbook->undoRemove(m_removed.takeLast());
    // Room for the restored row, and at least a full page: 120 rows loaded ask for 121, 30 ask for
    // 50.
    const qsizetype loaded = std::max<qsizetype>(m_rows.size() + 1, kPageSize);
    // The restored entry can belong anywhere in the order, so the rows are read again instead of
    // inserting one.
    beginResetModel();
    m_total = m_logbook->entryCount();
    m_rows = m_logbook->summaries(0, int(loaded));
    endResetModel();
    emit countChanged();
    emit undoChanged();
}

void LogList::close() {
    if (m_logbook && !m_removed.isEmpty()) m_logbook->purgeRemoved();
    // The signal is sent only when there was something to undo, so a second close does nothing.
    if (m_removed.isEmpty()) return;
    m_removed.clear();
    emit undoChanged();
}

QString LogList::suggestedPath(const QString& extension, int row) const {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when the system names no documents folder or it does not
    // exist.
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    QString name = QStringLiteral("skyreckon-log");
    if (row >= 0 && row < m_rows.size()) {
        // Colons are taken out of the time because Windows does not allow them in file names.
        name = QStringLiteral("skyreckon-") +
               figures::isoTime(m_rows[row].referenceTime).remove(QLatin1Char(':'));
    }
    return QDir(folder).filePath(name + QLatin1Char('.') + extension);
}

bool LogList::fileExists(const QString& path) const {
    return QFileInfo::exists(localPath(path));
}

// An empty reason means success. The callers' lambdas capture locals by reference, so save has to
// run before this returns and must not be stored.
void LogList::reportSave(const std::function<void()>& save) {
    const QString reason = reasonNotSaved(save);
    if (!reason.isEmpty()) emit operationFailed(reason);
}

void LogList::savePdf(int row, const QString& path, bool letter) {
    const std::optional<LogEntry> entry = entryAt(row);
    if (!entry) {
        emit operationFailed(tr("The entry is no longer in the log."));
        return;
    }
    reportSave(
        [&] { saveEntryPdf(localPath(path), *entry, letter ? PaperSize::Letter : PaperSize::A4); });
}

void LogList::saveGpx(int row, const QString& path) {
    if (!m_logbook) {
        emit operationFailed(tr("The log is not open."));
        return;
    }
    QList<LogEntry> entries;
    // A negative row means the whole log; a row from 0 up must still match a loaded entry.
    if (row >= 0) {
        const std::optional<LogEntry> entry = entryAt(row);
        if (!entry) {
            emit operationFailed(tr("The entry is no longer in the log."));
            return;
        }
        entries.append(*entry);
    } else {
        entries = m_logbook->entries();
    }
    reportSave([&] { saveFile(localPath(path), logGpx(entries)); });
}

void LogList::saveCsv(const QString& path) {
    if (!m_logbook) {
        emit operationFailed(tr("The log is not open."));
        return;
    }
    reportSave([&] { saveFile(localPath(path), logCsv(m_logbook->entries())); });
}

}  // namespace skyreckon::logbook
