// Sample sessions and log entries for the logbook's tests: the figures of a plausible evening
// round of star sights, with texts that SQL and CSV must carry unchanged.
#pragma once

#include "logbook/log_values.h"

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
         false},
        {13,
         QStringLiteral("Regulus"),
         207.6,
         11.9,
         22.1,
         112.0,
         {kAwkwardText, QString(), QStringLiteral("18"), QStringLiteral("44"), QString()},
         true},
    };
    s.bodies = {
        {101,
         {QStringLiteral("33"), QStringLiteral("12.4"), QStringLiteral("18"), QStringLiteral("47"),
          QStringLiteral("05")},
         false},
        {109,
         {kAwkwardText, QString(), QStringLiteral("18"), QStringLiteral("50"), QString()},
         true},
    };
    s.sun = {QStringLiteral("12"), QStringLiteral("5.5"), QStringLiteral("14"), QStringLiteral("3"),
             QStringLiteral("59")};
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
        if (!s.reduction) continue;
        const double z = s.reduction->znDeg * 3.14159265358979323846 / 180.0;
        const double ue = std::sin(z), un = std::cos(z), p = s.reduction->interceptNm;
        ee += ue * ue;
        en += ue * un;
        nn += un * un;
        pe += ue * p;
        pn += un * p;
    }
    const double det = ee * nn - en * en;
    const double east = (nn * pe - en * pn) / det, north = (ee * pn - en * pe) / det;
    e.fixLat = e.dr.lat + north / 60.0;
    e.fixLon = e.dr.lon + east / 60.0 / std::cos(e.dr.lat * 3.14159265358979323846 / 180.0);
    e.spreadNm = 0.62;
    e.ellipse = EllipseRecord{1.9, 0.8, 35.0};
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
    sun.reduction = SightReduction{-2.78, -0.47, 15.9, 61.47, 61.43, 355.1, 0.0, 61.47, 2.4};
    sun.texts = {QStringLiteral("61"), QStringLiteral("15"), QStringLiteral("1"),
                 QStringLiteral("58"), QStringLiteral("30")};
    e.sights = {sun};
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
