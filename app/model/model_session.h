// ModelSession: what the navigator has typed and computed in one session, as the model gives it
// (ObservationModel::session) and takes it back (ObservationModel::restoreSession). Plain values:
// the rows as Compute proposed them with their texts and exclusions, the added bodies, the Sun
// sight's and the manual time's texts, and the instant and observer values of the last Compute,
// Compute fix and Compute Sun, from which the sky, the fix and the Sun line are computed again.
#pragma once

#include "binding/core_values.h"
#include "model/added_body.h"
#include "model/sight_row.h"
#include "model/sight_shots.h"

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>

namespace skyreckon::model {

struct StarRowState {
    binding::StarEntry star;  // the star and its place as Compute proposed it
    SightTexts texts;
    bool excluded = false;
    ShotsState shots;  // the run's more shots and the navigator's word on each shot
};

struct BodyRowState {
    AddedBody body = AddedBody::MoonLowerLimb;  // its place is computed again
    SightTexts texts;
    bool excluded = false;
    ShotsState shots;
};

// An operation's instant and the observer values it used.
struct ComputedWith {
    std::int64_t instant = 0;
    binding::ObserverValues observer;
};

struct ModelSession {
    QList<StarRowState> stars;
    QList<BodyRowState> bodies;  // in the order they were added
    SightTexts sun;
    ShotsState sunShots;
    bool manualUtc = false;
    QString dateText, hourText, minuteText, secondText;
    // The last Compute (absent: nothing computed, and the rows are left empty); the observer
    // values of the last Compute fix and Compute Sun, computed again when present.
    std::optional<ComputedWith> compute;
    std::optional<binding::ObserverValues> fixObserver;
    std::optional<binding::ObserverValues> sunObserver;
};

}  // namespace skyreckon::model
