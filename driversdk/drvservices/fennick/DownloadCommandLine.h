// The command line that starts the downloads program. Every value comes from printer data or
// configuration, so each is checked before it reaches the line: the address must be an http or
// https URL, and no value may hold a double quote or a control character.
#pragma once
#include <string>

namespace Qvist {

struct DownloadCommandLine {
    std::wstring line; // empty when a value was refused
    std::string error; // why, when refused
};

DownloadCommandLine buildDownloadCommandLine(const std::wstring& program, const std::wstring& address,
                                             const std::wstring& userFolder, const std::wstring& printer);

// One argument in double quotes by the Windows rules, so that a program splitting its command
// line gets the text back whole: a double quote is escaped with a backslash, and the
// backslashes before a quote (the closing one included) are doubled.
std::wstring quoteCommandLineArgument(const std::wstring& text);
// The same for a value already checked to hold no double quote.
std::wstring quoteArgument(const std::wstring& text);

} // namespace Qvist
