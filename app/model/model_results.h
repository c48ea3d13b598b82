// The results the model holds and QML reads by field: the Sun's day, the reduced Sun sight, the
// Position tab's Moon and planets, the chart's lines and the spread of a fix. Immutable values
// (Q_GADGETs registered as QML value types); the model replaces them whole, never edits them.
#pragma once

#include "binding/core_values.h"
#include "model/fix_quality.h"

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>
#include <QtCore/qvariant.h>
#include <QtQmlIntegration/qqmlintegration.h>

#include <cstdint>

namespace skyreckon::model {

// The Sun's day at the place of the last Compute: rising and setting, the nautical-twilight
// windows in the core's order, the meridian passage, and the Sun's position at computeTime.
class SunPanel {
    Q_GADGET
    QML_VALUE_TYPE(sunPanel)
    Q_PROPERTY(skyreckon::binding::SunRiseSet riseSet READ riseSet CONSTANT)
    Q_PROPERTY(QVariantList twilight READ twilightList CONSTANT)  // list of TwilightWindow
    Q_PROPERTY(skyreckon::binding::MeridianPassage passage READ passage CONSTANT)
    Q_PROPERTY(skyreckon::binding::BodyPosition sun READ sun CONSTANT)
public:
    SunPanel() = default;
    SunPanel(binding::SunRiseSet riseSet, QList<binding::TwilightWindow> twilight,
             binding::MeridianPassage passage, binding::BodyPosition sun)
        : m_riseSet(riseSet), m_twilight(std::move(twilight)), m_passage(passage), m_sun(sun) {}
    binding::SunRiseSet riseSet() const { return m_riseSet; }
    const QList<binding::TwilightWindow>& twilight() const { return m_twilight; }
    QVariantList twilightList() const;
    binding::MeridianPassage passage() const { return m_passage; }
    binding::BodyPosition sun() const { return m_sun; }
    bool operator==(const SunPanel&) const = default;

private:
    binding::SunRiseSet m_riseSet;
    QList<binding::TwilightWindow> m_twilight;
    binding::MeridianPassage m_passage;
    binding::BodyPosition m_sun;
};

// The last reduced Sun sight and its time (which is also its reference time).
class SunSightResult {
    Q_GADGET
    QML_VALUE_TYPE(sunSightResult)
    Q_PROPERTY(skyreckon::binding::ReducedSight sight READ sight CONSTANT)
    Q_PROPERTY(qint64 time READ time CONSTANT)
public:
    SunSightResult() = default;
    SunSightResult(binding::ReducedSight sight, std::int64_t time) : m_sight(sight), m_time(time) {}
    binding::ReducedSight sight() const { return m_sight; }
    qint64 time() const { return m_time; }
    bool operator==(const SunSightResult&) const = default;

private:
    binding::ReducedSight m_sight;
    qint64 m_time = 0;
};

// One body of the Position tab's Moon and planets card: its name, altitude (as seen from the
// Earth's surface) and true azimuth at the computed instant, degrees, and whether it stands high
// enough for a good sight (10° and more).
class SkyBodyEntry {
    Q_GADGET
    QML_VALUE_TYPE(skyBodyEntry)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(double alt READ alt CONSTANT)
    Q_PROPERTY(double az READ az CONSTANT)
    Q_PROPERTY(bool wellPlaced READ wellPlaced CONSTANT)
public:
    SkyBodyEntry() = default;
    SkyBodyEntry(QString name, double alt, double az, bool wellPlaced)
        : m_name(std::move(name)), m_alt(alt), m_az(az), m_wellPlaced(wellPlaced) {}
    QString name() const { return m_name; }
    double alt() const { return m_alt; }
    double az() const { return m_az; }
    bool wellPlaced() const { return m_wellPlaced; }
    bool operator==(const SkyBodyEntry&) const = default;

private:
    QString m_name;
    double m_alt = 0, m_az = 0;
    bool m_wellPlaced = false;
};

// The Position tab's Moon and planets: the Moon and the four planets in that order, and the
// Moon's illuminated fraction (0 new, 1 full).
class MoonPlanetsPanel {
    Q_GADGET
    QML_VALUE_TYPE(moonPlanetsPanel)
    Q_PROPERTY(QVariantList bodies READ bodyList CONSTANT)  // list of SkyBodyEntry
    Q_PROPERTY(double moonIlluminated READ moonIlluminated CONSTANT)
public:
    MoonPlanetsPanel() = default;
    MoonPlanetsPanel(QList<SkyBodyEntry> bodies, double moonIlluminated)
        : m_bodies(std::move(bodies)), m_moonIlluminated(moonIlluminated) {}
    const QList<SkyBodyEntry>& bodies() const { return m_bodies; }
    QVariantList bodyList() const;
    double moonIlluminated() const { return m_moonIlluminated; }
    bool operator==(const MoonPlanetsPanel&) const = default;

private:
    QList<SkyBodyEntry> m_bodies;
    double m_moonIlluminated = 0;
};

// One line for the position-line chart: label, true azimuth in degrees, intercept in nautical
// miles (positive toward the body), and whether the sight is doubtful (drawn dashed).
class PlotLine {
    Q_GADGET
    QML_VALUE_TYPE(plotLine)
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(double azimuth READ azimuth CONSTANT)
    Q_PROPERTY(double intercept READ intercept CONSTANT)
    Q_PROPERTY(bool doubtful READ doubtful CONSTANT)
public:
    PlotLine() = default;
    PlotLine(QString label, double azimuth, double intercept, bool doubtful = false)
        : m_label(std::move(label)),
          m_azimuth(azimuth),
          m_intercept(intercept),
          m_doubtful(doubtful) {}
    QString label() const { return m_label; }
    double azimuth() const { return m_azimuth; }
    double intercept() const { return m_intercept; }
    bool doubtful() const { return m_doubtful; }
    bool operator==(const PlotLine&) const = default;

private:
    QString m_label;
    double m_azimuth = 0;
    double m_intercept = 0;
    bool m_doubtful = false;
};

// The spread of a fix of three or more sights: the 95 % error ellipse round it (semi-axes in
// nautical miles, true direction of the major axis in degrees, [0, 180)) and σ, the spread of
// the lines about the fix in nautical miles.
class FixSpread {
    Q_GADGET
    QML_VALUE_TYPE(fixSpread)
    Q_PROPERTY(double semiMajorNm READ semiMajorNm CONSTANT)
    Q_PROPERTY(double semiMinorNm READ semiMinorNm CONSTANT)
    Q_PROPERTY(double majorAxisDeg READ majorAxisDeg CONSTANT)
    Q_PROPERTY(double sigmaNm READ sigmaNm CONSTANT)
public:
    FixSpread() = default;
    FixSpread(ErrorEllipse ellipse, double sigmaNm) : m_ellipse(ellipse), m_sigmaNm(sigmaNm) {}
    double semiMajorNm() const { return m_ellipse.semiMajorNm; }
    double semiMinorNm() const { return m_ellipse.semiMinorNm; }
    double majorAxisDeg() const { return m_ellipse.majorAxisDeg; }
    double sigmaNm() const { return m_sigmaNm; }
    bool operator==(const FixSpread& other) const {
        return semiMajorNm() == other.semiMajorNm() && semiMinorNm() == other.semiMinorNm() &&
               majorAxisDeg() == other.majorAxisDeg() && m_sigmaNm == other.m_sigmaNm;
    }

private:
    ErrorEllipse m_ellipse;
    double m_sigmaNm = 0;
};

}  // namespace skyreckon::model
