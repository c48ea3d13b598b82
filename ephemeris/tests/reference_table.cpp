/*
 * Loads whitespace-separated reference rows and measures how far the ephemeris is from one of
 * them, as absolute differences in arcminutes. A row's name is looked up first among the bodies
 * and then among the stars, and that choice decides which quantities are compared. The sidereal
 * time comes from ERFA at the row's instant, so an error in the ephemeris's own sidereal time
 * shows up in the GHA figure.
 */
#include "reference_table.h"

#include <erfa.h>
#include <erfam.h>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace skyreckon::ephemeris::test {

namespace {

// Gives the nearest equivalent within -180 to 180, so angles on both sides of zero compare as
// close: 359.99 - 0.01 = 359.98 becomes -0.02, an error of 1.2 arcminutes.
double wrapDegrees(double degrees) {
    return std::remainder(degrees, 360.0);
}

std::string underscored(std::string name) {
    for (char& c : name)
        if (c == ' ') c = '_';
    return name;
}

}  // namespace

std::vector<ReferenceRow> readReferenceTable(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<ReferenceRow> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        ReferenceRow row{};
        fields >> row.year >> row.month >> row.day >> row.hour >> row.minute >> row.second >>
            row.body >> row.tt >> row.ra >> row.dec >> row.distance;
        // A missing or non-numeric field sets the stream's fail state and stops the load; text
        // after the distance is ignored.
        if (!fields) throw std::runtime_error("bad line in " + path + ": " + line);
        rows.push_back(row);
    }
    return rows;
}

int bodyIndex(const std::string& name) {
    for (int b = 0; b < kBodyCount; ++b)
        if (name == bodyName(static_cast<Body>(b))) return b;
    return -1;
}

int starIndex(const std::string& name) {
    // Table fields end at blanks, so a catalogue name is compared in its underscored form.
    for (int s = 0; s < kStarCount; ++s)
        if (name == underscored(catalogueStars()[s].name)) return s;
    return -1;
}

Errors errorsAt(Ephemeris& ephemeris, const ReferenceRow& row) {
    const Instant instant =
        Instant::fromUtc(row.year, row.month, row.day, row.hour, row.minute, row.second);
    const double gast =
        eraGst06a(instant.ut1a(), instant.ut1b(), instant.tta(), instant.ttb()) * ERFA_DR2D;
    // This may be negative or beyond a full turn; wrapDegrees takes care of that after the
    // subtraction.
    const double referenceGha = gast - row.ra;
    Errors errors;
    const int body = bodyIndex(row.body);
    if (body >= 0) {
        const BodyPlace place = ephemeris.body(static_cast<Body>(body), instant);
        errors.gha = std::fabs(wrapDegrees(place.gha - referenceGha)) * 60.0;
        errors.dec = std::fabs(place.declination - row.dec) * 60.0;
        // Earth's radius in metres over the distance in metres. At 0.00257 au the sine is about
        // 0.0166, a parallax of about 57 arcminutes.
        const double sinHp = 6378.137e3 / ERFA_DAU / row.distance;
        errors.hp = std::fabs(place.horizontalParallax - std::asin(sinHp) * ERFA_DR2D) * 60.0;
        // Bodies other than the Sun and Moon keep zero here, so their whole computed semi-diameter
        // counts as error.
        double referenceSd = 0.0;
        if (static_cast<Body>(body) == Body::Moon)
            referenceSd = std::asin(0.2725076 * sinHp) * ERFA_DR2D;
        else if (static_cast<Body>(body) == Body::Sun)
            referenceSd = 959.63 / 3600.0 / row.distance;
        errors.sd = std::fabs(place.semiDiameter - referenceSd) * 60.0;
        return errors;
    }
    // Stars have distance 0 in the table, which the parallax division could not take; their hp and
    // sd errors stay zero.
    const int star = starIndex(row.body);
    if (star < 0) throw std::runtime_error("unknown body in the reference table: " + row.body);
    const StarPlace place = ephemeris.star(star, instant);
    errors.gha = std::fabs(wrapDegrees(place.gha - referenceGha)) * 60.0;
    errors.dec = std::fabs(place.declination - row.dec) * 60.0;
    return errors;
}

}  // namespace skyreckon::ephemeris::test
