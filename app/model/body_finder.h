// BodyFinder: "What did I just shoot?" The navigator gives the rough sextant altitude of a body
// taken without its name, the bearing it stood on (true, or by compass with the variation and
// deviation, east or west) and the time of the sight; the finder lists the bodies of the sky
// (sky_survey.h, at that time from the Compute's DR) within 5° of that place, nearest first, with
// their distance from it (body_identification.h), and adds the one chosen as a sight with that
// altitude and time.
//
// How QML uses it: `BodyFinder { model: observations }`, its texts bound to the fields, find()
// on the button, addCandidate(i) on a result. Every property notifies with changed().
#pragma once

#include "model/sky_survey.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qvariant.h>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace skyreckon::model {

class ObservationModel;

class BodyFinder : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("model/observation_model.h")

    Q_PROPERTY(skyreckon::model::ObservationModel* model READ model WRITE setModel NOTIFY changed)
    Q_PROPERTY(QString altitudeDegText MEMBER m_altDeg NOTIFY changed)
    Q_PROPERTY(QString altitudeMinText MEMBER m_altMin NOTIFY changed)
    Q_PROPERTY(QString bearingText MEMBER m_bearing NOTIFY changed)
    Q_PROPERTY(bool compassBearing MEMBER m_compass NOTIFY changed)
    Q_PROPERTY(QString variationText MEMBER m_variation NOTIFY changed)  // "5 W", "3.5E", "-2"
    Q_PROPERTY(QString deviationText MEMBER m_deviation NOTIFY changed)
    Q_PROPERTY(QString hourText MEMBER m_hour NOTIFY changed)
    Q_PROPERTY(QString minuteText MEMBER m_minute NOTIFY changed)
    Q_PROPERTY(QString secondText MEMBER m_second NOTIFY changed)
    // The bodies found: maps of name and text ("Vega, 1.2° away"), nearest first.
    Q_PROPERTY(QVariantList candidates READ candidates NOTIFY changed)
    // What the last find() says when it found nothing or could not look ("" otherwise).
    Q_PROPERTY(QString message READ message NOTIFY changed)

public:
    explicit BodyFinder(QObject* parent = nullptr);
    ~BodyFinder() override;

    ObservationModel* model() const { return m_model; }
    void setModel(ObservationModel* model);
    QVariantList candidates() const;
    QString message() const { return m_message; }

    // Lists the bodies near the place given, at the time given on the computed day.
    Q_INVOKABLE void find();
    // Adds the candidate at `index` of candidates as a sight with the altitude and time given;
    // false when there is no such candidate or it cannot be added.
    Q_INVOKABLE bool addCandidate(int index);
    // The corrected clock's time into the time fields, as Mark does on a card.
    Q_INVOKABLE void markTime();

    // The true bearing the texts give, absent when they are not a bearing (0 to 360) or a
    // correction east or west.
    std::optional<double> trueBearingDeg() const;

signals:
    void changed();

private:
    struct Found {
        SkyBody body;
        double distanceDeg = 0.0;
    };

    QPointer<ObservationModel> m_model;
    SkySurvey m_survey;
    QString m_altDeg, m_altMin, m_bearing, m_variation, m_deviation;
    QString m_hour, m_minute, m_second;
    bool m_compass = false;
    QList<Found> m_found;
    QString m_message;
};

}  // namespace skyreckon::model
