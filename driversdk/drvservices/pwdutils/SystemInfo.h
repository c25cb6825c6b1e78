// A description of the system the driver runs on, for the log.
#pragma once
#include <string>

namespace Qvist {

// At the info level: the operating-system version, the system and user UI language ids, the
// user name and the printer.
void logSystemInfo(const std::wstring& printerName);

} // namespace Qvist
