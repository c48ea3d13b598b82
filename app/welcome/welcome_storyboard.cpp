/*
 * Keeps the six sights in one table built at compile time and hands out a reference to it, so
 * callers share the same rows and nothing is allocated.
 */
#include "welcome/welcome_storyboard.h"

namespace skyreckon::welcome {

const std::array<DemoSight, 6>& demoSights() {
    static constexpr std::array<DemoSight, 6> sights{{
        {u"Mirfak", 46.0, 29.5, 29, 49.2, 13.9, 17, 10, 0x4A9EFF},
        {u"Alpheratz", 96.3, 44.7, 45, 12.8, 6.2, 17, 12, 0xF5C842},
        {u"Altair", 195.4, 48.1, 47, 45.8, -13.7, 17, 14, 0x3ECF8E},
        {u"Rasalhague", 239.9, 38.0, 37, 3.2, -12.5, 17, 16, 0xF5A623},
        {u"Alphecca", 276.9, 29.9, 28, 37.0, -5.9, 17, 18, 0xB07AFF},
        {u"Alkaid", 312.3, 29.9, 28, 52.2, 2.7, 17, 20, 0xFF7A7A},
    }};
    return sights;
}

}  // namespace skyreckon::welcome
