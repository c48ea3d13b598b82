#include "model/observation_model.h"

#include "model/added_sight.h"
#include "model/dead_reckoning.h"
#include "model/input_reading.h"
#include "model/session_keeper.h"
#include "model/utc_calendar.h"
#include "units/angle_units.h"

#include <QtCore/qdebug.h>
#include <QtCore/qmetaobject.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace skyreckon::model {

using namespace skyreckon::binding;
using units::kArcminPerDeg;
using units::kRadPerDeg;

// ---------------------------------------------------------------------------------------------
// Construction and collaborators

const QString ObservationModel::kManualTimeMessage =
    QStringLiteral("Enter the date as yyyy-mm-dd and the time as hh:mm:ss.");
const QString ObservationModel::kComputeFirstMessage = QStringLiteral("Press Compute first.");
const QString ObservationModel::kNoAltitudeMessage =
    QStringLiteral("Enter at least one sextant altitude.");
const QString ObservationModel::kTwoSightsMessage =
    QStringLiteral("A fix needs at least 2 star sights.");
const QString ObservationModel::kSunAltitudeMessage =
    QStringLiteral("Enter the sextant altitude of the Sun first.");

std::int64_t ObservationModel::systemClock() {
    using namespace std::chrono;
    return floor<seconds>(system_clock::now().time_since_epoch()).count();
}

ObservationModel::ObservationModel(QObject* parent)
    : QObject(parent),
      m_clock(&ObservationModel::systemClock),
      m_store(std::make_unique<PreferenceStore>()),
      m_rows(new SightRowList(this)),
      m_sunShots(new SightShots(this)),
      m_addedSights(std::make_unique<AddedSights>()) {
    // The Sun sight's more shots are its texts too.
    connect(m_sunShots, &SightShots::textsChanged, this, &ObservationModel::sunTextsChanged);
    connect(m_sunShots, &SightShots::shotsChanged, this, &ObservationModel::sunTextsChanged);
}

ObservationModel::~ObservationModel() {
    // A save that a Compute started and the event loop has not run yet is started now; the
    // store then waits for its writes, so a Compute right before the program closes is still
    // remembered.
    if (m_savePending) saveInputs();
    // The keeper saves what the model holds while the rows are still there.
    m_sessionKeeper.reset();
}

void ObservationModel::setCoreBinding(CoreBinding* binding) {
    m_binding = binding;
}

void ObservationModel::setClock(Clock clock) {
    m_clock = clock ? std::move(clock) : Clock(&ObservationModel::systemClock);
}

void ObservationModel::setPreferenceStore(std::unique_ptr<PreferenceStore> store) {
    m_store = store ? std::move(store) : std::make_unique<PreferenceStore>();
}

CoreBinding& ObservationModel::binding() const {
    if (!m_binding) throw std::logic_error("Bad state: the core binding has not been obtained");
    return *m_binding;
}

// ---------------------------------------------------------------------------------------------
// Operations

void ObservationModel::compute() {
    guarded([this] {
        runCompute();
        emit changed();
    });
}

void ObservationModel::computeFix() {
    guarded([this] {
        runComputeFix();
        emit changed();
    });
}

void ObservationModel::computeSun() {
    guarded([this] {
        runComputeSun();
        emit changed();
    });
}

void ObservationModel::setExcluded(StarSightRow* row, bool value) {
    if (!row) return;
    guarded([this, row, value] {
        row->setExcludedFlag(value);
        followRows();
        emit changed();
    });
}

void ObservationModel::setExcludedAt(int rowIndex, bool value) {
    if (rowIndex < 0 || rowIndex >= starRows().size()) return;
    setExcluded(starRows()[rowIndex], value);
}

void ObservationModel::followRows() {
    if (m_fixTime) runComputeFix();  // the fix follows the chip at once
}

void ObservationModel::replaceRows(QList<StarSightRow*> stars, QList<StarSightRow*> bodies) {
    qDeleteAll(std::exchange(m_retiredRows, {}));
    m_retiredRows = starRows();
    m_retiredRows.append(bodyRows());
    m_rows->replace(std::move(stars), std::move(bodies));
}

void ObservationModel::computeSunDay(double lat, double lon) {
    const utc::CivilTime civil = utc::civilFromUnix(m_computeTime);
    const int year = static_cast<int>(civil.year);  // within 32 bits: see clockNow, manualUtc
    const SunRiseSet riseSet = binding().sunRiseSet(year, civil.month, civil.day, lat, lon);
    QList<TwilightWindow> twilight =
        binding().nauticalTwilight(year, civil.month, civil.day, lat, lon);
    const MeridianPassage passage =
        binding().sunCulmination(year, civil.month, civil.day, lat, lon);
    m_sunPanel = SunPanel(riseSet, std::move(twilight), passage, m_sky->sun());
}

void ObservationModel::runCompute() {
    m_message.reset();
    const std::optional<std::int64_t> t =
        m_manualUtc ? manualUtcSeconds() : std::optional<std::int64_t>(clockNow());
    if (!t) {
        m_message = kManualTimeMessage;
        return;
    }
    // The inputs are read once: the sky and the stars are for the observer the operation keeps.
    const ObserverValues observer = currentObserver();
    const double lat = observer.lat();
    const double lon = observer.lon();
    m_computeTime = *t;
    m_sky = m_addedSights->sky(binding(), *t, lat, lon);
    const QList<int> selection = binding().selectStars(*t, lat, lon);

    // The rows on screen until now stay alive until the next Compute; those before them go now.
    // The added bodies' rows stay, placed again below.
    const utc::CivilTime civil = utc::civilFromUnix(*t);
    QList<StarSightRow*> stars;
    for (int position : selection) {
        stars.append(new StarSightRow(m_sky->stars().at(position), twoDigits(civil.hour),
                                      twoDigits(civil.minute), this));
    }
    qDeleteAll(std::exchange(m_retiredRows, starRows()));
    m_rows->replaceStars(std::move(stars));

    computeSunDay(lat, lon);
    placeAddedBodies(lat, lon);

    setReducedSights({});
    m_fix.reset();
    m_fixTime.reset();
    m_sunSight.reset();
    // The runs' fits were of the last Compute's DR: the added bodies' and the Sun's cards show
    // none until the next Compute fix or Compute Sun (the shots stay, as the texts do).
    for (StarSightRow* row : bodyRows()) row->shots()->setOutcome(std::nullopt);
    m_sunShots->setOutcome(std::nullopt);
    m_observer = observer;
    m_computeObserver = observer;
    m_fixObserver.reset();
    m_sunObserver.reset();

    // Start saving the inputs without waiting for it: the save starts from the event loop, takes
    // the texts as they are then and writes them on the store's thread, so the file system's
    // latency never reaches the screen. Presses in quick succession share one pending start.
    if (!m_savePending) {
        m_savePending = true;
        QMetaObject::invokeMethod(this, &ObservationModel::runPendingSave, Qt::QueuedConnection);
    }
}

// Keeps the reduced sights and hands each row its own (rows[i] is the row of sights[i]), with the
// residual and the doubtful mark of its line; rows without a sight get none.
void ObservationModel::setReducedSights(QList<ReducedSight> sights, QList<StarSightRow*> rows,
                                        QList<std::optional<double>> latitudes) {
    m_reducedSights = std::move(sights);
    m_reducedRows = std::move(rows);
    // How well the lines agree, and whether they all read alike too high or too low: the same
    // lines, in the same order, as the core's fix. The constant error does not depend on the
    // point the intercepts are measured from (a move of that point is a move of the fix), so the
    // lines as shown from the DR give the same figure as the last pass's own.
    m_fixQuality.reset();
    m_constantError.reset();
    const std::size_t count = std::size_t(m_reducedSights.size());
    if (count >= 2 && count <= kMaxQualitySights) {
        std::array<SightLine, kMaxQualitySights> lines;
        for (std::size_t i = 0; i < count; ++i) {
            const ReducedSight& sight = m_reducedSights[qsizetype(i)];
            lines[i] = SightLine{sight.zn_deg(), sight.intercept_nm()};
        }
        const std::span<const SightLine> used(lines.data(), count);
        m_fixQuality = assessFix(used);
        m_constantError = constantError(used);
    }
    const auto hand = [this, &latitudes](StarSightRow* row) {
        const qsizetype i = m_reducedRows.indexOf(row);
        if (i < 0 || i >= m_reducedSights.size()) {
            row->setReduced(std::nullopt, std::nullopt, false);
            return;
        }
        std::optional<double> residual;
        bool doubtful = false;
        if (m_fixQuality && m_fixQuality->hasResiduals && std::size_t(i) < kMaxQualitySights) {
            residual = m_fixQuality->residualNm[std::size_t(i)];
            doubtful = m_fixQuality->check[std::size_t(i)] == SightCheck::Doubtful;
        }
        row->setReduced(m_reducedSights[i], residual, doubtful,
                        i < latitudes.size() ? latitudes[i] : std::nullopt);
    };
    for (StarSightRow* row : starRows()) hand(row);
    for (StarSightRow* row : bodyRows()) hand(row);
}

QVariant ObservationModel::fixSpreadValue() const {
    if (!m_fix || !m_fix->valid() || !m_fixQuality || !m_fixQuality->hasSpread) return {};
    return QVariant::fromValue(FixSpread(m_fixQuality->ellipse95, m_fixQuality->sigmaNm));
}

QString ObservationModel::fixSpreadNote() const {
    if (!m_fix || !m_fix->valid() || !m_fixQuality ||
        m_fixQuality->status != FixQualityStatus::TwoSights)
        return {};
    return QString::fromUtf8(kTwoSightsNoCheckText.data(), qsizetype(kTwoSightsNoCheckText.size()));
}

int ObservationModel::fixPasses() const {
    return m_fix && m_fix->valid() ? m_fixPasses : 0;
}

bool ObservationModel::fixConverged() const {
    return m_fix && m_fix->valid() && m_fixConverged;
}

double ObservationModel::fixDistanceFromDrNm() const {
    return m_fix && m_fix->valid() ? m_fixDistanceFromDrNm : 0.0;
}

std::optional<ConstantError> ObservationModel::fixConstantError() const {
    return m_fix && m_fix->valid() ? m_constantError : std::nullopt;
}

QString ObservationModel::constantErrorText() const {
    const std::optional<ConstantError> e = fixConstantError();
    if (!e || !e->significant) return {};
    // A positive error is every altitude reading too high (constant_error.h).
    return QStringLiteral("All sights read %1′ %2: check the index error")
        .arg(QString::number(std::fabs(e->cArcmin), 'f', 1),
             e->cArcmin > 0.0 ? QStringLiteral("high") : QStringLiteral("low"));
}

void ObservationModel::runPendingSave() {
    if (!m_savePending) return;
    m_savePending = false;
    saveInputs();
}

namespace {

constexpr double kSecondsPerHour = 3600.0;

ObserverValues assumedAt(const ObserverValues& observer, GeoPosition position) {
    return ObservationModel::observerAt(observer, position.latDeg, position.lonDeg);
}

bool onTheGlobe(const FixResult& fix) {
    return std::isfinite(fix.lat()) && std::isfinite(fix.lon()) && std::fabs(fix.lat()) < 90.0;
}

}  // namespace

ObserverValues ObservationModel::observerAt(const ObserverValues& observer, double latDeg,
                                            double lonDeg) {
    return ObserverValues(latDeg, lonDeg, observer.eye_height_m(), observer.index_corr_arcmin(),
                          observer.course_deg(), observer.speed_kn());
}

void ObservationModel::runComputeFix(std::optional<ObserverValues> observer) {
    m_message.reset();
    if (!m_sky) {
        m_message = kComputeFirstMessage;
        return;
    }
    m_observer = observer ? *observer : currentObserver();

    // Every row with an altitude that is not excluded, the proposed stars first, then the added
    // bodies in the order they were added.
    struct Taken {
        StarSightRow* row;
        std::int64_t time;
        double hsDeg;
    };
    QList<Taken> taken;
    bool withAddedBodies = false;
    // A run of shots gives the sight its fit makes (its card shows the fit, excluded or not).
    for (const QList<StarSightRow*>* rows : {&starRows(), &bodyRows()}) {
        for (StarSightRow* row : *rows) {
            const std::optional<TakenSight> sight = takeSight(row, *m_observer);
            if (row->excluded() || !sight) continue;
            taken.append({row, sight->time, sight->hsDeg});
            withAddedBodies = withAddedBodies || row->added().has_value();
        }
    }
    if (taken.isEmpty()) {
        setReducedSights({});
        m_fix.reset();
        m_message = kNoAltitudeMessage;
        return;
    }

    // Star sights of one twilight are run to the quarter hour after the first of them. With added
    // bodies the sights may lie hours apart (a morning Sun line run on to noon): they are run to
    // the quarter hour after the latest, so that the fix says where the ship is now.
    const auto byTime = [](const Taken& a, const Taken& b) {
        return a.time < b.time;
    };
    const std::int64_t from = withAddedBodies
                                  ? std::max_element(taken.cbegin(), taken.cend(), byTime)->time
                                  : std::min_element(taken.cbegin(), taken.cend(), byTime)->time;
    m_fixTime = binding().fixReferenceTime(from);

    // One pass: every sight reduced from where the ship stood at its time if she stood at `at`
    // at the reference time (the position run back along the course), so that each assumed
    // position lies near the truth however long the run. The core advances each line to the
    // reference time by adding the run to Ho, measured from the sight's own assumed position;
    // carried along with the line, that assumed position comes to `at` itself, so measured from
    // `at` the line's intercept is Ho − Hc without the run, which is taken off again (the run is
    // in the assumed position's move, and once is enough).
    const ObserverValues& dr = *m_observer;
    struct Pass {
        GeoPosition at;
        QList<ReducedSight> sights;  // as reduced, each from its own assumed position
        QList<ReducedSight> lines;   // the same lines measured from `at`
        QList<StarSightRow*> rows;
        QList<std::optional<double>> latitudes;
        FixResult fix;
    };
    const auto reduceFrom = [&](GeoPosition at) {
        Pass pass;
        pass.at = at;
        for (const Taken& sight : std::as_const(taken)) {
            const double hours = static_cast<double>(sight.time - *m_fixTime) / kSecondsPerHour;
            const ObserverValues assumed =
                assumedAt(dr, runOn(at, dr.course_deg(), dr.speed_kn(), hours));
            ReducedSight reduced;
            std::optional<double> latitude;
            if (!sight.row->added()) {
                reduced =
                    m_addedSights->reduceCoreSight(binding(), assumed, sight.row->star().number(),
                                                   sight.time, sight.hsDeg, *m_fixTime);
            } else {
                try {
                    const AddedReduction r =
                        m_addedSights->reduce(binding(), *sight.row->added(), assumed, sight.time,
                                              sight.hsDeg, *m_fixTime);
                    reduced = r.sight;
                    latitude = r.latitudeDeg;
                } catch (const ephemeris::InstantError&) {
                    continue;  // outside the ephemeris's years: its card says so; no line
                }
            }
            ReducedSight::Fields line = reduced.fields();
            line.intercept_nm -= line.run_arcmin;
            pass.sights.append(reduced);
            pass.lines.append(ReducedSight(line));
            pass.rows.append(sight.row);
            pass.latitudes.append(latitude);
        }
        if (pass.lines.size() >= 2) pass.fix = binding().solveFix(assumedAt(dr, at), pass.lines);
        return pass;
    };

    // The typed DR is the position at the computed instant: the first pass works from it run on
    // to the reference time. The lines are straight, tangents to the circles of position at the
    // assumed positions, so the fix is off by more the farther the DR lies from the truth; each
    // further pass works from the last fix, until the fix moves less than kFixSettledNm. A pass
    // whose lines no longer cross, or cross off the globe, is not taken: the last fix stays.
    const GeoPosition drAtFix =
        runOn({dr.lat(), dr.lon()}, dr.course_deg(), dr.speed_kn(),
              static_cast<double>(*m_fixTime - m_computeTime) / kSecondsPerHour);
    Pass pass = reduceFrom(drAtFix);
    int passes = 1;
    const auto settled = [](const Pass& p) {
        return p.fix.valid() && std::hypot(p.fix.dlat_nm(), p.fix.ddep_nm()) < kFixSettledNm;
    };
    while (pass.fix.valid() && onTheGlobe(pass.fix) && !settled(pass) && passes < kMaxFixPasses) {
        Pass next = reduceFrom({pass.fix.lat(), pass.fix.lon()});
        if (!next.fix.valid() || !onTheGlobe(next.fix)) break;
        pass = std::move(next);
        ++passes;
    }

    // The cards, the chart, the plotting data and the log draw every line from the DR as typed:
    // each line of the last pass is measured again from there (its intercept grows by how far the
    // pass's point lies toward the body from the DR), and its Hc becomes the altitude that line
    // gives at the DR, so that Ho advanced − Hc is still the intercept. The lines are the same
    // lines, so the residuals and the spread are those of the last pass.
    const ChartOffset atFromDr = chartOffset({dr.lat(), dr.lon()}, pass.at);
    QList<ReducedSight> shown;
    shown.reserve(pass.sights.size());
    for (qsizetype i = 0; i < pass.sights.size(); ++i) {
        ReducedSight::Fields f = pass.sights[i].fields();
        const double zn = f.zn_deg * kRadPerDeg;
        f.intercept_nm = pass.lines[i].intercept_nm() + atFromDr.northNm * std::cos(zn) +
                         atFromDr.eastNm * std::sin(zn);
        f.hc_deg = f.ho_adv_deg - f.intercept_nm / kArcminPerDeg;
        shown.append(ReducedSight(f));
    }
    setReducedSights(std::move(shown), std::move(pass.rows), std::move(pass.latitudes));

    m_fixPasses = 0;
    m_fixConverged = false;
    m_fixDistanceFromDrNm = 0.0;
    if (m_reducedSights.size() < 2) {
        m_fix.reset();
        m_message = kTwoSightsMessage;
    } else {
        // The crossing of the lines as shown, measured from the DR: the last pass's fix.
        m_fix = binding().solveFix(dr, m_reducedSights);
        m_fixPasses = passes;
        m_fixConverged = settled(pass);
        m_fixDistanceFromDrNm = distanceNm(drAtFix, {m_fix->lat(), m_fix->lon()});
    }
    m_fixObserver = m_observer;
}

void ObservationModel::runComputeSun(std::optional<ObserverValues> observer) {
    m_message.reset();
    if (!m_sky) {
        m_message = kComputeFirstMessage;
        return;
    }
    const ObserverValues dr = observer ? *observer : currentObserver();
    const std::optional<TakenSight> sight = takeSight(nullptr, dr);
    if (!sight) {
        m_message = kSunAltitudeMessage;
        return;
    }
    m_observer = dr;
    // Reduced to its own time: no run is applied.
    const ReducedSight reduced = m_addedSights->reduceCoreSight(
        binding(), *m_observer, 0, sight->time, sight->hsDeg, sight->time);
    m_sunSight = SunSightResult(reduced, sight->time);
    m_sunObserver = m_observer;
}

void ObservationModel::setManualUtc(bool value) {
    const bool changedInputs = m_manualUtc != value || (value && m_dateText.isEmpty());
    m_manualUtc = value;
    if (value && m_dateText.isEmpty()) {
        const utc::CivilTime c = utc::civilFromUnix(clockNow());
        m_dateText = model::dateText(c.year, c.month, c.day);
        m_hourText = twoDigits(c.hour);
        m_minuteText = twoDigits(c.minute);
        m_secondText = twoDigits(c.second);
    }
    if (changedInputs) emit utcInputsChanged();
    emit changed();
}

}  // namespace skyreckon::model
