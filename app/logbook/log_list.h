// LogList: the log page's list of entries, newest first, read from the Logbook a page at a time
// (the first screen needs one short query, however long the log), with what the page does to an
// entry: open its sights, delete it (undo until the page closes), save it or the whole log as PDF,
// GPX or CSV.
//
// Each row: entryId, time ("2026-12-15 18:40:00 UTC"), position (the fix as latitude and
// longitude, "Sun line", or a compass check's figures: "Sun 245.3° T, error 2.1° E, deviation
// 7.1° E on 090° C"), sightCount, spread ("0.6 NM", or "" when unknown), sunLine, compassCheck,
// summary (the row in one line, as a screen reader reads it: "Fix 2026-12-15 18:40:00 UTC,
// 50°00.7' N  002°04.7' W, 4 sights, spread 0.6 NM"), and list (this list, so that a row's
// delegate reaches the list's functions through its data).
#pragma once

#include "logbook/logbook.h"

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qpointer.h>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>

namespace skyreckon::logbook {

class LogList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        skyreckon::logbook::Logbook* logbook READ logbook WRITE setLogbook NOTIFY logbookChanged)
    Q_PROPERTY(int totalCount READ totalCount NOTIFY countChanged)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY undoChanged)
    Q_PROPERTY(bool letterByDefault READ letterByDefault CONSTANT)
public:
    enum Role {
        EntryId = Qt::UserRole + 1,
        Time,
        Position,
        SightCount,
        Spread,
        SunLine,
        List,
        CompassCheck,
        Summary,
        Almanac  // the almanac of the entry's sights ("" for a compass check)
    };

    explicit LogList(QObject* parent = nullptr);
    ~LogList() override;

    Logbook* logbook() const { return m_logbook; }
    void setLogbook(Logbook* logbook);
    int totalCount() const { return m_total; }
    bool canUndo() const { return !m_removed.isEmpty(); }
    bool letterByDefault() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // The sights of the entry in this row, each a map: body, time, hs, ho, zn, intercept,
    // residual (texts; "" when absent), excluded (bool).
    Q_INVOKABLE QVariantList sights(int row) const;
    // The figures of the compass check in this row (compass_texts.h), each a map: label, value.
    // Empty for another kind of entry.
    Q_INVOKABLE QVariantList checkFigures(int row) const;
    // Deletes the entry in this row; undoRemove brings back the last one deleted.
    Q_INVOKABLE void remove(int row);
    Q_INVOKABLE void undoRemove();
    // The page closes: its deletions can no longer be undone.
    Q_INVOKABLE void close();

    // A row asks the page for the save dialog (saveRequested: kind "pdf", "gpx" or "csv").
    Q_INVOKABLE void requestSave(const QString& kind, int row) { emit saveRequested(kind, row); }

    // Saving. A suggested file in the user's documents folder; whether a file is there; then the
    // save itself: one that writes nothing says why with operationFailed(reason). row -1 in
    // saveGpx: every fix.
    Q_INVOKABLE QString suggestedPath(const QString& extension, int row) const;
    Q_INVOKABLE bool fileExists(const QString& path) const;
    Q_INVOKABLE void savePdf(int row, const QString& path, bool letter);
    Q_INVOKABLE void saveGpx(int row, const QString& path);
    Q_INVOKABLE void saveCsv(const QString& path);

    // Rows loaded per query.
    static constexpr int kPageSize = 50;

signals:
    void logbookChanged();
    void countChanged();
    void undoChanged();
    void saveRequested(const QString& kind, int row);
    // A save wrote nothing, for this reason.
    void operationFailed(const QString& reason);

private:
    void reload();
    std::optional<LogEntry> entryAt(int row) const;
    static QString position(const EntrySummary& entry);
    static QString summary(const EntrySummary& entry);
    // Runs save; says why with operationFailed when it wrote nothing.
    void reportSave(const std::function<void()>& save);

    QPointer<Logbook> m_logbook;
    QList<EntrySummary> m_rows;
    int m_total = 0;
    QList<std::int64_t> m_removed;
};

}  // namespace skyreckon::logbook
