// Qt's item models as QML knows them, so that qmllint can check the log page's list (a
// QAbstractListModel) where QML uses it.
#pragma once

#include <QtCore/qabstractitemmodel.h>
#include <QtQml/qqml.h>

namespace skyreckon::logbook {

struct ForeignAbstractItemModel {
    Q_GADGET
    QML_FOREIGN(QAbstractItemModel)
    QML_ANONYMOUS
};

struct ForeignAbstractListModel {
    Q_GADGET
    QML_FOREIGN(QAbstractListModel)
    QML_ANONYMOUS
};

}  // namespace skyreckon::logbook
