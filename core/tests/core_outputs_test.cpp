// Every export's answers for 200 fixed instants and places (and a few inputs that are no real
// place or date), compared bit for bit with core_outputs.txt, a table written by an earlier build.
// A change that is meant to leave the arithmetic alone (a constant given a name, a coefficient
// defined in one place, a formula shared) must leave every bit of every answer as it was. Doubles
// are written in exact hexadecimal; the star positions of a sky view, 132 doubles, as a 64-bit
// digest of the record's bytes.
//
// The table was written on Linux x86-64 with glibc's mathematics (the optimised and the
// sanitizer build give the same bits); another C library may round a sine differently in the
// last bit. A change that is meant to alter the answers rewrites the table in its own commit.
//
// On any difference this build's table is written to core_outputs.actual.txt in the test's
// working folder, for a diff against the committed one.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "nocta_core_ffi.h"

namespace {

// Exact hexadecimal form of a double (as printf's %a, but the same text on every C library).
std::string hex(double x) {
    uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    const bool negative = (bits >> 63) != 0;
    const int exponent = static_cast<int>((bits >> 52) & 0x7ff);
    uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
    std::string s = negative ? "-" : "";
    if (exponent == 0x7ff) return s + (mantissa != 0 ? "nan" : "inf");
    if (exponent == 0 && mantissa == 0) return s + "0x0p+0";
    int digits = 13;
    while (digits > 0 && (mantissa & 0xf) == 0) {
        mantissa >>= 4;
        --digits;
    }
    char buf[48];
    const int lead = exponent == 0 ? 0 : 1;
    const int power = exponent == 0 ? -1022 : exponent - 1023;
    if (digits == 0) {
        std::snprintf(buf, sizeof buf, "0x%dp%+d", lead, power);
    } else {
        std::snprintf(buf, sizeof buf, "0x%d.%0*" PRIx64 "p%+d", lead, digits, mantissa, power);
    }
    return s + buf;
}

// FNV-1a over a record's bytes.
uint64_t digest(const void* bytes, size_t size) {
    uint64_t h = 0xcbf29ce484222325u;
    const unsigned char* b = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i) h = (h ^ b[i]) * 0x100000001b3u;
    return h;
}

// splitmix64: the same sequence of cases on every platform.
struct Cases {
    uint64_t state = 0x5eed0f5a1b2c3d4eu;
    uint64_t next() {
        uint64_t z = (state += 0x9e3779b97f4a7c15u);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
        return z ^ (z >> 31);
    }
    double uniform(double lo, double hi) {
        return lo + (hi - lo) * static_cast<double>(next() >> 11) * 0x1p-53;
    }
    int64_t between(int64_t lo, int64_t hi) {
        return lo + static_cast<int64_t>(next() % static_cast<uint64_t>(hi - lo));
    }
};

struct Case {
    int64_t t;
    double lat, lon;
};

// One line of the table: what it is, then its fields.
struct Table {
    std::vector<std::string> lines;
    void line(const std::string& what, const std::vector<std::string>& fields) {
        std::string s = what;
        for (const std::string& f : fields) s += " " + f;
        lines.push_back(s);
    }
};

std::string num(int64_t v) {
    return std::to_string(v);
}

std::vector<std::string> position(const nocta_body_pos& p) {
    return {hex(p.gha), hex(p.dec), hex(p.alt), hex(p.az)};
}

void write_case(Table& table, int index, const Case& c) {
    const std::string k = std::to_string(index);

    int32_t y, mo, d, h, mi, s;
    nocta_civil_from_unix(c.t, &y, &mo, &d, &h, &mi, &s);
    table.line(k + " civil", {num(c.t), num(y), num(mo), num(d), num(h), num(mi), num(s)});
    // Fields that roll over: month 14, day 40, hour 30, minute -5.
    table.line(k + " unix", {num(nocta_unix_from_civil(y, mo, d, h, mi, s)),
                             num(nocta_unix_from_civil(y, 14, 40, 30, -5, s))});
    table.line(k + " ddmm",
               {hex(c.lat), hex(nocta_deg_to_ddmm(c.lat)), hex(nocta_ddmm_to_deg(c.lat))});

    nocta_sky_view sky;
    std::memset(&sky, 0, sizeof sky);
    nocta_sky(c.t, c.lat, c.lon, &sky);
    std::vector<std::string> sky_fields = position(sky.sun);
    sky_fields.push_back(hex(sky.gha_aries));
    char stars[24];
    std::snprintf(stars, sizeof stars, "%016" PRIx64, digest(sky.stars, sizeof sky.stars));
    sky_fields.push_back(stars);
    table.line(k + " sky", sky_fields);

    int32_t chosen[NOCTA_STAR_COUNT];
    const int32_t n = nocta_select_stars(&sky, chosen, 6);
    std::vector<std::string> chosen_fields{num(n)};
    for (int32_t i = 0; i < n; ++i) chosen_fields.push_back(num(chosen[i]));
    table.line(k + " select", chosen_fields);

    // Three sights of this instant (the Sun or stars by turn, one body out of range now and
    // then), advanced to the next quarter hour, and the fix from them.
    const int64_t reference = nocta_fix_reference_time(c.t);
    table.line(k + " reference", {num(reference)});
    const nocta_observer observer{
        c.lat, c.lon, (index % 7) * 1.5, (index % 5) - 2.0, index * 37.0, (index % 11) * 1.25};
    nocta_sight_result results[3];
    for (int j = 0; j < 3; ++j) {
        nocta_sight sight;
        std::memset(&sight, 0, sizeof sight);
        sight.body = (index + 13 * j) % 35;
        sight.time = c.t < 0 ? c.t + 300 * j : c.t - 300 * j;
        sight.hs_deg = 5.0 + (index * 7 + j * 31) % 80;
        nocta_sight_result& r = results[j];
        std::memset(&r, 0, sizeof r);
        const int32_t status = nocta_reduce_sight(&observer, &sight, reference, &r);
        table.line(k + " sight" + std::to_string(j),
                   {num(status), num(r.body), num(r.time), hex(r.hc_deg), hex(r.zn_deg),
                    hex(r.dip_arcmin), hex(r.refraction_arcmin), hex(r.sd_parallax_arcmin),
                    hex(r.ho_deg), hex(r.run_arcmin), hex(r.ho_adv_deg), hex(r.intercept_nm)});
    }
    nocta_fix_result fix;
    const int32_t fix_status = nocta_fix(&observer, results, 3, &fix);
    table.line(k + " fix", {num(fix_status), num(fix.valid), num(fix.count), hex(fix.dlat_nm),
                            hex(fix.ddep_nm), hex(fix.lat), hex(fix.lon)});

    nocta_rise_set rs;
    nocta_sun_rise_set(y, mo, d, c.lat, c.lon, &rs);
    table.line(k + " riseset", {num(rs.status), num(rs.has_rise), num(rs.has_set), hex(rs.rise_min),
                                hex(rs.rise_az), hex(rs.set_min), hex(rs.set_az)});

    nocta_twilight tw;
    std::memset(&tw, 0, sizeof tw);
    nocta_nautical_twilight(y, mo, d, c.lat, c.lon, &tw);
    std::vector<std::string> tw_fields{num(tw.count)};
    for (int32_t i = 0; i < tw.count && i < NOCTA_TWILIGHT_MAX_WINDOWS; ++i) {
        tw_fields.push_back(hex(tw.windows[i].start_min));
        tw_fields.push_back(hex(tw.windows[i].end_min));
        tw_fields.push_back(num(tw.windows[i].evening));
    }
    table.line(k + " twilight", tw_fields);

    nocta_culmination cu;
    nocta_sun_culmination(y, mo, d, c.lat, c.lon, &cu);
    table.line(k + " culmination", {hex(cu.minute), hex(cu.max_alt), hex(cu.dec)});
}

std::vector<std::string> this_build() {
    std::vector<Case> cases;
    Cases random;
    const int64_t from1900 = -2208988800;  // 1900-01-01 00:00 UTC
    const int64_t to2200 = 7258118400;     // 2200-01-01 00:00 UTC
    const int64_t from2020 = 1577836800;
    const int64_t to2040 = 2208988800;
    for (int i = 0; i < 200; ++i) {
        // Half the instants within the years the almanac serves, half over three centuries.
        const int64_t t =
            i % 2 == 0 ? random.between(from2020, to2040) : random.between(from1900, to2200);
        double lat = random.uniform(-90.0, 90.0);
        if (i % 50 == 7) lat = 90.0;
        if (i % 50 == 8) lat = -90.0;
        const double lon = random.uniform(-180.0, 180.0);
        cases.push_back({t, lat, lon});
    }
    // Inputs that are no real place or date, as typed texts can give them: far from the epoch
    // (every sample of the day evaluated in full), longitudes of many turns, the int64 ends.
    cases.push_back({1262304000000, 50.0, -4.0});               // the year 41970
    cases.push_back({-62135596800, 0.0, 0.0});                  // the year 1
    cases.push_back({1788276600, 63.457300522748255, 0x1p53});  // a 2^53° longitude
    cases.push_back({1788276600, 50.0, 123456.789});
    cases.push_back({1788276600, 1e300, -1e300});
    cases.push_back({INT64_MAX, 10.0, 20.0});
    cases.push_back({INT64_MIN, -10.0, -20.0});

    Table table;
    table.line("version", {nocta_version()});
    std::vector<std::string> sizes;
    for (int32_t type = -1; type <= 10; ++type) sizes.push_back(num(nocta_struct_size(type)));
    table.line("sizes", sizes);
    for (size_t i = 0; i < cases.size(); ++i) write_case(table, static_cast<int>(i), cases[i]);
    return table.lines;
}

TEST(CoreOutputs, EveryExportBitForBitAsTheCommittedTable) {
    const std::vector<std::string> actual = this_build();
    std::vector<std::string> expected;
    std::ifstream in(CORE_OUTPUTS_TABLE);
    for (std::string s; std::getline(in, s);) expected.push_back(s);
    EXPECT_FALSE(expected.empty()) << "cannot read " << CORE_OUTPUTS_TABLE;

    int differences = 0;
    for (size_t i = 0; i < actual.size() || i < expected.size(); ++i) {
        const std::string a = i < actual.size() ? actual[i] : "(no line)";
        const std::string e = i < expected.size() ? expected[i] : "(no line)";
        if (a == e) continue;
        if (++differences <= 20)
            ADD_FAILURE() << "line " << i + 1 << "\n  table: " << e << "\n  now:   " << a;
    }
    EXPECT_EQ(differences, 0);
    if (differences > 0) {
        std::ofstream out("core_outputs.actual.txt");
        for (const std::string& s : actual) out << s << '\n';
    }
}

}  // namespace
