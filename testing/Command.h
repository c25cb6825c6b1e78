// Shell commands run by tests: their standard output captured, with their exit status.
#pragma once
#include <string>

namespace QvTesting {

struct CommandResult {
    std::string out;
    // The exit status; -1 when the command could not be started or did not exit normally.
    int status = -1;
};

CommandResult run(const std::string& command);

// The standard output alone.
inline std::string capture(const std::string& command) {
    return run(command).out;
}

} // namespace QvTesting
