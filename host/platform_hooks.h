// The few steps of the program that differ between operating systems. The portable versions live
// in platform_default.cpp; a Windows build replaces that file with its own (host/win/), which
// attaches to the console, initialises COM, reads the UTF-16 command line and themes the title bar.
#pragma once

#include <string>
#include <vector>

class QWindow;

namespace skyreckon::host {

// Runs first, before the application object exists.
void beginProcess();

// Runs last, after the event loop has ended and the window is gone.
void endProcess();

// Ends the process with the exit code, once everything of the program's own is closed (the
// window, the application, the logbook and the preferences are gone by then).
[[noreturn]] void exitProcess(int exitCode);

// Ends the process at once with the exit code, running nothing more of the program or of its
// libraries (a start that failed: the one line is written, nothing else may follow). The C
// streams are flushed first.
[[noreturn]] void exitAtOnce(int exitCode);

// The command-line arguments after the program's name, in order, each as UTF-8, none interpreted.
std::vector<std::string> commandLineArguments(int argc, char** argv);

// Runs once the top-level window exists and before it is first shown.
void windowCreated(QWindow& window);

}  // namespace skyreckon::host
