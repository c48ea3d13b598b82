// The bodies the navigator adds below the proposed stars: their places at the computed instant,
// the Position tab's Moon and planets, and Add a body, another body for a row, Remove.
#include "model/added_sight.h"
#include "model/input_reading.h"
#include "model/observation_model.h"
#include "model/utc_calendar.h"

namespace skyreckon::model {

using namespace skyreckon::binding;

namespace {
// What an added body's card says when the body is no good sight at the computed instant.
const QString kBelowHorizonNotice = QStringLiteral("Below the horizon at the computed time.");
const QString kTooLowNotice =
    QStringLiteral("Under 10° at the computed time: too low for a good sight.");
const QString kOutsideEphemerisNotice = QStringLiteral(
    "Outside the built-in ephemeris's years (1950–2100): this body cannot be reduced.");
}  // namespace

void ObservationModel::placeBody(StarSightRow& row, AddedBody body, double lat, double lon) {
    try {
        const SkyPlace p = m_addedSights->place(binding(), body, m_computeTime, lat, lon);
        const QString notice = p.altDeg < 0.0                    ? kBelowHorizonNotice
                               : p.altDeg < kLowSightAltitudeDeg ? kTooLowNotice
                                                                 : QString();
        row.setBody(body, BodyPosition(p.ghaDeg, p.decDeg, p.altDeg, p.azDeg), notice);
    } catch (const ephemeris::InstantError&) {
        row.setBody(body, std::nullopt, kOutsideEphemerisNotice);
    }
}

void ObservationModel::placeBody(StarSightRow& row, AddedBody body) {
    // Where the last Compute (or Compute fix) was made from.
    placeBody(row, body, m_observer ? m_observer->lat() : latitudeDegrees(),
              m_observer ? m_observer->lon() : longitudeDegrees());
}

void ObservationModel::placeAddedBodies(double lat, double lon) {
    m_moonPlanets.reset();
    m_moonPlanetsNotice.clear();
    try {
        const MoonAndPlanets sky = m_addedSights->moonAndPlanets(m_computeTime, lat, lon);
        QList<SkyBodyEntry> bodies;
        for (const BodyInSky& body : sky.bodies)
            bodies.append(SkyBodyEntry(body.name, body.place.altDeg, body.place.azDeg,
                                       body.place.altDeg >= kLowSightAltitudeDeg));
        m_moonPlanets = MoonPlanetsPanel(std::move(bodies), sky.moonIlluminated);
    } catch (const ephemeris::InstantError&) {
        m_moonPlanetsNotice = QStringLiteral(
            "The Moon and the planets are given for 1950 to 2100 only (the built-in ephemeris).");
    }
    for (StarSightRow* row : bodyRows()) placeBody(*row, *row->added(), lat, lon);
}

QStringList ObservationModel::addedBodyNames() const {
    QStringList names;
    for (int i = 0; i < kAddedBodyCount; ++i) names.append(addedBodyName(*addedBodyAt(i)));
    return names;
}

QVariantList ObservationModel::addedBodiesMatching(const QString& typed) const {
    QVariantList places;
    for (const int i : model::addedBodiesMatching(typed)) places.append(i);
    return places;
}

StarSightRow* ObservationModel::addBody(int choice) {
    const std::optional<AddedBody> body = addedBodyAt(choice);
    if (!body || !m_sky) return nullptr;
    StarSightRow* added = nullptr;
    guarded([&] {
        const utc::CivilTime civil = utc::civilFromUnix(m_computeTime);
        auto* row =
            new StarSightRow(StarEntry(), twoDigits(civil.hour), twoDigits(civil.minute), this);
        placeBody(*row, *body);
        m_rows->appendBody(row);
        added = row;
        emit changed();
    });
    return added;
}

void ObservationModel::setBodyChoice(StarSightRow* row, int choice) {
    const std::optional<AddedBody> body = addedBodyAt(choice);
    if (!body || row == nullptr || !bodyRows().contains(row) || row->added() == body) return;
    guarded([&] {
        placeBody(*row, *body);
        if (m_fixTime)
            runComputeFix();  // the fix follows at once
        else
            row->setReduced(std::nullopt, std::nullopt, false);
        emit changed();
    });
}

void ObservationModel::removeBody(StarSightRow* row) {
    if (row == nullptr || !bodyRows().contains(row)) return;
    guarded([&] {
        // The card on screen still holds the row until the screens follow the removal: it stays
        // alive with the retired rows until the next Compute.
        m_rows->removeBody(row);
        m_retiredRows.append(row);
        row->setReduced(std::nullopt, std::nullopt, false);
        followRows();
        emit changed();
    });
}

}  // namespace skyreckon::model
