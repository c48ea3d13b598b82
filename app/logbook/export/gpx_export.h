// Fixes as GPX 1.1 for chart plotters and chart software: one waypoint per entry that has a fix
// (a Sun line alone has none), with its time (the fix's reference time, UTC), a name, and a
// description listing its sights and spread. Latitude and longitude in decimal degrees (WGS 84
// as GPX requires; celestial fixes make no datum distinction at their accuracy).
#pragma once

#include "logbook/log_values.h"

#include <QtCore/qbytearray.h>

namespace skyreckon::logbook {

QByteArray logGpx(const QList<LogEntry>& entries);
// The waypoint's name and description for one entry.
QString waypointName(const LogEntry& entry);
QString waypointDescription(const LogEntry& entry);

}  // namespace skyreckon::logbook
