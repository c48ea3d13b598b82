// The whole log as CSV for a spreadsheet: one row per sight and one per compass check (RFC 4180:
// comma-separated, fields with a comma, quote or line break quoted, quotes doubled, CRLF line
// ends), UTF-8, a header row, numbers with a decimal point and in decimal degrees, minutes of arc
// or nautical miles as the column's name says. Absent figures are empty fields. An entry's own
// figures repeat on each of its sights' rows, so that every row stands alone when sorted or
// filtered.
//
// A compass check's row names its body and time in the sight's columns (body, body_name,
// sight_utc: the bearing's time) and leaves the altitude columns empty; its figures are in the
// last columns, after every column of the sights, and empty on the other rows: the bearing by
// compass, the true azimuth, the compass error, the variation and the deviation (east positive,
// as longitude), the heading by compass, and whether the true bearing came from the amplitude.
#pragma once

#include "logbook/log_values.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qstringlist.h>

namespace skyreckon::logbook {

QStringList csvHeader();
QByteArray logCsv(const QList<LogEntry>& entries);

}  // namespace skyreckon::logbook
