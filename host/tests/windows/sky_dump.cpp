// Prints the core's sky view and star choice for a fixed table of instants and places, one value
// per line, or compares them with such a listing made by another build. The Windows build opens
// nocta_core_ffi.dll with the program's own loader (LoadLibraryExW, application folder and system
// folders); the Linux build opens libnocta_core_ffi.so beside it. Comparing the two listings shows
// that the cross-compiled core computes the same sky as the native one.
//
//   sky_dump                 print the listing
//   sky_dump REFERENCE       compare with REFERENCE; exit code 1 on any difference
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "nocta_core_ffi.h"

#ifdef _WIN32
#include "core_opener.h"
#else
#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>
#endif

namespace {

using SkyFunction = void (*)(int64_t, double, double, nocta_sky_view*);
using SelectFunction = int32_t (*)(const nocta_sky_view*, int32_t*, int32_t);

struct Core {
    SkyFunction sky = nullptr;
    SelectFunction select = nullptr;
};

bool openCore(Core& core, std::string& error) {
#ifdef _WIN32
    HMODULE module = skyreckon::host::win::openCoreLibrary(error);
    if (module == nullptr) return false;
    core.sky = reinterpret_cast<SkyFunction>(
        skyreckon::host::win::resolveCoreExport(module, "nocta_sky", error));
    core.select = reinterpret_cast<SelectFunction>(
        skyreckon::host::win::resolveCoreExport(module, "nocta_select_stars", error));
#else
    char self[PATH_MAX] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof(self) - 1);
    std::string path =
        length > 0 ? std::string(self, static_cast<std::size_t>(length)) : std::string();
    path = path.substr(0, path.rfind('/') + 1) + "libnocta_core_ffi.so";
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        error = dlerror();
        return false;
    }
    core.sky = reinterpret_cast<SkyFunction>(dlsym(module, "nocta_sky"));
    core.select = reinterpret_cast<SelectFunction>(dlsym(module, "nocta_select_stars"));
    if (core.sky == nullptr || core.select == nullptr) error = "missing export";
#endif
    return core.sky != nullptr && core.select != nullptr;
}

struct Place {
    int64_t time;  // Unix seconds
    double lat;
    double lon;
};

// Instants and places round the globe, from the almanac's epoch to years away from it.
const Place kPlaces[] = {
    {1767225600, 0.0, 0.0},       // 2026-01-01 00:00 UTC, the epoch
    {1782043200, 50.5, -4.2},     // 2026-06-21 12:00, English Channel
    {1774031400, -33.9, 151.2},   // 2026-03-20 18:30, off Sydney
    {1767225599, 89.9, 0.0},      // 2025-12-31 23:59:59, near the pole
    {1914469631, -60.0, -120.0},  // 2030-09-01 05:07:11, Southern Ocean
    {946728000, 12.25, 179.99},   // 2000-01-01 12:00, near the date line
};

// One line per value: a key and the value (doubles with 17 significant digits).
std::vector<std::pair<std::string, std::string>> listing(const Core& core) {
    std::vector<std::pair<std::string, std::string>> lines;
    char value[64];
    auto number = [&](const std::string& key, double x) {
        std::snprintf(value, sizeof(value), "%.17g", x);
        lines.emplace_back(key, value);
    };
    auto body = [&](const std::string& key, const nocta_body_pos& p) {
        number(key + ".gha", p.gha);
        number(key + ".dec", p.dec);
        number(key + ".alt", p.alt);
        number(key + ".az", p.az);
    };
    int index = 0;
    for (const Place& place : kPlaces) {
        nocta_sky_view view;
        std::memset(&view, 0, sizeof(view));
        core.sky(place.time, place.lat, place.lon, &view);
        const std::string prefix = "case" + std::to_string(index++) + ".";
        body(prefix + "sun", view.sun);
        number(prefix + "gha_aries", view.gha_aries);
        for (int k = 0; k < NOCTA_STAR_COUNT; ++k) {
            const nocta_star_pos& star = view.stars[k];
            const std::string key = prefix + "star" + std::to_string(k);
            lines.emplace_back(key + ".number", std::to_string(star.number));
            lines.emplace_back(key + ".name",
                               std::string(star.name, strnlen(star.name, sizeof(star.name))));
            body(key, star.pos);
        }
        int32_t chosen[6] = {};
        const int32_t count = core.select(&view, chosen, 6);
        std::string list = std::to_string(count) + ":";
        for (int32_t k = 0; k < count && k < 6; ++k) list += " " + std::to_string(chosen[k]);
        lines.emplace_back(prefix + "selected", list);
    }
    return lines;
}

// Largest difference allowed between two builds, in degrees: the two C libraries' sine and
// cosine may differ in the last bit, nothing more.
constexpr double kTolerance = 1e-9;

}  // namespace

int main(int argc, char** argv) {
    Core core;
    std::string error;
    if (!openCore(core, error)) {
        std::cerr << "sky_dump: " << error << "\n";
        return 2;
    }
    const auto mine = listing(core);
    if (argc < 2) {
        for (const auto& [key, value] : mine) std::cout << key << " " << value << "\n";
        return 0;
    }

    std::ifstream file(argv[1]);
    std::vector<std::pair<std::string, std::string>> theirs;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto space = line.find(' ');
        if (space != std::string::npos)
            theirs.emplace_back(line.substr(0, space), line.substr(space + 1));
    }
    if (theirs.size() != mine.size()) {
        std::cerr << "sky_dump: the reference has " << theirs.size() << " values, this build "
                  << mine.size() << "\n";
        return 1;
    }
    int differences = 0;
    double largest = 0.0;
    for (std::size_t i = 0; i < mine.size(); ++i) {
        const auto& [key, value] = mine[i];
        const auto& [theirKey, theirValue] = theirs[i];
        bool same = key == theirKey && value == theirValue;
        if (!same && key == theirKey) {
            // Numbers may differ within the tolerance; names, star numbers and choices may not.
            char* end = nullptr;
            const double a = std::strtod(value.c_str(), &end);
            const bool numeric = end != value.c_str() && *end == '\0' &&
                                 value.find(':') == std::string::npos &&
                                 key.find(".number") == std::string::npos;
            if (numeric) {
                double d = std::fabs(a - std::strtod(theirValue.c_str(), nullptr));
                if (key.size() > 4 &&
                    (key.ends_with(".gha") || key.ends_with(".az") || key.ends_with("aries"))) {
                    d = std::fmin(
                        d, 360.0 - d);  // 359.9999999999 and 0.0000000001 are the same direction
                }
                largest = std::fmax(largest, d);
                same = d <= kTolerance;
            }
        }
        if (!same) {
            if (++differences <= 10) {
                std::cerr << "differs: " << key << " " << value << " | reference " << theirKey
                          << " " << theirValue << "\n";
            }
        }
    }
    std::printf("sky view: %zu values compared, largest difference %.3g degrees, %d beyond %.0e\n",
                mine.size(), largest, differences, kTolerance);
    return differences == 0 ? 0 : 1;
}
