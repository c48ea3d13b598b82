// ephemeris_dump: the ephemeris's places for the UTC instants read from standard input, one per
// line as "YYYY MM DD hh mm ss", for tools/ephemeris/sweep.py to compare with the Swiss
// Ephemeris. Per instant it prints one line per body (and per star with --stars):
//   <index> <name> <TT Julian Date> <GAST, exact ERFA, degrees> <GHA> <dec> <distance au> <HP>
// The GAST is ERFA's full eraGst06a at UT1 = UTC, so that a reference right ascension becomes a
// reference GHA the same way for every program compared.
#include <erfa.h>
#include <erfam.h>
#include <cstdio>
#include <cstring>

#include "ephemeris/ephemeris.h"

using namespace skyreckon::ephemeris;

int main(int argc, char** argv) {
    const bool stars = argc > 1 && std::strcmp(argv[1], "--stars") == 0;
    Ephemeris ephemeris;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    double second = 0.0;
    long index = 0;
    while (std::scanf("%d %d %d %d %d %lf", &year, &month, &day, &hour, &minute, &second) == 6) {
        const Instant instant = Instant::fromUtc(year, month, day, hour, minute, second);
        const double tt = instant.tta() + instant.ttb();
        const double gast =
            eraGst06a(instant.ut1a(), instant.ut1b(), instant.tta(), instant.ttb()) * ERFA_DR2D;
        if (stars) {
            for (int s = 0; s < kStarCount; ++s) {
                const StarPlace place = ephemeris.star(s, instant);
                std::printf("%ld %s %.9f %.9f %.9f %.9f 0 0\n", index, catalogueStars()[s].name, tt,
                            gast, place.gha, place.declination);
            }
        } else {
            for (int b = 0; b < kBodyCount; ++b) {
                const BodyPlace place = ephemeris.body(static_cast<Body>(b), instant);
                std::printf("%ld %s %.9f %.9f %.9f %.9f %.12f %.9f\n", index,
                            bodyName(static_cast<Body>(b)), tt, gast, place.gha, place.declination,
                            place.distance, place.horizontalParallax);
            }
        }
        ++index;
    }
    return 0;
}
