// The command line that starts the downloads program. Every value comes from printer data or
// configuration, so each is checked before it reaches the line: the address must be an http or
// https URL, and no value may hold a double quote or a control character.
#pragma once
#include "qvplatform/CommandLineQuoting.h"

#include <string>

namespace Qvist {

struct DownloadCommandLine {
    std::wstring line; // empty when a value was refused
    std::string error; // why, when refused
};

// Whether the address is "http://" or "https://" (in any case) followed by at least one character.
bool isWebAddress(const std::wstring& address);

DownloadCommandLine buildDownloadCommandLine(const std::wstring& program, const std::wstring& address,
                                             const std::wstring& userFolder, const std::wstring& printer);

// Arguments are quoted by the platform's one rule.
using QvPlatform::Processes::quoteArgument;
using QvPlatform::Processes::quoteCommandLineArgument;

} // namespace Qvist
