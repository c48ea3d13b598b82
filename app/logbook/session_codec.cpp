/*
 * Turns a session into one compact JSON object and reads it back, both directions built on the
 * same small helpers for sight texts, times and computation records. The key names bind the two
 * sides: a key changed in only one of them reads back as a default, without an error. Values that
 * may be absent are left out when writing and known by that gap when reading. Nothing is kept
 * between calls.
 */
#include "logbook/session_codec.h"

#include <QtCore/qjsonarray.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qjsonobject.h>

namespace skyreckon::logbook {

namespace {

QJsonObject encodeTexts(const SightTexts& texts) {
    return {{"altDeg", texts.altDeg},
            {"altMin", texts.altMin},
            {"hour", texts.hour},
            {"minute", texts.minute},
            {"second", texts.second}};
}

// The strings go into SightTexts by position, so their order must follow that type's; two swapped
// ones would still compile and restore the minute as the hour.
SightTexts decodeTexts(const QJsonObject& object) {
    return {object["altDeg"].toString(), object["altMin"].toString(), object["hour"].toString(),
            object["minute"].toString(), object["second"].toString()};
}

// Unix seconds as a decimal string: a JSON number is a double and would round beyond 2^53.
QJsonValue encodeTime(std::int64_t seconds) {
    return QString::number(seconds);
}

// Only the string form is read: "1797500000" gives 1797500000, but the same digits as a bare JSON
// number, a missing member or text that is no number all give 0.
std::int64_t decodeTime(const QJsonValue& value) {
    return value.toString().toLongLong();
}

// The observer's figures sit beside the two times in one flat object, not in an object of their
// own, and decodeComputation looks for them there.
QJsonObject encodeComputation(const ComputationRecord& record) {
    const ObserverRecord& o = record.observer;
    return {{"instant", encodeTime(record.instant)},
            {"computedAt", encodeTime(record.computedAt)},
            {"lat", o.lat},
            {"lon", o.lon},
            {"eyeHeightM", o.eyeHeightM},
            {"indexCorrArcmin", o.indexCorrArcmin},
            {"courseDeg", o.courseDeg},
            {"speedKn", o.speedKn}};
}

// Any object counts as a record, even an empty one, which gives zero for each figure and time; a
// missing member or another type means no computation.
std::optional<ComputationRecord> decodeComputation(const QJsonValue& value) {
    if (!value.isObject()) return std::nullopt;
    const QJsonObject object = value.toObject();
    ComputationRecord record;
    record.instant = decodeTime(object["instant"]);
    record.computedAt = decodeTime(object["computedAt"]);
    record.observer = {object["lat"].toDouble(),        object["lon"].toDouble(),
                       object["eyeHeightM"].toDouble(), object["indexCorrArcmin"].toDouble(),
                       object["courseDeg"].toDouble(),  object["speedKn"].toDouble()};
    return record;
}

void putOptional(QJsonObject& object, const char* key,
                 const std::optional<ComputationRecord>& record) {
    if (record) object[key] = encodeComputation(*record);
}

// Ids take the same decimal string form as times, so a large id also survives exactly.
void putOptional(QJsonObject& object, const char* key, const std::optional<std::int64_t>& id) {
    if (id) object[key] = encodeTime(*id);
}

// The string test keeps an absent id apart from id 0, since decodeTime alone would return 0 for
// both.
std::optional<std::int64_t> decodeId(const QJsonValue& value) {
    if (!value.isString()) return std::nullopt;
    return decodeTime(value);
}

}  // namespace

QByteArray encodeSession(const SessionSnapshot& session) {
    QJsonArray stars;
    for (const StarRowRecord& row : session.stars) {
        stars.append(QJsonObject{{"body", row.body},
                                 {"name", row.name},
                                 {"gha", row.ghaDeg},
                                 {"dec", row.decDeg},
                                 {"alt", row.altDeg},
                                 {"az", row.azDeg},
                                 {"texts", encodeTexts(row.texts)},
                                 {"excluded", row.excluded}});
    }
    QJsonArray bodies;
    for (const AddedRowRecord& row : session.bodies) {
        bodies.append(QJsonObject{
            {"code", row.code}, {"texts", encodeTexts(row.texts)}, {"excluded", row.excluded}});
    }
    QJsonObject object{{"stars", stars},
                       {"bodies", bodies},
                       {"sun", encodeTexts(session.sun)},
                       {"manualUtc", session.manualUtc},
                       {"date", session.dateText},
                       {"hour", session.hourText},
                       {"minute", session.minuteText},
                       {"second", session.secondText}};
    // An absent value leaves no key at all, so these five are added after the fixed members.
    putOptional(object, "compute", session.compute);
    putOptional(object, "fix", session.fix);
    putOptional(object, "sunLine", session.sunLine);
    putOptional(object, "fixEntryId", session.fixEntryId);
    putOptional(object, "sunEntryId", session.sunEntryId);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<SessionSnapshot> decodeSession(const QByteArray& document) {
    const QJsonDocument json = QJsonDocument::fromJson(document);
    // A failed parse gives a null document, so this one test covers empty bytes, broken JSON and a
    // top-level array. An empty object passes and restores a session of defaults.
    if (!json.isObject()) return std::nullopt;
    // Being const, the object is only looked up by the [] below; on a mutable one, [] with an
    // unknown key would insert it.
    const QJsonObject object = json.object();
    SessionSnapshot session;
    // A missing array adds no rows, while an element that is not an object still adds one, filled
    // with defaults.
    for (const QJsonValue& value : object["stars"].toArray()) {
        const QJsonObject row = value.toObject();
        session.stars.append({row["body"].toInt(), row["name"].toString(), row["gha"].toDouble(),
                              row["dec"].toDouble(), row["alt"].toDouble(), row["az"].toDouble(),
                              decodeTexts(row["texts"].toObject()), row["excluded"].toBool()});
    }
    // A session written before bodies could be added has none.
    for (const QJsonValue& value : object["bodies"].toArray()) {
        const QJsonObject row = value.toObject();
        session.bodies.append(
            {row["code"].toInt(), decodeTexts(row["texts"].toObject()), row["excluded"].toBool()});
    }
    session.sun = decodeTexts(object["sun"].toObject());
    session.manualUtc = object["manualUtc"].toBool();
    session.dateText = object["date"].toString();
    session.hourText = object["hour"].toString();
    session.minuteText = object["minute"].toString();
    session.secondText = object["second"].toString();
    session.compute = decodeComputation(object["compute"]);
    session.fix = decodeComputation(object["fix"]);
    session.sunLine = decodeComputation(object["sunLine"]);
    session.fixEntryId = decodeId(object["fixEntryId"]);
    session.sunEntryId = decodeId(object["sunEntryId"]);
    return session;
}

}  // namespace skyreckon::logbook
