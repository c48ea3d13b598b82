// DeviationTable: the deviation of the ship's compass as the log has found it, for the Logbook
// page: every compass check that has a heading by compass and a deviation (its variation was
// typed), ordered by that heading, so that the navigator reads the deviation card the checks have
// built. The rows are made here (deviationRows, plain values) and shown as Qt's item model; the
// page only lays them out.
//
// Each row: entryId, heading ("090° C"), deviation ("7.1° E"), body ("Sun"), time ("18 Dec 2026
// 19:04 UTC") and name, the row as a screen reader reads it ("Heading 090° C, deviation 7.1° E,
// Sun, 18 Dec 2026 19:04 UTC").
#pragma once

#include "logbook/log_values.h"
#include "logbook/logbook.h"

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qpointer.h>
#include <QtQmlIntegration/qqmlintegration.h>

#include <cstdint>

namespace skyreckon::logbook {

struct DeviationRow {
    std::int64_t entryId = 0;
    double headingDeg = 0;
    double deviationDeg = 0;  // east positive
    QString body;
    std::int64_t time = 0;
    bool operator==(const DeviationRow&) const = default;
};

// The rows of the compass checks among these entries, by heading; on one heading, oldest first.
QList<DeviationRow> deviationRows(const QList<LogEntry>& entries);

class DeviationTable : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        skyreckon::logbook::Logbook* logbook READ logbook WRITE setLogbook NOTIFY logbookChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { EntryId = Qt::UserRole + 1, Heading, Deviation, Body, Time, Name };

    explicit DeviationTable(QObject* parent = nullptr);

    Logbook* logbook() const { return m_logbook; }
    void setLogbook(Logbook* logbook);
    int count() const { return int(m_rows.size()); }
    const QList<DeviationRow>& rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Reads the log's compass checks again (an entry was deleted, or its deletion undone).
    Q_INVOKABLE void reload();

signals:
    void logbookChanged();
    void countChanged();

private:
    QPointer<Logbook> m_logbook;
    QList<DeviationRow> m_rows;
};

}  // namespace skyreckon::logbook
