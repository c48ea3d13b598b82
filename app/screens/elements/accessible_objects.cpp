#include "screens/elements/accessible_objects.h"

#include <QAccessible>
#include <QQuickItem>

namespace skyreckon::screens {

void AccessibleObjects::renew(QQuickItem* item) {
    if (item == nullptr || !QAccessible::isActive()) return;
    const auto children = item->childItems();
    for (QQuickItem* child : children) renew(child);
    // Asking makes the object when there is none yet; it is dropped at once all the same.
    if (QAccessibleInterface* object = QAccessible::queryAccessibleInterface(item))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(object));
}

}  // namespace skyreckon::screens
