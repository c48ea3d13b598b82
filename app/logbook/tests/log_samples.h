// Sample sessions and log entries for the logbook's tests: the figures of a plausible evening
// round of star sights, with texts that SQL and CSV must carry unchanged.
#pragma once

#include "logbook/log_values.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qstring.h>

#include <cmath>

namespace skyreckon::logbook::samples {

// Texts that break naive SQL, CSV or XML writing, and characters outside ASCII.
inline const QString kAwkwardText = QStringLiteral("4'); DROP TABLE entry; -- \"ä\",<&>\n°");

inline SessionSnapshot session() {
    SessionSnapshot s;
    s.stars = {
        {5,
         QStringLiteral("Capella"),
         281.2,
         46.0,
         40.5,
         48.7,
         {QStringLiteral("40"), QStringLiteral("31.2"), QStringLiteral("18"), QStringLiteral("42"),
          QStringLiteral("10")},
         false,
         kShotByRule,
         {}},
        {13,
         QStringLiteral("Regulus"),
         207.6,
         11.9,
         22.1,
         112.0,
         {kAwkwardText, QString(), QStringLiteral("18"), QStringLiteral("44"), QString()},
         true,
         kShotByRule,
         {}},
    };
    // Capella a run of three shots: its first kept by hand, its last left out.
    s.stars[0].firstHand = kShotKeptByHand;
    s.stars[0].moreShots = {{{QStringLiteral("40"), QStringLiteral("33.0"), QStringLiteral("18"),
                              QStringLiteral("43"), QStringLiteral("02")},
                             kShotByRule},
                            {{kAwkwardText, QStringLiteral("41"), QStringLiteral("18"),
                              QStringLiteral("44"), QString()},
                             kShotLeftOutByHand}};
    s.bodies = {
        {101,
         {QStringLiteral("33"), QStringLiteral("12.4"), QStringLiteral("18"), QStringLiteral("47"),
          QStringLiteral("05")},
         false,
         kShotByRule,
         {{{QStringLiteral("33"), QStringLiteral("15.1"), QStringLiteral("18"),
            QStringLiteral("48"), QStringLiteral("00")},
           kShotKeptByHand}}},
        {109,
         {kAwkwardText, QString(), QStringLiteral("18"), QStringLiteral("50"), QString()},
         true,
         kShotByRule,
         {}},
    };
    s.sun = {QStringLiteral("12"), QStringLiteral("5.5"), QStringLiteral("14"), QStringLiteral("3"),
             QStringLiteral("59")};
    s.sunFirstHand = kShotLeftOutByHand;
    s.sunMoreShots = {{{QStringLiteral("12"), QStringLiteral("6.1"), QStringLiteral("14"),
                        QStringLiteral("4"), QStringLiteral("30")},
                       kShotByRule},
                      {{QStringLiteral("12"), QStringLiteral("6.8"), QStringLiteral("14"),
                        QStringLiteral("5"), QString()},
                       kShotByRule}};
    s.manualUtc = true;
    s.dateText = QStringLiteral("2026-12-15");
    s.hourText = QStringLiteral("18");
    s.minuteText = QStringLiteral("40");
    s.secondText = QStringLiteral("0");
    s.compute = ComputationRecord{1797359400, 1797359460, {50.0, -2.0, 3.0, -1.2, 225.0, 6.5}};
    s.fix = ComputationRecord{1797360000, 1797360123, {50.0, -2.0, 3.0, -1.2, 225.0, 6.5}};
    s.fixEntryId = 1797360123000LL;
    return s;
}

// Makes one reduced sight. Azimuth and intercept are taken as given, not worked out from the
// altitudes, and they are the two figures starFix solves with.
inline LogSight starSight(int body, const QString& name, std::int64_t time, double hs, double zn,
                          double intercept, std::optional<double> residual) {
    LogSight s;
    s.body = body;
    s.name = name;
    s.time = time;
    s.hsDeg = hs;
    s.reduction =
        SightReduction{-3.05, -1.13, 0.0, hs - 0.0703, hs + 0.1, zn, 1.7, hs - 0.0420, intercept};
    s.residualNm = residual;
    // The cast cuts off the fraction, so 40.52 gives "40"; the remaining texts are the same for
    // every star.
    s.texts = {QString::number(int(hs)), QStringLiteral("12.3"), QStringLiteral("18"),
               QStringLiteral("41"), QStringLiteral("7")};
    return s;
}

// A three-star fix with one more sight excluded (typed texts only, not reduced).
inline LogEntry starFix(std::int64_t id, std::int64_t referenceTime) {
    LogEntry e;
    e.id = id;
    e.kind = EntryKind::StarFix;
    e.referenceTime = referenceTime;
    e.dr = {49.95, -2.125, 3.0, -1.2, 225.0, 6.5};
    e.sights = {
        starSight(5, QStringLiteral("Capella"), referenceTime - 300, 40.52, 48.7, 3.4, 0.31),
        starSight(13, QStringLiteral("Regulus"), referenceTime - 120, 22.08, 112.0, -1.9, -0.42),
        starSight(27, QStringLiteral("Vega"), referenceTime, 31.77, 301.5, 2.2, std::nullopt)};
    // Tests address these sights by index: number 2 has no residual and number 3 is the excluded
    // one, so keep the order.
    e.sights[2].texts.altMin = QString();  // a field left empty: a null text
    LogSight excluded;
    excluded.body = 18;
    excluded.name = QStringLiteral("Sirius");
    excluded.time = referenceTime - 60;
    excluded.excluded = true;
    excluded.texts = {kAwkwardText, QStringLiteral("7"), QStringLiteral("18"), QStringLiteral("43"),
                      QStringLiteral("x")};
    e.sights.append(excluded);
    // The fix where the three lines agree best (least squares, as the core solves it).
    double ee = 0, en = 0, nn = 0, pe = 0, pn = 0;
    for (const LogSight& s : e.sights) {
        // The excluded sight has no reduction and must be passed over before znDeg is read.
        if (!s.reduction) continue;
        const double z = s.reduction->znDeg * 3.14159265358979323846 / 180.0;
        const double ue = std::sin(z), un = std::cos(z), p = s.reduction->interceptNm;
        ee += ue * ue;
        en += ue * un;
        nn += un * un;
        pe += ue * p;
        pn += un * p;
    }
    // The azimuths must differ in direction: with parallel lines det is zero and the division has
    // no finite result. Here ee + nn is 3, det about 1.74, east about 0.17 NM and north about 4.90
    // NM.
    const double det = ee * nn - en * en;
    const double east = (nn * pe - en * pn) / det, north = (ee * pn - en * pe) / det;
    // A mile north is a sixtieth of a degree of latitude, so 49.95 becomes about 50.032. A degree
    // of longitude shrinks with the cosine of the latitude, hence the extra division for the east
    // part.
    e.fixLat = e.dr.lat + north / 60.0;
    e.fixLon = e.dr.lon + east / 60.0 / std::cos(e.dr.lat * 3.14159265358979323846 / 180.0);
    e.spreadNm = 0.62;
    e.ellipse = EllipseRecord{1.9, 0.8, 35.0};
    return e;
}

// One shot of a run: its time, its distance from the run's line (s the line's slope in minutes a
// second, through fittedHs at fittedTime), texts that read as its altitude.
inline LogShot runShot(std::int64_t time, double fittedHs, std::int64_t fittedTime, double slope,
                       double distance, int hand, int reason) {
    LogShot shot;
    shot.time = time;
    const double arcmin = fittedHs * 60.0 + slope * double(time - fittedTime) + distance;
    shot.hsDeg = arcmin / 60.0;
    const QDateTime utc = QDateTime::fromSecsSinceEpoch(time, Qt::UTC);
    shot.texts = {QString::number(int(arcmin / 60)),
                  QString::number(std::fmod(arcmin, 60.0), 'f', 1),
                  QString::number(utc.time().hour()), QString::number(utc.time().minute()),
                  QString::number(utc.time().second())};
    shot.hand = hand;
    shot.reason = reason;
    shot.distanceArcmin = distance;
    return shot;
}

// The star fix with Capella worked from a run of four shots a minute apart (rising at 0.15′ a
// second): the second kept by hand, the third left out by the rule (3.4′ off the others' line,
// limit 1.5′). The fitted sight is at the mean time of the three used, 09:28:10 UTC.
inline LogEntry starFixWithRun(std::int64_t id, std::int64_t referenceTime) {
    LogEntry e = starFix(id, referenceTime);
    LogSight& capella = e.sights[0];
    capella.time = referenceTime - 310;
    const double hs = *capella.hsDeg, slope = 0.15;
    capella.shots = {
        runShot(referenceTime - 390, hs, capella.time, slope, 0.2, kShotByRule, kShotInUse),
        runShot(referenceTime - 330, hs, capella.time, slope, -0.4, kShotKeptByHand,
                kShotUsedKeptByHand),
        runShot(referenceTime - 270, hs, capella.time, slope, 3.4, kShotByRule, kShotOffTheLine),
        runShot(referenceTime - 210, hs, capella.time, slope, 0.2, kShotByRule, kShotInUse)};
    // Each judged against the line of the others in use.
    for (LogShot& shot : capella.shots) {
        shot.othersDistanceArcmin = *shot.distanceArcmin * 1.1;
        shot.limitArcmin = 1.5;
    }
    capella.shots[2].othersDistanceArcmin = 3.44;
    capella.texts = capella.shots[0].texts;
    capella.scatterArcmin = 0.2;  // σ 0.35′ of the three used, over √3
    return e;
}

// A Sun line: one sight, no fix.
inline LogEntry sunLine(std::int64_t id, std::int64_t referenceTime) {
    LogEntry e;
    e.id = id;
    e.kind = EntryKind::SunLine;
    e.referenceTime = referenceTime;
    e.dr = {-33.5, 151.25, 2.5, 0.8, 90.0, 0.0};
    LogSight sun;
    sun.body = 0;
    sun.name = QStringLiteral("Sun");
    sun.time = referenceTime;
    sun.hsDeg = 61.25;
    // The intercept agrees with the altitudes: (61.47 - 61.43) * 60 = 2.4 NM. The fix fields stay
    // unset, which is what makes hasFix() false for this entry.
    sun.reduction = SightReduction{-2.78, -0.47, 15.9, 61.47, 61.43, 355.1, 0.0, 61.47, 2.4};
    sun.texts = {QStringLiteral("61"), QStringLiteral("15"), QStringLiteral("1"),
                 QStringLiteral("58"), QStringLiteral("30")};
    e.sights = {sun};
    return e;
}

// The Sun line worked from a run: two shots (not judged: the rule needs three in use) and a third
// whose altitude was not typed.
inline LogEntry sunLineWithRun(std::int64_t id, std::int64_t referenceTime) {
    LogEntry e = sunLine(id, referenceTime);
    LogSight& sun = e.sights[0];
    sun.shots = {
        runShot(referenceTime - 40, *sun.hsDeg, sun.time, -0.05, 0.3, kShotByRule, kShotInUse),
        runShot(referenceTime + 40, *sun.hsDeg, sun.time, -0.05, -0.3, kShotByRule, kShotInUse)};
    LogShot untyped;
    untyped.time = referenceTime + 100;
    untyped.texts = {QString(), QString(), QStringLiteral("1"), QStringLiteral("60"), kAwkwardText};
    sun.shots.append(untyped);
    sun.texts = sun.shots[0].texts;
    sun.scatterArcmin = 0.3;
    return e;
}

// A compass check of the Sun, true azimuth 245.3°: the compass error as given, and the variation,
// with it the deviation, and the heading when given.
inline LogEntry compassCheck(std::int64_t id, std::int64_t time, std::optional<double> headingDeg,
                             std::optional<double> variationDeg, double errorDeg = 2.1) {
    LogEntry e;
    e.id = id;
    e.kind = EntryKind::CompassCheck;
    e.referenceTime = time;
    e.dr = {50.0, -4.0, 3.0, 0.0, 90.0, 6.0};
    CompassRecord c;
    c.body = 108;  // the Sun's lower limb
    c.name = QStringLiteral("Sun");
    c.trueAzimuthDeg = 245.3;
    c.errorDeg = errorDeg;
    c.compassBearingDeg = 245.3 - errorDeg;
    c.variationDeg = variationDeg;
    if (variationDeg) c.deviationDeg = errorDeg - *variationDeg;
    c.headingDeg = headingDeg;
    e.compass = c;
    return e;
}

}  // namespace skyreckon::logbook::samples
