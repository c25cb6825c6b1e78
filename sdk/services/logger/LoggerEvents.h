// The event-log source of the logger, registered while the library is loaded.
#pragma once
#include <windows.h>

#include <string>

namespace Qvist::Services::LoggerEvents {

// Reports one event (category 0, event id 0) with one string under the source "qv3Logger".
void report(WORD type, const std::wstring& text);

} // namespace Qvist::Services::LoggerEvents
