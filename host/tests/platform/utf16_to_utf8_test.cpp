// The strict UTF-16 to UTF-8 conversion of command-line arguments.
#include <gtest/gtest.h>

#include <string>

#include "utf16_to_utf8.h"

using skyreckon::host::win::kMaxArgumentUnits;
using skyreckon::host::win::utf8FromUtf16;

namespace {

std::u16string units(std::initializer_list<char16_t> list) {
    return std::u16string(list);
}

struct Case {
    const char* name;
    std::u16string input;
    // Empty both for empty input and for input refused because of an unpaired surrogate.
    std::string expected;
};

TEST(Utf16ToUtf8, ConvertsValidTextAndEmptiesTextWithUnpairedSurrogates) {
    // The pair case traced: U+1F30C is the units D83C DF0C and becomes the bytes F0 9F 8C 8C. Its
    // expected literal is split before "b", which the compiler would otherwise read as one more
    // hex digit of \x8C.
    const Case cases[] = {
        {"empty", u"", ""},
        {"ASCII with a blank", u"two words", "two words"},
        {"two-byte forms (degree sign, e acute)", u"50\u00B0 caf\u00E9", "50\xC2\xB0 caf\xC3\xA9"},
        {"three-byte forms (minus sign, prime, U+FFFF)", u"\u2212\u2032\uFFFF",
         "\xE2\x88\x92\xE2\x80\xB2\xEF\xBF\xBF"},
        {"last one-byte and first two-byte code points", u"\u007F\u0080", "\x7F\xC2\x80"},
        {"last two-byte and first three-byte code points", u"\u07FF\u0800", "\xDF\xBF\xE0\xA0\x80"},
        {"surrogate pairs: first and last supplementary code points", u"\U00010000\U0010FFFF",
         "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"},
        {"a pair between text", u"a\U0001F30Cb",
         "a\xF0\x9F\x8C\x8C"
         "b"},
        {"a high surrogate alone", units({u'X', 0xD800, u'Y'}), ""},
        {"a high surrogate at the end", units({u'a', u'b', 0xDBFF}), ""},
        {"a low surrogate alone", units({0xDC00}), ""},
        {"a low surrogate before a high one", units({0xDC00, 0xD800}), ""},
        {"two high surrogates", units({0xD800, 0xD800, 0xDC00}), ""},
        {"a valid pair followed by a stray low surrogate", units({0xD83D, 0xDE00, 0xDE00}), ""},
    };
    for (const Case& c : cases) {
        // No case holds a NUL, so the call that stops at the terminator and the counted one must
        // agree.
        EXPECT_EQ(utf8FromUtf16(c.input.c_str()), c.expected) << c.name;
        EXPECT_EQ(utf8FromUtf16(c.input.data(), c.input.size()), c.expected)
            << c.name << " (counted)";
    }
}

TEST(Utf16ToUtf8, NullGivesAnEmptyString) {
    EXPECT_EQ(utf8FromUtf16(nullptr), "");
    // A null pointer wins over the count: none of the 5 units may be read.
    EXPECT_EQ(utf8FromUtf16(nullptr, 5), "");
}

TEST(Utf16ToUtf8, CountedInputConvertsEmbeddedNulsAndStopsAtItsLength) {
    // The explicit 3 keeps "b", since construction from the pointer alone would end at the NUL.
    const std::u16string input(u"a\0b", 3);
    EXPECT_EQ(utf8FromUtf16(input.data(), input.size()), std::string("a\0b", 3));
    EXPECT_EQ(utf8FromUtf16(input.data(), 1), "a");
    EXPECT_EQ(utf8FromUtf16(input.c_str()), "a");
}

TEST(Utf16ToUtf8, InputIsCutAtTheLongestCommandLine) {
    // 40,000 units: only the first 32,767 are converted.
    const std::u16string longText(40000, u'\u00E9');
    // Each unit here becomes two bytes, so 32,767 units give 65,534 bytes.
    const std::string converted = utf8FromUtf16(longText.c_str());
    EXPECT_EQ(converted.size(), kMaxArgumentUnits * 2);
    EXPECT_EQ(utf8FromUtf16(longText.data(), longText.size()), converted);

    // A pair split by the cut leaves an unpaired high surrogate: the argument is emptied.
    std::u16string split(kMaxArgumentUnits - 1, u'a');
    // The pair adds two units to 32,766 letters, so its high half is the last unit inside the
    // limit and its low half falls outside.
    split += u"\U0001F30C";
    EXPECT_EQ(split.size(), kMaxArgumentUnits + 1);
    EXPECT_EQ(utf8FromUtf16(split.c_str()), "");
    // One unit shorter, the pair fits entirely.
    split.erase(0, 1);
    // Now 32,765 letters and the pair fill the limit exactly: one byte for each letter and four
    // for the pair make 32,769.
    EXPECT_EQ(utf8FromUtf16(split.c_str()).size(), (kMaxArgumentUnits - 2) + 4);
}

}  // namespace
