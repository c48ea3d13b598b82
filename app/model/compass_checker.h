// CompassChecker: the compass check of the Compass check page. A body (the Sun unless another is
// chosen) and the time of a bearing taken of it by compass give its true azimuth at the Compute's
// DR, the compass error (compass_check.h), and with the variation the deviation for the ship's
// heading; at the Sun's rising or setting the amplitude gives the true bearing without a precise
// time (the Sun's centre on the visible horizon, for the eye height of the Position tab).
//
// The variation is what the navigator typed: left empty, the check gives the compass error and no
// deviation (an empty field is not a variation of nought).
//
// Each check that works goes into the logbook, when one is given, as an entry of its own (kind
// CompassCheck: the body, the time, the DR, the bearing, the true azimuth, the error, the variation
// and deviation when known, the heading when typed, and whether by amplitude). The same check
// pressed again, nothing changed, is not entered twice. The checker hands the entry to the
// Logbook as the session keeper hands it the fixes: a copy, written on the logbook's thread.
//
// How QML uses it: `CompassChecker { model: observations; logbook: observations.session.logbook
// }`, its texts bound to the fields, check() on the button. The variation is remembered between
// runs. Every property notifies with changed().
#pragma once

#include "logbook/log_values.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qstring.h>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <optional>

namespace skyreckon::logbook {
class Logbook;
}

namespace skyreckon::model {

class ObservationModel;
class AddedSights;

class CompassChecker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("model/observation_model.h")
    Q_MOC_INCLUDE("logbook/logbook.h")

    Q_PROPERTY(skyreckon::model::ObservationModel* model READ model WRITE setModel NOTIFY changed)
    // Where the checks are entered; none (tests, a program without a log): they are not.
    Q_PROPERTY(skyreckon::logbook::Logbook* logbook READ logbook WRITE setLogbook NOTIFY changed)
    // The body, as its place in the model's list of bodies to add (the Sun's lower limb at first).
    Q_PROPERTY(int body MEMBER m_body NOTIFY changed)
    Q_PROPERTY(QString bodyName READ bodyName NOTIFY changed)
    Q_PROPERTY(bool amplitude MEMBER m_amplitude NOTIFY changed)  // at rising or setting
    Q_PROPERTY(QString hourText MEMBER m_hour NOTIFY changed)
    Q_PROPERTY(QString minuteText MEMBER m_minute NOTIFY changed)
    Q_PROPERTY(QString secondText MEMBER m_second NOTIFY changed)
    Q_PROPERTY(QString bearingText MEMBER m_bearing NOTIFY changed)      // by compass, degrees
    Q_PROPERTY(QString variationText MEMBER m_variation NOTIFY changed)  // "5 W", "3 E"
    Q_PROPERTY(QString headingText MEMBER m_heading NOTIFY changed)      // by compass, optional
    // The results, "" until a check has worked: "Sun true azimuth 245.3°", "Compass error 2.1° E",
    // "Deviation 7.1° E on heading 090° C"; and what stopped the check ("" when it worked).
    Q_PROPERTY(QString azimuthText READ azimuthText NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString deviationText READ deviationText NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    // "Entered in the logbook as the check of 19:04 UTC." once the check is in the log, else "".
    Q_PROPERTY(QString loggedText READ loggedText NOTIFY changed)

public:
    explicit CompassChecker(QObject* parent = nullptr);
    ~CompassChecker() override;

    ObservationModel* model() const { return m_model; }
    void setModel(ObservationModel* model);
    logbook::Logbook* logbook() const;
    void setLogbook(logbook::Logbook* logbook);
    QString bodyName() const;
    QString azimuthText() const { return m_azimuthText; }
    QString errorText() const { return m_errorText; }
    QString deviationText() const { return m_deviationText; }
    QString message() const { return m_message; }
    QString loggedText() const { return m_loggedText; }

    // The figures of the last check that worked (degrees; east positive).
    const std::optional<double>& trueAzimuth() const { return m_trueAzimuth; }
    const std::optional<double>& error() const { return m_error; }
    const std::optional<double>& deviation() const { return m_deviation; }

    Q_INVOKABLE void check();
    // The corrected clock's time into the time fields, as Mark does on a card.
    Q_INVOKABLE void markTime();

signals:
    void changed();

private:
    void fail(const QString& why);
    // Enters the check (the entry without its id) into the logbook, unless it is the one entered
    // last.
    void enter(logbook::LogEntry entry);

    QPointer<ObservationModel> m_model;
    QPointer<logbook::Logbook> m_logbook;
    std::optional<logbook::LogEntry> m_entered;  // the last check entered, with its id
    std::unique_ptr<AddedSights> m_sights;
    int m_body = 7;  // the Sun's lower limb
    bool m_amplitude = false;
    QString m_hour, m_minute, m_second, m_bearing, m_variation, m_heading;
    QString m_azimuthText, m_errorText, m_deviationText, m_message, m_loggedText;
    std::optional<double> m_trueAzimuth, m_error, m_deviation;
};

}  // namespace skyreckon::model
