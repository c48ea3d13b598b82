#include "model/model_results.h"

namespace skyreckon::model {

QVariantList MoonPlanetsPanel::bodyList() const {
    QVariantList list;
    list.reserve(m_bodies.size());
    for (const SkyBodyEntry& body : m_bodies) list.append(QVariant::fromValue(body));
    return list;
}

QVariantList SunPanel::twilightList() const {
    QVariantList list;
    list.reserve(m_twilight.size());
    for (const binding::TwilightWindow& window : m_twilight)
        list.append(QVariant::fromValue(window));
    return list;
}

}  // namespace skyreckon::model
