// How the program ends when it cannot start: one line on standard error and exit code 1, never
// Qt's own diagnostic lines, an abort or a message box.
#pragma once

#include <QString>

namespace skyreckon::host {

// Installs a message handler, before the application object exists, that holds back Qt's messages
// while the program starts. A fatal message in that time (no display, no platform plugin) ends
// the process through failStart with the first message held, or the fatal one's first line.
void holdStartMessages();

// The window is on screen: the held messages are written as Qt would have written them, and Qt's
// own message handling is restored.
void releaseStartMessages();

// Writes "Skyreckon could not start: <reason>" (the reason's first line) to standard error and
// ends the process with exit code 1.
[[noreturn]] void failStart(const QString& reason);

// The line failStart writes, without its line break.
QString startFailureLine(const QString& reason);

}  // namespace skyreckon::host
