// The command line of skyreckon-almanac.
#pragma once

#include <string>
#include <vector>

namespace skyreckon::almanac {

struct Options {
    bool help = false;
    int year = 0, month = 0, day = 0;
    int days = 1;
    bool json = false;
    std::string pdfPath;  // empty: no PDF
};

struct ParseResult {
    Options options;
    std::string error;  // one line; empty when the command line is good
};

// arguments without the program's name.
ParseResult parseOptions(const std::vector<std::string>& arguments);

}  // namespace skyreckon::almanac
