// The session as one JSON document: what the logbook stores in its session row. Reading is
// forgiving (a missing or mistyped member takes its default), so that a document from an older
// version of the program still restores what it holds.
#pragma once

#include "logbook/log_values.h"

#include <QtCore/qbytearray.h>

#include <optional>

namespace skyreckon::logbook {

QByteArray encodeSession(const SessionSnapshot& session);
// Absent when the bytes are not a JSON object.
std::optional<SessionSnapshot> decodeSession(const QByteArray& document);

}  // namespace skyreckon::logbook
