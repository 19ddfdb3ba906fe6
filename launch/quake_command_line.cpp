/*
 * Builds a request's launch command line, always writing a log line before the text is built.
 */
#include "launch/quake_command_line.h"

namespace vel {

std::string QuakeCommandLine::ComString(const LaunchRequest& request) {
    LogComString();
    return CommandLineText(request);
}

void QuakeCommandLine::LogComString() {
    r_.WriteLog("Setting Quake2 command line before launch...");
}

} // namespace vel
