// Strict UTF-16 to UTF-8 conversion for command-line arguments. Plain C++, so the same code runs
// on Windows (where the arguments arrive as UTF-16) and in the native tests on Linux.
#pragma once

#include <cstddef>
#include <string>

namespace skyreckon::host::win {

// The longest argument converted, in UTF-16 code units (the length of the longest Windows
// command line); longer input is cut there before it is converted.
inline constexpr std::size_t kMaxArgumentUnits = 32767;

// Converts a NUL-terminated UTF-16 string to UTF-8. A null pointer gives an empty string, and so
// does any input holding an unpaired surrogate: the argument is never half converted or patched
// with replacement characters.
std::string utf8FromUtf16(const char16_t* text);

// The same for a counted string (which may hold NUL units; they are converted like any other).
std::string utf8FromUtf16(const char16_t* text, std::size_t units);

}  // namespace skyreckon::host::win
