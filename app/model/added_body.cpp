#include "model/added_body.h"

namespace skyreckon::model {

namespace {
constexpr int kFirstCode = 101;
}  // namespace

QString addedBodyName(AddedBody body) {
    switch (body) {
        case AddedBody::MoonLowerLimb:
            return QStringLiteral("Moon lower limb");
        case AddedBody::MoonUpperLimb:
            return QStringLiteral("Moon upper limb");
        case AddedBody::Venus:
            return QStringLiteral("Venus");
        case AddedBody::Mars:
            return QStringLiteral("Mars");
        case AddedBody::Jupiter:
            return QStringLiteral("Jupiter");
        case AddedBody::Saturn:
            return QStringLiteral("Saturn");
        case AddedBody::Polaris:
            return QStringLiteral("Polaris");
        case AddedBody::SunLowerLimb:
            return QStringLiteral("Sun lower limb");
        case AddedBody::SunUpperLimb:
            return QStringLiteral("Sun upper limb");
    }
    return {};
}

QString addedBodyShortName(AddedBody body) {
    if (isMoon(body)) return QStringLiteral("Moon");
    if (isSun(body)) return QStringLiteral("Sun");
    return addedBodyName(body);
}

int addedBodyCode(AddedBody body) {
    return kFirstCode + static_cast<int>(body);
}

std::optional<AddedBody> addedBodyFromCode(int code) {
    return addedBodyAt(code - kFirstCode);
}

bool isAddedBodyCode(int code) {
    return addedBodyFromCode(code).has_value();
}

std::optional<AddedBody> addedBodyAt(int index) {
    if (index < 0 || index >= kAddedBodyCount) return std::nullopt;
    return static_cast<AddedBody>(index);
}

bool isMoon(AddedBody body) {
    return body == AddedBody::MoonLowerLimb || body == AddedBody::MoonUpperLimb;
}

bool isSun(AddedBody body) {
    return body == AddedBody::SunLowerLimb || body == AddedBody::SunUpperLimb;
}

}  // namespace skyreckon::model
