/*
 * Translates between the model's live objects and the logbook's plain records, and decides when
 * either a session snapshot or a log entry is worth handing over. Text edits go through a queued
 * look to saveIfChanged(), while finished operations go through onModelChanged(), which logs a fix
 * or Sun line first and then saves the session that carries the entry's id. Both paths compare
 * with what was handed over last, so a repeated signal with nothing new costs a comparison and no
 * write. start() has to run once before this works as meant, because it opens the logbook,
 * restores the last session and sets the state that later comparisons start from.
 */
#include "model/session_keeper.h"

#include "logbook/export/gpx_export.h"
#include "logbook/export/log_figures.h"
#include "logbook/export/pdf_export.h"
#include "logbook/export/save_file.h"
#include "model/input_reading.h"
#include "model/model_session.h"
#include "model/observation_model.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qdebug.h>
#include <QtCore/qdir.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qmetaobject.h>
#include <QtCore/qstandardpaths.h>
#include <QtCore/qurl.h>

#include <algorithm>
#include <exception>

namespace skyreckon::model {

using namespace skyreckon::binding;
using namespace skyreckon::logbook;

namespace {

// Filled by position, as are the other records built with braces here, so the order of values must
// follow the order of the record's fields.
ObserverRecord toRecord(const ObserverValues& o) {
    return {o.lat(),        o.lon(),     o.eye_height_m(), o.index_corr_arcmin(),
            o.course_deg(), o.speed_kn()};
}

ObserverValues toObserver(const ObserverRecord& o) {
    return ObserverValues(o.lat, o.lon, o.eyeHeightM, o.indexCorrArcmin, o.courseDeg, o.speedKn);
}

SightReduction toReduction(const ReducedSight& r) {
    return {
        r.dip_arcmin(), r.refraction_arcmin(), r.sd_parallax_arcmin(), r.ho_deg(),      r.hc_deg(),
        r.zn_deg(),     r.run_arcmin(),        r.ho_adv_deg(),         r.intercept_nm()};
}

// The two SightTexts are separate types with the same name, one in each namespace. The
// qualification is needed, since inside model the plain name means the model's own type.
logbook::SightTexts toRecord(const model::SightTexts& t) {
    return {t.altDeg, t.altMin, t.hour, t.minute, t.second};
}

model::SightTexts fromRecord(const logbook::SightTexts& t) {
    return {t.altDeg, t.altMin, t.hour, t.minute, t.second};
}

logbook::SightTexts rowTexts(const StarSightRow& row) {
    return toRecord(row.texts());
}

// The run's more shots and hands as the session keeps them (the hand numbers are the same).
QList<ShotRecord> toRecords(const ShotsState& shots) {
    QList<ShotRecord> records;
    for (const MoreShot& shot : shots.more) records.append({toRecord(shot.texts), int(shot.hand)});
    return records;
}

// A stored number that is neither of the two hand values becomes ByRule, so an unexpected value
// leaves the shot to the fit's rule.
ShotHand handFrom(int stored) {
    return stored == kShotKeptByHand      ? ShotHand::KeptByHand
           : stored == kShotLeftOutByHand ? ShotHand::LeftOutByHand
                                          : ShotHand::ByRule;
}

// The first shot's texts are the sight's own texts and travel separately, so only its hand is
// passed here; the records hold the second shot onwards.
ShotsState fromRecords(int firstHand, const QList<ShotRecord>& records) {
    ShotsState shots;
    shots.firstHand = handFrom(firstHand);
    for (const ShotRecord& r : records) shots.more.append({fromRecord(r.texts), handFrom(r.hand)});
    return shots;
}

int reasonRecord(ShotReason reason) {
    switch (reason) {
        case ShotReason::KeptByHand:
            return kShotUsedKeptByHand;
        case ShotReason::LeftOutByHand:
            return kShotLeftOutByNavigator;
        case ShotReason::OffTheLine:
            return kShotOffTheLine;
        case ShotReason::InUse:
            break;
    }
    return kShotInUse;
}

// Every shot of a run as the fit judged it, into the log's sight; nothing for a single shot.
void logRun(LogSight& sight, const SightShots& shots, const model::SightTexts& first,
            std::int64_t computeTime) {
    if (!shots.isRun()) return;
    const std::optional<RunOutcome>& outcome = shots.outcome();
    for (int shot = 0; shot < shots.count(); ++shot) {
        // Shot 0 lives in the sight's own texts and the rest in more(), hence the shift by one:
        // shot 3 reads more()[2].
        const model::SightTexts& texts = shot == 0 ? first : shots.more()[shot - 1].texts;
        LogShot s;
        s.texts = toRecord(texts);
        s.time = sightTime(texts.hour, texts.minute, texts.second, computeTime);
        s.hsDeg = sightAltitude(texts.altDeg, texts.altMin);
        s.hand = int(shots.hand(shot));
        const ShotJudgement* judgement = outcome ? outcome->judgementOf(shot) : nullptr;
        if (judgement != nullptr) {
            s.reason = reasonRecord(judgement->reason);
            s.distanceArcmin = judgement->distanceArcmin;
            // The distance from the other shots and its limit mean something only for a shot that
            // was judged; fitRun() clears both for the shots in use when fewer than three of them
            // remain.
            if (judgement->judged) {
                s.othersDistanceArcmin = judgement->othersDistanceArcmin;
                s.limitArcmin = judgement->limitArcmin;
            }
        } else if (shots.hand(shot) == ShotHand::LeftOutByHand) {
            s.reason = kShotLeftOutByNavigator;
        }
        sight.shots.append(s);
    }
    if (outcome && outcome->fitted()) {
        sight.scatterArcmin = outcome->fit.expectedScatterArcmin;
        sight.time = outcome->sightTime;
        sight.hsDeg = outcome->sightHsDeg;
    }
}

}  // namespace

SessionKeeper::SessionKeeper(ObservationModel& model, LogbookOptions options)
    : QObject(nullptr), m_model(model), m_logbook(std::make_unique<Logbook>(std::move(options))) {
    connect(&m_model, &ObservationModel::changed, this, &SessionKeeper::onModelChanged);
    // The texts of the session: the manual time, the Sun sight and every row (the list tells of
    // each row's texts, of rows added and removed).
    connect(&m_model, &ObservationModel::utcInputsChanged, this, &SessionKeeper::onTyped);
    connect(&m_model, &ObservationModel::sunTextsChanged, this, &SessionKeeper::onTyped);
    const SightRowList* rows = m_model.sightRows();
    connect(rows, &SightRowList::dataChanged, this, &SessionKeeper::onTyped);
    connect(rows, &SightRowList::rowsInserted, this, &SessionKeeper::onTyped);
    connect(rows, &SightRowList::rowsRemoved, this, &SessionKeeper::onTyped);
    connect(rows, &SightRowList::modelReset, this, &SessionKeeper::onTyped);
}

// Looks directly instead of relying on onTyped(), because a queued look still waiting is dropped
// with this object. capture() reads m_model, so the model's rows and texts must still exist at
// this point.
SessionKeeper::~SessionKeeper() {
    // What was typed since the last look; the logbook writes it before it closes.
    saveIfChanged();
}

void SessionKeeper::start() {
    m_logbook->open();
    m_rowsSeen = m_model.starRows();
    if (m_logbook->restoredSession()) restore(*m_logbook->restoredSession());
    // Taken after the restore, so the session just read back counts as already handed over and is
    // not written again until something differs.
    m_handedOver = capture();
}

void SessionKeeper::onTyped() {
    // One pending look covers any number of changes: five keystrokes before the event loop returns
    // queue one call. Changes that restore() itself causes are not typing and are ignored.
    if (m_lookPending || m_restoring) return;
    m_lookPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the save, so a change from here on can queue a look of its own.
            m_lookPending = false;
            saveIfChanged();
        },
        Qt::QueuedConnection);
}

// instant is the time the computation is for, and computedAt is the clock time at which it was
// done; the two can be days apart. Without an observer the record keeps its default observer
// values.
ComputationRecord SessionKeeper::record(std::int64_t instant) const {
    ComputationRecord r;
    r.instant = instant;
    r.computedAt = QDateTime::currentSecsSinceEpoch();
    if (m_model.observer()) r.observer = toRecord(*m_model.observer());
    return r;
}

SessionSnapshot SessionKeeper::capture() const {
    const ModelSession m = m_model.session();
    SessionSnapshot s;
    s.stars.reserve(m.stars.size());
    for (const StarRowState& row : m.stars) {
        const BodyPosition pos = row.star.pos();
        s.stars.append({row.star.number(), row.star.name(), pos.gha(), pos.dec(), pos.alt(),
                        pos.az(), toRecord(row.texts), row.excluded, int(row.shots.firstHand),
                        toRecords(row.shots)});
    }
    for (const BodyRowState& row : m.bodies)
        s.bodies.append({addedBodyCode(row.body), toRecord(row.texts), row.excluded,
                         int(row.shots.firstHand), toRecords(row.shots)});
    s.sun = toRecord(m.sun);
    s.sunFirstHand = int(m.sunShots.firstHand);
    s.sunMoreShots = toRecords(m.sunShots);
    s.manualUtc = m.manualUtc;
    s.dateText = m.dateText;
    s.hourText = m.hourText;
    s.minuteText = m.minuteText;
    s.secondText = m.secondText;
    // These come from the keeper and not from the model. Being part of the snapshot, a new fix or
    // entry id makes the session differ even when no text has changed.
    s.compute = m_compute;
    s.fix = m_fix;
    s.sunLine = m_sun;
    s.fixEntryId = m_fixEntryId;
    s.sunEntryId = m_sunEntryId;
    return s;
}

void SessionKeeper::saveIfChanged() {
    SessionSnapshot now = capture();
    if (now == m_handedOver) return;
    // Stored before it is passed on, so m_handedOver is the very snapshot that the logbook
    // receives.
    m_handedOver = std::move(now);
    m_logbook->saveSession(m_handedOver);
}

bool SessionKeeper::hasTypedSights() const {
    return capture().hasTypedSights();
}

// Gives no entry unless there is a valid fix with both its time and an observer. The id is left
// for the caller to set, since this method only describes what is on screen.
std::optional<LogEntry> SessionKeeper::fixEntry() const {
    const auto& fix = m_model.fix();
    if (!fix || !fix->valid() || !m_model.fixTime() || !m_model.observer()) return std::nullopt;
    LogEntry e;
    e.kind = EntryKind::StarFix;
    e.almanac = int(m_model.fixAlmanac().value_or(Almanac::Compact));
    e.referenceTime = *m_model.fixTime();
    e.dr = toRecord(*m_model.observer());
    QList<StarSightRow*> rows = m_model.starRows();
    rows.append(m_model.bodyRows());
    for (const StarSightRow* row : std::as_const(rows)) {
        const std::optional<double> hs = sightAltitude(row->altDegText(), row->altMinText());
        // A row without an altitude is no sight; an excluded one is kept with its texts.
        if (!row->reduced() && !(row->excluded() && hs)) continue;
        LogSight s;
        s.body = row->star().number();
        s.name = row->star().name();
        // An excluded row may have no reduction to take the time from, so its time is then read
        // from the typed texts and the compute time.
        s.time = row->reduced() ? row->reduced()->time()
                                : sightTime(row->hourText(), row->minuteText(), row->secondText(),
                                            m_model.computeTime());
        s.hsDeg = hs;
        if (row->reduced()) s.reduction = toReduction(*row->reduced());
        s.residualNm = row->residual();
        s.excluded = row->excluded();
        s.texts = rowTexts(*row);
        logRun(s, *row->shots(), row->texts(), m_model.computeTime());
        e.sights.append(s);
    }
    e.fixLat = fix->lat();
    e.fixLon = fix->lon();
    const auto& quality = m_model.fixQuality();
    if (quality && quality->hasSpread) {
        e.spreadNm = quality->ellipse95.semiMajorNm;  // the Fix card's "Spread"
        e.ellipse = EllipseRecord{quality->ellipse95.semiMajorNm, quality->ellipse95.semiMinorNm,
                                  quality->ellipse95.majorAxisDeg};
    }
    return e;
}

// Holds exactly one sight, with body number 0 for the Sun. As with fixEntry(), the id is left to
// the caller.
std::optional<LogEntry> SessionKeeper::sunEntry() const {
    const auto& sun = m_model.sunSight();
    if (!sun || !m_model.observer()) return std::nullopt;
    LogEntry e;
    e.kind = EntryKind::SunLine;
    e.almanac = int(m_model.sunAlmanac().value_or(Almanac::Compact));
    e.referenceTime = sun->time();
    e.dr = toRecord(*m_model.observer());
    LogSight s;
    s.body = 0;
    s.name = QStringLiteral("Sun");
    s.time = sun->time();
    s.hsDeg = sightAltitude(m_model.sunAltitudeDegText(), m_model.sunAltitudeMinText());
    s.reduction = toReduction(sun->sight());
    s.texts = {m_model.sunAltitudeDegText(), m_model.sunAltitudeMinText(), m_model.sunHourText(),
               m_model.sunMinuteText(), m_model.sunSecondText()};
    logRun(s, *m_model.sunShots(), fromRecord(s.texts), m_model.computeTime());
    e.sights.append(s);
    return e;
}

namespace {

// Whether a Sun line is the one logged worked again: typed alike from the same DR, either with
// the other almanac, or with other shots of its run left out or put back (which moves the run's
// time, so the reference time may differ then).
bool sameSightWorkedAgain(const LogEntry& line, const std::optional<LogEntry>& logged) {
    if (!logged || !(line.dr == logged->dr) || line.sights.size() != logged->sights.size())
        return false;
    bool handsDiffer = false;
    for (qsizetype i = 0; i < line.sights.size(); ++i) {
        const LogSight& a = line.sights[i];
        const LogSight& b = logged->sights[i];
        if (a.texts != b.texts || a.shots.size() != b.shots.size()) return false;
        for (qsizetype k = 0; k < a.shots.size(); ++k) {
            if (a.shots[k].texts != b.shots[k].texts) return false;
            handsDiffer = handsDiffer || a.shots[k].hand != b.shots[k].hand;
        }
    }
    // A changed hand is enough by itself, whatever the almanac or time. With equal hands the
    // almanac must differ and the time must match, so the same texts worked with the same almanac
    // for another day count as a new line.
    if (handsDiffer) return true;
    return line.almanac != logged->almanac && line.referenceTime == logged->referenceTime;
}

}  // namespace

void SessionKeeper::onModelChanged() {
    if (m_restoring) return;
    // Compares row pointers, not contents, so new row objects count as new rows even if they show
    // the same stars. Rows of added bodies are not part of this list and do not start a new entry.
    if (m_model.starRows() != m_rowsSeen) {
        // New rows (a Compute, or a new session): the entries of the old rows stay as logged.
        m_rowsSeen = m_model.starRows();
        m_compute.reset();
        if (m_model.sky()) m_compute = record(m_model.computeTime());
        // Record, id and last logged entry are dropped together for the fix and for the Sun line;
        // an id left behind would make the next result overwrite the old rows' entry.
        m_fix.reset();
        m_fixEntryId.reset();
        m_fixLogged.reset();
        m_sun.reset();
        m_sunEntryId.reset();
        m_sunLogged.reset();
        if (m_restoredComputedAt != 0) {
            m_restoredComputedAt = 0;
            emit restoredChanged();
        }
    }
    if (std::optional<LogEntry> entry = fixEntry()) {
        // The logged copy carries its id, so the fresh entry gets the same one before the
        // comparison; otherwise an unchanged fix could look different. With nothing logged yet the
        // comparison is always unequal.
        entry->id = m_fixEntryId.value_or(0);
        if (entry != m_fixLogged) {
            // An id is taken only when there is something to log, and then kept for these rows. If
            // the fix disappears for a while, the id stays and the next fix updates the same
            // entry.
            if (!m_fixEntryId) m_fixEntryId = m_logbook->newEntryId();
            entry->id = *m_fixEntryId;
            m_logbook->putEntry(*entry);
            m_fixLogged = entry;
            // Renewed only with a changed entry. record() reads the clock, so doing this on every
            // signal would make each snapshot differ from the last.
            m_fix = record(entry->referenceTime);
        }
    }
    if (std::optional<LogEntry> entry = sunEntry()) {
        entry->id = m_sunEntryId.value_or(0);
        if (entry != m_sunLogged) {
            // Each new Sun line is an entry of its own; the same sight worked again with the
            // other almanac, or with other shots of its run left out, replaces its entry.
            if (!m_sunEntryId || !sameSightWorkedAgain(*entry, m_sunLogged))
                m_sunEntryId = m_logbook->newEntryId();
            entry->id = *m_sunEntryId;
            m_logbook->putEntry(*entry);
            // Only the latest line is remembered. A sight typed again after a different one was
            // logged therefore gets a new entry.
            m_sunLogged = entry;
            m_sun = record(entry->referenceTime);
        }
    }
    // Comes last so that the snapshot includes the ids and records set above.
    saveIfChanged();
}

void SessionKeeper::restore(const SessionSnapshot& s) {
    ModelSession m;
    m.manualUtc = s.manualUtc;
    m.dateText = s.dateText;
    m.hourText = s.hourText;
    m.minuteText = s.minuteText;
    m.secondText = s.secondText;
    m.sun = fromRecord(s.sun);
    m.sunShots = fromRecords(s.sunFirstHand, s.sunMoreShots);
    // Rows and observers come back only with a stored Compute; otherwise just the typed time and
    // Sun texts are restored.
    if (s.compute) {
        m.compute = ComputedWith{s.compute->instant, toObserver(s.compute->observer)};
        for (const StarRowRecord& r : s.stars)
            m.stars.append(
                {StarEntry(r.body, r.name, BodyPosition(r.ghaDeg, r.decDeg, r.altDeg, r.azDeg)),
                 fromRecord(r.texts), r.excluded, fromRecords(r.firstHand, r.moreShots)});
        for (const AddedRowRecord& r : s.bodies) {
            const std::optional<AddedBody> body = addedBodyFromCode(r.code);
            if (!body) continue;  // a body this program does not know
            m.bodies.append(
                {*body, fromRecord(r.texts), r.excluded, fromRecords(r.firstHand, r.moreShots)});
        }
        if (s.fix) m.fixObserver = toObserver(s.fix->observer);
        if (s.sunLine) m.sunObserver = toObserver(s.sunLine->observer);
    }
    // Keeps the model's signals during the restore from being taken for new results, which would
    // log them again before the stored ids are in place.
    m_restoring = true;
    m_model.restoreSession(m);
    m_compute = s.compute;
    m_fix = s.fix;
    m_sun = s.sunLine;
    m_fixEntryId = s.fixEntryId;
    m_sunEntryId = s.sunEntryId;
    // Read again after the restore, so that the next change signal does not take the restored rows
    // for those of a new Compute and drop the ids.
    m_rowsSeen = m_model.starRows();
    // What the log already holds for these rows.
    m_fixLogged = fixEntry();
    // Gives the baseline the id that onModelChanged() will put on its fresh entry, so a restored
    // fix that has not changed is not logged again.
    if (m_fixLogged) m_fixLogged->id = m_fixEntryId.value_or(0);
    m_sunLogged = sunEntry();
    if (m_sunLogged) m_sunLogged->id = m_sunEntryId.value_or(0);
    // The latest of the three times wins: 100, 250 and 180 give 250, and no records at all give 0.
    m_restoredComputedAt = 0;
    for (const auto& r : {s.compute, s.fix, s.sunLine})
        if (r) m_restoredComputedAt = std::max<qint64>(m_restoredComputedAt, r->computedAt);
    m_restoring = false;
    emit restoredChanged();
}

bool SessionKeeper::letterByDefault() const {
    return localePaperSize() == PaperSize::Letter;
}

QString SessionKeeper::suggestedFixPath(const QString& kind) const {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    const std::int64_t time = m_model.fixTime().value_or(m_model.computeTime());
    // Colons are taken out of the time because Windows does not allow them in file names.
    return QDir(folder).filePath(QStringLiteral("skyreckon-") +
                                 figures::isoTime(time).remove(QLatin1Char(':')) +
                                 QLatin1Char('.') + kind);
}

bool SessionKeeper::fileExists(const QString& path) const {
    const QUrl url(path);
    // Accepts a file URL or a plain path: a path such as /home/a.pdf has no file scheme, so it is
    // used as it stands.
    return QFileInfo::exists(url.isLocalFile() ? url.toLocalFile() : path);
}

void SessionKeeper::saveFix(const std::function<void(const LogEntry&, const QString&)>& write,
                            const QString& path) {
    // Built afresh from the model instead of taken from m_fixLogged, so the file shows the fix as
    // it is now, under the id it has in the log.
    std::optional<LogEntry> entry = fixEntry();
    if (!entry) {
        emit operationFailed(tr("There is no fix to save."));
        return;
    }
    entry->id = m_fixEntryId.value_or(0);
    const QUrl url(path);
    const QString reason =
        reasonNotSaved([&] { write(*entry, url.isLocalFile() ? url.toLocalFile() : path); });
    if (!reason.isEmpty()) emit operationFailed(reason);
}

void SessionKeeper::saveFixPdf(const QString& path, bool letterPaper) {
    saveFix(
        [letterPaper](const LogEntry& entry, const QString& file) {
            saveEntryPdf(file, entry, letterPaper ? PaperSize::Letter : PaperSize::A4);
        },
        path);
}

void SessionKeeper::saveFixGpx(const QString& path) {
    saveFix([](const LogEntry& entry, const QString& file) { saveFile(file, logGpx({entry})); },
            path);
}

void SessionKeeper::newSession() {
    // The keeper's own records and ids are not touched here; onModelChanged() drops them when it
    // sees a different list of star rows.
    m_model.resetSession();
}

}  // namespace skyreckon::model
