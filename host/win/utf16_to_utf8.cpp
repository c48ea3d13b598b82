#include "utf16_to_utf8.h"

namespace skyreckon::host::win {

namespace {

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Walks the input once: returns the UTF-8 length, or 0 at the first unpaired surrogate (the
// input is then not converted at all). With `out` set, also writes the bytes.
std::size_t convert(const char16_t* text, std::size_t units, char* out) {
    std::size_t length = 0;
    for (std::size_t i = 0; i < units; ++i) {
        char32_t code = text[i];
        if (isHighSurrogate(text[i])) {
            if (i + 1 >= units || !isLowSurrogate(text[i + 1])) {
                return 0;
            }
            code =
                0x10000 + ((char32_t{text[i]} - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00);
            ++i;
        } else if (isLowSurrogate(text[i])) {
            return 0;
        }
        if (code < 0x80) {
            if (out != nullptr) out[length] = static_cast<char>(code);
            length += 1;
        } else if (code < 0x800) {
            if (out != nullptr) {
                out[length] = static_cast<char>(0xC0 | (code >> 6));
                out[length + 1] = static_cast<char>(0x80 | (code & 0x3F));
            }
            length += 2;
        } else if (code < 0x10000) {
            if (out != nullptr) {
                out[length] = static_cast<char>(0xE0 | (code >> 12));
                out[length + 1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                out[length + 2] = static_cast<char>(0x80 | (code & 0x3F));
            }
            length += 3;
        } else {
            if (out != nullptr) {
                out[length] = static_cast<char>(0xF0 | (code >> 18));
                out[length + 1] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
                out[length + 2] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                out[length + 3] = static_cast<char>(0x80 | (code & 0x3F));
            }
            length += 4;
        }
    }
    return length;
}

}  // namespace

std::string utf8FromUtf16(const char16_t* text, std::size_t units) {
    if (text == nullptr || units == 0) {
        return {};
    }
    if (units > kMaxArgumentUnits) {
        units = kMaxArgumentUnits;
    }
    // Measure first (strictly), then fill a buffer of exactly that size.
    const std::size_t length = convert(text, units, nullptr);
    if (length == 0) {
        return {};
    }
    std::string result(length, '\0');
    if (convert(text, units, result.data()) != length) {
        return {};
    }
    return result;
}

std::string utf8FromUtf16(const char16_t* text) {
    if (text == nullptr) {
        return {};
    }
    std::size_t units = 0;
    // Only the first kMaxArgumentUnits units are ever used, so the scan stops there.
    while (units < kMaxArgumentUnits && text[units] != u'\0') {
        ++units;
    }
    return utf8FromUtf16(text, units);
}

}  // namespace skyreckon::host::win
