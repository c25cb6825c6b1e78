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

// The text as one shell word: in single quotes, each quote in it closed, escaped and reopened.
std::string shellWord(const std::string& text);

// The standard output alone.
inline std::string capture(const std::string& command) {
    return run(command).out;
}

} // namespace QvTesting
