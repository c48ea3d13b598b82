// SightTexts: the five texts of one sight as typed (altitude degrees and minutes, UTC hour,
// minute and second).
#pragma once

#include <QtCore/qstring.h>

namespace skyreckon::model {

struct SightTexts {
    QString altDeg, altMin, hour, minute, second;
    bool operator==(const SightTexts&) const = default;
};

}  // namespace skyreckon::model
