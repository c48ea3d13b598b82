/*
 * Wraps stars and optional doubles in QVariants for QML; the four Sun getters share one helper.
 */
#include "binding/core_values.h"

namespace skyreckon::binding {

// QML views of the list and optional fields.

QVariantList SkyResult::starList() const {
    // Built anew on each call, so a read of `stars` copies every entry.
    QVariantList list;
    list.reserve(m_stars.size());
    for (const StarEntry& star : m_stars) list.append(QVariant::fromValue(star));
    return list;
}

namespace {
// Tests presence, not the number: 0.0 stays a valid 0, while nullopt becomes an invalid QVariant.
QVariant optionalValue(const std::optional<double>& value) {
    return value ? QVariant(*value) : QVariant();
}
}  // namespace

QVariant SunRiseSet::riseMinValue() const {
    return optionalValue(m_riseMin);
}
QVariant SunRiseSet::riseAzValue() const {
    return optionalValue(m_riseAz);
}
QVariant SunRiseSet::setMinValue() const {
    return optionalValue(m_setMin);
}
QVariant SunRiseSet::setAzValue() const {
    return optionalValue(m_setAz);
}

}  // namespace skyreckon::binding
