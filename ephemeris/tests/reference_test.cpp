// The ephemeris against the Swiss Ephemeris over 2000-2050: 300 random instants for each body and
// 15 for each star (tests/data/swetest_reference.txt), within the almanac's precision. The test
// prints each body's RMS and worst error beside its limit, so a change that moves the agreement
// shows in the figures before it reaches a limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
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

// How one quantity of one body agrees with the reference: worst and root-mean-square error over
// its instants, in arcminutes.
struct Agreement {
    double worst = 0.0;
    double sumSquares = 0.0;
    void add(double error) {
        worst = std::max(worst, error);
        sumSquares += error * error;
    }
    double rms(int count) const { return count > 0 ? std::sqrt(sumSquares / count) : 0.0; }
};

struct BodyAgreement {
    int count = 0;
    Agreement gha, dec, hp, sd;
};

TEST(EphemerisReference, EveryBodyAndStarWithinTheAlmanacPrecision) {
    auto rows = readReferenceTable(EPHEMERIS_REFERENCE_TABLE);
    ASSERT_GT(rows.size(), 2000u);
    // By instant, so that the bodies of one day share that day's nodes.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ReferenceRow& a, const ReferenceRow& b) { return a.tt < b.tt; });
    Ephemeris ephemeris;
    std::map<std::string, BodyAgreement> agreement;
    for (const auto& row : rows) {
        const Errors e = errorsAt(ephemeris, row);
        BodyAgreement& a = agreement[row.body];
        a.gha.add(e.gha);
        a.dec.add(e.dec);
        a.hp.add(e.hp);
        a.sd.add(e.sd);
        ++a.count;
    }
    EXPECT_EQ(agreement.size(), static_cast<size_t>(kBodyCount + kStarCount));
    // Each body's agreement as the reference gives it, beside the limit (arcminutes).
    std::printf("[ ACCURACY ] against swetest; arcminutes, RMS / worst (limit)\n");
    for (const auto& [body, a] : agreement) {
        const Limits limits = limitsFor(body);
        std::printf(
            "[ ACCURACY ] %-16s %4d instants  GHA %.4f / %.4f (%.2f)  Dec %.4f / %.4f (%.2f)",
            body.c_str(), a.count, a.gha.rms(a.count), a.gha.worst, limits.ghaDec,
            a.dec.rms(a.count), a.dec.worst, limits.ghaDec);
        if (limits.hp > 0.0)
            std::printf("  HP %.4f / %.4f (%.2f)", a.hp.rms(a.count), a.hp.worst, limits.hp);
        std::printf("\n");
        SCOPED_TRACE(body + " over " + std::to_string(a.count) + " instants");
        EXPECT_LT(a.gha.worst, limits.ghaDec);
        EXPECT_LT(a.dec.worst, limits.ghaDec);
        if (limits.hp > 0.0) {
            EXPECT_LT(a.hp.worst, limits.hp);
            EXPECT_LT(a.sd.worst, 0.05);  // semi-diameter from the same distance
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
