/*
 * Holds what a test or a session's host sets for the bus: the recording switch, injected failures,
 * trusted certificates, the module folder and the session tables, all in the one BusState.
 * Functions that touch its maps, lists or strings do so under its lock and return copies, so
 * callers keep no reference into data another thread may change. reset empties that state first
 * and then each session in turn.
 */
#include "BusState.h"
#include "interfaces/MemoryFolders.h"

#include "tessel/TesselControl.h"

namespace TesselBus {

std::vector<std::string> trustedCertificates() {
    BusState& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.trusted;
}

std::optional<TesselCore::json> sessionValue(const std::string& session, const std::string& table,
                                             const std::string& key) {
    BusState& s = state();
    std::lock_guard<std::mutex> guard(s.lock);
    // Each level is looked up with find, since operator[] would add empty maps for a session or
    // table nobody set. A stored JSON null still counts as a value, distinct from nullopt.
    auto tables = s.tables.find(session);
    if (tables == s.tables.end())
        return std::nullopt;
    auto values = tables->second.find(table);
    if (values == tables->second.end())
        return std::nullopt;
    auto value = values->second.find(key);
    if (value == values->second.end())
        return std::nullopt;
    return value->second;
}

} // namespace TesselBus

namespace TesselControl {

void recordCalls(bool on) {
    TesselBus::state().recording = on;
}

std::vector<Call> calls(const std::string& session) {
    TesselBus::BusState& s = TesselBus::state();
    std::lock_guard<std::mutex> guard(s.lock);
    auto it = s.calls.find(session);
    return it == s.calls.end() ? std::vector<Call>() : it->second;
}

void clearCalls() {
    TesselBus::BusState& s = TesselBus::state();
    std::lock_guard<std::mutex> guard(s.lock);
    s.calls.clear();
}

void failCall(const std::string& method, const std::string& message, int skip) {
    TesselBus::BusState& s = TesselBus::state();
    std::lock_guard<std::mutex> guard(s.lock);
    // A second failCall for the same method replaces the first, message and skip count alike.
    s.failures[method] = {message, skip};
    s.anyFailure = true;
}

void setModuleFolder(const std::string& hostFolder) {
    TesselBus::BusState& s = TesselBus::state();
    std::lock_guard<std::mutex> guard(s.lock);
    s.moduleFolder = hostFolder;
}

void trustCertificates(const std::string& pemFile) {
    TesselBus::BusState& s = TesselBus::state();
    std::lock_guard<std::mutex> guard(s.lock);
    s.trusted.push_back(pemFile);
}

void setSessionValue(const std::string& session, const std::string& table, const std::string& key,
                     const TesselCore::json& value) {
    TesselBus::BusState& s = TesselBus::state();
    std::lock_guard<std::mutex> guard(s.lock);
    s.tables[session][table][key] = value;
}

void reset() {
    TesselBus::clearMemoryFolders();
    TesselBus::BusState& s = TesselBus::state();
    std::vector<TesselSession::State*> sessions;
    {
        std::lock_guard<std::mutex> guard(s.lock);
        s.recording = false;
        s.anyFailure = false;
        s.calls.clear();
        s.failures.clear();
        s.moduleFolder.clear();
        s.trusted.clear();
        s.tables.clear();
        for (auto& [name, session] : s.sessions)
            sessions.push_back(&session->internals());
    }
    // The bus lock is free by now, so it is never held together with a session's lock here.
    for (TesselSession::State* session : sessions) {
        // Declared before the guard and so destroyed after the unlock: dropping the last holder of
        // a served object runs its destructor and may unload its library, and neither happens
        // under the session's lock.
        std::map<std::string, std::shared_ptr<TesselBus::Served>, std::less<>> interfaces;
        std::lock_guard<std::mutex> guard(session->lock);
        interfaces.swap(session->interfaces);
        for (const auto& slot : session->listeners)
            slot->active = false;
        session->listeners.clear();
    }
}

} // namespace TesselControl
