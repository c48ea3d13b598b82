// swetest run live on a few instants outside the committed table (the table could have been made
// by an older ephemeris; this asks the Swiss Ephemeris itself). swetest is among the test
// packages; without it the test says so and is skipped.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <sstream>

#include "reference_table.h"

namespace skyreckon::ephemeris::test {
namespace {

std::string run(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return {};
    std::string out;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe.get())) out += buffer.data();
    return out;
}

TEST(SwetestLive, BodiesAtAFewInstants) {
    if (run("command -v swetest").empty()) GTEST_SKIP() << "swetest is not installed";
    struct When {
        int year, month, day, hour, minute, second;
    };
    const When instants[] = {{2026, 12, 15, 0, 0, 0},
                             {2031, 3, 20, 18, 45, 10},
                             {2044, 8, 1, 6, 0, 0},
                             {2012, 6, 30, 23, 30, 0},
                             {2049, 11, 11, 11, 11, 11}};
    Ephemeris ephemeris;
    int compared = 0;
    for (const When& w : instants) {
        const Instant instant =
            Instant::fromUtc(w.year, w.month, w.day, w.hour, w.minute, w.second);
        char jd[32];
        std::snprintf(jd, sizeof jd, "%.9f", instant.tta() + instant.ttb());
        // -bj without -ut: the Julian Date is TT. Sun, Moon, Venus, Mars, Jupiter, Saturn.
        std::istringstream lines(run(std::string("swetest -eswe -edir/usr/share/libswe/ephe -head "
                                                 "-p013456 -fPadR -bj") +
                                     jd));
        std::string name;
        ReferenceRow row{w.year, w.month, w.day, w.hour, w.minute, w.second, "", 0, 0, 0, 0};
        row.tt = instant.tta() + instant.ttb();
        while (lines >> name >> row.ra >> row.dec >> row.distance) {
            row.body = name;
            const Errors e = errorsAt(ephemeris, row);
            EXPECT_LT(e.gha, 0.2) << name;
            EXPECT_LT(e.dec, 0.2) << name;
            EXPECT_LT(e.hp, 0.1) << name;
            ++compared;
        }
    }
    EXPECT_EQ(compared, 30);
}

}  // namespace
}  // namespace skyreckon::ephemeris::test
