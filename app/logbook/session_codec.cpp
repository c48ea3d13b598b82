/*
 * Turns a session snapshot into a compact JSON document and back. encodeSession and decodeSession
 * walk the same keys in step and share small helper pairs for texts, shots, times and
 * computations, so a key changed on one side must change on the other. Values at their default or
 * not set are mostly left out when writing, and the readers turn a missing key into that same
 * default, which is also how older documents stay readable. Only a document that is not a JSON
 * object is refused as a whole.
 */
#include "logbook/session_codec.h"

#include <QtCore/qjsonarray.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qjsonobject.h>

namespace skyreckon::logbook {

namespace {

// The fields are stored as the strings they were typed as, not as numbers, so a half-typed or
// empty field comes back unchanged.
QJsonObject encodeTexts(const SightTexts& texts) {
    return {{"altDeg", texts.altDeg},
            {"altMin", texts.altMin},
            {"hour", texts.hour},
            {"minute", texts.minute},
            {"second", texts.second}};
}

SightTexts decodeTexts(const QJsonObject& object) {
    // The values are passed by position, so their order has to match that of SightTexts. A missing
    // key gives an empty string.
    return {object["altDeg"].toString(), object["altMin"].toString(), object["hour"].toString(),
            object["minute"].toString(), object["second"].toString()};
}

// A hand this program knows, else the rule's (a document from a newer program, or damaged).
int decodeHand(const QJsonValue& value) {
    // toInt gives the default for a missing value, a string or a fraction such as 1.5; the next
    // line catches whole numbers that are no known hand.
    const int hand = value.toInt(kShotByRule);
    return hand == kShotKeptByHand || hand == kShotLeftOutByHand ? hand : kShotByRule;
}

// A run's first hand and more shots beside a row's (or the Sun's) texts; nothing for a single
// shot judged by the rule, so that a session of single shots reads as before runs.
void putShots(QJsonObject& object, const char* handKey, const char* shotsKey, int firstHand,
              const QList<ShotRecord>& moreShots) {
    // Leaving the key out loses nothing, because decodeHand reads a missing value as kShotByRule.
    if (firstHand != kShotByRule) object[handKey] = firstHand;
    if (moreShots.isEmpty()) return;
    QJsonArray shots;
    for (const ShotRecord& shot : moreShots) {
        QJsonObject encoded{{"texts", encodeTexts(shot.texts)}};
        if (shot.hand != kShotByRule) encoded["hand"] = shot.hand;
        shots.append(encoded);
    }
    object[shotsKey] = shots;
}

// At most kMaxMoreShots: a run is at most nine shots, and the rest of a longer list is dropped.
QList<ShotRecord> decodeMoreShots(const QJsonValue& value) {
    QList<ShotRecord> shots;
    for (const QJsonValue& shot : value.toArray()) {
        // The test comes before the append, so the list stops at exactly kMaxMoreShots. An element
        // that is not an object still takes a place, with empty texts and the rule's hand.
        if (shots.size() == kMaxMoreShots) break;
        const QJsonObject object = shot.toObject();
        shots.append({decodeTexts(object["texts"].toObject()), decodeHand(object["hand"])});
    }
    return shots;
}

// Unix seconds as a decimal string: a JSON number is a double and would round beyond 2^53.
QJsonValue encodeTime(std::int64_t seconds) {
    // For example, 9007199254740993 (2^53 + 1) comes back exactly from a string, but as a double
    // it would become 9007199254740992.
    return QString::number(seconds);
}

std::int64_t decodeTime(const QJsonValue& value) {
    // Only strings are understood: a missing value, a JSON number or text that is no integer gives
    // 0. Where absence has to be told from 0, the caller checks first, as decodeId does.
    return value.toString().toLongLong();
}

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

std::optional<ComputationRecord> decodeComputation(const QJsonValue& value) {
    // An absent or non-object value means that there was no computation. Once the object is there,
    // a missing field inside it reads as 0 and does not reject the record.
    if (!value.isObject()) return std::nullopt;
    const QJsonObject object = value.toObject();
    ComputationRecord record;
    record.instant = decodeTime(object["instant"]);
    record.computedAt = decodeTime(object["computedAt"]);
    // Filled by position, so this order must follow the fields of ObserverRecord.
    record.observer = {object["lat"].toDouble(),        object["lon"].toDouble(),
                       object["eyeHeightM"].toDouble(), object["indexCorrArcmin"].toDouble(),
                       object["courseDeg"].toDouble(),  object["speedKn"].toDouble()};
    return record;
}

void putOptional(QJsonObject& object, const char* key,
                 const std::optional<ComputationRecord>& record) {
    // An empty optional writes no key at all, and decodeComputation turns the missing key back
    // into nullopt.
    if (record) object[key] = encodeComputation(*record);
}

void putOptional(QJsonObject& object, const char* key, const std::optional<std::int64_t>& id) {
    // Ids are 64-bit like the times, so they share the string form and its exactness.
    if (id) object[key] = encodeTime(*id);
}

std::optional<std::int64_t> decodeId(const QJsonValue& value) {
    // Without this test a missing id would decode as 0 and look like a real one.
    if (!value.isString()) return std::nullopt;
    return decodeTime(value);
}

}  // namespace

// The key names are the stored format: renaming one here makes sessions already on the disk lose
// that value when read. A new key needs a reader that accepts its absence.
QByteArray encodeSession(const SessionSnapshot& session) {
    QJsonArray stars;
    for (const StarRowRecord& row : session.stars) {
        QJsonObject star{{"body", row.body},
                         {"name", row.name},
                         {"gha", row.ghaDeg},
                         {"dec", row.decDeg},
                         {"alt", row.altDeg},
                         {"az", row.azDeg},
                         {"texts", encodeTexts(row.texts)},
                         {"excluded", row.excluded}};
        // Has to come before the append, which stores a copy of the row; shots added to it later
        // would not be saved.
        putShots(star, "firstHand", "moreShots", row.firstHand, row.moreShots);
        stars.append(star);
    }
    QJsonArray bodies;
    for (const AddedRowRecord& row : session.bodies) {
        QJsonObject body{
            {"code", row.code}, {"texts", encodeTexts(row.texts)}, {"excluded", row.excluded}};
        putShots(body, "firstHand", "moreShots", row.firstHand, row.moreShots);
        bodies.append(body);
    }
    QJsonObject object{{"stars", stars},
                       {"bodies", bodies},
                       {"sun", encodeTexts(session.sun)},
                       {"manualUtc", session.manualUtc},
                       {"date", session.dateText},
                       {"hour", session.hourText},
                       {"minute", session.minuteText},
                       {"second", session.secondText}};
    // The Sun has no row object of its own, so its hand and shots sit at the top level under their
    // own key names.
    putShots(object, "sunFirstHand", "sunMoreShots", session.sunFirstHand, session.sunMoreShots);
    putOptional(object, "compute", session.compute);
    putOptional(object, "fix", session.fix);
    putOptional(object, "sunLine", session.sunLine);
    putOptional(object, "fixEntryId", session.fixEntryId);
    putOptional(object, "sunEntryId", session.sunEntryId);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<SessionSnapshot> decodeSession(const QByteArray& document) {
    const QJsonDocument json = QJsonDocument::fromJson(document);
    // fromJson returns a null document for empty or malformed input, so that ends here too, as
    // does an array at the top level.
    if (!json.isObject()) return std::nullopt;
    const QJsonObject object = json.object();
    SessionSnapshot session;
    // A session written before runs of shots has a single shot, judged by the rule, everywhere.
    for (const QJsonValue& value : object["stars"].toArray()) {
        // Rows are read leniently: a missing or wrongly typed field becomes 0, empty or false, and
        // the row is still added, so the number and order of rows are kept.
        const QJsonObject row = value.toObject();
        StarRowRecord star;
        star.body = row["body"].toInt();
        star.name = row["name"].toString();
        star.ghaDeg = row["gha"].toDouble();
        star.decDeg = row["dec"].toDouble();
        star.altDeg = row["alt"].toDouble();
        star.azDeg = row["az"].toDouble();
        star.texts = decodeTexts(row["texts"].toObject());
        star.excluded = row["excluded"].toBool();
        star.firstHand = decodeHand(row["firstHand"]);
        star.moreShots = decodeMoreShots(row["moreShots"]);
        session.stars.append(star);
    }
    // A session written before bodies could be added has none.
    for (const QJsonValue& value : object["bodies"].toArray()) {
        const QJsonObject row = value.toObject();
        AddedRowRecord body;
        body.code = row["code"].toInt();
        body.texts = decodeTexts(row["texts"].toObject());
        body.excluded = row["excluded"].toBool();
        body.firstHand = decodeHand(row["firstHand"]);
        body.moreShots = decodeMoreShots(row["moreShots"]);
        session.bodies.append(body);
    }
    session.sun = decodeTexts(object["sun"].toObject());
    // The counterpart of the top-level putShots call: with both keys absent, the Sun has one shot,
    // judged by the rule.
    session.sunFirstHand = decodeHand(object["sunFirstHand"]);
    session.sunMoreShots = decodeMoreShots(object["sunMoreShots"]);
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
