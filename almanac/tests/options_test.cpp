// The command line: what is accepted, and the one-line reason for what is not.
#include <gtest/gtest.h>

#include "almanac/options.h"

namespace skyreckon::almanac {
namespace {

// A command line that must fail. The reason is matched as a substring, so the rest of the message
// can be reworded without touching the table.
struct Refused {
    std::vector<std::string> arguments;
    const char* reason;  // a part of the error
};

// Several cases sit just past a limit. "+026-12-15" has the right length and dash positions, so
// the year must be checked for digits and not merely converted. 2100 is not a leap year, so 366
// days from 1 January end on 2101-01-01, one day too far.
TEST(Options, RefusedCommandLines) {
    const Refused cases[] = {
        {{}, "no date"},
        {{"2026-13-01"}, "no such date"},
        {{"2026-02-29"}, "no such date"},
        {{"2026-12-1"}, "YYYY-MM-DD"},
        {{"15.12.2026"}, "YYYY-MM-DD"},
        {{"2026-12-15x"}, "YYYY-MM-DD"},
        {{"+026-12-15"}, "YYYY-MM-DD"},
        {{"1949-12-31"}, "outside"},
        {{"2101-01-01"}, "outside"},
        {{"2026-12-15", "2026-12-16"}, "one date only"},
        {{"2026-12-15", "--days"}, "needs a value"},
        {{"2026-12-15", "--days", "0"}, "1 to 366"},
        {{"2026-12-15", "--days", "367"}, "1 to 366"},
        {{"2026-12-15", "--days", "-3"}, "1 to 366"},
        {{"2026-12-15", "--days", "2x"}, "1 to 366"},
        {{"2026-12-15", "--days", "99999999999"}, "1 to 366"},
        {{"2100-12-31", "--days", "2"}, "past 2100-12-31"},
        {{"2100-01-01", "--days", "366"}, "past 2100-12-31"},
        {{"2026-12-15", "--pdf"}, "needs a value"},
        {{"2026-12-15", "--pdf", ""}, "file name"},
        {{"2026-12-15", "--json", "--pdf", "a.pdf"}, "cannot be used together"},
        {{"2026-12-15", "--verbose"}, "unknown option '--verbose'"},
        {{"2026-12-15", "-x"}, "unknown option"},
    };
    for (const Refused& c : cases) {
        const ParseResult result = parseOptions(c.arguments);
        // Brackets around each argument make an empty one visible in the failure message, as in
        // [--pdf][].
        std::string joined;
        for (const auto& a : c.arguments) joined += "[" + a + "]";
        EXPECT_NE(result.error.find(c.reason), std::string::npos)
            << joined << " -> " << result.error;
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << joined;
    }
}

TEST(Options, AcceptedCommandLines) {
    // A command line that must parse, with the options expected from it; an empty pdf means that
    // no PDF was asked for.
    struct Accepted {
        std::vector<std::string> arguments;
        int year, month, day, days;
        bool json;
        const char* pdf;
    };
    // These are the nearest accepted neighbours of the refused cases: both ends of the date range,
    // 366 days, and 365 days that end exactly on 2100-12-31. An option may also come before the
    // date, and days defaults to 1.
    const Accepted cases[] = {
        {{"2026-12-15"}, 2026, 12, 15, 1, false, ""},
        {{"--days", "3", "2026-12-15"}, 2026, 12, 15, 3, false, ""},
        {{"1950-01-01", "--days", "366"}, 1950, 1, 1, 366, false, ""},
        {{"2100-12-31", "--days", "1"}, 2100, 12, 31, 1, false, ""},
        {{"2100-01-01", "--days", "365"}, 2100, 1, 1, 365, false, ""},
        {{"2024-02-29", "--json"}, 2024, 2, 29, 1, true, ""},
        {{"2026-12-15", "--pdf", "out.pdf"}, 2026, 12, 15, 1, false, "out.pdf"},
    };
    for (const Accepted& c : cases) {
        const ParseResult result = parseOptions(c.arguments);
        // Stops the test at a refused line, so that its options are not compared.
        ASSERT_EQ(result.error, "") << c.arguments[0];
        EXPECT_EQ(result.options.year, c.year);
        EXPECT_EQ(result.options.month, c.month);
        EXPECT_EQ(result.options.day, c.day);
        EXPECT_EQ(result.options.days, c.days);
        EXPECT_EQ(result.options.json, c.json);
        EXPECT_EQ(result.options.pdfPath, c.pdf);
    }
    EXPECT_TRUE(parseOptions({"--help"}).options.help);
    // --help does not excuse an unknown option that stands before it.
    EXPECT_TRUE(parseOptions({"2026-12-15", "--bogus", "--help"}).error.size() > 0);
}

}  // namespace
}  // namespace skyreckon::almanac
