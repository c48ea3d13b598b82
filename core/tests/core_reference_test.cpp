// The built-in almanac against the Swiss Ephemeris over the years it is made for, 2024 to 2028:
// the Sun's and the 33 stars' GHA and declination at 280 instants (data/almanac_reference.txt,
// written by tools/almanac_accuracy.py --table), through the exported interface. The test prints
// each body's RMS and worst error beside the limit of 1', so a change that moves the agreement
// shows in the figures before it reaches the limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "nocta_core_ffi.h"

namespace {

constexpr double kLimitArcmin = 1.0;

struct Agreement {
    int count = 0;
    double worst = 0.0;
    double sumSquares = 0.0;
    void add(double error) {
        ++count;
        worst = std::max(worst, error);
        sumSquares += error * error;
    }
    double rms() const { return count > 0 ? std::sqrt(sumSquares / count) : 0.0; }
};

std::string underscored(std::string name) {
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

TEST(CoreReference, SunAndStarsWithinOneArcminuteFrom2024To2028) {
    std::ifstream in(CORE_ALMANAC_REFERENCE);
    ASSERT_TRUE(in) << "cannot read " << CORE_ALMANAC_REFERENCE;
    std::map<std::string, Agreement> gha, dec;
    int64_t computedAt = INT64_MIN;
    nocta_sky_view sky{};
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int64_t t = 0;
        std::string body;
        double referenceGha = 0.0, referenceDec = 0.0;
        fields >> t >> body >> referenceGha >> referenceDec;
        ASSERT_TRUE(fields) << "bad line: " << line;
        if (t != computedAt) {
            nocta_sky(t, 0.0, 0.0, &sky);
            computedAt = t;
        }
        const nocta_body_pos* place = nullptr;
        if (body == "Sun") {
            place = &sky.sun;
        } else {
            for (const nocta_star_pos& star : sky.stars)
                if (underscored(star.name) == body) place = &star.pos;
        }
        ASSERT_NE(place, nullptr) << "not in the catalogue: " << body;
        gha[body].add(std::fabs(std::remainder(place->gha - referenceGha, 360.0)) * 60.0);
        dec[body].add(std::fabs(place->dec - referenceDec) * 60.0);
    }
    ASSERT_EQ(gha.size(), 34u);  // the Sun and the 33 stars

    std::printf("[ ACCURACY ] against swetest 2024-2028; arcminutes, RMS / worst (limit %.1f)\n",
                kLimitArcmin);
    for (const auto& [body, a] : gha) {
        const Agreement& d = dec[body];
        std::printf("  %-12s %3d instants  GHA %.3f / %.3f  dec %.3f / %.3f\n", body.c_str(),
                    a.count, a.rms(), a.worst, d.rms(), d.worst);
        EXPECT_LT(a.worst, kLimitArcmin) << body;
        EXPECT_LT(d.worst, kLimitArcmin) << body;
    }
}

}  // namespace
