/*
 * Hands each line to the C stdout stream unchanged, adding no newline; flush() pushes out what is
 * buffered.
 */
#include "services/logger/StdoutLogger.h"

#include <cstdio>

namespace Qvist::Services {

void StdoutLogger::flush() {
    std::fflush(stdout);
}

void StdoutLogger::doPrint(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
}

} // namespace Qvist::Services
