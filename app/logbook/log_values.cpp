#include "logbook/log_values.h"

#include <algorithm>

namespace skyreckon::logbook {

namespace {

bool anyText(const SightTexts& texts) {
    return !texts.altDeg.trimmed().isEmpty() || !texts.altMin.trimmed().isEmpty();
}

}  // namespace

bool SessionSnapshot::hasTypedSights() const {
    // The hour and minute of a star row come prefilled from Compute: an altitude is what the
    // navigator typed.
    return anyText(sun) ||
           std::any_of(stars.begin(), stars.end(),
                       [](const StarRowRecord& row) { return anyText(row.texts); }) ||
           std::any_of(bodies.begin(), bodies.end(),
                       [](const AddedRowRecord& row) { return anyText(row.texts); });
}

QString almanacName(int almanac) {
    return almanac == kPreciseAlmanac ? QStringLiteral("precise ephemeris")
                                      : QStringLiteral("compact almanac");
}

EntrySummary summaryOf(const LogEntry& entry) {
    EntrySummary summary;
    summary.id = entry.id;
    summary.kind = entry.kind;
    summary.referenceTime = entry.referenceTime;
    summary.fixLat = entry.fixLat;
    summary.fixLon = entry.fixLon;
    summary.sightCount = int(entry.sights.size());
    summary.spreadNm = entry.spreadNm;
    summary.compass = entry.compass;
    summary.almanac = entry.almanac;
    return summary;
}

QString bodyName(const LogSight& sight) {
    if (sight.body == 0) return QStringLiteral("Sun");
    return sight.name.isEmpty() ? QStringLiteral("Star %1").arg(sight.body) : sight.name;
}

}  // namespace skyreckon::logbook
