#include "model/sight_row_list.h"

namespace skyreckon::model {

SightRowList::SightRowList(QObject* parent) : QAbstractListModel(parent) {}

int SightRowList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

StarSightRow* SightRowList::rowAt(int index) const {
    if (index < 0) return nullptr;
    if (index < m_stars.size()) return m_stars[index];
    index -= int(m_stars.size());
    return index < m_bodies.size() ? m_bodies[index] : nullptr;
}

bool SightRowList::contains(const StarSightRow* row) const {
    return row != nullptr && indexOf(row) >= 0;
}

int SightRowList::indexOf(const StarSightRow* row) const {
    const qsizetype star = m_stars.indexOf(row);
    if (star >= 0) return int(star);
    const qsizetype body = m_bodies.indexOf(row);
    return body >= 0 ? int(m_stars.size() + body) : -1;
}

QVariant SightRowList::data(const QModelIndex& index, int role) const {
    const StarSightRow* row = index.isValid() ? rowAt(index.row()) : nullptr;
    if (row == nullptr) return {};
    switch (role) {
        case RowRole:
            return QVariant::fromValue(const_cast<StarSightRow*>(row));
        case Qt::DisplayRole:
        case NameRole:
            return row->star().name();
        case AddedRole:
            return row->added().has_value();
        case ExcludedRole:
            return row->excluded();
        case TextsRole:
            return QStringList{row->altDegText(), row->altMinText(), row->hourText(),
                               row->minuteText(), row->secondText()};
        case InterceptRole:
            return row->interceptValue();
        case NoticeRole:
            return row->notice();
        case ListRole:
            return QVariant::fromValue(const_cast<SightRowList*>(this));
        case ObservationsRole:
            return QVariant::fromValue(parent());
        default:
            return {};
    }
}

QHash<int, QByteArray> SightRowList::roleNames() const {
    return {{RowRole, "row"},           {NameRole, "name"},   {AddedRole, "added"},
            {ExcludedRole, "excluded"}, {TextsRole, "texts"}, {InterceptRole, "intercept"},
            {NoticeRole, "notice"},     {ListRole, "list"},   {ObservationsRole, "observations"}};
}

void SightRowList::watch(StarSightRow* row) {
    connect(row, &StarSightRow::textsChanged, this, [this, row] { rowChanged(row, {TextsRole}); });
    connect(row, &StarSightRow::excludedChanged, this,
            [this, row] { rowChanged(row, {ExcludedRole}); });
    connect(row, &StarSightRow::reducedChanged, this,
            [this, row] { rowChanged(row, {InterceptRole}); });
    connect(row, &StarSightRow::bodyChanged, this, [this, row] {
        rowChanged(row, {NameRole, AddedRole, NoticeRole});
    });
}

void SightRowList::rowChanged(const StarSightRow* row, const QList<int>& roles) {
    const int i = indexOf(row);
    if (i < 0) return;  // a retired row: no longer in the list
    const QModelIndex at = index(i);
    emit dataChanged(at, at, roles);
}

void SightRowList::replace(QList<StarSightRow*> stars, QList<StarSightRow*> bodies) {
    const int countBefore = count();
    const int starsBefore = starCount();
    beginResetModel();
    for (StarSightRow* row : std::as_const(m_stars)) disconnect(row, nullptr, this, nullptr);
    for (StarSightRow* row : std::as_const(m_bodies)) disconnect(row, nullptr, this, nullptr);
    m_stars = std::move(stars);
    m_bodies = std::move(bodies);
    for (StarSightRow* row : std::as_const(m_stars)) watch(row);
    for (StarSightRow* row : std::as_const(m_bodies)) watch(row);
    endResetModel();
    if (starCount() != starsBefore) emit starCountChanged();
    if (count() != countBefore) emit countChanged();
}

void SightRowList::replaceStars(QList<StarSightRow*> stars) {
    const int countBefore = count();
    const int starsBefore = starCount();
    if (!m_stars.isEmpty()) {
        beginRemoveRows(QModelIndex(), 0, starsBefore - 1);
        for (StarSightRow* row : std::as_const(m_stars)) disconnect(row, nullptr, this, nullptr);
        m_stars.clear();
        endRemoveRows();
    }
    if (!stars.isEmpty()) {
        beginInsertRows(QModelIndex(), 0, int(stars.size()) - 1);
        m_stars = std::move(stars);
        for (StarSightRow* row : std::as_const(m_stars)) watch(row);
        endInsertRows();
    }
    if (starCount() != starsBefore) emit starCountChanged();
    if (count() != countBefore) emit countChanged();
}

void SightRowList::appendBody(StarSightRow* row) {
    const int at = count();
    beginInsertRows(QModelIndex(), at, at);
    m_bodies.append(row);
    watch(row);
    endInsertRows();
    emit countChanged();
}

void SightRowList::removeBody(StarSightRow* row) {
    const qsizetype body = m_bodies.indexOf(row);
    if (body < 0) return;
    const int at = int(m_stars.size() + body);
    beginRemoveRows(QModelIndex(), at, at);
    disconnect(row, nullptr, this, nullptr);
    m_bodies.removeAt(body);
    endRemoveRows();
    emit countChanged();
}

}  // namespace skyreckon::model
