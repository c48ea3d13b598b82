// The logbook's tables and the steps that bring a database of any earlier version to the current
// one. A database records its version in the one-row table schema_version; each step runs in the
// same transaction as the version it writes, so a database is always at one version or the next.
//
//  schema_version  the version of the tables (one row)
//  session         the session being typed: one row, the session as a JSON document
//  entry           one row per log entry: reference time, DR, the fix and its spread, whether it
//                  was deleted (kept until the log page closes, so that Undo can bring it back)
//  sight           one row per sight of an entry, in the entry's order
//  compass_check   the figures of an entry of kind 2, a compass check (from version 2)
//  entry.almanac   the almanac an entry's sights were worked with (from version 3)
//  shot            one row per shot of a sight worked from a run, in the order typed, and
//  sight.scatter_arcmin  the run's scatter (from version 4)
#pragma once

#include <QtCore/qstringlist.h>

#include <span>

namespace skyreckon::logbook {

inline constexpr int kSchemaVersion = 4;

struct Migration {
    int toVersion;
    QStringList statements;
};

// Every step in order of version; the last one's toVersion is kSchemaVersion.
std::span<const Migration> migrations();

}  // namespace skyreckon::logbook
