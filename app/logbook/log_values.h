// The values the logbook keeps: the session being typed (so that nothing typed is lost) and the
// log entries (one per fix, Sun line or compass check). Plain copyable structs of Qt's implicitly
// shared strings and numbers: the screen thread hands a copy to the logbook's writer thread and
// goes on.
//
// Units: angles in decimal degrees (latitude north and longitude east positive), corrections in
// minutes of arc, distances in nautical miles, times in Unix seconds (UTC).
#pragma once

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>

namespace skyreckon::logbook {

// The dead-reckoning position and the observer's figures used for one computation.
struct ObserverRecord {
    double lat = 0, lon = 0;
    double eyeHeightM = 0;
    double indexCorrArcmin = 0;
    double courseDeg = 0;
    double speedKn = 0;
    bool operator==(const ObserverRecord&) const = default;
};

// What a computation used, so that its result can be computed again at the next start: the
// instant it computed for and the observer values, and when the navigator pressed the button.
struct ComputationRecord {
    std::int64_t instant = 0;     // the instant the sky (or the fix's reference time) is for
    std::int64_t computedAt = 0;  // the wall clock when it was computed
    ObserverRecord observer;
    bool operator==(const ComputationRecord&) const = default;
};

// The five texts of one sight as typed: altitude degrees and minutes, hour, minute, second.
struct SightTexts {
    QString altDeg, altMin, hour, minute, second;
    bool operator==(const SightTexts&) const = default;
};

// A sight can be a run: two to nine shots (altitude and time) of one body a minute or so apart,
// fitted by the slope method and worked as one sight. Its first shot is the sight's own five
// texts; the others are its more shots.
//
// How the navigator judged one shot of a run (stored numbers: never renumber).
inline constexpr int kShotByRule = 0;         // the run's rule decides
inline constexpr int kShotKeptByHand = 1;     // put back: used whatever the rule says
inline constexpr int kShotLeftOutByHand = 2;  // left out by the navigator
// The most more shots a row has beside its own texts (a run is at most nine shots).
inline constexpr int kMaxMoreShots = 8;

// One more shot of a run beside the sight's own texts, as the session keeps it.
struct ShotRecord {
    SightTexts texts;
    int hand = kShotByRule;
    bool operator==(const ShotRecord&) const = default;
};

// One star row of the session: the star proposed by Compute with its predicted position, the
// texts typed for its sight and its Exclude flag.
struct StarRowRecord {
    int body = 0;  // catalogue number 1 to 33
    QString name;
    double ghaDeg = 0, decDeg = 0, altDeg = 0, azDeg = 0;
    SightTexts texts;
    bool excluded = false;
    int firstHand = kShotByRule;  // the navigator's word on the first shot (the texts above)
    QList<ShotRecord> moreShots;  // in the order typed; empty for a single shot
    bool operator==(const StarRowRecord&) const = default;
};

// A body the navigator added to the session beside the proposed stars: its code (101 to 109, the
// program's own numbering of the Moon's limbs, the planets, Polaris and the Sun's limbs; never a
// core body number), the texts typed for its sight and its Exclude flag. Its place is computed
// again from the session's Compute.
struct AddedRowRecord {
    int code = 0;
    SightTexts texts;
    bool excluded = false;
    int firstHand = kShotByRule;
    QList<ShotRecord> moreShots;
    bool operator==(const AddedRowRecord&) const = default;
};

// The whole session: every text the navigator typed for the sights and the clock, and what the
// last Compute, Compute fix and Compute Sun used.
struct SessionSnapshot {
    QList<StarRowRecord> stars;
    QList<AddedRowRecord> bodies;  // in the order they were added
    SightTexts sun;
    int sunFirstHand = kShotByRule;  // the Sun sight's run, as the rows' above
    QList<ShotRecord> sunMoreShots;
    bool manualUtc = false;
    QString dateText, hourText, minuteText, secondText;
    std::optional<ComputationRecord> compute;  // the last Compute (the star rows come from it)
    std::optional<ComputationRecord> fix;      // the last Compute fix that gave a fix
    std::optional<ComputationRecord> sunLine;  // the last successful Compute Sun
    std::optional<std::int64_t> fixEntryId;    // the log entries those two wrote
    std::optional<std::int64_t> sunEntryId;
    bool operator==(const SessionSnapshot&) const = default;

    // Whether the navigator has typed anything for a sight (a star's or the Sun's altitude or
    // time).
    bool hasTypedSights() const;
};

// The reduction of one sight, as the sight-reduction form lists it.
struct SightReduction {
    double dipArcmin = 0, refractionArcmin = 0, sdParallaxArcmin = 0;
    double hoDeg = 0, hcDeg = 0, znDeg = 0;
    double runArcmin = 0, hoAdvancedDeg = 0;
    double interceptNm = 0;  // positive toward the body
    bool operator==(const SightReduction&) const = default;
};

// Why a shot of a logged run was or was not used (stored numbers: never renumber).
inline constexpr int kShotInUse = 0;               // used: within its limit, or not judged
inline constexpr int kShotUsedKeptByHand = 1;      // used: the navigator kept it
inline constexpr int kShotLeftOutByNavigator = 2;  // left out by the navigator
inline constexpr int kShotOffTheLine = 3;  // left out by the rule: too far from the others' line

// One shot of a run as a log entry's sight worked it.
struct LogShot {
    SightTexts texts;
    std::int64_t time = 0;        // the shot's UTC
    std::optional<double> hsDeg;  // its sextant altitude, absent when the texts do not read
    int hand = kShotByRule;
    int reason = kShotInUse;
    std::optional<double> distanceArcmin;        // from the run's line, positive above it
    std::optional<double> othersDistanceArcmin;  // from the line of the other shots, when judged
    std::optional<double> limitArcmin;           // the limit it was judged by, when judged
    bool leftOut() const { return reason == kShotLeftOutByNavigator || reason == kShotOffTheLine; }
    bool operator==(const LogShot&) const = default;
};

// Why a shot was or was not used, as the screens and the exports write it: "used", "kept by
// hand", "left out by hand", "left out: 3.2′ off the others' line (limit 1.5′)"; "no altitude"
// for a shot whose texts do not read and that the navigator did not leave out.
QString shotReasonText(const LogShot& shot);

// One sight of a log entry. An excluded sight keeps its typed texts and is not reduced. A sight
// worked from a run keeps every shot; its time and hsDeg are then the fitted sight's (the run's
// line at the mean time of the shots used) and its texts the first shot's.
struct LogSight {
    int body = 0;  // 0 the Sun (lower limb), 1 to 33 a star, 101 to 109 an added body
    QString name;
    std::int64_t time = 0;        // the sight's UTC
    std::optional<double> hsDeg;  // sextant altitude, absent when the texts do not read
    std::optional<SightReduction> reduction;
    std::optional<double> residualNm;  // distance from the fix to its line, when known
    bool excluded = false;
    SightTexts texts;
    // Every shot of a run of two or more, in the order typed; empty for a single-shot sight (as
    // every entry logged before runs).
    QList<LogShot> shots;
    std::optional<double> scatterArcmin;  // the run's σ/√n, the fitted altitude's uncertainty
    bool operator==(const LogSight&) const = default;
};

// The 95 % error ellipse around a fix.
struct EllipseRecord {
    double semiMajorNm = 0, semiMinorNm = 0, majorAxisDeg = 0;
    bool operator==(const EllipseRecord&) const = default;
};

// The almanac a log entry's sights were worked with, as the log keeps it (never renumber): the
// built-in compact almanac or the precise ephemeris.
inline constexpr int kCompactAlmanac = 0;
inline constexpr int kPreciseAlmanac = 1;
// "compact almanac", "precise ephemeris".
QString almanacName(int almanac);

enum class EntryKind { StarFix = 0, SunLine = 1, CompassCheck = 2 };

// A check of the ship's compass against a body: its true azimuth and its bearing by compass give
// the compass error (True = Compass + error); less the variation, the deviation of the compass on
// the ship's heading. Angles in degrees, errors east positive.
struct CompassRecord {
    int body = 0;  // the added body's code (101 to 109 the named bodies, 110 and up a star)
    QString name;  // as the check named it: "Sun", "Vega"
    double compassBearingDeg = 0;
    double trueAzimuthDeg = 0;
    double errorDeg = 0;
    std::optional<double> variationDeg;  // as typed; absent when the field was left empty
    std::optional<double> deviationDeg;  // known when the variation is
    std::optional<double> headingDeg;    // the ship's heading by compass, when typed
    bool amplitude = false;  // the true bearing from the Sun's amplitude at rising or setting
    bool operator==(const CompassRecord&) const = default;
};

// One entry of the log: a fix from star sights, a Sun line, or a compass check.
struct LogEntry {
    std::int64_t id = 0;  // given by Logbook::newEntryId(); updates keep it
    EntryKind kind = EntryKind::StarFix;
    std::int64_t referenceTime = 0;
    ObserverRecord dr;
    QList<LogSight> sights;
    std::optional<double> fixLat, fixLon;  // absent for a Sun line
    // The fix's spread as the Fix card shows it: the 95 % ellipse's semi-major axis, when known.
    std::optional<double> spreadNm;
    std::optional<EllipseRecord> ellipse;
    std::optional<CompassRecord> compass;  // a compass check's figures (no sights, no fix)
    int almanac = kCompactAlmanac;         // the almanac its sights were worked with
    bool operator==(const LogEntry&) const = default;

    bool hasFix() const { return fixLat.has_value() && fixLon.has_value(); }
};

// What the log page lists for an entry before it is opened.
struct EntrySummary {
    std::int64_t id = 0;
    EntryKind kind = EntryKind::StarFix;
    std::int64_t referenceTime = 0;
    std::optional<double> fixLat, fixLon;
    int sightCount = 0;
    std::optional<double> spreadNm;
    std::optional<CompassRecord> compass;
    int almanac = kCompactAlmanac;
    bool operator==(const EntrySummary&) const = default;
};

EntrySummary summaryOf(const LogEntry& entry);

// The name of a body as the log writes it: "Sun" or the star's stored name.
QString bodyName(const LogSight& sight);

}  // namespace skyreckon::logbook
