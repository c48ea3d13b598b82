// Dates are YYYY-MM-DD, within the ephemeris's 1950-01-01 .. 2100-12-31, and the last page asked
// for (date + days - 1) may not pass 2100-12-31.
#include "almanac/options.h"

#include <charconv>

#include "ephemeris/time_scale.h"

namespace skyreckon::almanac {

namespace {

// Takes digits only: from_chars alone would also accept a leading minus and stop without an error
// at a later stray character. Nine digits are the limit because 999999999 still fits a 32-bit int,
// so the value cannot overflow.
bool parseNumber(const std::string& text, int& value) {
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc();
}

// Checks the shape only: ten characters, hyphens at indexes 4 and 7, digits elsewhere. 2026-13-40
// passes here and is turned down by parseOptions as no such date.
bool parseDate(const std::string& text, Options& options) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    return parseNumber(text.substr(0, 4), options.year) &&
           parseNumber(text.substr(5, 2), options.month) &&
           parseNumber(text.substr(8, 2), options.day);
}

// Days from the date to 2100-12-31, both counted (>= 1 for a date in range).
int daysToEndOfRange(int year, int month, int day) {
    // Numbers days on one continuous scale, of which only differences are used. The year is
    // counted from March, so that February with its leap day comes last and one formula gives the
    // start of each month: 1 March is day 0 of its year, 1 April day 31, 1 January day 306. 400
    // Gregorian years have 146097 days.
    auto dayNumber = [](int y, int m, int d) {
        // days from civil (proleptic Gregorian)
        y -= m <= 2;
        const int era = y / 400;
        const int yoe = y - era * 400;
        const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
        const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        return era * 146097 + doe;
    };
    // From 2100-12-30 the difference is 1, and 1 more for the start day itself allows two pages.
    return dayNumber(ephemeris::kLastYear, 12, 31) - dayNumber(year, month, day) + 1;
}

}  // namespace

// Reads the arguments from left to right and returns at the first error, with options perhaps half
// filled, so callers must look at error first. Checks that combine arguments wait until after the
// loop, because the arguments may come in any order.
ParseResult parseOptions(const std::vector<std::string>& arguments) {
    ParseResult result;
    Options& options = result.options;
    bool haveDate = false;
    bool haveDays = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            // Wins over whatever follows, even a bad option, but not over an error already met.
            options.help = true;
            return result;
        }
        if (argument == "--json") {
            options.json = true;
        } else if (argument == "--days" || argument == "--pdf") {
            if (i + 1 >= arguments.size()) {
                result.error = argument + " needs a value";
                return result;
            }
            // Steps past the value, so that the loop does not read it as an option or a date.
            const std::string& value = arguments[++i];
            if (argument == "--pdf") {
                if (value.empty()) {
                    result.error = "--pdf needs a file name";
                    return result;
                }
                options.pdfPath = value;
            } else {
                if (!parseNumber(value, options.days) || options.days < 1 || options.days > 366) {
                    result.error =
                        "--days must be a whole number from 1 to 366, not '" + value + "'";
                    return result;
                }
                haveDays = true;
            }
        } else if (!argument.empty() && argument[0] == '-') {
            result.error = "unknown option '" + argument + "' (see --help)";
            return result;
        } else if (haveDate) {
            result.error = "one date only, not also '" + argument + "'";
            return result;
        } else {
            if (!parseDate(argument, options)) {
                result.error = "not a date in the form YYYY-MM-DD: '" + argument + "'";
                return result;
            }
            // The month is tested first, so daysInMonth is called only with a month from 1 to 12.
            if (options.month < 1 || options.month > 12 || options.day < 1 ||
                options.day > ephemeris::daysInMonth(options.year, options.month)) {
                result.error = "no such date: " + argument;
                return result;
            }
            if (options.year < ephemeris::kFirstYear || options.year > ephemeris::kLastYear) {
                result.error = argument + " is outside 1950-01-01 to 2100-12-31";
                return result;
            }
            haveDate = true;
        }
    }
    if (!haveDate) {
        result.error = "no date given (skyreckon-almanac YYYY-MM-DD; see --help)";
        return result;
    }
    if (options.json && !options.pdfPath.empty()) {
        result.error = "--json and --pdf cannot be used together";
        return result;
    }
    // Without --days the single page is the date itself, already known to be in range.
    if (haveDays && options.days > daysToEndOfRange(options.year, options.month, options.day)) {
        result.error =
            "--days " + std::to_string(options.days) + " from this date runs past 2100-12-31";
        return result;
    }
    return result;
}

}  // namespace skyreckon::almanac
