// Reference places (swetest's apparent RA, Dec, distance at a TT) and the errors of the
// ephemeris against them.
#pragma once

#include <string>
#include <vector>

#include "ephemeris/ephemeris.h"

namespace skyreckon::ephemeris::test {

struct ReferenceRow {
    int year, month, day, hour, minute, second;
    std::string body;  // a body's name or a star's (blanks as underscores)
    double tt;
    double ra, dec, distance;  // degrees, au (0 for stars)
};

std::vector<ReferenceRow> readReferenceTable(const std::string& path);

// Index of a body or star name, or -1.
int bodyIndex(const std::string& name);
int starIndex(const std::string& name);

struct Errors {
    double gha = 0.0;  // arcminutes
    double dec = 0.0;
    double hp = 0.0;
    double sd = 0.0;
};

// The ephemeris's errors at a reference row: GHA against ERFA's full GAST (UT1 = UTC) minus the
// reference RA.
Errors errorsAt(Ephemeris& ephemeris, const ReferenceRow& row);

}  // namespace skyreckon::ephemeris::test
