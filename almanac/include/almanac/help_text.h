// skyreckon-almanac --help: the usage, the options, the exit codes and the JSON layout.
#pragma once

namespace skyreckon::almanac {

extern const char* const kHelpText;

}  // namespace skyreckon::almanac
