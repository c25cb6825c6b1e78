// Quoting of command-line arguments by the Windows rules that QvPlatform::Processes::
// splitCommandLine (qvplatform/Processes.h) reads them back with.
#pragma once
#include <string>

namespace QvPlatform::Processes {

// One argument in double quotes by the Windows rules, so that a program splitting its command
// line gets the text back whole: a double quote is escaped with a backslash, and the
// backslashes before a quote (the closing one included) are doubled.
std::wstring quoteCommandLineArgument(const std::wstring& text);
// The same for a value already checked to hold no double quote.
std::wstring quoteArgument(const std::wstring& text);
// Why a value from outside may not go on a command line ("holds a double quote", "holds a
// control character"), or null when it may: the rule for values that must stay one argument
// whatever quotes the line is read with.
const char* argumentFault(const std::wstring& text);

} // namespace QvPlatform::Processes
