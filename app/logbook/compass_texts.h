// How the log words a compass check: the one line the log page lists for it and the figures its
// detail shows, on the page and in its PDF alike. Degrees as the exported log writes them
// (log_figures.h): bearings in three figures, errors east or west.
#pragma once

#include "logbook/log_values.h"

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

namespace skyreckon::logbook {

// "Sun 245.3° T, error 2.1° E, deviation 7.1° E on 090° C"; the amplitude said after the true
// bearing it gave, the deviation and the heading left out when unknown.
QString compassSummary(const CompassRecord& check);

// One figure of the detail: "True azimuth", "245.3°".
struct FigureLine {
    QString label;
    QString value;
    bool operator==(const FigureLine&) const = default;
};

// The check's figures, every line always there (an absent figure says so): body, time, DR,
// bearing by compass, true azimuth and how it was found, compass error, variation, deviation,
// heading by compass. Empty for an entry without a compass check's figures.
QList<FigureLine> compassFigures(const LogEntry& entry);

}  // namespace skyreckon::logbook
