/*
 * Keeps the current session and the log entries in an SQLite file through Qt's SQL module. open()
 * checks the file from the outside in (file system, first bytes, table names, schema version)
 * before it switches the journal or migrates, and then sets m_version, from which the reads choose
 * their SQL. Columns are matched to fields by position, so the column lists, the functions that
 * read a row and the bind order of the writes have to change together. An entry is spread over
 * four tables, which is why putEntry and purgeRemoved need the caller's transaction around them.
 * SQL failures are kept by noteError for lastFailure(), while the methods themselves return just
 * false, nothing or an empty result.
 */
#include "logbook/log_database.h"

#include "logbook/log_schema.h"
#include "logbook/session_codec.h"

#include <QtCore/qatomic.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qhash.h>
#include <QtCore/qloggingcategory.h>
#include <QtCore/qvariant.h>
#include <QtSql/qsqldatabase.h>
#include <QtSql/qsqlerror.h>
#include <QtSql/qsqlquery.h>

namespace skyreckon::logbook {

namespace {

Q_LOGGING_CATEGORY(lcDatabase, "skyreckon.logbook")

// SQLite's primary result codes that decide what the logbook does.
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteReadOnly = 8;
constexpr int kSqliteIoError = 10;
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteFull = 13;
constexpr int kSqliteCantOpen = 14;
constexpr int kSqliteNotADatabase = 26;

// Sorts an SQL error by what can be done about it: a damaged file can be set aside, while a busy,
// full or read-only one may work later. An error without a numeric native code, such as one raised
// by Qt itself, gives Other.
Failure classify(const QSqlError& error) {
    bool ok = false;
    // SQLite may report an extended code, whose low byte is the primary code. For example 266, a
    // failed read, is 256 + 10, and 266 & 0xff gives 10, kSqliteIoError. Without the mask the
    // extended codes would fall through to Other.
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
    if (!ok) return Failure::Other;
    switch (code) {
        case kSqliteCorrupt:
        case kSqliteNotADatabase:
            return Failure::Unreadable;
        case kSqliteBusy:
        case kSqliteLocked:
        case kSqliteReadOnly:
        case kSqliteIoError:
        case kSqliteFull:
        case kSqliteCantOpen:
            return Failure::CannotWrite;
        default:
            return Failure::Other;
    }
}

// Qt keeps its connections in a registry by name for the whole process, so two LogDatabase objects
// must not share one. The counter hands out its old value, so the names run skyreckon-logbook-0,
// skyreckon-logbook-1 and so on. Relaxed order is enough, since just the uniqueness of the number
// matters.
QString nextConnectionName() {
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("skyreckon-logbook-%1").arg(counter.fetchAndAddRelaxed(1));
}

// An absent value becomes an invalid QVariant, which Qt binds as SQL NULL; optionalDouble turns it
// back on reading. Zero stays a value of its own both ways: a fix latitude of 0 on the equator is
// stored as 0 and read as 0, not as absent.
QVariant bindable(const std::optional<double>& value) {
    return value ? QVariant(*value) : QVariant();
}

// A text for a NOT NULL column: Qt binds a null QString as SQL NULL, an empty one as ''.
QString text(const QString& value) {
    return value.isNull() ? QStringLiteral("") : value;
}

std::optional<double> optionalDouble(const QVariant& value) {
    if (value.isNull()) return std::nullopt;
    return value.toDouble();
}

// Fifteen columns, read as 0 to 14 by entryFromRow and bound in this order by putEntry. The names
// carry no table prefix although they are also used in the join with c, so a compass_check column
// of the same name would make them ambiguous.
const QString kEntryColumns = QStringLiteral(
    "id, kind, reference_time, dr_lat, dr_lon, eye_height_m, index_corr_arcmin, course_deg, "
    "speed_kn, fix_lat, fix_lon, spread_nm, ellipse_major_nm, ellipse_minor_nm, "
    "ellipse_axis_deg");

// A compass check's figures, from the table joined to its entry row as c.
const QString kCompassColumns = QStringLiteral(
    "c.body, c.name, c.compass_bearing_deg, c.true_azimuth_deg, c.error_deg, c.variation_deg, "
    "c.deviation_deg, c.heading_deg, c.amplitude");

// Twenty-two columns, read as 0 to 21 by sightFromRow; sightColumns() adds the scatter as column
// 22. entry_id comes first because entries() uses it to find the entry a row belongs to. The
// position column is left out here, so putEntry names it separately.
const QString kSightColumns = QStringLiteral(
    "entry_id, body, name, time, hs_deg, reduced, dip_arcmin, refraction_arcmin, "
    "sd_parallax_arcmin, ho_deg, hc_deg, zn_deg, run_arcmin, ho_advanced_deg, intercept_nm, "
    "residual_nm, excluded, alt_deg_text, alt_min_text, hour_text, minute_text, second_text");

// The shots of a run, kSightColumns' entry_id first likewise.
const QString kShotColumns = QStringLiteral(
    "entry_id, sight_position, position, alt_deg_text, alt_min_text, hour_text, minute_text, "
    "second_text, time, hs_deg, hand, reason, distance_arcmin, others_distance_arcmin, "
    "limit_arcmin");

EntryKind kindFromColumn(const QVariant& value) {
    // A number that matches neither of the two named kinds is read as StarFix, so an unknown kind
    // still yields an entry and no error.
    switch (value.toInt()) {
        case int(EntryKind::SunLine):
            return EntryKind::SunLine;
        case int(EntryKind::CompassCheck):
            return EntryKind::CompassCheck;
        default:
            return EntryKind::StarFix;
    }
}

// The compass figures (kCompassColumns) from the column `first` on, absent for an entry of
// another kind (no row joined).
std::optional<CompassRecord> compassFromRow(const QSqlQuery& q, int first) {
    // The first column, c.body, stands for the whole row: putCompass binds a plain number there,
    // so NULL means that the left join found no compass row.
    if (q.value(first).isNull()) return std::nullopt;
    CompassRecord c;
    c.body = q.value(first).toInt();
    c.name = q.value(first + 1).toString();
    c.compassBearingDeg = q.value(first + 2).toDouble();
    c.trueAzimuthDeg = q.value(first + 3).toDouble();
    c.errorDeg = q.value(first + 4).toDouble();
    c.variationDeg = optionalDouble(q.value(first + 5));
    c.deviationDeg = optionalDouble(q.value(first + 6));
    c.headingDeg = optionalDouble(q.value(first + 7));
    c.amplitude = q.value(first + 8).toBool();
    return c;
}

// Reads kEntryColumns followed by kCompassColumns and the almanac.
LogEntry entryFromRow(const QSqlQuery& q) {
    LogEntry entry;
    entry.id = q.value(0).toLongLong();
    entry.kind = kindFromColumn(q.value(1));
    entry.referenceTime = q.value(2).toLongLong();
    // Filled by position: columns 3 to 8 must follow both kEntryColumns and the order in which the
    // fields of dr are declared. All six are plain doubles, so a swapped pair would still compile.
    entry.dr = {q.value(3).toDouble(), q.value(4).toDouble(), q.value(5).toDouble(),
                q.value(6).toDouble(), q.value(7).toDouble(), q.value(8).toDouble()};
    entry.fixLat = optionalDouble(q.value(9));
    entry.fixLon = optionalDouble(q.value(10));
    entry.spreadNm = optionalDouble(q.value(11));
    // putEntry writes the three ellipse columns all filled or all NULL, so looking at the first is
    // enough to tell whether there is an ellipse.
    if (!q.value(12).isNull()) {
        entry.ellipse =
            EllipseRecord{q.value(12).toDouble(), q.value(13).toDouble(), q.value(14).toDouble()};
    }
    // The fifteen entry columns take 0 to 14, so the nine compass columns take 15 to 23 and the
    // almanac comes at 24. A column added to either list shifts these numbers, and those in
    // summaries() too if it is a compass column.
    entry.compass = compassFromRow(q, 15);
    entry.almanac = q.value(24).toInt();
    return entry;
}

LogSight sightFromRow(const QSqlQuery& q) {
    LogSight sight;
    sight.body = q.value(1).toInt();
    sight.name = q.value(2).toString();
    sight.time = q.value(3).toLongLong();
    sight.hsDeg = optionalDouble(q.value(4));
    if (q.value(5).toBool()) {
        sight.reduction =
            SightReduction{q.value(6).toDouble(),  q.value(7).toDouble(),  q.value(8).toDouble(),
                           q.value(9).toDouble(),  q.value(10).toDouble(), q.value(11).toDouble(),
                           q.value(12).toDouble(), q.value(13).toDouble(), q.value(14).toDouble()};
    }
    sight.residualNm = optionalDouble(q.value(15));
    sight.excluded = q.value(16).toBool();
    sight.texts = {q.value(17).toString(), q.value(18).toString(), q.value(19).toString(),
                   q.value(20).toString(), q.value(21).toString()};
    // Column 22 is there for each schema version, because sightColumns() selects a NULL in its
    // place for files without the scatter; such a sight comes back with no scatter value.
    sight.scatterArcmin = optionalDouble(q.value(22));
    return sight;
}

// A shot's row (kShotColumns).
LogShot shotFromRow(const QSqlQuery& q) {
    LogShot shot;
    shot.texts = {q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                  q.value(6).toString(), q.value(7).toString()};
    shot.time = q.value(8).toLongLong();
    shot.hsDeg = optionalDouble(q.value(9));
    shot.hand = q.value(10).toInt();
    shot.reason = q.value(11).toInt();
    shot.distanceArcmin = optionalDouble(q.value(12));
    shot.othersDistanceArcmin = optionalDouble(q.value(13));
    shot.limitArcmin = optionalDouble(q.value(14));
    return shot;
}

// Puts a shot's row (sight_position 1, position 2) on the sight of its entry; a row beyond the
// entry's sights (none is written so) is passed over.
void attachShot(LogEntry& entry, const QSqlQuery& q) {
    const int sight = q.value(1).toInt();
    if (sight < 0 || sight >= entry.sights.size()) return;
    // The stored sight_position serves directly as a list index: putEntry numbers the sights from
    // 0 without gaps, and the readers fetch them ordered by position. A shot with sight_position 1
    // therefore goes to the second sight. The sights must all be loaded before the first shot is
    // attached.
    entry.sights[sight].shots.append(shotFromRow(q));
}

}  // namespace

LogDatabase::LogDatabase(QString path)
    : m_path(std::move(path)), m_connection(nextConnectionName()) {}

LogDatabase::~LogDatabase() {
    close();
}

// May be called at any time and more than once: without a registered connection it does nothing.
// open() relies on this, both to start afresh and to clean up after a failure at any stage.
// m_lastFailure is left as it is, so the reason for a failed open can still be asked for
// afterwards.
void LogDatabase::close() {
    if (!QSqlDatabase::contains(m_connection)) return;
    {
        // The handle lives in a block of its own because Qt wants no QSqlDatabase or query on a
        // connection to be alive when removeDatabase() is called; otherwise it warns and those
        // objects stop working.
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
    m_open = false;
}

// Records the latest failure and logs it. A later success does not clear it, as just open() sets
// it back to None, so lastFailure() says something about a call only after that call has reported
// failure.
void LogDatabase::noteError(const QSqlError& error) {
    m_lastFailure = classify(error);
    m_lastErrorText = error.text();
    qCWarning(lcDatabase) << "logbook" << m_path << error.nativeErrorCode() << error.text();
}

QString LogDatabase::almanacColumn() const {
    // A file from before the almanac was kept (read as it is, read-only) holds entries of the
    // compact almanac only.
    return m_version >= 3 ? QStringLiteral("entry.almanac") : QStringLiteral("0");
}

// Both variants have the same number of columns in the same order, so sightFromRow needs no case
// for the version. The name scatter_arcmin may appear in a SELECT of an old file only in this way,
// since the table itself lacks it.
QString LogDatabase::sightColumns() const {
    // A file from before runs of shots (read as it is, read-only) has no scatter column.
    return kSightColumns + (m_version >= 4 ? QStringLiteral(", scatter_arcmin")
                                           : QStringLiteral(", NULL AS scatter_arcmin"));
}

QString LogDatabase::entriesWithCompass() const {
    // A file from before the compass checks (read as it is, read-only) has no compass table: its
    // entries join an empty row source of the same columns.
    const QString compass =
        m_version >= 2 ? QStringLiteral("compass_check")
                       : QStringLiteral(
                             "(SELECT NULL AS entry_id, NULL AS body, NULL AS name, "
                             "NULL AS compass_bearing_deg, NULL AS true_azimuth_deg, "
                             "NULL AS error_deg, NULL AS variation_deg, NULL AS deviation_deg, "
                             "NULL AS heading_deg, NULL AS amplitude LIMIT 0)");
    // A left join keeps the entries without a compass check; their c columns are NULL, which
    // compassFromRow reads as no record. With the substitute for old files, whose LIMIT 0 yields
    // no rows, this holds for each entry.
    return QStringLiteral("entry LEFT JOIN %1 c ON c.entry_id = entry.id").arg(compass);
}

bool LogDatabase::exec(QSqlQuery& query) {
    if (query.exec()) return true;
    noteError(query.lastError());
    return false;
}

bool LogDatabase::exec(const QString& statement) {
    // The false tells Qt not to open a closed connection by itself, so a statement after close()
    // fails instead of quietly reopening the file without the checks in open().
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (query.exec(statement)) return true;
    noteError(query.lastError());
    return false;
}

// Each return other than Ready leaves the database closed. The early returns, made before SQLite
// is involved, leave lastFailure() at None, so the caller has to go by the outcome and not by the
// failure.
OpenOutcome LogDatabase::open(bool readOnly) {
    close();
    m_readOnly = readOnly;
    m_lastFailure = Failure::None;
    const QFileInfo file(m_path);
    // A folder or a file this user may not read where the logbook should be is no logbook.
    if (file.exists() && (!file.isFile() || !file.isReadable())) return OpenOutcome::Unreadable;
    // A read-only open cannot create the file. A missing file is therefore not treated as
    // unreadable, which would have the caller set aside something that does not exist.
    if (readOnly && !file.exists()) return OpenOutcome::CannotWrite;

    // A file that is not an SQLite database is told by its first bytes, before SQLite opens it:
    // SQLite would delete a -wal file beside it that it cannot make sense of, and that file
    // belongs with the rest of what is set aside.
    if (file.exists() && file.size() > 0) {
        QFile head(m_path);
        if (!head.open(QIODevice::ReadOnly)) return OpenOutcome::Unreadable;
        // The SQLite header begins with these 15 characters and a zero byte. The explicit length
        // of 16 takes in the string's closing zero; without it the array would hold 15 bytes and
        // never equal the 16 read. A file shorter than 16 bytes fails here as well, while an empty
        // one skips the test, since SQLite takes it for a new database.
        if (head.read(16) != QByteArray("SQLite format 3", 16)) return OpenOutcome::Unreadable;
    }

    bool opened = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        db.setDatabaseName(m_path);
        // With the busy timeout SQLite waits up to 3000 ms for another connection's lock before a
        // statement fails as busy. The read-only option also keeps SQLite from creating the file.
        db.setConnectOptions(readOnly
                                 ? QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=3000")
                                 : QStringLiteral("QSQLITE_BUSY_TIMEOUT=3000"));
        opened = db.open();
        if (!opened) noteError(db.lastError());
    }
    if (!opened) {
        close();
        return m_lastFailure == Failure::Unreadable ? OpenOutcome::Unreadable
                                                    : OpenOutcome::CannotWrite;
    }
    m_open = true;
    // A file that is not a database, or is damaged, fails on its first read: the header.
    if (!exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        const Failure failure = m_lastFailure;
        close();
        return failure == Failure::Unreadable ? OpenOutcome::Unreadable : OpenOutcome::CannotWrite;
    }
    // Nothing is changed in a file before it is known to be a logbook this version can read.
    int version = 0;
    if (const OpenOutcome found = inspect(&version); found != OpenOutcome::Ready) {
        close();
        return found;
    }
    if (!readOnly) {
        // WAL: the writer's commits do not block a reader, and a killed process leaves the
        // committed transactions in the log for the next open. FULL: each commit is on the disk
        // before it is reported saved, so a power failure loses no confirmed save either.
        if (!exec(QStringLiteral("PRAGMA journal_mode=WAL")) ||
            !exec(QStringLiteral("PRAGMA synchronous=FULL"))) {
            const Failure failure = m_lastFailure;
            close();
            return failure == Failure::Unreadable ? OpenOutcome::Unreadable
                                                  : OpenOutcome::CannotWrite;
        }
    }
    const OpenOutcome outcome = migrate(version);
    if (outcome != OpenOutcome::Ready) close();
    // Read-only, an older file is read at its own version.
    m_version = readOnly && version > 0 ? version : kSchemaVersion;
    return outcome;
}

// Reads only, so a file that turns out to be foreign or too new is left unchanged. A database
// without any tables gives version 0 and Ready, which leads migrate() to create everything; other
// tables without schema_version mean a foreign file.
OpenOutcome LogDatabase::inspect(int* versionOut) {
    const QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery tables(db);
    if (!tables.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
        noteError(tables.lastError());
        return m_lastFailure == Failure::Unreadable ? OpenOutcome::Unreadable
                                                    : OpenOutcome::CannotWrite;
    }
    bool hasVersionTable = false, hasOtherTables = false;
    while (tables.next()) {
        if (tables.value(0).toString() == QLatin1String("schema_version"))
            hasVersionTable = true;
        else
            hasOtherTables = true;
    }
    // Another program's database in the logbook's place is not a logbook.
    if (!hasVersionTable && hasOtherTables) return OpenOutcome::Unreadable;

    int version = 0;
    if (hasVersionTable) {
        QSqlQuery read(db);
        // A version table without a row is treated like one that cannot be read: without a number
        // there is no telling which migrations the tables have been through.
        if (!read.exec(QStringLiteral("SELECT version FROM schema_version")) || !read.next()) {
            noteError(read.lastError());
            return OpenOutcome::Unreadable;
        }
        version = read.value(0).toInt();
    }
    *versionOut = version;
    return version > kSchemaVersion ? OpenOutcome::NewerSchema : OpenOutcome::Ready;
}

// Runs the steps above the file's version in one transaction. SQLite includes table changes in a
// transaction, so a failure at any step leaves the file whole at its old version, and the next
// open can try again.
OpenOutcome LogDatabase::migrate(int version) {
    if (version == kSchemaVersion) return OpenOutcome::Ready;
    const QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    const bool hasVersionTable = version > 0;
    // Read-only, nothing can be upgraded: an older logbook is accepted as it stands, but an empty
    // database has no tables to read from and is turned down.
    if (m_readOnly) return version == 0 ? OpenOutcome::CannotWrite : OpenOutcome::Ready;

    if (!begin()) return OpenOutcome::CannotWrite;
    bool ok = hasVersionTable ||
              exec(QStringLiteral("CREATE TABLE schema_version (version INTEGER NOT NULL)"));
    for (const Migration& step : migrations()) {
        // Since version moves up with each step, the list has to be in ascending order: a lower
        // step placed after a higher one would be skipped. A file at version 2 skips the steps up
        // to 2 and begins with the first one above it.
        if (!ok || step.toVersion <= version) continue;
        for (const QString& statement : step.statements) ok = ok && exec(statement);
        if (!ok) break;
        QSqlQuery write(db);
        // The table holds a single row. A new file gets it from the first step through INSERT;
        // version is then no longer 0, so the following steps update that row and do not add more.
        write.prepare(version == 0 ? QStringLiteral("INSERT INTO schema_version VALUES (?)")
                                   : QStringLiteral("UPDATE schema_version SET version = ?"));
        write.addBindValue(step.toVersion);
        ok = exec(write);
        version = step.toVersion;
    }
    if (ok && commit()) return OpenOutcome::Ready;
    rollback();
    return OpenOutcome::CannotWrite;
}

bool LogDatabase::begin() {
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (db.transaction()) return true;
    noteError(db.lastError());
    return false;
}

// Whatever makes it fail, the transaction is over when this returns, so the caller can begin a new
// one at once and must write all its changes again. The write fault is asked before the real
// commit, so nothing reaches the file in that case.
bool LogDatabase::commit() {
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (m_writeFault && m_writeFault()) {
        db.rollback();
        m_lastFailure = Failure::CannotWrite;
        m_lastErrorText = QStringLiteral("database or disk is full (injected)");
        return false;
    }
    if (db.commit()) return true;
    noteError(db.lastError());
    // SQLite can leave the transaction open after a failed commit, for example when the file is
    // busy. Without the rollback the next begin() would fail, because transactions do not nest.
    db.rollback();
    return false;
}

void LogDatabase::rollback() {
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    // The result is ignored on purpose of keeping the first error: migrate() also comes here after
    // commit() has already rolled back, and the failure recorded then stays the one that is
    // reported.
    db.rollback();
}

// The session is one row with the fixed id 1, so each save replaces the one before it and
// readSession() knows where to look.
bool LogDatabase::writeSession(const SessionSnapshot& session, std::int64_t savedAt) {
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.prepare(
        QStringLiteral("INSERT OR REPLACE INTO session (id, saved_at, document) VALUES (1, ?, ?)"));
    query.addBindValue(qint64(savedAt));
    query.addBindValue(QString::fromUtf8(encodeSession(session)));
    return exec(query);
}

bool LogDatabase::putEntry(const LogEntry& entry) {
    const QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery query(db);
    // An existing id is updated in place. Unlike INSERT OR REPLACE this keeps the columns that are
    // not named, deleted among them, so an entry marked removed stays marked when it is put again.
    // sight_count is stored with the entry so that summaries() can show it without touching the
    // sight table.
    query.prepare(QStringLiteral("INSERT INTO entry (%1, sight_count, almanac) VALUES "
                                 "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                                 "ON CONFLICT (id) DO UPDATE SET kind = excluded.kind, "
                                 "reference_time = excluded.reference_time, "
                                 "dr_lat = excluded.dr_lat, dr_lon = excluded.dr_lon, "
                                 "eye_height_m = excluded.eye_height_m, "
                                 "index_corr_arcmin = excluded.index_corr_arcmin, "
                                 "course_deg = excluded.course_deg, speed_kn = excluded.speed_kn, "
                                 "fix_lat = excluded.fix_lat, fix_lon = excluded.fix_lon, "
                                 "spread_nm = excluded.spread_nm, "
                                 "ellipse_major_nm = excluded.ellipse_major_nm, "
                                 "ellipse_minor_nm = excluded.ellipse_minor_nm, "
                                 "ellipse_axis_deg = excluded.ellipse_axis_deg, "
                                 "sight_count = excluded.sight_count, "
                                 "almanac = excluded.almanac")
                      .arg(kEntryColumns));
    query.addBindValue(qint64(entry.id));
    query.addBindValue(int(entry.kind));
    query.addBindValue(qint64(entry.referenceTime));
    query.addBindValue(entry.dr.lat);
    query.addBindValue(entry.dr.lon);
    query.addBindValue(entry.dr.eyeHeightM);
    query.addBindValue(entry.dr.indexCorrArcmin);
    query.addBindValue(entry.dr.courseDeg);
    query.addBindValue(entry.dr.speedKn);
    query.addBindValue(bindable(entry.fixLat));
    query.addBindValue(bindable(entry.fixLon));
    query.addBindValue(bindable(entry.spreadNm));
    const auto& e = entry.ellipse;
    query.addBindValue(e ? QVariant(e->semiMajorNm) : QVariant());
    query.addBindValue(e ? QVariant(e->semiMinorNm) : QVariant());
    query.addBindValue(e ? QVariant(e->majorAxisDeg) : QVariant());
    query.addBindValue(int(entry.sights.size()));
    query.addBindValue(entry.almanac);
    if (!exec(query)) return false;

    // An entry put again replaces its sights and their shots whole.
    for (const QString& table : {QStringLiteral("sight"), QStringLiteral("shot")}) {
        QSqlQuery clear(db);
        // Without this, an entry that goes from five sights to three would keep the old rows at
        // positions 3 and 4. The table name cannot be a bound value, so it is put into the text
        // from the fixed list above.
        clear.prepare(QStringLiteral("DELETE FROM %1 WHERE entry_id = ?").arg(table));
        clear.addBindValue(qint64(entry.id));
        if (!exec(clear)) return false;
    }

    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO sight (position, %1, scatter_arcmin) VALUES (?, ?, "
                                  "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                  "?)")
                       .arg(kSightColumns));
    for (qsizetype i = 0; i < entry.sights.size(); ++i) {
        const LogSight& s = entry.sights[i];
        const auto& r = s.reduction;
        // Gives one figure of the reduction, or NULL when the sight has none, so that the nine
        // columns are filled or empty together and agree with the reduced flag bound before them.
        auto reduced = [&](double SightReduction::*field) {
            return r ? QVariant((*r).*field) : QVariant();
        };
        // The order is position, then kSightColumns, then the scatter: 24 values in all. Each
        // exec() sets the bind position back to the start, so the one prepared statement serves
        // every sight in turn.
        insert.addBindValue(int(i));
        insert.addBindValue(qint64(entry.id));
        insert.addBindValue(s.body);
        insert.addBindValue(text(s.name));
        insert.addBindValue(qint64(s.time));
        insert.addBindValue(bindable(s.hsDeg));
        insert.addBindValue(r.has_value());
        insert.addBindValue(reduced(&SightReduction::dipArcmin));
        insert.addBindValue(reduced(&SightReduction::refractionArcmin));
        insert.addBindValue(reduced(&SightReduction::sdParallaxArcmin));
        insert.addBindValue(reduced(&SightReduction::hoDeg));
        insert.addBindValue(reduced(&SightReduction::hcDeg));
        insert.addBindValue(reduced(&SightReduction::znDeg));
        insert.addBindValue(reduced(&SightReduction::runArcmin));
        insert.addBindValue(reduced(&SightReduction::hoAdvancedDeg));
        insert.addBindValue(reduced(&SightReduction::interceptNm));
        insert.addBindValue(bindable(s.residualNm));
        insert.addBindValue(s.excluded);
        insert.addBindValue(text(s.texts.altDeg));
        insert.addBindValue(text(s.texts.altMin));
        insert.addBindValue(text(s.texts.hour));
        insert.addBindValue(text(s.texts.minute));
        insert.addBindValue(text(s.texts.second));
        insert.addBindValue(bindable(s.scatterArcmin));
        if (!exec(insert)) return false;
        if (!putShots(entry.id, int(i), s.shots)) return false;
    }
    return putCompass(entry);
}

// Inserts only: putEntry has already deleted the entry's old shots. The numbers sightPosition and
// i become sight_position and position, from which the readers restore both the sight and the
// order within its run.
bool LogDatabase::putShots(std::int64_t entryId, int sightPosition, const QList<LogShot>& shots) {
    if (shots.isEmpty()) return true;
    QSqlQuery insert(QSqlDatabase::database(m_connection, false));
    insert.prepare(QStringLiteral("INSERT INTO shot (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                  "?, ?, ?, ?)")
                       .arg(kShotColumns));
    for (qsizetype i = 0; i < shots.size(); ++i) {
        const LogShot& shot = shots[i];
        insert.addBindValue(qint64(entryId));
        insert.addBindValue(sightPosition);
        insert.addBindValue(int(i));
        insert.addBindValue(text(shot.texts.altDeg));
        insert.addBindValue(text(shot.texts.altMin));
        insert.addBindValue(text(shot.texts.hour));
        insert.addBindValue(text(shot.texts.minute));
        insert.addBindValue(text(shot.texts.second));
        insert.addBindValue(qint64(shot.time));
        insert.addBindValue(bindable(shot.hsDeg));
        insert.addBindValue(shot.hand);
        insert.addBindValue(shot.reason);
        insert.addBindValue(bindable(shot.distanceArcmin));
        insert.addBindValue(bindable(shot.othersDistanceArcmin));
        insert.addBindValue(bindable(shot.limitArcmin));
        if (!exec(insert)) return false;
    }
    return true;
}

bool LogDatabase::putCompass(const LogEntry& entry) {
    const QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery clear(db);
    // Deleted even if the entry has no compass figures now, so that an entry put again without
    // them does not keep its earlier ones.
    clear.prepare(QStringLiteral("DELETE FROM compass_check WHERE entry_id = ?"));
    clear.addBindValue(qint64(entry.id));
    if (!exec(clear)) return false;
    if (!entry.compass) return true;
    const CompassRecord& c = *entry.compass;
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral(
        "INSERT INTO compass_check (entry_id, body, name, compass_bearing_deg, true_azimuth_deg, "
        "error_deg, variation_deg, deviation_deg, heading_deg, amplitude) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    insert.addBindValue(qint64(entry.id));
    insert.addBindValue(c.body);
    insert.addBindValue(text(c.name));
    insert.addBindValue(c.compassBearingDeg);
    insert.addBindValue(c.trueAzimuthDeg);
    insert.addBindValue(c.errorDeg);
    insert.addBindValue(bindable(c.variationDeg));
    insert.addBindValue(bindable(c.deviationDeg));
    insert.addBindValue(bindable(c.headingDeg));
    insert.addBindValue(c.amplitude ? 1 : 0);
    return exec(insert);
}

// Marks the entry and leaves all its rows in place, so the mark can be taken back until
// purgeRemoved() runs. An id that does not exist changes no row and still returns true.
bool LogDatabase::setRemoved(std::int64_t id, bool removed) {
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.prepare(QStringLiteral("UPDATE entry SET deleted = ? WHERE id = ?"));
    query.addBindValue(removed ? 1 : 0);
    query.addBindValue(qint64(id));
    return exec(query);
}

bool LogDatabase::purgeRemoved() {
    // The entry rows go last, because the other three deletions find their rows through the
    // deleted mark in entry; with the entries gone first, their sights, shots and compass rows
    // would be left behind. The chain stops at the first failure, and the caller's rollback then
    // restores what was already deleted.
    return exec(QStringLiteral(
               "DELETE FROM shot WHERE entry_id IN (SELECT id FROM entry WHERE deleted = 1)")) &&
           exec(QStringLiteral(
               "DELETE FROM sight WHERE entry_id IN (SELECT id FROM entry WHERE deleted = 1)")) &&
           exec(QStringLiteral("DELETE FROM compass_check WHERE entry_id IN "
                               "(SELECT id FROM entry WHERE deleted = 1)")) &&
           exec(QStringLiteral("DELETE FROM entry WHERE deleted = 1"));
}

// No saved session and a failed read both give nullopt; just the second records an error.
std::optional<SessionSnapshot> LogDatabase::readSession() {
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (!query.exec(QStringLiteral("SELECT document FROM session WHERE id = 1"))) {
        noteError(query.lastError());
        return std::nullopt;
    }
    if (!query.next()) return std::nullopt;
    return decodeSession(query.value(0).toString().toUtf8());
}

// Returns one page of the list: limit 50 with offset 100 gives the 101st to the 150th entry. The
// id as second sort key gives entries with equal times a fixed order, so that none is repeated or
// skipped between pages of an unchanged logbook. A failure gives an empty list, the same as a page
// past the end.
QList<EntrySummary> LogDatabase::summaries(int offset, int limit) {
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT id, kind, reference_time, fix_lat, fix_lon, sight_count, "
                                 "spread_nm, %1, %3 FROM %2 "
                                 "WHERE deleted = 0 ORDER BY reference_time DESC, id DESC "
                                 "LIMIT ? OFFSET ?")
                      .arg(kCompassColumns, entriesWithCompass(), almanacColumn()));
    query.addBindValue(limit);
    query.addBindValue(offset);
    QList<EntrySummary> rows;
    if (!exec(query)) return rows;
    while (query.next()) {
        EntrySummary row;
        row.id = query.value(0).toLongLong();
        row.kind = kindFromColumn(query.value(1));
        row.referenceTime = query.value(2).toLongLong();
        row.fixLat = optionalDouble(query.value(3));
        row.fixLon = optionalDouble(query.value(4));
        row.sightCount = query.value(5).toInt();
        row.spreadNm = optionalDouble(query.value(6));
        // Seven columns come before the compass figures here, so these take 7 to 15 and the
        // almanac 16.
        row.compass = compassFromRow(query, 7);
        row.almanac = query.value(16).toInt();
        rows.append(row);
    }
    return rows;
}

int LogDatabase::entryCount() {
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (!query.exec(QStringLiteral("SELECT count(*) FROM entry WHERE deleted = 0"))) {
        noteError(query.lastError());
        return 0;
    }
    return query.next() ? query.value(0).toInt() : 0;
}

// Entries marked removed count too, unlike in the other reads of entries, since their rows still
// hold their ids until the purge. max() over an empty table is NULL, which coalesce turns into 0;
// a failed query gives 0 as well.
std::int64_t LogDatabase::largestEntryId() {
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (!query.exec(QStringLiteral("SELECT coalesce(max(id), 0) FROM entry"))) {
        noteError(query.lastError());
        return 0;
    }
    return query.next() ? query.value(0).toLongLong() : 0;
}

std::optional<LogEntry> LogDatabase::entry(std::int64_t id) {
    const QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT %1, %2, %4 FROM %3 WHERE id = ? AND deleted = 0")
                      .arg(kEntryColumns, kCompassColumns, entriesWithCompass(), almanacColumn()));
    query.addBindValue(qint64(id));
    if (!exec(query) || !query.next()) return std::nullopt;
    LogEntry entry = entryFromRow(query);
    QSqlQuery sights(db);
    sights.setForwardOnly(true);
    sights.prepare(QStringLiteral("SELECT %1 FROM sight WHERE entry_id = ? ORDER BY position")
                       .arg(sightColumns()));
    sights.addBindValue(qint64(id));
    // If the sights or shots cannot be read the whole entry is withheld, so a caller never takes a
    // partly loaded entry for a complete one.
    if (!exec(sights)) return std::nullopt;
    while (sights.next()) entry.sights.append(sightFromRow(sights));
    // A file from before runs of shots (read as it is, read-only) has none.
    if (m_version < 4) return entry;
    QSqlQuery shots(db);
    shots.setForwardOnly(true);
    shots.prepare(QStringLiteral("SELECT %1 FROM shot WHERE entry_id = ? "
                                 "ORDER BY sight_position, position")
                      .arg(kShotColumns));
    shots.addBindValue(qint64(id));
    if (!exec(shots)) return std::nullopt;
    while (shots.next()) attachShot(entry, shots);
    return entry;
}

// Reads each table once and distributes the rows in memory, instead of running separate queries
// for each entry. If the sights or shots fail, the entries read so far are returned without the
// rest, with the error recorded.
QList<LogEntry> LogDatabase::entries() {
    const QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QList<LogEntry> result;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(
            QStringLiteral("SELECT %1, %2, %4 FROM %3 WHERE deleted = 0 "
                           "ORDER BY reference_time DESC, id DESC")
                .arg(kEntryColumns, kCompassColumns, entriesWithCompass(), almanacColumn()))) {
        noteError(query.lastError());
        return result;
    }
    // Maps an entry's id to its place in result. Places are kept and not pointers, because the
    // list may move its elements as it grows.
    QHash<qint64, qsizetype> index;
    while (query.next()) {
        result.append(entryFromRow(query));
        index.insert(result.back().id, result.size() - 1);
    }
    QSqlQuery sights(db);
    sights.setForwardOnly(true);
    if (!sights.exec(QStringLiteral("SELECT %1 FROM sight ORDER BY entry_id, position")
                         .arg(sightColumns()))) {
        noteError(sights.lastError());
        return result;
    }
    while (sights.next()) {
        const auto found = index.constFind(sights.value(0).toLongLong());
        // The sight query has no filter on deleted, so it also yields sights of removed entries;
        // these are not in the index and are passed over.
        if (found != index.constEnd()) result[*found].sights.append(sightFromRow(sights));
    }
    if (m_version < 4) return result;
    QSqlQuery shots(db);
    shots.setForwardOnly(true);
    if (!shots.exec(QStringLiteral("SELECT %1 FROM shot ORDER BY entry_id, sight_position, "
                                   "position")
                        .arg(kShotColumns))) {
        noteError(shots.lastError());
        return result;
    }
    while (shots.next()) {
        const auto found = index.constFind(shots.value(0).toLongLong());
        if (found != index.constEnd()) attachShot(result[*found], shots);
    }
    return result;
}

// The entries come with their compass figures but without sights, which are not queried here. The
// test on c.entry_id leaves out an entry of this kind that has no compass row, so each result has
// its compass record; a file without the compass table gives an empty list.
QList<LogEntry> LogDatabase::compassChecks() {
    QList<LogEntry> result;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT %1, %2, %4 FROM %3 WHERE deleted = 0 AND kind = %5 "
                                   "AND c.entry_id IS NOT NULL "
                                   "ORDER BY reference_time DESC, id DESC")
                        .arg(kEntryColumns, kCompassColumns, entriesWithCompass(), almanacColumn(),
                             QString::number(int(EntryKind::CompassCheck))))) {
        noteError(query.lastError());
        return result;
    }
    while (query.next()) result.append(entryFromRow(query));
    return result;
}

}  // namespace skyreckon::logbook
