// The value types of the core binding: plain immutable copies of the core's records, which keep
// no pointer into native memory.
//
// They are Q_GADGETs registered as QML value types, so QML reads their fields by the core's
// record field names (row.star.pos.az, model.sunSight.sight.intercept_nm, ...). Optional fields
// are QVariant properties that read as `undefined` in QML when absent.
#pragma once

#include <QtCore/qlist.h>
#include <QtCore/qmetatype.h>
#include <QtCore/qobjectdefs.h>
#include <QtCore/qstring.h>
#include <QtCore/qvariant.h>
#include <QtQmlIntegration/qqmlintegration.h>

#include <cstdint>
#include <optional>
#include <utility>

namespace skyreckon::binding {

// Position of one body for one instant and place: degrees.
class BodyPosition {
    Q_GADGET
    QML_VALUE_TYPE(bodyPosition)
    Q_PROPERTY(double gha READ gha CONSTANT)
    Q_PROPERTY(double dec READ dec CONSTANT)
    Q_PROPERTY(double alt READ alt CONSTANT)
    Q_PROPERTY(double az READ az CONSTANT)
public:
    BodyPosition() = default;
    BodyPosition(double gha, double dec, double alt, double az)
        : m_gha(gha), m_dec(dec), m_alt(alt), m_az(az) {}
    double gha() const { return m_gha; }  // Greenwich hour angle, [0, 360)
    double dec() const { return m_dec; }  // declination, north positive
    double alt() const { return m_alt; }  // computed altitude of the centre
    double az() const { return m_az; }    // true azimuth Zn
    bool operator==(const BodyPosition&) const = default;

private:
    double m_gha = 0, m_dec = 0, m_alt = 0, m_az = 0;
};

// One catalogue star: number 1 to 33, name, position.
class StarEntry {
    Q_GADGET
    QML_VALUE_TYPE(starEntry)
    Q_PROPERTY(int number READ number CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(skyreckon::binding::BodyPosition pos READ pos CONSTANT)
public:
    StarEntry() = default;
    StarEntry(int number, QString name, BodyPosition pos)
        : m_number(number), m_name(std::move(name)), m_pos(pos) {}
    int number() const { return m_number; }
    QString name() const { return m_name; }
    BodyPosition pos() const { return m_pos; }
    bool operator==(const StarEntry&) const = default;

private:
    int m_number = 0;
    QString m_name;
    BodyPosition m_pos;
};

// The sky for one instant and place: the Sun and the 33 stars in catalogue order
// (stars()[k] is star number k + 1).
class SkyResult {
    Q_GADGET
    QML_VALUE_TYPE(skyResult)
    Q_PROPERTY(skyreckon::binding::BodyPosition sun READ sun CONSTANT)
    Q_PROPERTY(QVariantList stars READ starList CONSTANT)  // list of StarEntry
public:
    SkyResult() = default;
    SkyResult(BodyPosition sun, QList<StarEntry> stars) : m_sun(sun), m_stars(std::move(stars)) {}
    BodyPosition sun() const { return m_sun; }
    const QList<StarEntry>& stars() const { return m_stars; }
    QVariantList starList() const;
    bool operator==(const SkyResult&) const = default;

private:
    BodyPosition m_sun;
    QList<StarEntry> m_stars;
};

// The Sun's first rising and setting of a UTC day. status: 0 a crossing was found, 1 the Sun
// stays up all day, 2 it stays down all day. Minutes are minutes after 0 h UTC (fractional),
// azimuths degrees; each is absent unless the core found that event.
class SunRiseSet {
    Q_GADGET
    QML_VALUE_TYPE(sunRiseSet)
    Q_PROPERTY(int status READ status CONSTANT)
    Q_PROPERTY(bool hasRise READ hasRise CONSTANT)
    Q_PROPERTY(bool hasSet READ hasSet CONSTANT)
    Q_PROPERTY(QVariant riseMin READ riseMinValue CONSTANT)  // double or undefined
    Q_PROPERTY(QVariant riseAz READ riseAzValue CONSTANT)
    Q_PROPERTY(QVariant setMin READ setMinValue CONSTANT)
    Q_PROPERTY(QVariant setAz READ setAzValue CONSTANT)
public:
    SunRiseSet() = default;
    SunRiseSet(int status, std::optional<double> riseMin, std::optional<double> riseAz,
               std::optional<double> setMin, std::optional<double> setAz)
        : m_status(status),
          m_riseMin(riseMin),
          m_riseAz(riseAz),
          m_setMin(setMin),
          m_setAz(setAz) {}
    int status() const { return m_status; }
    bool hasRise() const { return m_riseMin.has_value(); }
    bool hasSet() const { return m_setMin.has_value(); }
    std::optional<double> riseMin() const { return m_riseMin; }
    std::optional<double> riseAz() const { return m_riseAz; }
    std::optional<double> setMin() const { return m_setMin; }
    std::optional<double> setAz() const { return m_setAz; }
    QVariant riseMinValue() const;
    QVariant riseAzValue() const;
    QVariant setMinValue() const;
    QVariant setAzValue() const;
    bool operator==(const SunRiseSet&) const = default;

private:
    int m_status = 0;
    std::optional<double> m_riseMin, m_riseAz, m_setMin, m_setAz;
};

// One nautical-twilight window: first and last sampled minute of day inside the band.
class TwilightWindow {
    Q_GADGET
    QML_VALUE_TYPE(twilightWindow)
    Q_PROPERTY(double start_min READ start_min CONSTANT)
    Q_PROPERTY(double end_min READ end_min CONSTANT)
    Q_PROPERTY(bool evening READ evening CONSTANT)
public:
    TwilightWindow() = default;
    TwilightWindow(double startMin, double endMin, bool evening)
        : m_startMin(startMin), m_endMin(endMin), m_evening(evening) {}
    double start_min() const { return m_startMin; }
    double end_min() const { return m_endMin; }
    bool evening() const { return m_evening; }
    bool operator==(const TwilightWindow&) const = default;

private:
    double m_startMin = 0, m_endMin = 0;
    bool m_evening = false;
};

// The Sun's meridian passage: whole minute of day of the highest sampled altitude, and that
// altitude in degrees.
class MeridianPassage {
    Q_GADGET
    QML_VALUE_TYPE(meridianPassage)
    Q_PROPERTY(double minute READ minute CONSTANT)
    Q_PROPERTY(double max_alt READ max_alt CONSTANT)
public:
    MeridianPassage() = default;
    MeridianPassage(double minute, double maxAlt) : m_minute(minute), m_maxAlt(maxAlt) {}
    double minute() const { return m_minute; }
    double max_alt() const { return m_maxAlt; }
    bool operator==(const MeridianPassage&) const = default;

private:
    double m_minute = 0, m_maxAlt = 0;
};

// The observer values handed to every core call that needs an observer, in the order of the
// core's observer record: latitude and longitude in decimal degrees (north and east positive),
// height of eye in metres, index correction in minutes of arc, course in degrees, speed in knots.
class ObserverValues {
    Q_GADGET
    QML_VALUE_TYPE(observerValues)
    Q_PROPERTY(double lat READ lat CONSTANT)
    Q_PROPERTY(double lon READ lon CONSTANT)
    Q_PROPERTY(double eye_height_m READ eye_height_m CONSTANT)
    Q_PROPERTY(double index_corr_arcmin READ index_corr_arcmin CONSTANT)
    Q_PROPERTY(double course_deg READ course_deg CONSTANT)
    Q_PROPERTY(double speed_kn READ speed_kn CONSTANT)
public:
    ObserverValues() = default;
    ObserverValues(double lat, double lon, double eyeHeightM, double indexCorrArcmin,
                   double courseDeg, double speedKn)
        : m_lat(lat),
          m_lon(lon),
          m_eyeHeightM(eyeHeightM),
          m_indexCorrArcmin(indexCorrArcmin),
          m_courseDeg(courseDeg),
          m_speedKn(speedKn) {}
    double lat() const { return m_lat; }
    double lon() const { return m_lon; }
    double eye_height_m() const { return m_eyeHeightM; }
    double index_corr_arcmin() const { return m_indexCorrArcmin; }
    double course_deg() const { return m_courseDeg; }
    double speed_kn() const { return m_speedKn; }
    bool operator==(const ObserverValues&) const = default;

private:
    double m_lat = 0, m_lon = 0, m_eyeHeightM = 0, m_indexCorrArcmin = 0, m_courseDeg = 0,
           m_speedKn = 0;
};

// One sextant observation: body 0 the Sun (lower limb) or 1 to 33 a star, Unix seconds,
// sextant altitude in decimal degrees.
class SightInput {
    Q_GADGET
    QML_VALUE_TYPE(sightInput)
    Q_PROPERTY(int body READ body CONSTANT)
    Q_PROPERTY(qint64 time READ time CONSTANT)
    Q_PROPERTY(double hs_deg READ hs_deg CONSTANT)
public:
    SightInput() = default;
    SightInput(int body, std::int64_t time, double hsDeg)
        : m_body(body), m_time(time), m_hsDeg(hsDeg) {}
    int body() const { return m_body; }
    qint64 time() const { return m_time; }
    double hs_deg() const { return m_hsDeg; }
    bool operator==(const SightInput&) const = default;

private:
    int m_body = 0;
    qint64 m_time = 0;
    double m_hsDeg = 0;
};

// One reduced sight, all fields of the core's result record. Angles in degrees, corrections in
// minutes of arc, the intercept in nautical miles (positive toward the body).
class ReducedSight {
    Q_GADGET
    QML_VALUE_TYPE(reducedSight)
    Q_PROPERTY(int body READ body CONSTANT)
    Q_PROPERTY(qint64 time READ time CONSTANT)
    Q_PROPERTY(double hc_deg READ hc_deg CONSTANT)
    Q_PROPERTY(double zn_deg READ zn_deg CONSTANT)
    Q_PROPERTY(double dip_arcmin READ dip_arcmin CONSTANT)
    Q_PROPERTY(double refraction_arcmin READ refraction_arcmin CONSTANT)
    Q_PROPERTY(double sd_parallax_arcmin READ sd_parallax_arcmin CONSTANT)
    Q_PROPERTY(double ho_deg READ ho_deg CONSTANT)
    Q_PROPERTY(double run_arcmin READ run_arcmin CONSTANT)
    Q_PROPERTY(double ho_adv_deg READ ho_adv_deg CONSTANT)
    Q_PROPERTY(double intercept_nm READ intercept_nm CONSTANT)
public:
    struct Fields {
        int body = 0;
        std::int64_t time = 0;
        double hc_deg = 0, zn_deg = 0, dip_arcmin = 0, refraction_arcmin = 0,
               sd_parallax_arcmin = 0, ho_deg = 0, run_arcmin = 0, ho_adv_deg = 0, intercept_nm = 0;
        bool operator==(const Fields&) const = default;
    };
    ReducedSight() = default;
    explicit ReducedSight(const Fields& f) : m(f) {}
    const Fields& fields() const { return m; }
    int body() const { return m.body; }
    qint64 time() const { return m.time; }
    double hc_deg() const { return m.hc_deg; }
    double zn_deg() const { return m.zn_deg; }
    double dip_arcmin() const { return m.dip_arcmin; }
    double refraction_arcmin() const { return m.refraction_arcmin; }
    double sd_parallax_arcmin() const { return m.sd_parallax_arcmin; }
    double ho_deg() const { return m.ho_deg; }
    double run_arcmin() const { return m.run_arcmin; }
    double ho_adv_deg() const { return m.ho_adv_deg; }
    double intercept_nm() const { return m.intercept_nm; }
    bool operator==(const ReducedSight&) const = default;

private:
    Fields m;
};

// The fix: valid when the core solved one; shifts in nautical miles north (dlat_nm) and east
// (ddep_nm) of the assumed position; lat and lon in degrees (the assumed position when not
// solved).
class FixResult {
    Q_GADGET
    QML_VALUE_TYPE(fixResult)
    Q_PROPERTY(bool valid READ valid CONSTANT)
    Q_PROPERTY(int count READ count CONSTANT)
    Q_PROPERTY(double dlat_nm READ dlat_nm CONSTANT)
    Q_PROPERTY(double ddep_nm READ ddep_nm CONSTANT)
    Q_PROPERTY(double lat READ lat CONSTANT)
    Q_PROPERTY(double lon READ lon CONSTANT)
public:
    FixResult() = default;
    FixResult(bool valid, int count, double dlatNm, double ddepNm, double lat, double lon)
        : m_valid(valid),
          m_count(count),
          m_dlatNm(dlatNm),
          m_ddepNm(ddepNm),
          m_lat(lat),
          m_lon(lon) {}
    bool valid() const { return m_valid; }
    int count() const { return m_count; }
    double dlat_nm() const { return m_dlatNm; }
    double ddep_nm() const { return m_ddepNm; }
    double lat() const { return m_lat; }
    double lon() const { return m_lon; }
    bool operator==(const FixResult&) const = default;

private:
    bool m_valid = false;
    int m_count = 0;
    double m_dlatNm = 0, m_ddepNm = 0, m_lat = 0, m_lon = 0;
};

}  // namespace skyreckon::binding
