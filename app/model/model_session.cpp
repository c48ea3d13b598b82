// The session as a whole: what the model gives the session keeper, takes back from it at start,
// and a fresh session.
#include "model/model_session.h"

#include "model/added_sight.h"
#include "model/observation_model.h"
#include "model/session_keeper.h"

#include <QtCore/qdebug.h>

#include <exception>

namespace skyreckon::model {

using namespace skyreckon::binding;

// Results are not stored, only what is needed to work them out again. Each optional part is filled
// only while its result stands, so after resetSession() the state has no compute, fixObserver or
// sunObserver.
ModelSession ObservationModel::session() const {
    ModelSession s;
    s.stars.reserve(starRows().size());
    for (const StarSightRow* row : starRows())
        s.stars.append({row->star(), row->texts(), row->excluded(), row->shots()->state()});
    // A row in bodyRows() must already carry its body, because added() is dereferenced here;
    // restoreSession() sets it before the row joins the list.
    for (const StarSightRow* row : bodyRows())
        s.bodies.append({*row->added(), row->texts(), row->excluded(), row->shots()->state()});
    s.sun = m_sun;
    s.sunShots = m_sunShots->state();
    s.manualUtc = m_manualUtc;
    s.dateText = m_dateText;
    s.hourText = m_hourText;
    s.minuteText = m_minuteText;
    s.secondText = m_secondText;
    // m_computeObserver is used because m_observer is overwritten by every later Compute fix or
    // Compute Sun.
    if (m_sky && m_computeObserver) s.compute = ComputedWith{m_computeTime, *m_computeObserver};
    // A Compute fix that ended with a single line leaves m_fixObserver set but m_fix empty, so it
    // is not repeated on restore.
    if (m_fix) s.fixObserver = m_fixObserver;
    if (m_sunSight) s.sunObserver = m_sunObserver;
    return s;
}

// The typed texts are put back before anything is computed, so they survive if the computation
// below throws.
void ObservationModel::restoreSession(const ModelSession& s) {
    m_manualUtc = s.manualUtc;
    m_dateText = s.dateText;
    m_hourText = s.hourText;
    m_minuteText = s.minuteText;
    m_secondText = s.secondText;
    m_sun = s.sun;
    m_sunShots->setState(s.sunShots);
    m_sunMarkUndo.drop();
    emit utcInputsChanged();
    emit sunTextsChanged();
    try {
        if (s.compute) {
            // The sky and the Sun's day of the restored Compute, and its rows as they were
            // proposed then, with what was typed into them.
            const double lat = s.compute->observer.lat();
            const double lon = s.compute->observer.lon();
            // The instant and the sky come first: computeSunDay() reads both, the sights' typed
            // times are resolved against m_computeTime, and runComputeFix() and runComputeSun()
            // only leave a message when there is no sky.
            m_computeTime = s.compute->instant;
            m_sky = m_addedSights->sky(binding(), m_computeTime, lat, lon);
            const auto restoredRow = [this](StarEntry star, const SightTexts& texts, bool excluded,
                                            const ShotsState& shots) {
                auto* row = new StarSightRow(std::move(star), texts.hour, texts.minute, this);
                row->setTexts(texts);
                row->setExcludedFlag(excluded);
                row->shots()->setState(shots);
                return row;
            };
            QList<StarSightRow*> stars;
            for (const StarRowState& r : s.stars)
                stars.append(restoredRow(r.star, r.texts, r.excluded, r.shots));
            // The added bodies, placed again for the restored instant and position.
            QList<StarSightRow*> bodies;
            for (const BodyRowState& r : s.bodies) {
                StarSightRow* row = restoredRow(StarEntry(), r.texts, r.excluded, r.shots);
                row->setBody(r.body, std::nullopt, QString());
                bodies.append(row);
            }
            // The rows held until now are retired, not deleted; they go at the next replacement.
            replaceRows(std::move(stars), std::move(bodies));
            placeAddedBodies(lat, lon);
            computeSunDay(lat, lon);
            m_observer = s.compute->observer;
            m_computeObserver = s.compute->observer;
            // The fix and the Sun line, computed again with the observer values they had.
            if (s.fixObserver) runComputeFix(*s.fixObserver);
            if (s.sunObserver) runComputeSun(*s.sunObserver);
        }
    } catch (const std::exception& error) {
        // Whatever was restored before the exception stays, and changed() is still emitted.
        qWarning().noquote() << "The last session could not be computed again:" << error.what();
    }
    emit changed();
}

// The manual time setting and its texts are kept. The rows go first, so setReducedSights({}) has
// none left to update and just clears the sights, the fix quality and the constant error.
void ObservationModel::resetSession() {
    replaceRows({}, {});
    m_moonPlanets.reset();
    m_moonPlanetsNotice.clear();
    m_computeTime = 0;
    m_sky.reset();
    m_sunPanel.reset();
    setReducedSights({});
    // The pass count, convergence and distance need no reset, as their getters give zero or false
    // without a valid fix.
    m_fix.reset();
    m_fixTime.reset();
    m_sunSight.reset();
    m_observer.reset();
    m_computeObserver.reset();
    m_fixObserver.reset();
    m_sunObserver.reset();
    m_message.reset();
    // Compared before the texts are cleared, so that the signal below is sent only if something
    // had been typed.
    const bool sunTyped = m_sun != SightTexts();
    m_sun = SightTexts();
    m_sunShots->setState({});
    if (sunTyped) emit sunTextsChanged();
    emit changed();
}

// Only the first call counts: later ones return at once and their options are dropped.
void ObservationModel::keepSession(logbook::LogbookOptions options) {
    if (m_sessionKeeper) return;
    m_sessionKeeper = std::make_unique<SessionKeeper>(*this, std::move(options));
    m_sessionKeeper->start();
}

}  // namespace skyreckon::model
