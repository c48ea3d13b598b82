// A day page as plain text, as skyreckon-almanac prints it.
#pragma once

#include <string>

#include "almanac/day_page.h"

namespace skyreckon::almanac {

std::string textPage(const DayPage& page);

// The footer every page carries: where its figures come from.
extern const char* const kSourceNote;

}  // namespace skyreckon::almanac
