#include "model/compass_checker.h"

#include "ephemeris/time_scale.h"
#include "logbook/logbook.h"
#include "model/added_sight.h"
#include "model/body_reduction.h"
#include "model/compass_check.h"
#include "model/input_reading.h"
#include "model/observation_model.h"
#include "model/utc_calendar.h"

#include <cmath>

namespace skyreckon::model {

namespace {

const QString kVariationKey = QStringLiteral("compass.variation");

// "2.1° E", "0.4° W"; nought is east.
QString eastWestText(double deg) {
    return QStringLiteral("%1° %2").arg(QString::number(std::fabs(deg), 'f', 1),
                                        deg < 0.0 ? QStringLiteral("W") : QStringLiteral("E"));
}

QString threeFigures(double deg) {
    return QStringLiteral("%1°").arg(QString::number(deg, 'f', 1).rightJustified(5, u'0'));
}

}  // namespace

CompassChecker::CompassChecker(QObject* parent)
    : QObject(parent), m_sights(std::make_unique<AddedSights>()) {
    m_body = static_cast<int>(AddedBody::SunLowerLimb);
}
CompassChecker::~CompassChecker() = default;

void CompassChecker::setModel(ObservationModel* model) {
    if (m_model == model) return;
    m_model = model;
    if (m_model) m_variation = m_model->readPreference(kVariationKey).toString();
    emit changed();
}

logbook::Logbook* CompassChecker::logbook() const {
    return m_logbook;
}

void CompassChecker::setLogbook(logbook::Logbook* logbook) {
    if (m_logbook == logbook) return;
    m_logbook = logbook;
    m_entered.reset();
    emit changed();
}

QString CompassChecker::bodyName() const {
    const std::optional<AddedBody> body = addedBodyAt(m_body);
    return body ? addedBodyShortName(*body) : QString();
}

void CompassChecker::fail(const QString& why) {
    m_message = why;
    emit changed();
}

void CompassChecker::check() {
    m_azimuthText.clear();
    m_errorText.clear();
    m_deviationText.clear();
    m_message.clear();
    m_loggedText.clear();
    m_trueAzimuth.reset();
    m_error.reset();
    m_deviation.reset();
    const std::optional<AddedBody> body = addedBodyAt(m_body);
    if (!m_model || !m_model->hasSky() || m_model->coreBinding() == nullptr || !body)
        return fail(QStringLiteral("Press Compute on the Position tab first."));
    const std::optional<double> bearing = parseDecimal(m_bearing);
    if (!bearing || !validBearing(*bearing))
        return fail(QStringLiteral("Enter the compass bearing, from 0 to 360."));
    const std::optional<double> variation = readEastWest(m_variation);
    if (!variation) return fail(QStringLiteral("Enter the variation as 5 W or 3 E."));
    const bool variationTyped = !m_variation.trimmed().isEmpty();
    std::optional<double> heading;
    if (!m_heading.trimmed().isEmpty()) {
        heading = parseDecimal(m_heading);
        if (!heading || !validBearing(*heading))
            return fail(
                QStringLiteral("Enter the heading by compass, from 0 to 360, or leave it empty."));
    }
    if (m_hour.trimmed().isEmpty() && m_minute.trimmed().isEmpty()) {
        const utc::CivilTime c = utc::civilFromUnix(m_model->computeTime());
        m_hour = twoDigits(c.hour);
        m_minute = twoDigits(c.minute);
        m_second = twoDigits(c.second);
    }
    const std::int64_t t = sightTime(m_hour, m_minute, m_second, m_model->computeTime());
    const binding::ObserverValues observer =
        m_model->observer().value_or(m_model->currentObserver());
    SkyPlace place;
    try {
        place = m_sights->place(*m_model->coreBinding(), *body, t, observer.lat(), observer.lon());
    } catch (const ephemeris::InstantError&) {
        return fail(
            QStringLiteral("The Moon, the planets and the stars are given for 1950 to 2100 only."));
    }
    const QString name = addedBodyShortName(*body);

    double azimuth = place.azDeg;
    if (m_amplitude) {
        if (!isSun(*body))
            return fail(
                QStringLiteral("The amplitude is worked for the Sun's rising and setting."));
        if (!amplitudeSafe(observer.lat()))
            return fail(QStringLiteral(
                "Above 70° of latitude the amplitude is unsafe: take an azimuth with the time."));
        // Rising while east of the meridian; the declination of the time given is close enough.
        const bool rising = localHourAngle(place.ghaDeg, observer.lon()) < 0.0;
        const std::optional<Amplitude> a =
            visibleAmplitude(observer.lat(), place.decDeg, observer.eye_height_m(), rising);
        if (!a) return fail(QStringLiteral("The Sun does not rise or set here that day."));
        azimuth = a->azimuthDeg;
        m_azimuthText = QStringLiteral("Sun's amplitude %1 %2 of %3: true azimuth %4")
                            .arg(QString::number(a->amplitudeDeg, 'f', 1) + u'°',
                                 a->north ? QStringLiteral("N") : QStringLiteral("S"),
                                 rising ? QStringLiteral("east") : QStringLiteral("west"),
                                 threeFigures(azimuth));
    } else {
        // The visible horizon lies a little below the true one: a body a few tenths below the
        // horizon is still seen; lower than that it is not.
        if (place.altDeg < -1.0)
            return fail(QStringLiteral("%1 is below the horizon at %2:%3 UTC: no bearing to take.")
                            .arg(name, twoDigits(utc::civilFromUnix(t).hour),
                                 twoDigits(utc::civilFromUnix(t).minute)));
        m_azimuthText = QStringLiteral("%1 true azimuth %2").arg(name, threeFigures(azimuth));
    }
    m_trueAzimuth = azimuth;
    m_error = compassError(azimuth, *bearing);
    if (variationTyped) m_deviation = model::deviation(*m_error, *variation);
    m_errorText = QStringLiteral("Compass error %1").arg(eastWestText(*m_error));
    m_deviationText =
        m_deviation
            ? QStringLiteral("Deviation %1%2")
                  .arg(eastWestText(*m_deviation),
                       heading ? QStringLiteral(" on heading %1 C").arg(threeFigures(*heading))
                               : QString())
            : QStringLiteral("Deviation: enter the variation (as 5 W or 3 E) to know it.");
    m_model->writePreference(kVariationKey, m_variation);

    logbook::LogEntry entry;
    entry.kind = logbook::EntryKind::CompassCheck;
    entry.referenceTime = t;
    entry.dr = {observer.lat(),          observer.lon(),
                observer.eye_height_m(), observer.index_corr_arcmin(),
                observer.course_deg(),   observer.speed_kn()};
    entry.compass = logbook::CompassRecord{addedBodyCode(*body),
                                           name,
                                           *bearing,
                                           azimuth,
                                           *m_error,
                                           variationTyped ? variation : std::nullopt,
                                           m_deviation,
                                           heading,
                                           m_amplitude};
    enter(std::move(entry));
    emit changed();
}

void CompassChecker::enter(logbook::LogEntry entry) {
    if (!m_logbook) return;
    if (m_entered) {
        entry.id = m_entered->id;
        if (entry != *m_entered) entry.id = 0;
    }
    if (entry.id == 0) {
        entry.id = m_logbook->newEntryId();
        m_logbook->putEntry(entry);
        m_entered = entry;
    }
    const utc::CivilTime c = utc::civilFromUnix(entry.referenceTime);
    m_loggedText = QStringLiteral("Entered in the logbook as the check of %1:%2 UTC.")
                       .arg(twoDigits(c.hour), twoDigits(c.minute));
}

void CompassChecker::markTime() {
    if (!m_model) return;
    const utc::CivilTime c = utc::civilFromUnix(m_model->clockNow());
    m_hour = twoDigits(c.hour);
    m_minute = twoDigits(c.minute);
    m_second = twoDigits(c.second);
    emit changed();
}

}  // namespace skyreckon::model
