// SightRowList: the Stars tab's cards as Qt's item model, one row per StarSightRow: the proposed
// stars in the core's order of selection, then the bodies the navigator added, in the order they
// were added. The rows themselves are the ObservationModel's; this list says which rows there are
// and precisely what changed in them.
//
//  - A Compute replaces the proposed stars: the old ones removed, the new ones inserted
//    (rowsRemoved, rowsInserted); the added bodies' rows stay.
//  - A restored session and a new session replace every row: modelReset.
//  - Add a body appends one row (rowsInserted), Remove takes one out (rowsRemoved).
//  - Everything else changes a row in place and comes as dataChanged of that row with the roles
//    that changed: a fix or an Exclude (InterceptRole, ExcludedRole), Mark and typing
//    (TextsRole), another body or a new place (NameRole, AddedRole, NoticeRole). A view's delegates
//    therefore stay the same items through a fix, an Exclude and a Mark, with their fields' focus,
//    cursor and text.
//
// Roles, as QML names them: `row` (the StarSightRow, whose properties the card binds), `name`,
// `added` (bool), `excluded` (bool), `texts` (the five texts, a list), `intercept` (NM or
// undefined), `notice` (why an added body is a poor sight, or ""), `list` (this list) and
// `observations` (the ObservationModel that owns the rows).
#pragma once

#include "model/sight_row.h"

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qlist.h>
#include <QtQmlIntegration/qqmlintegration.h>

namespace skyreckon::model {

class SightRowList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The model's sight rows are ObservationModel.sightRows")
    // How many of the rows are proposed stars (the added bodies follow them).
    Q_PROPERTY(int starCount READ starCount NOTIFY starCountChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        RowRole = Qt::UserRole + 1,
        NameRole,
        AddedRole,
        ExcludedRole,
        TextsRole,
        InterceptRole,  // and with it the residual, the doubtful mark and the latitude
        NoticeRole,
        // For a delegate, which sees only its model's data: the list itself, and the model that
        // owns the rows (the list's parent), whose operations a card calls.
        ListRole,
        ObservationsRole,
    };
    Q_ENUM(Role)

    explicit SightRowList(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int starCount() const { return int(m_stars.size()); }
    int count() const { return int(m_stars.size() + m_bodies.size()); }
    const QList<StarSightRow*>& stars() const { return m_stars; }
    const QList<StarSightRow*>& bodies() const { return m_bodies; }
    // The row at a place of the list (stars, then bodies), or null.
    Q_INVOKABLE skyreckon::model::StarSightRow* rowAt(int index) const;
    bool contains(const StarSightRow* row) const;

    // ----- the model's changes of the rows (it owns them; the list never deletes a row)
    void replace(QList<StarSightRow*> stars, QList<StarSightRow*> bodies);
    void replaceStars(QList<StarSightRow*> stars);
    void appendBody(StarSightRow* row);
    void removeBody(StarSightRow* row);

signals:
    void starCountChanged();
    void countChanged();

private:
    void watch(StarSightRow* row);
    void rowChanged(const StarSightRow* row, const QList<int>& roles);
    int indexOf(const StarSightRow* row) const;

    QList<StarSightRow*> m_stars;
    QList<StarSightRow*> m_bodies;
};

}  // namespace skyreckon::model
