// Portable versions of the platform steps: nothing to attach or initialise, and the arguments as
// the system handed them over (UTF-8 on Linux).
#include "platform_hooks.h"

#include <cstdio>
#include <cstdlib>

namespace skyreckon::host {

void beginProcess() {}

void endProcess() {}

void exitProcess(int exitCode) {
    std::exit(exitCode);
}

void exitAtOnce(int exitCode) {
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

std::vector<std::string> commandLineArguments(int argc, char** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i] != nullptr ? argv[i] : "");
    }
    return arguments;
}

void windowCreated(QWindow&) {}

}  // namespace skyreckon::host
