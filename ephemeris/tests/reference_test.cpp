// The ephemeris against the Swiss Ephemeris over 2000-2050: 300 random instants for each body and
// 15 for each star (tests/data/swetest_reference.txt), within the almanac's precision.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "reference_table.h"

namespace skyreckon::ephemeris::test {
namespace {

struct Limits {
    double ghaDec;  // arcminutes
    double hp;
};

Limits limitsFor(const std::string& body) {
    if (bodyIndex(body) < 0) return {0.1, 0.0};  // stars and Polaris
    if (body == "Moon") return {0.2, 0.1};
    return {0.2, 0.01};
}

TEST(EphemerisReference, EveryBodyAndStarWithinTheAlmanacPrecision) {
    auto rows = readReferenceTable(EPHEMERIS_REFERENCE_TABLE);
    ASSERT_GT(rows.size(), 2000u);
    // By instant, so that the bodies of one day share that day's nodes.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ReferenceRow& a, const ReferenceRow& b) { return a.tt < b.tt; });
    Ephemeris ephemeris;
    std::map<std::string, Errors> worst;
    std::map<std::string, int> count;
    for (const auto& row : rows) {
        const Errors e = errorsAt(ephemeris, row);
        Errors& w = worst[row.body];
        w.gha = std::max(w.gha, e.gha);
        w.dec = std::max(w.dec, e.dec);
        w.hp = std::max(w.hp, e.hp);
        w.sd = std::max(w.sd, e.sd);
        ++count[row.body];
    }
    EXPECT_EQ(worst.size(), static_cast<size_t>(kBodyCount + kStarCount));
    for (const auto& [body, w] : worst) {
        const Limits limits = limitsFor(body);
        SCOPED_TRACE(body + " over " + std::to_string(count[body]) + " instants");
        EXPECT_LT(w.gha, limits.ghaDec);
        EXPECT_LT(w.dec, limits.ghaDec);
        if (limits.hp > 0.0) {
            EXPECT_LT(w.hp, limits.hp);
            EXPECT_LT(w.sd, 0.05);  // semi-diameter from the same distance
        }
    }
}

// The instants' TT, as the table's maker gave it to swetest, is the ephemeris's own TT: a change
// of the time scales shows here, not as unexplained errors of every body.
TEST(EphemerisReference, TableWasMadeAtTheEphemerisTt) {
    for (const auto& row : readReferenceTable(EPHEMERIS_REFERENCE_TABLE)) {
        const Instant instant =
            Instant::fromUtc(row.year, row.month, row.day, row.hour, row.minute, row.second);
        ASSERT_NEAR(instant.tta() + instant.ttb(), row.tt, 1e-8) << row.body;
    }
}

}  // namespace
}  // namespace skyreckon::ephemeris::test
