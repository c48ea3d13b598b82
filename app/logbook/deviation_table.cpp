/*
 * Picks the usable compass checks out of a log, sorts them by heading and serves them as a flat
 * list model. The rows are a copy made by reload(), so later changes to the log show only after
 * another reload. Values stay numeric in the rows and become text in data().
 */
#include "logbook/deviation_table.h"

#include "logbook/export/log_figures.h"

#include <algorithm>

namespace skyreckon::logbook {

QList<DeviationRow> deviationRows(const QList<LogEntry>& entries) {
    QList<DeviationRow> rows;
    for (const LogEntry& e : entries) {
        if (e.kind != EntryKind::CompassCheck || !e.compass) continue;
        const CompassRecord& c = *e.compass;
        if (!c.headingDeg || !c.deviationDeg) continue;
        rows.append({e.id, *c.headingDeg, *c.deviationDeg, c.name, e.referenceTime});
    }
    // Time and then entry id break ties, so the order does not depend on the log's own: two checks
    // on 90.0 at times 200 and 100 come out as 100, 200.
    std::stable_sort(rows.begin(), rows.end(), [](const DeviationRow& a, const DeviationRow& b) {
        if (a.headingDeg != b.headingDeg) return a.headingDeg < b.headingDeg;
        return a.time != b.time ? a.time < b.time : a.entryId < b.entryId;
    });
    return rows;
}

DeviationTable::DeviationTable(QObject* parent) : QAbstractListModel(parent) {}

void DeviationTable::setLogbook(Logbook* logbook) {
    if (m_logbook == logbook) return;
    m_logbook = logbook;
    // The rows are refilled before the signal, so its handlers already see those of the new log.
    reload();
    emit logbookChanged();
}

void DeviationTable::reload() {
    const qsizetype before = m_rows.size();
    beginResetModel();
    m_rows = m_logbook ? deviationRows(m_logbook->compassChecks()) : QList<DeviationRow>();
    endResetModel();
    // Sent after the reset has ended, so listeners find a consistent model; three rows replaced by
    // three others give a reset but no countChanged.
    if (m_rows.size() != before) emit countChanged();
}

int DeviationTable::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

QHash<int, QByteArray> DeviationTable::roleNames() const {
    return {{EntryId, "entryId"}, {Heading, "heading"}, {Deviation, "deviation"},
            {Body, "body"},       {Time, "time"},       {Name, "name"}};
}

QVariant DeviationTable::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    const DeviationRow& r = m_rows[index.row()];
    switch (role) {
        case EntryId:
            // The variant gets Qt's own 64-bit type, since std::int64_t can be a different C++
            // type of the same width.
            return QVariant::fromValue(qint64(r.entryId));
        case Heading:
            return figures::compassHeading(r.headingDeg);
        case Deviation:
            return figures::eastWest(r.deviationDeg);
        case Body:
            return r.body;
        case Time:
            return figures::dayMonthTime(r.time);
        case Name:
            return QStringLiteral("Heading %1, deviation %2, %3, %4")
                .arg(figures::compassHeading(r.headingDeg), figures::eastWest(r.deviationDeg),
                     r.body, figures::dayMonthTime(r.time));
        default:
            return {};
    }
}

}  // namespace skyreckon::logbook
