/*
 * Runs a shell command through a pipe, reading its output to the end before pclose collects the
 * exit status, and quotes text for use in such a command.
 */
#include "testing/Command.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace QvTesting {

CommandResult run(const std::string& command) {
    CommandResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    std::array<char, 4096> buffer;
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        result.out.append(buffer.data(), n);
    const int status = pclose(pipe);
    result.status = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string shellWord(const std::string& text) {
    std::string out = "'";
    // The text it's becomes 'it'\''s', which the shell joins back into one word.
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

} // namespace QvTesting
