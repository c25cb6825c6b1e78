// The event log as a recorder: sources are handles, reported events are kept for tests.
#include "qvplatform/EventLog.h"
#include "qvplatform/Immortal.h"
#include "winbase.h"
#include "winevtlog.h"

#include <map>
#include <memory>
#include <mutex>

namespace {

struct Source {
    std::wstring name;
};

// The sources and events of the process, never destroyed.
struct LogState {
    std::mutex logMutex;
    std::map<Source*, std::unique_ptr<Source>> sources;
    std::vector<QvPlatform::EventLog::Event> recorded;
};

LogState& eventLogState() {
    static QvPlatform::Immortal<LogState> state;
    return state.get();
}

} // namespace

namespace QvPlatform::EventLog {

std::vector<Event> events() {
    std::lock_guard<std::mutex> lock(eventLogState().logMutex);
    return eventLogState().recorded;
}

void clear() {
    std::lock_guard<std::mutex> lock(eventLogState().logMutex);
    eventLogState().recorded.clear();
}

int openSources(const std::wstring& source) {
    std::lock_guard<std::mutex> lock(eventLogState().logMutex);
    int n = 0;
    for (const auto& [key, s] : eventLogState().sources)
        n += s->name == source;
    return n;
}

} // namespace QvPlatform::EventLog

extern "C" HANDLE RegisterEventSourceW(LPCWSTR server, LPCWSTR source) {
    if (!source || (server && *server)) { // only the local computer is reachable
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto s = std::make_unique<Source>(Source{source});
    Source* key = s.get();
    std::lock_guard<std::mutex> lock(eventLogState().logMutex);
    eventLogState().sources[key] = std::move(s);
    return key;
}

extern "C" BOOL DeregisterEventSource(HANDLE eventLog) {
    std::lock_guard<std::mutex> lock(eventLogState().logMutex);
    if (!eventLogState().sources.erase(static_cast<Source*>(eventLog))) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

extern "C" BOOL ReportEventW(HANDLE eventLog, WORD type, WORD category, DWORD eventId, PSID, WORD stringCount,
                             DWORD dataSize, LPCWSTR* strings, LPVOID rawData) {
    std::lock_guard<std::mutex> lock(eventLogState().logMutex);
    auto it = eventLogState().sources.find(static_cast<Source*>(eventLog));
    if (it == eventLogState().sources.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    QvPlatform::EventLog::Event e;
    e.source = it->second->name;
    e.type = type;
    e.category = category;
    e.eventId = eventId;
    for (WORD i = 0; i < stringCount && strings; ++i)
        e.strings.emplace_back(strings[i] ? strings[i] : L"");
    if (rawData && dataSize)
        e.data.assign(static_cast<const uint8_t*>(rawData), static_cast<const uint8_t*>(rawData) + dataSize);
    eventLogState().recorded.push_back(std::move(e));
    return TRUE;
}
