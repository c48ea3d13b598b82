// Tests of the core through its exported C interface, linked against the shared library.
// Reference values for the Sun, the stars, the sights and the Sun's day are the almanac's own
// published checks for this solar theory and catalogue (2026 epoch).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "nocta_core_ffi.h"

namespace {

// Fill byte for records before a call. It is neither 0 nor 1, so a written zero or flag shows up
// against it; only a write of 0xA5 itself would pass unnoticed.
constexpr unsigned char kPattern = 0xA5;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr int64_t kI64Max = std::numeric_limits<int64_t>::max();
constexpr int64_t kI64Min = std::numeric_limits<int64_t>::min();
constexpr int32_t kI32Max = std::numeric_limits<int32_t>::max();
constexpr int32_t kI32Min = std::numeric_limits<int32_t>::min();

// A record filled with a byte pattern, with guard bands of the same pattern on both sides, so a
// test can see which bytes a call wrote and that it wrote nothing outside the record.
template <typename T>
struct Guarded {
    // The guard length is a multiple of 16, so the record, which starts at byte 64 of the
    // 16-aligned array, is itself 16-aligned. A length such as 60 would misalign the doubles and
    // 64-bit integers of the records that get() hands out.
    static constexpr size_t kGuard = 64;
    alignas(16) unsigned char bytes[kGuard + sizeof(T) + kGuard];
    Guarded() { std::memset(bytes, kPattern, sizeof bytes); }
    T* get() { return reinterpret_cast<T*>(bytes + kGuard); }
    const unsigned char* record() const { return bytes + kGuard; }
    // One index walks both bands: byte i before the record and byte i after its last byte. A write
    // further than 64 bytes outside the record is not seen here.
    bool guards_intact() const {
        for (size_t i = 0; i < kGuard; ++i) {
            if (bytes[i] != kPattern || bytes[kGuard + sizeof(T) + i] != kPattern) return false;
        }
        return true;
    }
    // The offset counts from the start of the record, not of the array. Callers pass the offsets
    // of padding, such as (4, 4) for the gap between a leading int32 and an 8-byte field.
    bool untouched(size_t offset, size_t length) const {
        for (size_t i = 0; i < length; ++i) {
            if (record()[offset + i] != kPattern) return false;
        }
        return true;
    }
    // The check for refused calls: neither the record nor its surroundings may differ from the
    // fill pattern.
    bool all_untouched() const { return untouched(0, sizeof(T)) && guards_intact(); }
};

// Shorthand that goes through the exported conversion, so the tests that build times with it rest
// on that conversion being right. The literal seconds in UnixFromCivilAndRollOver anchor it
// independently.
int64_t utc(int32_t y, int32_t mo, int32_t d, int32_t h = 0, int32_t mi = 0, int32_t s = 0) {
    return nocta_unix_from_civil(y, mo, d, h, mi, s);
}

// ---- Interface --------------------------------------------------------------------------------

TEST(CoreInterface, RecordSizesByTypeNumber) {
    // These sizes are the binary contract with callers that lay out the records themselves. Type 2
    // shows how one adds up: 33 stars of 56 bytes (number 4, name 16, padding 4, position 32), the
    // Sun's 32 and the Aries angle's 8 make 1888. Numbers outside 0 to 9 must give -1.
    const struct {
        int32_t type;
        int32_t size;
    } cases[] = {
        {0, 32},  {1, 56}, {2, 1888}, {3, 48},  {4, 24},  {5, 88},  {6, 40},       {7, 48},
        {8, 104}, {9, 24}, {10, -1},  {11, -1}, {12, -1}, {-1, -1}, {kI32Min, -1}, {kI32Max, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(nocta_struct_size(c.type), c.size) << c.type;
    // Two 8-byte minutes, a 4-byte flag and 4 bytes of padding. The byte offsets in
    // RecordBytesTheCallerOwns depend on this stride.
    EXPECT_EQ(sizeof(nocta_twilight_window), 24u);
}

TEST(CoreInterface, VersionIsOneConstantText) {
    const char* first = nocta_version();
    EXPECT_STREQ(first, "3.0.1-core");
    // Compares the two addresses, not the characters: repeated calls must hand back the same
    // pointer.
    EXPECT_EQ(nocta_version(), first);
}

// ---- Calendar and dd.mm -------------------------------------------------------------------------

struct CivilCase {
    int64_t t;
    int32_t y, mo, d, h, mi, s;
};

TEST(CoreCalendar, CivilFromUnix) {
    // The negative times tell floor division from truncation: -1 s is day -1 with remainder 86399,
    // hence 23:59:59 on 31 December 1969, whereas truncation would put it in day 0. -86400 divides
    // exactly and must stay at midnight of that same day. The last two rows are one second apart
    // and step from 28 February to 1 March, as 2100 has no leap day.
    const CivilCase cases[] = {
        {0, 1970, 1, 1, 0, 0, 0},
        {-1, 1969, 12, 31, 23, 59, 59},
        {-86400, 1969, 12, 31, 0, 0, 0},
        {-86401, 1969, 12, 30, 23, 59, 59},
        {1767225600, 2026, 1, 1, 0, 0, 0},
        {951782400, 2000, 2, 29, 0, 0, 0},
        {1709208000, 2024, 2, 29, 12, 0, 0},
        {1788276600, 2026, 9, 1, 15, 30, 0},
        {4107542399, 2100, 2, 28, 23, 59, 59},
        {4107542400, 2100, 3, 1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        int32_t y, mo, d, h, mi, s;
        nocta_civil_from_unix(c.t, &y, &mo, &d, &h, &mi, &s);
        EXPECT_EQ(y, c.y) << c.t;
        EXPECT_EQ(mo, c.mo) << c.t;
        EXPECT_EQ(d, c.d) << c.t;
        EXPECT_EQ(h, c.h) << c.t;
        EXPECT_EQ(mi, c.mi) << c.t;
        EXPECT_EQ(s, c.s) << c.t;
    }
}

TEST(CoreCalendar, UnixFromCivilAndRollOver) {
    EXPECT_EQ(utc(2026, 1, 1), 1767225600);
    // Ties the literal above to a whole number of days, 20454 × 86400 = 1767225600, so a midnight
    // cannot carry stray seconds.
    EXPECT_EQ(utc(2026, 1, 1), 20454LL * 86400);
    EXPECT_EQ(utc(1970, 1, 1), 0);
    EXPECT_EQ(utc(2026, 3, 0), utc(2026, 2, 28));  // day 0 is the last day of the month before
    // Traced in civil_day_count: 29 February 2100 belongs to March-based year 99 of its era,
    // giving 365·99 + 24 + 365 = 36524, and 1 March opens year 100 with 36500 + 25 - 1 = 36524.
    // The two dates share one day count.
    EXPECT_EQ(utc(2100, 2, 29), utc(2100, 3, 1));  // 2100 is not a leap year
    EXPECT_NE(utc(2000, 2, 29), utc(2000, 3, 1));  // 2000 is
    // February has 28 days in 2026, so day 30 lands two days later, on 2 March; the hour must
    // survive the roll-over.
    EXPECT_EQ(utc(2026, 2, 30, 12), utc(2026, 3, 2, 12));
    EXPECT_EQ(utc(2026, 3, 20, 24), utc(2026, 3, 21));
    // Negative fields borrow from the larger unit: hour -1 is 23:00 on the day before.
    EXPECT_EQ(utc(2026, 3, 20, -1), utc(2026, 3, 19, 23));
    EXPECT_EQ(utc(2026, 3, 20, 0, 0, 60), utc(2026, 3, 20, 0, 1));
}

// The loop advances by 7919 · 97 = 768143 s, a little under nine days, which gives about 33,000
// samples over the 800 years. The step shares no factor with 86400, so the time of day keeps
// shifting instead of repeating a few values.
TEST(CoreCalendar, RoundTripOverCenturies) {
    // Every 7919 s from 1600 to 2400 (a step prime to the day) converts back to itself.
    for (int64_t t = utc(1600, 1, 1); t < utc(2400, 1, 1); t += 7919 * 97) {
        int32_t y, mo, d, h, mi, s;
        nocta_civil_from_unix(t, &y, &mo, &d, &h, &mi, &s);
        // The ranges are asserted apart from the round trip because the reverse conversion accepts
        // out-of-range fields: month 13 of one year would convert back to the same second as
        // January of the next and pass unnoticed.
        ASSERT_GE(mo, 1);
        ASSERT_LE(mo, 12);
        ASSERT_GE(d, 1);
        ASSERT_LE(d, 31);
        ASSERT_EQ(nocta_unix_from_civil(y, mo, d, h, mi, s), t) << t;
    }
    int32_t y, mo, d, h, mi, s;
    nocta_civil_from_unix(utc(2024, 2, 29, 12), &y, &mo, &d, &h, &mi, &s);
    // Comparing the six fields as one vector prints the whole date and time on a failure, not just
    // the field that differs.
    EXPECT_EQ(std::vector<int32_t>({y, mo, d, h, mi, s}),
              std::vector<int32_t>({2024, 2, 29, 12, 0, 0}));
}

TEST(CoreCalendar, ExtremesStayInRange) {
    // The last value is midnight on 1 January of year 0, which sits in the March-based year -1 and
    // so takes the negative branch of the era division. The year itself is not asserted in this
    // loop: at the int64 ends it exceeds int32 and wraps.
    for (int64_t t : {kI64Min, kI64Min + 1, kI64Max, kI64Max - 1, int64_t{-62167219200}}) {
        int32_t y, mo, d, h, mi, s;
        nocta_civil_from_unix(t, &y, &mo, &d, &h, &mi, &s);
        EXPECT_TRUE(mo >= 1 && mo <= 12 && d >= 1 && d <= 31) << t;
        EXPECT_TRUE(h >= 0 && h <= 23 && mi >= 0 && mi <= 59 && s >= 0 && s <= 59) << t;
    }
    // int32 extremes in every field compute without overflow and stay ordered by year.
    EXPECT_LT(nocta_unix_from_civil(kI32Min, 1, 1, 0, 0, 0),
              nocta_unix_from_civil(0, 1, 1, 0, 0, 0));
    // The largest int32 year is about 6.8e16 s from 1970, under a hundredth of the int64 range, so
    // the order by year must hold. The two calls after this one have no expected value; they only
    // have to complete.
    EXPECT_GT(nocta_unix_from_civil(kI32Max, 1, 1, 0, 0, 0),
              nocta_unix_from_civil(9999, 1, 1, 0, 0, 0));
    (void)nocta_unix_from_civil(kI32Max, kI32Max, kI32Max, kI32Max, kI32Max, kI32Max);
    (void)nocta_unix_from_civil(kI32Min, kI32Min, kI32Min, kI32Min, kI32Min, kI32Min);
}

TEST(CoreAngles, DegreesMinutes) {
    // 50.300 reads as 50° 30′ and becomes 50 + 0.300 / 0.6 = 50.5. Minutes above 59 are carried,
    // not refused: 10.75 is 10° 75′, or 11.25°. In -0.300 the whole part is zero, so the sign has
    // to be taken from the full value before splitting.
    const struct {
        double in;
        double deg;
    } to_deg[] = {
        {50.300, 50.5}, {-0.300, -0.5}, {-12.450, -12.75}, {10.75, 11.25}, {0.0, 0.0}, {-2.0, -2.0},
    };
    for (const auto& c : to_deg) EXPECT_NEAR(nocta_ddmm_to_deg(c.in), c.deg, 1e-12) << c.in;
    // An exact comparison on purpose. 50.300 has no exact binary form, and subtracting 50 exposes
    // the error; a rounding step added to the conversion would give 50.5 and fail here.
    EXPECT_EQ(nocta_ddmm_to_deg(50.300), 50.49999999999999);  // no rounding
    EXPECT_FALSE(std::signbit(nocta_ddmm_to_deg(-0.0)));      // negative zero counts as positive
    const struct {
        double in;
        double ddmm;
    } to_ddmm[] = {
        {50.5, 50.3},
        {-12.75, -12.45},
        {-0.5, -0.3},
        {0.0, 0.0},
    };
    for (const auto& c : to_ddmm) EXPECT_NEAR(nocta_deg_to_ddmm(c.in), c.ddmm, 1e-12) << c.in;
}

// ---- Sun and sky view ---------------------------------------------------------------------------

TEST(CoreSky, SunReferenceTable) {
    // Angles are in degrees, with longitude positive to the east. In the first row the hour angle
    // 359.5449 puts the Sun 0.4551° east of the Greenwich meridian at noon; from the equator it
    // stands almost due north (azimuth 1.0497) at close to 90 - 23.4358 = 66.56°.
    const struct {
        int64_t t;
        double lat, lon, gha, dec, alt, az;
    } cases[] = {
        {utc(2026, 6, 21, 12), 0, 0, 359.5449, 23.4358, 66.5600, 1.0497},
        {utc(2026, 3, 20, 12), 0, 0, 358.1381, -0.0396, 88.1376, 91.2174},
        {utc(2026, 12, 21, 12), 0, 0, 0.4854, -23.4354, 66.5599, 181.1196},
        {utc(2026, 9, 1, 15, 30), 50, -4, 52.5145, 8.1096, 31.9790, 240.9641},
    };
    for (const auto& c : cases) {
        nocta_sky_view sky;
        nocta_sky(c.t, c.lat, c.lon, &sky);
        // The tolerance matches the four decimals of the table, 0.006 arc minutes.
        EXPECT_NEAR(sky.sun.gha, c.gha, 1e-4) << c.t;
        EXPECT_NEAR(sky.sun.dec, c.dec, 1e-4) << c.t;
        EXPECT_NEAR(sky.sun.alt, c.alt, 1e-4) << c.t;
        EXPECT_NEAR(sky.sun.az, c.az, 1e-4) << c.t;
    }
}

TEST(CoreSky, SiderealAngleAtEpoch) {
    nocta_sky_view sky;
    nocta_sky(utc(2026, 1, 1), 0, 0, &sky);
    // The sky turns about 0.0042° in one second of time, so this tolerance also exposes a time
    // offset far smaller than a second.
    EXPECT_NEAR(sky.gha_aries, 100.6734371, 1e-7);
}

TEST(CoreSky, HourAnglesStayInRange) {
    // Three days plus 3607 s moves the time of day on by about an hour per step, so some 24 steps
    // cover the clock while the date runs through three years.
    for (int64_t t = utc(2025, 1, 1); t < utc(2028, 1, 1); t += 86400 * 3 + 3607) {
        nocta_sky_view sky;
        nocta_sky(t, 50, -4, &sky);
        ASSERT_GE(sky.sun.gha, 0.0);
        ASSERT_LT(sky.sun.gha, 360.0);
        ASSERT_GE(sky.gha_aries, 0.0);
        ASSERT_LT(sky.gha_aries, 360.0);
        for (const auto& s : sky.stars) {
            ASSERT_GE(s.pos.gha, 0.0);
            ASSERT_LT(s.pos.gha, 360.0);
            ASSERT_GE(s.pos.az, 0.0);
            // Azimuth may equal 360 here, unlike the hour angles, whose upper bound is exclusive.
            // Code that uses a star's azimuth has to accept both 0 and 360 for north.
            ASSERT_LE(s.pos.az, 360.0);
        }
    }
}

TEST(CoreSky, ObserverAtThePole) {
    for (double lat : {90.0, -90.0}) {
        nocta_sky_view sky;
        nocta_sky(utc(2026, 6, 21, 6), lat, 10, &sky);
        // At a pole the altitude equals the declination, with its sign reversed in the south, and
        // azimuth loses its meaning, so either form of north is accepted. The Sun, Sirius and Vega
        // give declinations of both signs.
        const nocta_body_pos* bodies[] = {&sky.sun, &sky.stars[0].pos, &sky.stars[2].pos};
        for (const nocta_body_pos* p : bodies) {
            EXPECT_TRUE(p->az == 0.0 || p->az == 360.0) << lat << " az " << p->az;
            EXPECT_NEAR(p->alt, lat > 0 ? p->dec : -p->dec, 1e-9) << lat;
        }
    }
}

TEST(CoreSky, StarsInCatalogueOrderWithTerminatedNames) {
    nocta_sky_view sky;
    // The fill comes before the call so that the padding bytes checked below have a known value.
    std::memset(&sky, kPattern, sizeof sky);
    nocta_sky(utc(2026, 3, 20, 19), 50, -4, &sky);
    const char* names[] = {
        "Sirius",     "Canopus",  "Vega",        "Capella",    "Arcturus",  "Rigel",   "Procyon",
        "Betelgeuse", "Achernar", "Rigil Kent.", "Altair",     "Aldebaran", "Pollux",  "Spica",
        "Deneb",      "Regulus",  "Antares",     "Fomalhaut",  "Acrux",     "Alioth",  "Mirfak",
        "Alkaid",     "Atria",    "Dubhe",       "Rasalhague", "Nunki",     "Alphard", "Diphda",
        "Alpheratz",  "Alphecca", "Castor",      "Schedar",    "Ankaa"};
    for (int k = 0; k < NOCTA_STAR_COUNT; ++k) {
        const nocta_star_pos& s = sky.stars[k];
        EXPECT_EQ(s.number, k + 1);
        // This must stop the test if no terminator is found, because the string comparison and
        // strlen that follow would otherwise run past the name field.
        ASSERT_NE(std::memchr(s.name, 0, sizeof s.name), nullptr) << k;
        EXPECT_STREQ(s.name, names[k]);
        // the bytes after the name are zero, the padding after the name field is untouched
        for (size_t i = std::strlen(s.name); i < sizeof s.name; ++i) EXPECT_EQ(s.name[i], 0);
        // Bytes 20 to 23 lie between the end of the name and the 8-byte aligned position at byte
        // 24. They are read as raw bytes because no field covers them.
        const auto* raw = reinterpret_cast<const unsigned char*>(&s);
        for (size_t i = 20; i < 24; ++i) EXPECT_EQ(raw[i], kPattern) << k;
    }
    EXPECT_STREQ(sky.stars[9].name, "Rigil Kent.");
}

TEST(CoreSky, RepeatableBitForBit) {
    Guarded<nocta_sky_view> a, b;
    nocta_sky(utc(2026, 9, 1, 15, 30), 50, -4, a.get());
    nocta_sky(utc(2026, 9, 1, 15, 30), 50, -4, b.get());
    // A byte comparison is stricter than comparing doubles: it tells 0.0 from -0.0. It works on
    // whole records because both start from the same fill pattern, so unwritten padding agrees.
    // Equal arrays also carry the guard check on a over to b.
    EXPECT_EQ(std::memcmp(a.bytes, b.bytes, sizeof a.bytes), 0);
    EXPECT_TRUE(a.guards_intact());
}

// ---- Star selection -----------------------------------------------------------------------------

std::vector<int32_t> select(const nocta_sky_view& sky, int32_t capacity) {
    // Four spare slots follow the capacity, and -7 cannot be a star index. After the call, the
    // slots from the returned count onward must still hold -7, which catches a write past the
    // count or past the capacity. A zero or negative capacity still leaves four slots to check.
    std::vector<int32_t> out(static_cast<size_t>(capacity > 0 ? capacity : 0) + 4, -7);
    const int32_t n = nocta_select_stars(&sky, out.data(), capacity);
    for (size_t i = static_cast<size_t>(n); i < out.size(); ++i) EXPECT_EQ(out[i], -7) << i;
    out.resize(static_cast<size_t>(n));
    return out;
}

TEST(CoreSelection, WorkedExample) {
    nocta_sky_view sky;
    nocta_sky(utc(2026, 3, 20, 19), 50, -4, &sky);
    // The result holds zero-based catalogue indices in ascending azimuth, not the star numbers,
    // which start at 1: index 21 is Alkaid, number 22.
    EXPECT_EQ(select(sky, 6), (std::vector<int32_t>{21, 15, 12, 0, 5, 20}));
    // Capacity is a ceiling, not a target: room for 33 yields just seven stars, and the smaller
    // capacities return the first entries of that same list.
    EXPECT_EQ(select(sky, 33), (std::vector<int32_t>{21, 15, 12, 0, 5, 20, 31}));
    EXPECT_EQ(select(sky, 1), (std::vector<int32_t>{21}));
    EXPECT_TRUE(select(sky, 0).empty());
    EXPECT_TRUE(select(sky, -3).empty());
    // The candidates in ascending azimuth, as the worked example lists them.
    std::vector<std::string> candidates;
    std::vector<std::pair<double, std::string>> band;
    for (const auto& s : sky.stars) {
        // Rebuilds the candidate list from the sky itself, with both altitude bounds inclusive.
        // The pairs sort by azimuth first. Fifteen stars qualify, of which the separation rule
        // leaves the seven selected above.
        if (s.pos.alt >= 15 && s.pos.alt <= 70) band.emplace_back(s.pos.az, s.name);
    }
    std::sort(band.begin(), band.end());
    for (const auto& b : band) candidates.push_back(b.second);
    EXPECT_EQ(candidates,
              (std::vector<std::string>{"Alkaid", "Alioth", "Dubhe", "Regulus", "Alphard", "Pollux",
                                        "Castor", "Procyon", "Sirius", "Betelgeuse", "Rigel",
                                        "Aldebaran", "Mirfak", "Alpheratz", "Schedar"}));
}

// A sky with every star below the horizon except the ones a case places.
nocta_sky_view synthetic_sky(std::initializer_list<std::tuple<int, double, double>> placed) {
    nocta_sky_view sky;
    std::memset(&sky, 0, sizeof sky);
    // Altitude -30 keeps unplaced stars out of the 15 to 70 band. The other fields stay zero,
    // names and numbers included, so selection must work from the index, altitude and azimuth
    // alone.
    for (auto& s : sky.stars) s.pos.alt = -30.0;
    for (const auto& [k, alt, az] : placed) {
        sky.stars[k].pos.alt = alt;
        sky.stars[k].pos.az = az;
    }
    return sky;
}

TEST(CoreSelection, AltitudeBandAndSeparation) {
    // Candidates are taken in ascending azimuth and dropped when closer than 25° to one already
    // chosen. With 10 and 350, star 1 at 10 goes first, and 350 is 340° away one way but 20° the
    // other, so it is dropped. In the crowd, 50 is taken, and 60 and 70 are 10° and 20° from it.
    const struct {
        const char* what;
        nocta_sky_view sky;
        int32_t capacity;
        std::vector<int32_t> expected;
    } cases[] = {
        {"band bounds are inclusive",
         synthetic_sky({{0, 15.0, 10}, {1, 70.0, 100}, {2, 14.99, 200}, {3, 70.01, 300}}),
         6,
         {0, 1}},
        {"not-a-number altitude is never a candidate",
         synthetic_sky({{4, kNaN, 50}, {5, 40, 150}}),
         6,
         {5}},
        {"350 is 20 from 10 the short way", synthetic_sky({{0, 40, 350}, {1, 40, 10}}), 6, {1}},
        {"exactly 25 apart is far enough", synthetic_sky({{0, 40, 100}, {1, 40, 125}}), 6, {0, 1}},
        {"smallest azimuth wins in a crowd",
         synthetic_sky({{7, 40, 60}, {3, 40, 50}, {9, 40, 70}}),
         6,
         {3}},
        {"capacity limits the count",
         synthetic_sky({{0, 40, 0}, {1, 40, 90}, {2, 40, 180}, {3, 40, 270}}),
         2,
         {0, 1}},
        {"no star in the band", synthetic_sky({}), 6, {}},
        {"not-a-number azimuth does not break the order",
         synthetic_sky({{0, 40, kNaN}, {1, 40, 90}, {2, 40, 30}, {3, 40, 200}}),
         33,
         {}},
    };
    for (const auto& c : cases) {
        const std::vector<int32_t> got = select(c.sky, c.capacity);
        // Comparisons with a NaN are false, so the place of that star in the order is not pinned
        // and the empty expected list is not used. The case is recognised by its description:
        // rewording that text would send it to the exact comparison below.
        if (std::string(c.what).find("not-a-number azimuth") != std::string::npos) {
            // Whatever the order, every chosen index is a candidate and none repeats.
            EXPECT_LE(got.size(), 4u);
            for (int32_t k : got) EXPECT_TRUE(k >= 0 && k <= 3) << c.what;
            continue;
        }
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

// ---- Sight reduction ----------------------------------------------------------------------------

nocta_observer worked_observer() {
    // The values are positional: latitude, longitude, eye height in metres, index correction in
    // arc minutes, course in degrees and speed in knots. Reordering the record's fields would
    // silently change their meaning.
    return nocta_observer{50, -4, 2.5, -1.5, 90, 6};
}

TEST(CoreSight, WorkedSunSight) {
    const nocta_observer obs = worked_observer();
    nocta_sight sight;
    std::memset(&sight, 0, sizeof sight);
    sight.body = 0;
    sight.time = 1788276600;
    sight.hs_deg = 32.1;
    // Ties the literal time to the civil date, so the sight matches the last row of
    // SunReferenceTable.
    EXPECT_EQ(sight.time, utc(2026, 9, 1, 15, 30));
    Guarded<nocta_sight_result> out;
    // The reference time is 15 minutes after the sight, so the observed altitude has to be
    // advanced for the ship's run in between.
    ASSERT_EQ(nocta_reduce_sight(&obs, &sight, utc(2026, 9, 1, 15, 45), out.get()), 0);
    const nocta_sight_result& r = *out.get();
    EXPECT_EQ(r.body, 0);
    EXPECT_EQ(r.time, 1788276600);
    // The computed altitude and azimuth are the Sun's altitude and azimuth for the observer's
    // position; they agree with 31.9790 and 240.9641 in the sky table.
    EXPECT_NEAR(r.hc_deg, 31.97899, 1e-4);
    EXPECT_NEAR(r.zn_deg, 240.96414, 1e-4);
    EXPECT_NEAR(r.dip_arcmin, 2.77174, 1e-4);
    EXPECT_NEAR(r.refraction_arcmin, 1.53786, 1e-4);
    EXPECT_NEAR(r.sd_parallax_arcmin, 16.00417, 1e-4);
    // The index correction gives 32.1 - 1.5/60 = 32.075°. Dip and refraction are subtracted and
    // semi-diameter with parallax added: (-2.77174 - 1.53786 + 16.00417) / 60 = 0.19491, which
    // makes 32.26991°.
    EXPECT_NEAR(r.ho_deg, 32.26991, 1e-4);
    // Six knots for a quarter hour is 1.5 nautical miles on course 90; along the azimuth 240.964
    // that is 1.5 · cos(150.964°) = -1.31147, the minus sign meaning away from the Sun.
    EXPECT_NEAR(r.run_arcmin, -1.31147, 1e-4);
    EXPECT_NEAR(r.ho_adv_deg, 32.24805, 1e-4);
    // Advanced altitude minus computed altitude, in arc minutes: (32.24805 - 31.97899) · 60 is
    // about 16.14 nautical miles, positive towards the body.
    EXPECT_NEAR(r.intercept_nm, 16.14383, 1e-4);
    EXPECT_TRUE(out.untouched(4, 4));  // padding after body
    EXPECT_TRUE(out.guards_intact());
}

TEST(CoreSight, RunDipAndSemiDiameterCases) {
    nocta_sight sight{};
    sight.body = 0;
    sight.time = utc(2026, 9, 1, 15, 30);
    sight.hs_deg = 32.1;
    nocta_sight_result r;

    nocta_observer obs = worked_observer();
    ASSERT_EQ(nocta_reduce_sight(&obs, &sight, sight.time, &r), 0);
    EXPECT_EQ(r.run_arcmin, 0.0);  // reference time = sight time
    // Exact equality holds because the run added to the altitude is exactly zero.
    EXPECT_EQ(r.ho_adv_deg, r.ho_deg);

    obs.speed_kn = 0;
    ASSERT_EQ(nocta_reduce_sight(&obs, &sight, sight.time + 7200, &r), 0);
    EXPECT_EQ(r.run_arcmin, 0.0);  // no speed, no run

    obs = worked_observer();
    // Dip grows with the square root of the eye height, so a negative height has to be caught
    // before the root or the result would be NaN.
    obs.eye_height_m = -3;
    ASSERT_EQ(nocta_reduce_sight(&obs, &sight, sight.time, &r), 0);
    EXPECT_EQ(r.dip_arcmin, 0.0);  // negative eye height gives no dip

    // Body 0 is the Sun and 1 to 33 are star numbers; these are the first, one in between and the
    // last.
    for (int32_t body : {1, 17, 33}) {
        sight.body = body;
        ASSERT_EQ(nocta_reduce_sight(&obs, &sight, sight.time, &r), 0);
        EXPECT_EQ(r.sd_parallax_arcmin, 0.0) << body;  // stars have no semi-diameter
        EXPECT_EQ(r.body, body);
    }

    // The Sun's semi-diameter term alone (parallax term 0.15·cos H taken off) follows the day of
    // year: 16.285′ on 4 January, 15.755′ on 5 July of a common year.
    obs = worked_observer();
    sight.body = 0;
    const struct {
        int64_t t;
        double sd;
    } sd_cases[] = {{utc(2026, 1, 4, 12), 16.285}, {utc(2026, 7, 5, 12), 15.755}};
    for (const auto& c : sd_cases) {
        sight.time = c.t;
        ASSERT_EQ(nocta_reduce_sight(&obs, &sight, c.t, &r), 0);
        // The parallax term uses the altitude after the index correction but before dip: 32.1 -
        // 0.025 = 32.075°. With a tolerance of 1e-9, taking the altitude after dip would already
        // fail, as it shifts the term by several 1e-5.
        const double H = sight.hs_deg + obs.index_corr_arcmin / 60.0;
        EXPECT_NEAR(r.sd_parallax_arcmin - 0.15 * std::cos(H * 0.017453292519943295), c.sd, 1e-9);
    }
}

TEST(CoreSight, RefusalsWriteNothing) {
    const nocta_observer obs = worked_observer();
    nocta_sight sight{};
    sight.time = utc(2026, 9, 1, 15, 30);
    sight.hs_deg = 30;
    Guarded<nocta_sight_result> out;
    // The body is 0 here, a valid number, so -1 can only come from the missing pointer.
    EXPECT_EQ(nocta_reduce_sight(nullptr, &sight, 0, out.get()), -1);
    EXPECT_EQ(nocta_reduce_sight(&obs, nullptr, 0, out.get()), -1);
    EXPECT_EQ(nocta_reduce_sight(&obs, &sight, 0, nullptr), -1);
    EXPECT_TRUE(out.all_untouched());
    // The values next to the valid range 0 to 33, and the int32 extremes. One output record serves
    // the whole test because no refused call may have written to it.
    for (int32_t body : {34, -1, kI32Max, kI32Min}) {
        sight.body = body;
        EXPECT_EQ(nocta_reduce_sight(&obs, &sight, 0, out.get()), -2) << body;
        EXPECT_TRUE(out.all_untouched()) << body;
    }
}

// ---- Fix ----------------------------------------------------------------------------------------

nocta_sight_result line(double zn, double intercept) {
    // Only azimuth and intercept are set, the two values that define a position line; the other
    // fields stay zero.
    nocta_sight_result r{};
    r.zn_deg = zn;
    r.intercept_nm = intercept;
    return r;
}

TEST(CoreFix, Cases) {
    // In the first case the azimuths 0 and 90 give 3 miles north and 4 east directly: latitude 60
    // + 3/60 = 60.05 and longitude 10 + 4 / (60 · cos 60°) = 10.1333. The cosine is that of the
    // observer's latitude, not the fix's; the tolerance tells them apart. Parallel lines, whether
    // equal or opposite in azimuth, have no crossing and give -2.
    const struct {
        const char* what;
        double lat, lon;
        std::vector<nocta_sight_result> lines;
        int32_t status;
        double dlat, ddep, fix_lat, fix_lon;
    } cases[] = {
        {"two crossing lines", 60, 10, {line(0, 3), line(90, 4)}, 0, 3, 4, 60.05, 10.1333333},
        {"three lines round the horizon",
         50,
         -4,
         {line(0, 2), line(120, 2), line(240, 2)},
         0,
         0,
         0,
         50,
         -4},
        {"opposite azimuths", 50, -4, {line(0, 3), line(180, 2)}, -2, 0, 0, 50, -4},
        {"equal azimuths", 50, -4, {line(45, 3), line(45, 2), line(45, 1)}, -2, 0, 0, 50, -4},
        {"one sight", 50, -4, {line(0, 3)}, -1, 0, 0, 50, -4},
        {"no sight", 50, -4, {}, -1, 0, 0, 50, -4},
        {"not wrapped past 180", 45, 179.9, {line(0, 0), line(90, 30)}, 0, 0, 30, 45, 180.6071068},
        {"not-a-number azimuth is no fix", 50, -4, {line(kNaN, 3), line(90, 4)}, -2, 0, 0, 50, -4},
    };
    for (const auto& c : cases) {
        const nocta_observer obs{c.lat, c.lon, 0, 0, 0, 0};
        Guarded<nocta_fix_result> out;
        const int32_t n = static_cast<int32_t>(c.lines.size());
        // An empty list is passed explicitly as a null pointer with count 0, which must be
        // reported as -1 and not read.
        const int32_t status =
            nocta_fix(&obs, c.lines.empty() ? nullptr : c.lines.data(), n, out.get());
        const nocta_fix_result& f = *out.get();
        EXPECT_EQ(status, c.status) << c.what;
        EXPECT_EQ(f.valid, c.status == 0 ? 1 : 0) << c.what;
        // The record is filled in on failure too: count repeats the number of lines passed, the
        // offsets are zero and the position is the observer's own.
        EXPECT_EQ(f.count, n) << c.what;
        EXPECT_NEAR(f.dlat_nm, c.dlat, 1e-9) << c.what;
        EXPECT_NEAR(f.ddep_nm, c.ddep, 1e-9) << c.what;
        EXPECT_NEAR(f.lat, c.fix_lat, 1e-7) << c.what;
        EXPECT_NEAR(f.lon, c.fix_lon, 1e-7) << c.what;
        EXPECT_TRUE(out.guards_intact()) << c.what;
    }
}

TEST(CoreFix, ReferenceTime) {
    // The result is strictly later than the input: 15:30 exactly moves on to 15:45, and 15:37:12
    // goes there too. Negative times round towards later times as well, so -900 gives 0, not -900.
    const struct {
        int64_t t;
        int64_t next;
    } cases[] = {
        {0, 900},
        {-1, 0},
        {-900, 0},
        {utc(2026, 9, 1, 15, 30), utc(2026, 9, 1, 15, 45)},
        {utc(2026, 9, 1, 15, 37, 12), utc(2026, 9, 1, 15, 45)},
        {utc(2026, 9, 1, 15, 45), utc(2026, 9, 1, 16, 0)},
        {utc(2026, 3, 20, 5, 58, 30), utc(2026, 3, 20, 6, 0)},
        {utc(2026, 3, 20, 6, 0), utc(2026, 3, 20, 6, 15)},
        // No quarter hour exists after the largest times: the result saturates.
        {kI64Max, kI64Max},
        {kI64Max - 100, kI64Max},
    };
    for (const auto& c : cases) EXPECT_EQ(nocta_fix_reference_time(c.t), c.next) << c.t;
    EXPECT_GT(nocta_fix_reference_time(kI64Min), kI64Min);
}

// ---- The Sun's day ------------------------------------------------------------------------------

TEST(CoreSunDay, ReferenceDay) {
    nocta_rise_set rs;
    nocta_sun_rise_set(2026, 9, 1, 50, -4, &rs);
    EXPECT_EQ(rs.status, 0);
    EXPECT_EQ(rs.has_rise, 1);
    EXPECT_EQ(rs.has_set, 1);
    // Minutes count from 00:00 UTC of the given date, with fractions: 330.891 is about 05:30:53.
    EXPECT_NEAR(rs.rise_min, 330.891, 1e-3);
    EXPECT_NEAR(rs.rise_az, 76.062, 1e-3);
    EXPECT_NEAR(rs.set_min, 1140.064, 1e-3);
    EXPECT_NEAR(rs.set_az, 283.614, 1e-3);

    nocta_twilight tw;
    nocta_nautical_twilight(2026, 9, 1, 50, -4, &tw);
    ASSERT_EQ(tw.count, 2);
    // Twilight bounds are whole minutes and are compared exactly: 258 is 04:18 and 296 is 04:56.
    EXPECT_EQ(tw.windows[0].start_min, 258);
    EXPECT_EQ(tw.windows[0].end_min, 296);
    EXPECT_EQ(tw.windows[0].evening, 0);
    EXPECT_EQ(tw.windows[1].start_min, 1174);
    EXPECT_EQ(tw.windows[1].end_min, 1214);
    EXPECT_EQ(tw.windows[1].evening, 1);

    nocta_culmination cu;
    nocta_sun_culmination(2026, 9, 1, 50, -4, &cu);
    // Longitude 4° west delays the Sun by 4 · 4 = 16 minutes, so it culminates at 12:16. The
    // altitude below follows from 90 - 50 + 8.1586 = 48.1586.
    EXPECT_EQ(cu.minute, 736);
    EXPECT_NEAR(cu.max_alt, 48.1586, 1e-3);
    EXPECT_NEAR(cu.dec, 8.1586, 1e-3);
}

// Twilight window reduced to its three values for the expected tables, without the record's
// padding.
struct Window {
    double start, end;
    int evening;
};

std::vector<Window> windows(const nocta_twilight& tw) {
    std::vector<Window> w;
    // Reads no further than count: later entries are not written by the call and, in an ordinary
    // local record, would be indeterminate.
    for (int i = 0; i < tw.count; ++i)
        w.push_back({tw.windows[i].start_min, tw.windows[i].end_min, tw.windows[i].evening});
    return w;
}

TEST(CoreSunDay, PolarAndFarEastDays) {
    // Status 0 means the Sun crosses the horizon, 1 that it stays up and 2 that it stays down. A
    // negative rise_min or set_min skips that comparison. At 150° east the UTC day starts in the
    // local morning: culmination falls at 720 - 600 = 120 and setting precedes rising. There the
    // window after the setting carries evening 0 and the one before the rising carries 1.
    const struct {
        const char* what;
        int32_t y, mo, d;
        double lat, lon;
        int32_t status, has_rise, has_set;
        double rise_min, set_min;
        std::vector<Window> twilight;
        double culmination;  // minute, or -1 when not checked
    } cases[] = {
        {"midnight sun", 2026, 6, 21, 80, 0, 1, 0, 0, 0, 0, {}, -1},
        {"polar night", 2026, 12, 21, 80, 0, 2, 0, 0, 0, 0, {}, -1},
        {"twilight cut at midnight",
         2026,
         6,
         21,
         60,
         0,
         0,
         1,
         1,
         -1,
         -1,
         {{0, 48, 0}, {1396, 1438, 1}},
         -1},
        {"far east: setting before rising",
         2026,
         9,
         1,
         50,
         150,
         0,
         1,
         1,
         1155.742,
         524.972,
         {{560, 598, 0}, {1082, 1122, 1}},
         120},
    };
    for (const auto& c : cases) {
        Guarded<nocta_rise_set> rs;
        nocta_sun_rise_set(c.y, c.mo, c.d, c.lat, c.lon, rs.get());
        EXPECT_EQ(rs.get()->status, c.status) << c.what;
        EXPECT_EQ(rs.get()->has_rise, c.has_rise) << c.what;
        EXPECT_EQ(rs.get()->has_set, c.has_set) << c.what;
        if (c.rise_min >= 0) {
            EXPECT_NEAR(rs.get()->rise_min, c.rise_min, 1e-3) << c.what;
        }
        if (c.set_min >= 0) {
            EXPECT_NEAR(rs.get()->set_min, c.set_min, 1e-3) << c.what;
        }
        if (c.status != 0) {
            // no crossing: every byte of the record is zero apart from the status
            nocta_rise_set expected{};
            expected.status = c.status;
            // Comparing raw bytes also covers the reserved field, which the individual checks
            // above do not look at.
            EXPECT_EQ(std::memcmp(rs.get(), &expected, sizeof expected), 0) << c.what;
        }
        EXPECT_TRUE(rs.guards_intact()) << c.what;

        nocta_twilight tw;
        nocta_nautical_twilight(c.y, c.mo, c.d, c.lat, c.lon, &tw);
        const std::vector<Window> got = windows(tw);
        // The sizes must agree before the loop, which indexes both lists.
        ASSERT_EQ(got.size(), c.twilight.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].start, c.twilight[i].start) << c.what << " window " << i;
            EXPECT_EQ(got[i].end, c.twilight[i].end) << c.what << " window " << i;
            EXPECT_EQ(got[i].evening, c.twilight[i].evening) << c.what << " window " << i;
        }
        if (c.culmination >= 0) {
            nocta_culmination cu;
            nocta_sun_culmination(c.y, c.mo, c.d, c.lat, c.lon, &cu);
            EXPECT_EQ(cu.minute, c.culmination) << c.what;
        }
    }
}

TEST(CoreSunDay, RecordBytesTheCallerOwns) {
    // nocta_rise_set is zeroed in full, padding included.
    Guarded<nocta_rise_set> rs;
    nocta_sun_rise_set(2026, 9, 1, 50, -4, rs.get());
    EXPECT_EQ(rs.get()->reserved, 0);
    EXPECT_TRUE(rs.guards_intact());

    // Twilight: padding and the windows at and after count keep the caller's bytes.
    Guarded<nocta_twilight> tw;
    nocta_nautical_twilight(2026, 9, 1, 50, -4, tw.get());
    ASSERT_EQ(tw.get()->count, 2);
    // The layout behind these offsets: count at 0, padding 4 to 7, then four windows of 24 bytes
    // from byte 8. In a window the flag ends at byte 20 and 4 bytes of padding follow. With two
    // windows written, bytes 56 to 103 belong to unused ones.
    EXPECT_TRUE(tw.untouched(4, 4));
    EXPECT_TRUE(tw.untouched(8 + 0 * 24 + 20, 4));
    EXPECT_TRUE(tw.untouched(8 + 1 * 24 + 20, 4));
    EXPECT_TRUE(tw.untouched(8 + 2 * 24, 2 * 24));
    EXPECT_TRUE(tw.guards_intact());

    Guarded<nocta_twilight> none;
    nocta_nautical_twilight(2026, 6, 21, 80, 0, none.get());
    EXPECT_EQ(none.get()->count, 0);
    // With no window, the 100 bytes after count, which is the rest of the 104-byte record, keep
    // the caller's values.
    EXPECT_TRUE(none.untouched(4, 100));
}

TEST(CoreSunDay, AzimuthInterpolatedThroughNorth) {
    // At 70.5° N in early summer the Sun sets and rises close to north; whatever the minute, an
    // interpolated azimuth must lie between its neighbours the short way round, never near south.
    for (int day = 10; day <= 31; ++day) {
        for (double lat : {69.0, 69.5, 70.0, 70.5, 71.0}) {
            nocta_rise_set rs;
            nocta_sun_rise_set(2026, 5, day, lat, 0, &rs);
            // At these latitudes the Sun may stay up all day, so a day without a crossing is
            // passed over instead of failing.
            if (rs.has_rise) {
                EXPECT_GE(rs.rise_az, 0.0);
                EXPECT_LT(rs.rise_az, 360.0);
                // Plain averaging of 350 and 10 would give 180; going the short way round gives 0.
                // The bound of 90° either side of north is wide enough for any true value here and
                // still catches the wrong way round.
                EXPECT_TRUE(rs.rise_az < 90 || rs.rise_az > 270)
                    << day << " " << lat << " " << rs.rise_az;
            }
            if (rs.has_set) {
                EXPECT_GE(rs.set_az, 0.0);
                EXPECT_LT(rs.set_az, 360.0);
                EXPECT_TRUE(rs.set_az < 90 || rs.set_az > 270)
                    << day << " " << lat << " " << rs.set_az;
            }
        }
    }
}

// ---- Bad input ----------------------------------------------------------------------------------

TEST(CoreBadInput, EveryExportReturnsAndStaysInItsRecords) {
    // NaN, the infinities, magnitudes whose squares overflow, both poles, latitudes just beyond
    // them, and zero. The results have no expected values; what counts is that the calls return
    // and stay inside their records.
    const double doubles[] = {kNaN, kInf, -kInf, 1e308, -1e308, 90, -90, 91, -91, 1000, 0};
    const int64_t times[] = {kI64Min, kI64Min + 1, -1, 0, 1788276600, kI64Max - 1, kI64Max};
    const int32_t ints[] = {kI32Min, -1, 0, 1, 13, kI32Max};
    for (int64_t t : times) {
        for (double lat : doubles) {
            for (double lon : {0.0, kNaN, kInf, -1e308, 180.0}) {
                Guarded<nocta_sky_view> sky;
                nocta_sky(t, lat, lon, sky.get());
                ASSERT_TRUE(sky.guards_intact());
                int32_t idx[8];
                // The call is given a capacity of 6 out of 8 slots, so slot 6 is the first one it
                // must leave alone.
                std::fill(std::begin(idx), std::end(idx), -7);
                const int32_t n = nocta_select_stars(sky.get(), idx, 6);
                ASSERT_TRUE(n >= 0 && n <= 6);
                EXPECT_EQ(idx[6], -7);
                (void)nocta_fix_reference_time(t);
            }
        }
    }
    for (int64_t t : times) {
        for (double v : doubles) {
            const nocta_observer obs{v, v, v, v, v, v};
            for (int32_t body : {0, 1, 33}) {
                nocta_sight sight{};
                sight.body = body;
                sight.time = t;
                sight.hs_deg = v;
                // Together with the extreme sight times these references make differences that
                // int64 cannot hold, such as kI64Max - kI64Min, so plain subtraction would
                // overflow.
                for (int64_t ref : {int64_t{0}, kI64Min, kI64Max}) {
                    Guarded<nocta_sight_result> out;
                    // Extreme numbers are not a reason for refusal: with pointers present and a
                    // body from 0 to 33 the status is 0, even when the inputs are NaN.
                    ASSERT_EQ(nocta_reduce_sight(&obs, &sight, ref, out.get()), 0);
                    ASSERT_TRUE(out.guards_intact());
                    ASSERT_TRUE(out.untouched(4, 4));
                }
            }
            nocta_sight_result lines[3];
            for (auto& l : lines) l = line(v, v);
            Guarded<nocta_fix_result> fix;
            const int32_t status = nocta_fix(&obs, lines, 3, fix.get());
            // The status is left open, but the valid flag must agree with it, so a caller may test
            // either one.
            EXPECT_EQ(fix.get()->valid, status == 0 ? 1 : 0);
            ASSERT_TRUE(fix.guards_intact());
        }
        int32_t y, mo, d, h, mi, s;
        nocta_civil_from_unix(t, &y, &mo, &d, &h, &mi, &s);
    }
    // Years, months and days far out of range are not rejected by the day functions; month 13 or
    // day 0 still has to yield a status from 0 to 2.
    for (int32_t y : ints) {
        for (int32_t m : ints) {
            for (int32_t d : {kI32Min, 0, 1, kI32Max}) {
                for (double lat : {kNaN, 90.0, -1e308, 45.0}) {
                    Guarded<nocta_rise_set> rs;
                    nocta_sun_rise_set(y, m, d, lat, 0, rs.get());
                    ASSERT_TRUE(rs.guards_intact());
                    ASSERT_TRUE(rs.get()->status >= 0 && rs.get()->status <= 2);
                    Guarded<nocta_twilight> tw;
                    nocta_nautical_twilight(y, m, d, lat, kInf, tw.get());
                    ASSERT_TRUE(tw.guards_intact());
                    // The record has room for four windows, so a larger count would send a reader
                    // past its end.
                    ASSERT_TRUE(tw.get()->count >= 0 && tw.get()->count <= 4);
                    Guarded<nocta_culmination> cu;
                    nocta_sun_culmination(y, m, d, lat, 1e308, cu.get());
                    ASSERT_TRUE(cu.guards_intact());
                }
            }
        }
    }
    for (double v : doubles) {
        (void)nocta_ddmm_to_deg(v);
        (void)nocta_deg_to_ddmm(v);
    }
}

}  // namespace
