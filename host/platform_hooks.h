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

// The command-line arguments after the program's name, in order, each as UTF-8, none interpreted.
std::vector<std::string> commandLineArguments(int argc, char** argv);

// Runs once the top-level window exists and before it is first shown.
void windowCreated(QWindow& window);

}  // namespace skyreckon::host
