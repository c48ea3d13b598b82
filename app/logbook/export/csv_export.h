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
// Then the almanac the sights were worked with.
//
// A sight worked from a run of shots is followed by one row per shot, in the order typed: the
// entry's and the body's columns again, the shot's time (sight_utc), sextant altitude (hs_deg)
// and typed texts, and no reduction (the sight's own row holds the fitted sight and its
// reduction). The last columns tell them apart: shot (empty on a sight's row, 1 to n on a shot's
// row), shot_status (why it was or was not used: "used", "left out by hand", "left out: 3.2′ off
// the others' line (limit 1.5′)"), shot_distance_arcmin (from the run's line, positive above it)
// and, on the run's sight row, run_scatter_arcmin (the fitted altitude's uncertainty).
#pragma once

#include "logbook/log_values.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qstringlist.h>

namespace skyreckon::logbook {

QStringList csvHeader();
QByteArray logCsv(const QList<LogEntry>& entries);

}  // namespace skyreckon::logbook
