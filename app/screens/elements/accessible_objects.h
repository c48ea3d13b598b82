// A part of the screen that is shown again (a menu or dialog that opens) is given new accessible
// objects. A screen reader keeps what it once learnt of an object, and an object it met while the
// part was hidden had no place on the screen then (no size, so no Component interface): it could
// neither focus nor locate it later. Renewed, every object of the part is new to the reader and is
// announced with its place.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

class QQuickItem;

namespace skyreckon::screens {

class AccessibleObjects : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit AccessibleObjects(QObject* parent = nullptr) : QObject(parent) {}

    // Drops the accessible objects of the item and every item below it, so that they are made
    // anew when next asked for. Nothing happens while no screen reader listens.
    Q_INVOKABLE static void renew(QQuickItem* item);
};

}  // namespace skyreckon::screens
