// The whole log as CSV for a spreadsheet: one row per sight (RFC 4180: comma-separated, fields
// with a comma, quote or line break quoted, quotes doubled, CRLF line ends), UTF-8, a header row,
// numbers with a decimal point and in decimal degrees, minutes of arc or nautical miles as the
// column's name says. Absent figures are empty fields. An entry's own figures repeat on each of
// its sights' rows, so that every row stands alone when sorted or filtered.
#pragma once

#include "logbook/log_values.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qstringlist.h>

namespace skyreckon::logbook {

QStringList csvHeader();
QByteArray logCsv(const QList<LogEntry>& entries);

}  // namespace skyreckon::logbook
