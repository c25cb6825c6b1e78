/*
 * Keeps the process-wide bus state and the TesselManager calls that work on it: sessions found or
 * created by name, module libraries loaded and let go. loadModule compares the class registry
 * before and after LoadLibraryW and notes in classLibrary which library each new class came from.
 * TesselSession::serve reads that table so that a served object holds a share of its library. The
 * entry in s.modules is one more share, and the library is freed when the last one goes.
 */
#include "BusState.h"

#include "tessel/TesselManager.h"

#include "winbase.h"
#include "libloaderapi.h"
#include "qvplatform/Immortal.h"
#include "qvplatform/Paths.h"

#include <algorithm>
#include <dlfcn.h>
#include <filesystem>

namespace TesselBus {

BusState& state() {
    static QvPlatform::Immortal<BusState> s;
    return s.get();
}

LoadedModule::~LoadedModule() {
    if (handle)
        FreeLibrary(static_cast<HMODULE>(handle));
}

std::string busLibraryFolder() {
    // dladdr finds the binary that contains state() itself, so modules are by default looked for
    // beside it and not in the working directory. info starts zeroed: a failed lookup leaves
    // dli_fname null and gives ".".
    Dl_info info{};
    dladdr(reinterpret_cast<void*>(&TesselBus::state), &info);
    return info.dli_fname ? std::filesystem::path(info.dli_fname).parent_path().string() : std::string(".");
}

} // namespace TesselBus

TesselManager& TesselManager::getInstance() {
    // The manager holds no state of its own (that is BusState's), so nothing dies with it.
    static TesselManager manager;
    return manager;
}

TesselSession& TesselManager::session(const std::string& name) {
    TesselBus::BusState& s = TesselBus::state();
    std::lock_guard<std::mutex> guard(s.lock);
    auto it = s.sessions.find(name);
    if (it == s.sessions.end())
        it = s.sessions.emplace(name, std::unique_ptr<TesselSession>(new TesselSession(name))).first;
    return *it->second;
}

void TesselManager::loadModule(const std::string& name) {
    TesselBus::BusState& s = TesselBus::state();
    // One load at a time, so the classes that appear belong to this library.
    static std::mutex loading;
    std::lock_guard<std::mutex> one(loading);
    std::string folder;
    {
        // s.lock covers only this check and not LoadLibraryW, whose initialisers may need the bus.
        // Because loading stays held, two threads asking for the same name cannot both get past
        // the check.
        std::lock_guard<std::mutex> guard(s.lock);
        if (s.modules.count(name))
            return;
        folder = s.moduleFolder.empty() ? TesselBus::busLibraryFolder() : s.moduleFolder;
    }
    TesselMeta::MetaModule* registry = tesselGetDefaultMetaService()->getModule();
    // Must be taken before the load: with A and B here and A, B and C afterwards, only C is tied
    // to this library.
    std::vector<std::string> before = registry->classNames();
    std::wstring path = QvPlatform::Paths::toWindows(folder + "/" + name + ".dll");
    HMODULE handle = LoadLibraryW(path.c_str());
    if (!handle)
        throw TesselException("cannot load the module \"" + name + "\" from " + folder + " (error " +
                              std::to_string(GetLastError()) + ")");
    auto module = std::make_shared<TesselBus::LoadedModule>();
    module->handle = handle;
    std::lock_guard<std::mutex> guard(s.lock);
    for (const std::string& cls : registry->classNames())
        if (std::find(before.begin(), before.end(), cls) == before.end())
            s.classLibrary[cls] = module;
    s.modules[name] = std::move(module);
}

void TesselManager::unloadModule(const std::string& name) {
    TesselBus::BusState& s = TesselBus::state();
    std::shared_ptr<TesselBus::LoadedModule> gone; // freed outside the lock: the library unregisters
    std::lock_guard<std::mutex> guard(s.lock);
    auto it = s.modules.find(name);
    if (it == s.modules.end())
        return;
    // classLibrary holds weak pointers, so its entries expire by themselves once the last share is
    // gone.
    gone = std::move(it->second);
    s.modules.erase(it);
}
