// The process logger: created once under a mutex, shared through a lock-guarded pointer, and
// released at library unload; after that no logger is created any more.
#include "core/AutoLock.h"
#include "core/File.h"
#include "core/System.h"
#include "core/Mutex.h"
#include "services/logger/FileLogger.h"
#include "services/logger/LoggerEvents.h"
#include "services/logger/NullLogger.h"

#include <windows.h>

namespace Qvist::Services {

namespace {

// The package's brand code, a build constant, and the folder it puts logs in.
constexpr const char* kBrandCode = "Zenlore";

std::wstring vendorFolder(const std::string& brand) {
    static const struct {
        const char* brand;
        const wchar_t* folder;
    } folders[] = {
        {"WQZ", L"\\KESTROVA"}, {"xDRL", L"\\KESTROVA"},   {"MUR", L"\\MURVALE"},
        {"PEL", L"\\pelmora"},  {"Zenlore", L"\\Zenlore"},
    };
    for (const auto& f : folders)
        if (brand == f.brand)
            return f.folder;
    return L"";
}

std::wstring newGuidText() {
    GUID guid{};
    CoCreateGuid(&guid);
    wchar_t text[40] = {};
    StringFromGUID2(guid, text, 40);
    return text;
}

// Trivially destructible, so it stays readable while other statics are torn down.
bool processStateGone = false;
std::mutex instanceMutex; // guards the pointer only

struct ProcessState {
    ProcessState() : eventSource(RegisterEventSourceW(nullptr, L"qv3Logger")) {}
    ~ProcessState() {
        SmartPtr<Logger> last;
        {
            std::lock_guard<std::mutex> lock(instanceMutex);
            processStateGone = true;
            last = instance;
            instance = nullptr;
        }
        last = nullptr;
        if (eventSource)
            DeregisterEventSource(eventSource);
        eventSource = nullptr;
    }
    Mutex creation;
    SmartPtr<Logger> instance;
    HANDLE eventSource;
};

ProcessState& state() {
    static ProcessState s;
    return s;
}

// The event source is registered when the library loads.
const bool registeredAtLoad = (state(), true);

SmartPtr<Logger> current() {
    std::lock_guard<std::mutex> lock(instanceMutex);
    return processStateGone ? SmartPtr<Logger>() : state().instance;
}

SmartPtr<Logger> createLogger() {
    std::wstring folder = QvGetEnvWiden(L"USERPROFILE");
    if (!folder.empty()) {
        folder += vendorFolder(kBrandCode);
    } else {
        folder = QvGetEnvWiden(L"TMP");
        if (folder.empty())
            folder = QvGetEnvWiden(L"TEMP");
    }
    if (folder.empty()) {
        LoggerEvents::report(EVENTLOG_INFORMATION_TYPE, L"TMP or TEMP environment variable is not set!");
        return SmartPtr<Logger>(new NullLogger());
    }
    return SmartPtr<Logger>(new FileLogger(File(folder + L"\\Qv.3.0_driver_" + newGuidText() + L".log")));
}

} // namespace

namespace LoggerEvents {
void report(WORD type, const std::wstring& text) {
    (void)registeredAtLoad;
    HANDLE source = processStateGone ? nullptr : state().eventSource;
    if (!source)
        return;
    LPCWSTR strings[] = {text.c_str()};
    ReportEventW(source, type, 0, 0, nullptr, 1, 0, strings, nullptr);
}
} // namespace LoggerEvents

SmartPtr<Logger> Logger::getInstance() {
    return getInstance2(true);
}

SmartPtr<Logger> Logger::getInstance2(bool create) {
    SmartPtr<Logger> logger = current();
    if (logger || !create)
        return logger;
    if (processStateGone)
        return SmartPtr<Logger>(new NullLogger()); // the library is unloading
    AutoLock lock(state().creation, true);
    logger = current();
    if (logger)
        return logger;
    logger = createLogger();
    {
        std::lock_guard<std::mutex> guard(instanceMutex);
        state().instance = logger;
    }
    logger->setLogLevelViaReg();
    return logger;
}

void Logger::setInstance(SmartPtr<Logger> logger) {
    SmartPtr<Logger> old;
    std::lock_guard<std::mutex> lock(instanceMutex);
    if (processStateGone)
        return;
    old = state().instance;
    state().instance = logger;
    // `old` is released after the lock is given back (its destructor may log).
}

} // namespace Qvist::Services
