#include "logbook/log_values.h"

#include <algorithm>
#include <cmath>

namespace skyreckon::logbook {

namespace {

bool anyText(const SightTexts& texts) {
    return !texts.altDeg.trimmed().isEmpty() || !texts.altMin.trimmed().isEmpty();
}

// A sight's own texts or any of its more shots'.
bool anyText(const SightTexts& texts, const QList<ShotRecord>& moreShots) {
    return anyText(texts) ||
           std::any_of(moreShots.begin(), moreShots.end(),
                       [](const ShotRecord& shot) { return anyText(shot.texts); });
}

}  // namespace

bool SessionSnapshot::hasTypedSights() const {
    // The hour and minute of a star row come prefilled from Compute: an altitude is what the
    // navigator typed.
    return anyText(sun, sunMoreShots) ||
           std::any_of(
               stars.begin(), stars.end(),
               [](const StarRowRecord& row) { return anyText(row.texts, row.moreShots); }) ||
           std::any_of(bodies.begin(), bodies.end(),
                       [](const AddedRowRecord& row) { return anyText(row.texts, row.moreShots); });
}

QString shotReasonText(const LogShot& shot) {
    switch (shot.reason) {
        case kShotLeftOutByNavigator:
            return QStringLiteral("left out by hand");
        case kShotOffTheLine:
            return QStringLiteral("left out: %1′ off the others' line (limit %2′)")
                .arg(QString::number(std::fabs(shot.othersDistanceArcmin.value_or(0.0)), 'f', 1),
                     QString::number(shot.limitArcmin.value_or(0.0), 'f', 1));
        case kShotUsedKeptByHand:
            return QStringLiteral("kept by hand");
        default:
            break;
    }
    if (!shot.hsDeg) return QStringLiteral("no altitude");
    return QStringLiteral("used");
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
