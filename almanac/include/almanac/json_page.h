// Day pages as JSON for other programs: decimal degrees at full precision. The layout is the one
// `skyreckon-almanac --help` and the README describe (kept together in help_text.cpp).
#pragma once

#include <string>
#include <vector>

#include "almanac/day_page.h"

namespace skyreckon::almanac {

std::string jsonPages(const std::vector<DayPage>& pages);

}  // namespace skyreckon::almanac
