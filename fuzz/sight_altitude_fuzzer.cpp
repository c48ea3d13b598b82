// sightAltitude, the sextant altitude of one sight from its degrees and minutes texts: no sight
// when the degrees are not a number or both parts are zero, else degrees plus minutes / 60
// whatever the sign of the degrees, minutes that are not a number counting as 0.
#include "fuzz_texts.h"
#include "model/input_reading.h"

using namespace skyreckon::model;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const QString degrees = fuzz::anyText(in);
    const QString minutes = fuzz::anyText(in);
    const std::optional<double> altitude = sightAltitude(degrees, minutes);

    const std::optional<double> d = parseDecimal(degrees);
    const double m = parseDecimal(minutes).value_or(0.0);
    const bool expectSight = d && !(*d == 0.0 && m == 0.0);
    FUZZ_CHECK(altitude.has_value() == expectSight, "%s %s: %s", fuzz::printable(degrees).c_str(),
               fuzz::printable(minutes).c_str(), altitude ? "a sight" : "no sight");
    if (altitude)
        FUZZ_CHECK(fuzz::same(*altitude, *d + m / 60.0), "%s %s: %.17g",
                   fuzz::printable(degrees).c_str(), fuzz::printable(minutes).c_str(), *altitude);
    return 0;
}
