// Fixes as GPX 1.1 for chart plotters and chart software: one waypoint per entry that has a fix
// (a Sun line alone has none), with its time (the fix's reference time, UTC), a name, and a
// description listing its sights and spread, and each shot of a sight worked from a run.
// Latitude and longitude in decimal degrees (WGS 84 as GPX requires; celestial fixes make no
// datum distinction at their accuracy).
#pragma once

#include "logbook/log_values.h"

#include <QtCore/qbytearray.h>

namespace skyreckon::logbook {

QByteArray logGpx(const QList<LogEntry>& entries);
// The waypoint's name and description for one entry.
QString waypointName(const LogEntry& entry);
QString waypointDescription(const LogEntry& entry);
// A sight's run of shots as the description lists it after the sights: "Capella run of 4 shots,
// scatter 0.3': 1 18:35:10 40°31.2' +0.2' used, 2 …" (each shot's number, time, altitude,
// distance from the run's line and why it was or was not used).
QString runDescription(const LogSight& sight);

}  // namespace skyreckon::logbook
