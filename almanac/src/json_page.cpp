/*
 * Builds a tree of Qt JSON values from computed pages and serialises it, indented, into one
 * string. jsonPages makes the root and calls pageObject once per day, which fills in the hours,
 * the stars and the values by body with the help of ghaDec and hoursOrNull. Numbers go in as
 * unrounded doubles, in the units DayPage holds.
 */
#include "almanac/json_page.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <cmath>

#include "almanac/text_page.h"

namespace skyreckon::almanac {

namespace {

QJsonObject ghaDec(const GhaDec& place) {
    return {{"gha", place.gha}, {"dec", place.dec}};
}

// JSON has no NaN, so kNoPassage is written as null.
QJsonValue hoursOrNull(double hours) {
    return std::isfinite(hours) ? QJsonValue(hours) : QJsonValue(QJsonValue::Null);
}

QJsonObject pageObject(const DayPage& page) {
    QJsonArray hours;
    for (int hour = 0; hour < kHours; ++hour) {
        const HourRow& row = page.hours[hour];
        QJsonObject entry{{"hour", hour},
                          {"aries", QJsonObject{{"gha", row.ariesGha}}},
                          {"sun", ghaDec(row.sun)},
                          {"moon", QJsonObject{{"gha", row.moon.gha},
                                               {"v", row.moon.v},
                                               {"dec", row.moon.dec},
                                               {"d", row.moon.d},
                                               {"hp", row.moon.hp}}}};
        // The keys are the planets' names in lower case, so changing what planetName returns
        // changes the layout that other programs read.
        for (int p = 0; p < kPlanets; ++p)
            entry.insert(QString::fromLatin1(planetName(p)).toLower(), ghaDec(row.planets[p]));
        hours.append(entry);
    }
    // Catalogue order, as in DayPage, not the alphabetical order of the PDF's star list.
    QJsonArray stars;
    for (const StarRow& star : page.stars)
        stars.append(QJsonObject{
            {"name", QString::fromUtf8(star.name)}, {"sha", star.sha}, {"dec", star.dec}});
    QJsonObject passages;
    for (int b = 0; b < ephemeris::kBodyCount; ++b)
        passages.insert(
            QString::fromLatin1(ephemeris::bodyName(static_cast<ephemeris::Body>(b))).toLower(),
            hoursOrNull(page.meridianPassage[b]));
    return {{"date", QString::fromStdString(isoDate(page.year, page.month, page.day))},
            {"hours", hours},
            {"stars", stars},
            {"semiDiameter",
             QJsonObject{{"sun", page.sunSemiDiameter}, {"moon", page.moonSemiDiameter}}},
            {"horizontalParallax", QJsonObject{{"venus", page.venusHp}, {"mars", page.marsHp}}},
            {"meridianPassage", passages}};
}

}  // namespace

std::string jsonPages(const std::vector<DayPage>& pages) {
    QJsonArray days;
    for (const DayPage& page : pages) days.append(pageObject(page));
    // QJsonObject keeps its keys sorted, so they come out alphabetically whatever order they are
    // given in here.
    const QJsonObject root{{"source", QString::fromLatin1(kSourceNote)}, {"days", days}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString();
}

}  // namespace skyreckon::almanac
