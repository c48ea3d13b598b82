// SkyPlanner: the sky plot's page and the Stars tab's compact plot read the sky through it. At the
// computed instant (moved by the time slider through the twilight window) and the Compute's DR it
// gives every body of the sky with its place and magnitude (sky_survey.h), the same bodies above
// the horizon in azimuth order as a list a screen reader reads, the best three and the best four
// bodies to shoot (best_sight_set.h) with the reason, and adds a body, or a best set, as sights.
//
// How QML uses it: `SkyPlanner { model: observations }`. It follows the model's changed() and its
// own offsetMinutes; every property notifies with changed(). Before a Compute, and outside the
// ephemeris's years, `available` is false and `notice` says why.
#pragma once

#include "model/best_sight_set.h"
#include "model/sky_survey.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qvariant.h>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace skyreckon::model {

class ObservationModel;

class SkyPlanner : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("model/observation_model.h")

    Q_PROPERTY(
        skyreckon::model::ObservationModel* model READ model WRITE setModel NOTIFY modelChanged)
    // Minutes from the computed instant, within firstOffset .. lastOffset (the twilight window
    // nearest the computed instant, twenty minutes either side, and the instant itself).
    Q_PROPERTY(int offsetMinutes READ offsetMinutes WRITE setOffsetMinutes NOTIFY changed)
    Q_PROPERTY(int firstOffset READ firstOffset NOTIFY changed)
    Q_PROPERTY(int lastOffset READ lastOffset NOTIFY changed)
    Q_PROPERTY(bool available READ available NOTIFY changed)
    Q_PROPERTY(QString notice READ notice NOTIFY changed)
    Q_PROPERTY(QString timeText READ timeText NOTIFY changed)  // "19:05 UTC"
    // The sky plot's bodies: maps of name, kind ("star", "planet", "moon", "sun"), altitude,
    // azimuth, magnitude, proposed (one of the six proposed stars).
    Q_PROPERTY(QVariantList bodies READ bodies NOTIFY changed)
    // The bodies above the horizon in azimuth order: maps of index (in bodies) and text
    // ("Kochab, altitude 42.3°, azimuth 008°, magnitude 2.1, in the good band").
    Q_PROPERTY(QVariantList listEntries READ listEntries NOTIFY changed)
    Q_PROPERTY(double moonIlluminated READ moonIlluminated NOTIFY changed)
    Q_PROPERTY(bool moonWaxing READ moonWaxing NOTIFY changed)
    Q_PROPERTY(QString bestThreeText READ bestThreeText NOTIFY changed)
    Q_PROPERTY(QString bestFourText READ bestFourText NOTIFY changed)
    Q_PROPERTY(bool hasBestThree READ hasBestThree NOTIFY changed)
    Q_PROPERTY(bool hasBestFour READ hasBestFour NOTIFY changed)

public:
    explicit SkyPlanner(QObject* parent = nullptr);
    ~SkyPlanner() override;

    ObservationModel* model() const { return m_model; }
    void setModel(ObservationModel* model);
    int offsetMinutes() const { return m_offset; }
    void setOffsetMinutes(int minutes);
    int firstOffset() const { return m_first; }
    int lastOffset() const { return m_last; }
    bool available() const { return m_sky.has_value(); }
    QString notice() const { return m_notice; }
    QString timeText() const;
    QVariantList bodies() const;
    QVariantList listEntries() const;
    double moonIlluminated() const { return m_sky ? m_sky->moonIlluminated : 0.0; }
    bool moonWaxing() const { return m_sky ? m_sky->moonWaxing : true; }
    QString bestThreeText() const { return bestText(m_bestThree, 3); }
    QString bestFourText() const { return bestText(m_bestFour, 4); }
    bool hasBestThree() const { return m_bestThree.has_value(); }
    bool hasBestFour() const { return m_bestFour.has_value(); }

    // The sky as computed now (absent when not available).
    const std::optional<SkySnapshot>& sky() const { return m_sky; }
    const std::optional<BestSet>& bestSet(int count) const {
        return count == 4 ? m_bestFour : m_bestThree;
    }
    // The instant shown: the computed instant moved by the offset.
    std::int64_t instant() const;

    // Adds the body at `index` of bodies as a sight at the instant shown; false when it cannot be
    // (no such body, below the horizon, no sky).
    Q_INVOKABLE bool addBodyAt(int index);
    // Adds the best three (or four) as sights, leaving out those that already have a card (the
    // proposed stars among them); returns how many cards were added.
    Q_INVOKABLE int addBest(int count);

signals:
    void modelChanged();
    void changed();

private:
    void refresh();
    bool proposed(const SkyBody& body) const;
    bool hasCard(const SkyBody& body) const;
    QString bestText(const std::optional<BestSet>& set, int count) const;

    QPointer<ObservationModel> m_model;
    SkySurvey m_survey;
    std::optional<SkySnapshot> m_sky;
    std::optional<BestSet> m_bestThree, m_bestFour;
    QString m_notice;
    int m_offset = 0, m_first = 0, m_last = 0;
};

}  // namespace skyreckon::model
