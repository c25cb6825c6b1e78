// Test control of the event-log stand-in: every reported event is recorded in the process.
#pragma once
#include "windef.h"

#include <string>
#include <vector>

namespace QvPlatform::EventLog {

struct Event {
    std::wstring source;
    WORD type = 0;
    WORD category = 0;
    DWORD eventId = 0;
    std::vector<std::wstring> strings;
    std::vector<uint8_t> data;
};

// The events reported so far, oldest first.
std::vector<Event> events();
void clear();
// How many handles are registered for `source` and not yet deregistered.
int openSources(const std::wstring& source);

} // namespace QvPlatform::EventLog
