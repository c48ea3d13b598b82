#include "model/session_keeper.h"

#include "logbook/export/gpx_export.h"
#include "logbook/export/log_figures.h"
#include "logbook/export/pdf_export.h"
#include "logbook/export/save_file.h"
#include "model/input_reading.h"
#include "model/observation_model.h"
#include "model/utc_calendar.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qdebug.h>
#include <QtCore/qdir.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qstandardpaths.h>
#include <QtCore/qurl.h>

#include <algorithm>
#include <exception>

namespace skyreckon::model {

using namespace skyreckon::binding;
using namespace skyreckon::logbook;

namespace {

// How often the typed texts are looked at: with the logbook's coalescing, a keystroke is on the
// disk well within a second.
constexpr int kPollMs = 250;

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

SightTexts rowTexts(const StarSightRow& row) {
    return {row.altDegText(), row.altMinText(), row.hourText(), row.minuteText(), row.secondText()};
}

}  // namespace

SessionKeeper::SessionKeeper(ObservationModel& model, LogbookOptions options)
    : QObject(nullptr), m_model(model), m_logbook(std::make_unique<Logbook>(std::move(options))) {
    m_poll.setInterval(kPollMs);
    connect(&m_poll, &QTimer::timeout, this, &SessionKeeper::saveIfChanged);
    connect(&m_model, &ObservationModel::changed, this, &SessionKeeper::onModelChanged);
}

SessionKeeper::~SessionKeeper() {
    // What was typed since the last look; the logbook writes it before it closes.
    saveIfChanged();
}

void SessionKeeper::start() {
    m_logbook->open();
    m_rowsSeen = m_model.starRows();
    if (m_logbook->restoredSession()) restore(*m_logbook->restoredSession());
    m_handedOver = capture();
    m_poll.start();
}

ComputationRecord SessionKeeper::record(std::int64_t instant) const {
    ComputationRecord r;
    r.instant = instant;
    r.computedAt = QDateTime::currentSecsSinceEpoch();
    if (m_model.observer()) r.observer = toRecord(*m_model.observer());
    return r;
}

SessionSnapshot SessionKeeper::capture() const {
    SessionSnapshot s;
    s.stars.reserve(m_model.starRows().size());
    for (const StarSightRow* row : m_model.starRows()) {
        const StarEntry star = row->star();
        const BodyPosition pos = star.pos();
        s.stars.append({star.number(), star.name(), pos.gha(), pos.dec(), pos.alt(), pos.az(),
                        rowTexts(*row), row->excluded()});
    }
    for (const StarSightRow* row : m_model.bodyRows())
        s.bodies.append({addedBodyCode(*row->added()), rowTexts(*row), row->excluded()});
    s.sun = {m_model.sunAltitudeDegText(), m_model.sunAltitudeMinText(), m_model.sunHourText(),
             m_model.sunMinuteText(), m_model.sunSecondText()};
    s.manualUtc = m_model.manualUtc();
    s.dateText = m_model.dateText();
    s.hourText = m_model.hourText();
    s.minuteText = m_model.minuteText();
    s.secondText = m_model.secondText();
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
    m_handedOver = std::move(now);
    m_logbook->saveSession(m_handedOver);
}

bool SessionKeeper::hasTypedSights() const {
    return capture().hasTypedSights();
}

std::optional<LogEntry> SessionKeeper::fixEntry() const {
    const auto& fix = m_model.fix();
    if (!fix || !fix->valid() || !m_model.fixTime() || !m_model.observer()) return std::nullopt;
    LogEntry e;
    e.kind = EntryKind::StarFix;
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
        s.time = row->reduced() ? row->reduced()->time()
                                : sightTime(row->hourText(), row->minuteText(), row->secondText(),
                                            m_model.computeTime());
        s.hsDeg = hs;
        if (row->reduced()) s.reduction = toReduction(*row->reduced());
        s.residualNm = row->residual();
        s.excluded = row->excluded();
        s.texts = rowTexts(*row);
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

std::optional<LogEntry> SessionKeeper::sunEntry() const {
    const auto& sun = m_model.sunSight();
    if (!sun || !m_model.observer()) return std::nullopt;
    LogEntry e;
    e.kind = EntryKind::SunLine;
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
    e.sights.append(s);
    return e;
}

void SessionKeeper::onModelChanged() {
    if (m_restoring) return;
    if (m_model.starRows() != m_rowsSeen) {
        // New rows (a Compute, or a new session): the entries of the old rows stay as logged.
        m_rowsSeen = m_model.starRows();
        m_compute.reset();
        if (m_model.sky()) m_compute = record(m_model.computeTime());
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
        entry->id = m_fixEntryId.value_or(0);
        if (entry != m_fixLogged) {
            if (!m_fixEntryId) m_fixEntryId = m_logbook->newEntryId();
            entry->id = *m_fixEntryId;
            m_logbook->putEntry(*entry);
            m_fixLogged = entry;
            m_fix = record(entry->referenceTime);
        }
    }
    if (std::optional<LogEntry> entry = sunEntry()) {
        entry->id = m_sunEntryId.value_or(0);
        if (entry != m_sunLogged) {
            // Each new Sun line is an entry of its own.
            m_sunEntryId = m_logbook->newEntryId();
            entry->id = *m_sunEntryId;
            m_logbook->putEntry(*entry);
            m_sunLogged = entry;
            m_sun = record(entry->referenceTime);
        }
    }
    saveIfChanged();
}

void SessionKeeper::restore(const SessionSnapshot& s) {
    ObservationModel& m = m_model;
    m_restoring = true;
    m.m_manualUtc = s.manualUtc;
    m.m_dateText = s.dateText;
    m.m_hourText = s.hourText;
    m.m_minuteText = s.minuteText;
    m.m_secondText = s.secondText;
    m.m_sunAltitudeDegText = s.sun.altDeg;
    m.m_sunAltitudeMinText = s.sun.altMin;
    m.m_sunHourText = s.sun.hour;
    m.m_sunMinuteText = s.sun.minute;
    m.m_sunSecondText = s.sun.second;
    try {
        if (s.compute) {
            // The sky and the Sun's day of the restored Compute, and its rows as they were
            // proposed then, with what was typed into them.
            const ComputationRecord& c = *s.compute;
            const ObserverRecord& o = c.observer;
            m.m_computeTime = c.instant;
            m.m_sky = m.binding().skyView(c.instant, o.lat, o.lon);
            m.releaseRows(m.m_retiredRows);
            m.releaseRows(m.m_starRows);
            const auto restoredRow = [&m](StarEntry star, const SightTexts& texts, bool excluded) {
                auto* row = new StarSightRow(std::move(star), texts.hour, texts.minute, &m);
                row->m_altDegText = texts.altDeg;
                row->m_altMinText = texts.altMin;
                row->m_secondText = texts.second;
                row->m_excluded = excluded;
                return row;
            };
            for (const StarRowRecord& r : s.stars) {
                m.m_starRows.append(restoredRow(
                    StarEntry(r.body, r.name, BodyPosition(r.ghaDeg, r.decDeg, r.altDeg, r.azDeg)),
                    r.texts, r.excluded));
            }
            // The added bodies, placed again for the restored instant and position.
            m.releaseRows(m.m_bodyRows);
            for (const AddedRowRecord& r : s.bodies) {
                const std::optional<AddedBody> body = addedBodyFromCode(r.code);
                if (!body) continue;  // a body this program does not know
                StarSightRow* row = restoredRow(StarEntry(), r.texts, r.excluded);
                row->m_added = body;
                m.m_bodyRows.append(row);
            }
            m.placeAddedBodies(o.lat, o.lon);
            const utc::CivilTime civil = utc::civilFromUnix(c.instant);
            const int year = static_cast<int>(civil.year);
            m.m_sunPanel =
                SunPanel(m.binding().sunRiseSet(year, civil.month, civil.day, o.lat, o.lon),
                         m.binding().nauticalTwilight(year, civil.month, civil.day, o.lat, o.lon),
                         m.binding().sunCulmination(year, civil.month, civil.day, o.lat, o.lon),
                         m.m_sky->sun());
            m.m_observer = toObserver(o);
            // The fix and the Sun line, computed again with the observer values they had.
            if (s.fix) m.runComputeFix(toObserver(s.fix->observer));
            if (s.sunLine) m.runComputeSun(toObserver(s.sunLine->observer));
        }
    } catch (const std::exception& error) {
        qWarning().noquote() << "The last session could not be computed again:" << error.what();
    }
    m_compute = s.compute;
    m_fix = s.fix;
    m_sun = s.sunLine;
    m_fixEntryId = s.fixEntryId;
    m_sunEntryId = s.sunEntryId;
    m_rowsSeen = m.starRows();
    // What the log already holds for these rows.
    m_fixLogged = fixEntry();
    if (m_fixLogged) m_fixLogged->id = m_fixEntryId.value_or(0);
    m_sunLogged = sunEntry();
    if (m_sunLogged) m_sunLogged->id = m_sunEntryId.value_or(0);
    m_restoredComputedAt = 0;
    for (const auto& r : {s.compute, s.fix, s.sunLine})
        if (r) m_restoredComputedAt = std::max<qint64>(m_restoredComputedAt, r->computedAt);
    m_restoring = false;
    emit restoredChanged();
    emit m.changed();
}

bool SessionKeeper::letterByDefault() const {
    return localePaperSize() == PaperSize::Letter;
}

QString SessionKeeper::suggestedFixPath(const QString& kind) const {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    const std::int64_t time = m_model.fixTime().value_or(m_model.computeTime());
    return QDir(folder).filePath(QStringLiteral("skyreckon-") +
                                 figures::isoTime(time).remove(QLatin1Char(':')) +
                                 QLatin1Char('.') + kind);
}

bool SessionKeeper::fileExists(const QString& path) const {
    const QUrl url(path);
    return QFileInfo::exists(url.isLocalFile() ? url.toLocalFile() : path);
}

QString SessionKeeper::saveFixPdf(const QString& path, bool letterPaper) const {
    std::optional<LogEntry> entry = fixEntry();
    if (!entry) return tr("There is no fix to save.");
    entry->id = m_fixEntryId.value_or(0);
    const QUrl url(path);
    QString error;
    if (saveEntryPdf(url.isLocalFile() ? url.toLocalFile() : path, *entry,
                     letterPaper ? PaperSize::Letter : PaperSize::A4, &error))
        return QString();
    return error.isEmpty() ? tr("The file could not be written.") : error;
}

QString SessionKeeper::saveFixGpx(const QString& path) const {
    std::optional<LogEntry> entry = fixEntry();
    if (!entry) return tr("There is no fix to save.");
    entry->id = m_fixEntryId.value_or(0);
    const QUrl url(path);
    QString error;
    if (saveFile(url.isLocalFile() ? url.toLocalFile() : path, logGpx({*entry}), &error))
        return QString();
    return error.isEmpty() ? tr("The file could not be written.") : error;
}

void SessionKeeper::newSession() {
    ObservationModel& m = m_model;
    // The rows on screen stay alive until the next Compute, as Compute keeps them.
    m.releaseRows(m.m_retiredRows);
    m.m_retiredRows = std::exchange(m.m_starRows, {});
    m.m_retiredRows.append(std::exchange(m.m_bodyRows, {}));
    m.m_moonPlanets.reset();
    m.m_moonPlanetsNotice.clear();
    m.m_computeTime = 0;
    m.m_sky.reset();
    m.m_sunPanel.reset();
    m.setReducedSights({});
    m.m_fix.reset();
    m.m_fixTime.reset();
    m.m_sunSight.reset();
    m.m_observer.reset();
    m.m_message.reset();
    m.m_sunAltitudeDegText.clear();
    m.m_sunAltitudeMinText.clear();
    m.m_sunHourText.clear();
    m.m_sunMinuteText.clear();
    m.m_sunSecondText.clear();
    emit m.changed();
}

}  // namespace skyreckon::model
