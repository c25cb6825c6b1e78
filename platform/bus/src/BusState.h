// The bus core's process-wide state: sessions, the loaded modules, and what the test control
// set (the call record, injected failures, the module folder).
#pragma once
#include "tessel/ITessel.h"
#include "tessel/Json.h"
#include "tessel/JsonRpcEventClient.h"
#include "tessel/MetaService.h"
#include "tessel/TesselControl.h"
#include "tessel/TesselSession.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace TesselBus {

// A module library held loaded; the last holder unloads it.
struct LoadedModule {
    void* handle = nullptr;
    ~LoadedModule();
};

// An object served under an alias, with what must outlive it: its class and its library.
struct Served {
    std::shared_ptr<LoadedModule> library;
    std::shared_ptr<TesselMeta::MetaClass> cls;
    std::unique_ptr<ITessel> object;
    ~Served() { object.reset(); }
};

struct BusState {
    std::mutex lock;
    std::map<std::string, std::unique_ptr<TesselSession>, std::less<>> sessions;
    std::map<std::string, std::shared_ptr<LoadedModule>> modules;    // by module name
    std::map<std::string, std::weak_ptr<LoadedModule>> classLibrary; // class name -> its library
    std::string moduleFolder;

    std::atomic<bool> recording{false};
    std::atomic<bool> anyFailure{false};
    std::map<std::string, std::vector<TesselControl::Call>> calls; // by session
    struct Failure {
        std::string message;
        int skip = 0;
    };
    std::map<std::string, Failure> failures; // by method
    std::vector<std::string> trusted;        // PEM files of trusted certificates
    // The values a session's host serves, by session, table and key (TesselControl::setSessionValue).
    std::map<std::string, std::map<std::string, std::map<std::string, TesselCore::json>>> tables;
};
BusState& state();
std::vector<std::string> trustedCertificates();
// The folder of the bus core's own library (module libraries are looked for there by default).
std::string busLibraryFolder();
// The value its host set in a table of the session, if any.
std::optional<TesselCore::json> sessionValue(const std::string& session, const std::string& table,
                                             const std::string& key);

} // namespace TesselBus

struct JsonRpcEventClient::Slot {
    std::string event;
    EventClientCB* listener;
    // Held while the listener runs: StopListen waits for a delivery in another thread.
    std::recursive_mutex delivery;
    bool active = true;
};

struct TesselSession::State {
    std::string name;
    std::mutex lock;
    std::map<std::string, std::shared_ptr<TesselBus::Served>, std::less<>> interfaces;
    std::vector<std::shared_ptr<JsonRpcEventClient::Slot>> listeners;
};
