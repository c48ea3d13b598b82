#include "model/observation_model.h"

#include "model/added_sight.h"
#include "model/almanac_span.h"
#include "model/input_reading.h"
#include "model/session_keeper.h"
#include "model/utc_calendar.h"

#include <QtCore/qdebug.h>
#include <QtCore/qmetaobject.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace skyreckon::model {

using namespace skyreckon::binding;

// ---------------------------------------------------------------------------------------------
// Result types

QVariantList MoonPlanetsPanel::bodyList() const {
    QVariantList list;
    list.reserve(m_bodies.size());
    for (const SkyBodyEntry& body : m_bodies) list.append(QVariant::fromValue(body));
    return list;
}

QVariantList SunPanel::twilightList() const {
    QVariantList list;
    list.reserve(m_twilight.size());
    for (const TwilightWindow& window : m_twilight) list.append(QVariant::fromValue(window));
    return list;
}

StarSightRow::StarSightRow(StarEntry star, QString hourText, QString minuteText, QObject* parent)
    : QObject(parent),
      m_star(std::move(star)),
      m_hourText(std::move(hourText)),
      m_minuteText(std::move(minuteText)),
      m_secondText(QStringLiteral("00")) {}

void StarSightRow::setExcludedFlag(bool value) {
    if (m_excluded == value) return;
    m_excluded = value;
    emit excludedChanged();
}

void StarSightRow::setReduced(const std::optional<ReducedSight>& sight,
                              std::optional<double> residual, bool doubtful,
                              std::optional<double> latitude) {
    if (m_reduced == sight && m_residual == residual && m_doubtful == doubtful &&
        m_latitude == latitude)
        return;
    m_reduced = sight;
    m_residual = residual;
    m_doubtful = doubtful;
    m_latitude = latitude;
    emit reducedChanged();
}

void StarSightRow::setBody(AddedBody body, std::optional<BodyPosition> place, QString notice) {
    m_added = body;
    m_star = StarEntry(addedBodyCode(body), addedBodyName(body), place.value_or(BodyPosition()));
    m_placed = place.has_value();
    m_notice = std::move(notice);
    emit bodyChanged();
}

QString StarSightRow::plotName() const {
    return m_added ? addedBodyShortName(*m_added) : m_star.name();
}

QVariant StarSightRow::latitudeValue() const {
    return m_latitude ? QVariant(*m_latitude) : QVariant();
}

QString StarSightRow::latitudeLabel() const {
    if (!m_latitude || !m_added) return {};
    return *m_added == AddedBody::Polaris ? QStringLiteral("Latitude by Polaris")
                                          : QStringLiteral("Latitude by noon sight");
}

void StarSightRow::setTimeTexts(const TimeTexts& texts) {
    m_hourText = texts[0];
    m_minuteText = texts[1];
    m_secondText = texts[2];
}

QVariant StarSightRow::residualValue() const {
    return m_residual ? QVariant(*m_residual) : QVariant();
}

QVariant StarSightRow::reducedValue() const {
    return m_reduced ? QVariant::fromValue(*m_reduced) : QVariant();
}

QVariant StarSightRow::interceptValue() const {
    return m_reduced ? QVariant(m_reduced->intercept_nm()) : QVariant();
}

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

namespace {
// The seven remembered inputs, in the order in which they are read and written.
struct StoredInput {
    const char* key;
    QString (ObservationModel::*get)() const;
    void (ObservationModel::*set)(const QString&);
};
const StoredInput kStoredInputs[] = {
    {"in.lat", &ObservationModel::latitudeText, &ObservationModel::setLatitudeText},
    {"in.lon", &ObservationModel::longitudeText, &ObservationModel::setLongitudeText},
    {"in.eye", &ObservationModel::eyeHeightText, &ObservationModel::setEyeHeightText},
    {"in.idx", &ObservationModel::indexErrorText, &ObservationModel::setIndexErrorText},
    {"in.crs", &ObservationModel::courseText, &ObservationModel::setCourseText},
    {"in.spd", &ObservationModel::speedText, &ObservationModel::setSpeedText},
    {"in.corr", &ObservationModel::clockCorrectionText, &ObservationModel::setClockCorrectionText},
};
const QString kWelcomeKey = QStringLiteral("welcome.atStart");

// What an added body's card says when the body is no good sight at the computed instant.
const QString kBelowHorizonNotice = QStringLiteral("Below the horizon at the computed time.");
const QString kTooLowNotice =
    QStringLiteral("Under 10° at the computed time: too low for a good sight.");
const QString kOutsideEphemerisNotice = QStringLiteral(
    "Outside the built-in ephemeris's years (1950–2100): this body cannot be reduced.");
}  // namespace

std::int64_t ObservationModel::systemClock() {
    using namespace std::chrono;
    return floor<seconds>(system_clock::now().time_since_epoch()).count();
}

ObservationModel::ObservationModel(QObject* parent)
    : QObject(parent),
      m_clock(&ObservationModel::systemClock),
      m_store(std::make_unique<PreferenceStore>()),
      m_addedSights(std::make_unique<AddedSights>()) {
    // The row texts notify nothing while they are typed; every notification of the model also
    // announces them, so a screen that keeps its cards shows texts set other than by its fields.
    connect(this, &ObservationModel::changed, this, [this] {
        for (StarSightRow* row : std::as_const(m_starRows)) emit row->textsChanged();
        for (StarSightRow* row : std::as_const(m_bodyRows)) emit row->textsChanged();
    });
}

ObservationModel::~ObservationModel() {
    // A save that a Compute started and the event loop has not run yet is started now; the
    // store then waits for its writes, so a Compute right before the program closes is still
    // remembered.
    if (m_savePending) saveInputs();
}

void ObservationModel::keepSession(logbook::LogbookOptions options) {
    if (m_sessionKeeper) return;
    m_sessionKeeper = std::make_unique<SessionKeeper>(*this, std::move(options));
    m_sessionKeeper->start();
}

QString ObservationModel::almanacNotice() const {
    return hasSky() ? almanacSpanNotice(m_computeTime) : QString();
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
// Readings of the inputs

double ObservationModel::latitudeDegrees() const {
    return binding().ddmmToDeg(parseDecimal(m_latitudeText).value_or(0.0));
}

double ObservationModel::longitudeDegrees() const {
    return binding().ddmmToDeg(parseDecimal(m_longitudeText).value_or(0.0));
}

ObserverValues ObservationModel::currentObserver() const {
    const auto limited = [](const QString& text, double fallback, double low, double high) {
        return std::clamp(parseDecimal(text).value_or(fallback), low, high);
    };
    return ObserverValues(
        latitudeDegrees(), longitudeDegrees(), limited(m_eyeHeightText, 3.0, 0.0, 100.0),
        limited(m_indexErrorText, 0.0, -10.0, 10.0), limited(m_courseText, 0.0, 0.0, 360.0),
        limited(m_speedText, 0.0, 0.0, 60.0));
}

qint64 ObservationModel::clockNow() const {
    // A device clock beyond the years whose number fits 32 bits (the core's calendar arguments)
    // is held at the nearest end of that span, so every time computed with it stays there.
    const std::int64_t now = std::clamp(m_clock(), utc::kMinTime, utc::kMaxTime);
    const double correction = std::round(parseDecimal(m_clockCorrectionText).value_or(0.0));
    // Not finite, or carrying the time outside the representable years: no correction. The
    // representable span is far below 1e18 s, so the first test also keeps the conversion to an
    // integer exact and the sum free of overflow.
    constexpr double kLimit = 1e18;
    if (!std::isfinite(correction) || std::fabs(correction) > kLimit) return now;
    const std::int64_t corrected = now + static_cast<std::int64_t>(correction);
    if (corrected < utc::kMinTime || corrected > utc::kMaxTime) return now;
    return corrected;
}

std::optional<std::int64_t> ObservationModel::manualUtcSeconds() const {
    const std::optional<ManualUtcParts> parts =
        readManualUtc(m_dateText, m_hourText, m_minuteText, m_secondText);
    if (!parts) return std::nullopt;
    const std::int64_t t = binding().unixFromCivil(parts->year, parts->month, parts->day,
                                                   parts->hour, parts->minute, parts->second);
    if (t < utc::kMinTime || t > utc::kMaxTime) return std::nullopt;
    return t;
}

// ---------------------------------------------------------------------------------------------
// Operations

template <class Operation>
void ObservationModel::guarded(Operation&& operation) {
    // An error of the binding stops the operation where it happened: the members assigned so far
    // keep their new values, nothing is notified, and the error goes to Qt's message handler.
    try {
        operation();
    } catch (const std::exception& error) {
        const QString text = QString::fromUtf8(error.what());
        qCritical().noquote() << text;
        emit operationFailed(text);
    }
}

void ObservationModel::compute() {
    guarded([this] { runCompute(); });
}

void ObservationModel::computeFix() {
    guarded([this] { runComputeFix(); });
}

void ObservationModel::computeSun() {
    guarded([this] { runComputeSun(); });
}

void ObservationModel::setExcluded(StarSightRow* row, bool value) {
    if (!row) return;
    guarded([this, row, value] { runSetExcluded(row, value); });
}

void ObservationModel::setExcludedAt(int rowIndex, bool value) {
    if (rowIndex < 0 || rowIndex >= m_starRows.size()) return;
    setExcluded(m_starRows[rowIndex], value);
}

void ObservationModel::releaseRows(QList<StarSightRow*>& rows) {
    qDeleteAll(rows);
    rows.clear();
}

void ObservationModel::runCompute() {
    m_message.reset();
    const std::optional<std::int64_t> t =
        m_manualUtc ? manualUtcSeconds() : std::optional<std::int64_t>(clockNow());
    if (!t) {
        m_message = kManualTimeMessage;
        emit changed();
        return;
    }
    m_computeTime = *t;
    const double lat = latitudeDegrees();
    const double lon = longitudeDegrees();
    m_sky = binding().skyView(*t, lat, lon);
    const QList<int> selection = binding().selectStars(*t, lat, lon);

    // The rows on screen until now stay alive until the next Compute; those before them go now.
    releaseRows(m_retiredRows);
    m_retiredRows = std::exchange(m_starRows, {});
    const utc::CivilTime civil = utc::civilFromUnix(*t);
    for (int position : selection) {
        m_starRows.append(new StarSightRow(m_sky->stars().at(position), twoDigits(civil.hour),
                                           twoDigits(civil.minute), this));
    }

    const int year = static_cast<int>(civil.year);  // within 32 bits: see clockNow, manualUtc
    const SunRiseSet riseSet = binding().sunRiseSet(year, civil.month, civil.day, lat, lon);
    QList<TwilightWindow> twilight =
        binding().nauticalTwilight(year, civil.month, civil.day, lat, lon);
    const MeridianPassage passage =
        binding().sunCulmination(year, civil.month, civil.day, lat, lon);
    m_sunPanel = SunPanel(riseSet, std::move(twilight), passage, m_sky->sun());
    placeAddedBodies(lat, lon);

    setReducedSights({});
    m_fix.reset();
    m_fixTime.reset();
    m_sunSight.reset();
    m_observer = currentObserver();

    // Start saving the inputs without waiting for it: the save starts from the event loop, takes
    // the texts as they are then and writes them on the store's thread, so the file system's
    // latency never reaches the screen. Presses in quick succession share one pending start.
    if (!m_savePending) {
        m_savePending = true;
        QMetaObject::invokeMethod(this, &ObservationModel::runPendingSave, Qt::QueuedConnection);
    }
    emit changed();
}

// Keeps the reduced sights and hands each row its own (rows[i] is the row of sights[i]), with the
// residual and the doubtful mark of its line; rows without a sight get none.
void ObservationModel::setReducedSights(QList<ReducedSight> sights, QList<StarSightRow*> rows,
                                        QList<std::optional<double>> latitudes) {
    m_reducedSights = std::move(sights);
    m_reducedRows = std::move(rows);
    // How well the lines agree: the same lines, in the same order, as the core's fix.
    m_fixQuality.reset();
    const std::size_t count = std::size_t(m_reducedSights.size());
    if (count >= 2 && count <= kMaxQualitySights) {
        std::array<SightLine, kMaxQualitySights> lines;
        for (std::size_t i = 0; i < count; ++i) {
            const ReducedSight& sight = m_reducedSights[qsizetype(i)];
            lines[i] = SightLine{sight.zn_deg(), sight.intercept_nm()};
        }
        m_fixQuality = assessFix(std::span<const SightLine>(lines.data(), count));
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
    for (StarSightRow* row : std::as_const(m_starRows)) hand(row);
    for (StarSightRow* row : std::as_const(m_bodyRows)) hand(row);
}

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
    for (StarSightRow* row : std::as_const(m_bodyRows)) placeBody(*row, *row->added(), lat, lon);
}

bool ObservationModel::isSightRow(const StarSightRow* row) const {
    return row != nullptr && (m_starRows.contains(row) || m_bodyRows.contains(row));
}

QStringList ObservationModel::addedBodyNames() const {
    QStringList names;
    for (int i = 0; i < kAddedBodyCount; ++i) names.append(addedBodyName(*addedBodyAt(i)));
    return names;
}

StarSightRow* ObservationModel::addBody(int choice) {
    const std::optional<AddedBody> body = addedBodyAt(choice);
    if (!body || !m_sky) return nullptr;
    StarSightRow* added = nullptr;
    guarded([&] {
        const utc::CivilTime civil = utc::civilFromUnix(m_computeTime);
        auto* row =
            new StarSightRow(StarEntry(), twoDigits(civil.hour), twoDigits(civil.minute), this);
        m_bodyRows.append(row);
        placeBody(*row, *body);
        added = row;
        emit changed();
    });
    return added;
}

void ObservationModel::setBodyChoice(StarSightRow* row, int choice) {
    const std::optional<AddedBody> body = addedBodyAt(choice);
    if (!body || row == nullptr || !m_bodyRows.contains(row) || row->added() == body) return;
    guarded([&] {
        placeBody(*row, *body);
        if (m_fixTime)
            runComputeFix();  // the fix follows at once; it notifies
        else {
            row->setReduced(std::nullopt, std::nullopt, false);
            emit changed();
        }
    });
}

void ObservationModel::removeBody(StarSightRow* row) {
    if (row == nullptr || !m_bodyRows.contains(row)) return;
    guarded([&] {
        // The card on screen still holds the row until the screens follow the notification: it
        // stays alive with the retired rows until the next Compute.
        m_bodyRows.removeOne(row);
        m_retiredRows.append(row);
        row->setReduced(std::nullopt, std::nullopt, false);
        if (m_fixTime)
            runComputeFix();
        else
            emit changed();
    });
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

QString ObservationModel::markRow(StarSightRow* row) {
    if (!isSightRow(row)) return {};
    const TimeTexts marked = timeTextsAt(clockNow());
    const TimeTexts before = row->timeTexts();
    row->setTimeTexts(marked);
    row->m_markUndo.remember(before);
    emit row->textsChanged();
    return markedTimeText(marked);
}

bool ObservationModel::undoMarkRow(StarSightRow* row) {
    if (!isSightRow(row)) return false;
    const std::optional<TimeTexts> before = row->m_markUndo.take();
    if (!before) return false;
    row->setTimeTexts(*before);
    emit row->textsChanged();
    return true;
}

QString ObservationModel::markSun() {
    const TimeTexts marked = timeTextsAt(clockNow());
    m_sunMarkUndo.remember({m_sunHourText, m_sunMinuteText, m_sunSecondText});
    m_sunHourText = marked[0];
    m_sunMinuteText = marked[1];
    m_sunSecondText = marked[2];
    emit changed();
    return markedTimeText(marked);
}

bool ObservationModel::undoMarkSun() {
    const std::optional<TimeTexts> before = m_sunMarkUndo.take();
    if (!before) return false;
    m_sunHourText = (*before)[0];
    m_sunMinuteText = (*before)[1];
    m_sunSecondText = (*before)[2];
    emit changed();
    return true;
}

void ObservationModel::runPendingSave() {
    if (!m_savePending) return;
    m_savePending = false;
    saveInputs();
}

void ObservationModel::runComputeFix(std::optional<ObserverValues> observer) {
    m_message.reset();
    if (!m_sky) {
        m_message = kComputeFirstMessage;
        emit changed();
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
    for (const QList<StarSightRow*>* rows : {&m_starRows, &m_bodyRows}) {
        for (StarSightRow* row : *rows) {
            if (row->excluded()) continue;
            const std::optional<double> altitude =
                sightAltitude(row->altDegText(), row->altMinText());
            if (!altitude) continue;
            taken.append(
                {row,
                 sightTime(row->hourText(), row->minuteText(), row->secondText(), m_computeTime),
                 *altitude});
            withAddedBodies = withAddedBodies || row->added().has_value();
        }
    }
    if (taken.isEmpty()) {
        setReducedSights({});
        m_fix.reset();
        m_message = kNoAltitudeMessage;
        emit changed();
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

    QList<ReducedSight> reduced;
    QList<StarSightRow*> rows;
    QList<std::optional<double>> latitudes;
    for (const Taken& sight : std::as_const(taken)) {
        if (!sight.row->added()) {
            reduced.append(binding().reduceSight(
                *m_observer, SightInput(sight.row->star().number(), sight.time, sight.hsDeg),
                *m_fixTime));
            latitudes.append(std::nullopt);
        } else {
            try {
                const AddedReduction r =
                    m_addedSights->reduce(binding(), *sight.row->added(), *m_observer, sight.time,
                                          sight.hsDeg, *m_fixTime);
                reduced.append(r.sight);
                latitudes.append(r.latitudeDeg);
            } catch (const ephemeris::InstantError&) {
                continue;  // outside the ephemeris's years: its card says so; no line
            }
        }
        rows.append(sight.row);
    }
    setReducedSights(std::move(reduced), std::move(rows), std::move(latitudes));

    if (m_reducedSights.size() < 2) {
        m_fix.reset();
        m_message = kTwoSightsMessage;
    } else {
        m_fix = binding().solveFix(*m_observer, m_reducedSights);
    }
    emit changed();
}

void ObservationModel::runComputeSun(std::optional<ObserverValues> observer) {
    m_message.reset();
    if (!m_sky) {
        m_message = kComputeFirstMessage;
        emit changed();
        return;
    }
    const std::optional<double> altitude =
        sightAltitude(m_sunAltitudeDegText, m_sunAltitudeMinText);
    if (!altitude) {
        m_message = kSunAltitudeMessage;
        emit changed();
        return;
    }
    const std::int64_t time =
        sightTime(m_sunHourText, m_sunMinuteText, m_sunSecondText, m_computeTime);
    m_observer = observer ? *observer : currentObserver();
    // Reduced to its own time: no run is applied.
    const ReducedSight reduced =
        binding().reduceSight(*m_observer, SightInput(0, time, *altitude), time);
    m_sunSight = SunSightResult(reduced, time);
    emit changed();
}

void ObservationModel::runSetExcluded(StarSightRow* row, bool value) {
    row->setExcludedFlag(value);
    if (m_fixTime)
        runComputeFix();  // the fix follows the chip at once; it notifies
    else
        emit changed();
}

void ObservationModel::setManualUtc(bool value) {
    m_manualUtc = value;
    if (value && m_dateText.isEmpty()) {
        const utc::CivilTime c = utc::civilFromUnix(clockNow());
        m_dateText = model::dateText(c.year, c.month, c.day);
        m_hourText = twoDigits(c.hour);
        m_minuteText = twoDigits(c.minute);
        m_secondText = twoDigits(c.second);
    }
    emit changed();
}

// ---------------------------------------------------------------------------------------------
// Queries

QList<PlotLine> ObservationModel::starPlotLines() const {
    QList<PlotLine> lines;
    lines.reserve(m_reducedSights.size());
    for (qsizetype i = 0; i < m_reducedSights.size(); ++i) {
        const ReducedSight& sight = m_reducedSights[i];
        const QString label = i < m_reducedRows.size() ? m_reducedRows[i]->plotName()
                                                       : QStringLiteral("#%1").arg(sight.body());
        const bool doubtful = m_fixQuality && m_fixQuality->hasResiduals &&
                              std::size_t(i) < kMaxQualitySights &&
                              m_fixQuality->check[std::size_t(i)] == SightCheck::Doubtful;
        lines.append(PlotLine(label, sight.zn_deg(), sight.intercept_nm(), doubtful));
    }
    return lines;
}

QList<PlotLine> ObservationModel::sunPlotLineList() const {
    if (!m_sunSight) return {};
    const ReducedSight& sight = m_sunSight->sight();
    return {PlotLine(QStringLiteral("\u2600 Sun"), sight.zn_deg(), sight.intercept_nm())};
}

namespace {
template <class T>
QVariantList toVariantList(const QList<T>& values) {
    QVariantList list;
    list.reserve(values.size());
    for (const T& value : values) list.append(QVariant::fromValue(value));
    return list;
}

template <class T>
QVariant toVariant(const std::optional<T>& value) {
    return value ? QVariant::fromValue(*value) : QVariant();
}
}  // namespace

QVariantList ObservationModel::plotLines() const {
    return toVariantList(starPlotLines());
}

QVariantList ObservationModel::sunPlotLines() const {
    return toVariantList(sunPlotLineList());
}

QVariant ObservationModel::skyValue() const {
    return toVariant(m_sky);
}
QVariant ObservationModel::sunPanelValue() const {
    return toVariant(m_sunPanel);
}
QVariantList ObservationModel::reducedSightList() const {
    return toVariantList(m_reducedSights);
}
QVariant ObservationModel::fixValue() const {
    return toVariant(m_fix);
}
QVariant ObservationModel::observerValue() const {
    return toVariant(m_observer);
}
QVariant ObservationModel::sunSightValue() const {
    return toVariant(m_sunSight);
}

QVariant ObservationModel::fixTimeValue() const {
    return m_fixTime ? QVariant(qint64(*m_fixTime)) : QVariant();
}

QList<QObject*> ObservationModel::starRowObjects() const {
    return QList<QObject*>(m_starRows.cbegin(), m_starRows.cend());
}

QList<QObject*> ObservationModel::bodyRowObjects() const {
    return QList<QObject*>(m_bodyRows.cbegin(), m_bodyRows.cend());
}

QVariant ObservationModel::moonPlanetsValue() const {
    return toVariant(m_moonPlanets);
}

// ---------------------------------------------------------------------------------------------
// Preferences

QVariant ObservationModel::readPreference(const QString& key) const {
    const std::optional<QString> text = m_store->read(key);
    return text ? QVariant(*text) : QVariant();
}

void ObservationModel::writePreference(const QString& key, const QString& text) const {
    m_store->writeAllLater({{key, text}});
}

void ObservationModel::restoreInputs() {
    for (const StoredInput& input : kStoredInputs) {
        const std::optional<QString> text = m_store->read(QLatin1String(input.key));
        if (text && !text->isEmpty()) (this->*input.set)(*text);
    }
    emit changed();
}

void ObservationModel::saveInputs() const {
    QList<std::pair<QString, QString>> entries;
    for (const StoredInput& input : kStoredInputs)
        entries.append({QLatin1String(input.key), (this->*input.get)()});
    m_store->writeAllLater(std::move(entries));
}

bool ObservationModel::welcomeAtStart() const {
    return m_store->read(kWelcomeKey) != QStringLiteral("0");
}

void ObservationModel::setWelcomeAtStart(bool show) const {
    m_store->writeAllLater({{kWelcomeKey, show ? QStringLiteral("1") : QStringLiteral("0")}});
}

}  // namespace skyreckon::model
