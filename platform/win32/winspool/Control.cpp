// The test-control API over the spooler's state.
#include "SpoolState.h"
#include "qvplatform/Immortal.h"
#include "SpoolText.h"
#include "qvplatform/StateFile.h"
#include "processthreadsapi.h"
#include "winbase.h"

#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>

namespace QvPlatform::Spooler {

using namespace QvSpool;

namespace {

// The user set for the process, never destroyed.
struct UserState {
    std::mutex userLock;
    std::wstring userOverride;
};

UserState& users() {
    static QvPlatform::Immortal<UserState> state;
    return state.get();
}

[[noreturn]] void fail(DWORD error) {
    const std::string file = QvSpool::stateFile();
    if (error == ERROR_BADDB)
        throw StateError(error, "the spooler state file " + file + " is damaged (kept as " +
                                    QvPlatform::StateFile::keepDamaged(file) + ")");
    throw StateError(error, "the spooler state file " + file + " cannot be written (error " +
                                std::to_string(error) + ")");
}

void change(const std::function<void(World&)>& fn) {
    if (DWORD error = writeWorld(fn))
        fail(error);
}

void look(const std::function<void(const World&)>& fn) {
    if (DWORD error = readWorld(fn))
        fail(error);
}

// Runs `fn` on a printer that must exist; does nothing for an unknown name.
void onPrinter(const std::wstring& name, const std::function<void(PrinterRec&)>& fn) {
    change([&](World& w) {
        if (PrinterRec* p = w.findPrinter(name))
            fn(*p);
    });
}

// Reads from a printer; the world is only looked at.
template <class T> T fromPrinter(const std::wstring& name, const std::function<T(PrinterRec&)>& fn) {
    T out{};
    look([&](const World& w) {
        if (PrinterRec* p = const_cast<World&>(w).findPrinter(name))
            out = fn(*p);
    });
    return out;
}

} // namespace

void reset() {
    change([](World& w) { w = World(); });
}

void addDriver(const DriverSetup& driver) {
    change([&](World& w) {
        if (DriverSetup* d = w.findDriver(driver.name, driver.environment))
            *d = driver;
        else
            w.drivers.push_back(driver);
    });
}

void addPrinter(const PrinterSetup& printer) {
    change([&](World& w) {
        if (!printer.port.empty() && !w.findPort(printer.port)) {
            PortSetup port;
            port.name = printer.port;
            w.ports.push_back(port);
        }
        if (!printer.server.empty())
            w.server(printer.server);
        PrinterRec rec;
        rec.setup = printer;
        rec.makeKey(L"PrinterDriverData");
        if (PrinterRec* old = w.findPrinter(rec.fullName()))
            *old = rec;
        else
            w.printers.push_back(rec);
    });
}

bool removePrinter(const std::wstring& name) {
    bool removed = false;
    change([&](World& w) {
        for (auto it = w.printers.begin(); it != w.printers.end(); ++it) {
            if (equalNoCase(it->fullName(), name)) {
                w.printers.erase(it);
                removed = true;
                return;
            }
        }
    });
    return removed;
}

void addPort(const PortSetup& port) {
    change([&](World& w) {
        if (PortSetup* p = w.findPort(port.name))
            *p = port;
        else
            w.ports.push_back(port);
        if (!w.hasMonitor(port.monitor))
            w.monitors.push_back(port.monitor);
    });
}

void addForm(const FormSetup& form, const std::wstring& server) {
    addForms({form}, server);
}

void addForms(const std::vector<FormSetup>& forms, const std::wstring& server) {
    change([&](World& w) {
        ServerRec& s = w.server(server);
        // Positions by folded name, so that a large database fills in linear time.
        std::map<std::wstring, size_t> positions;
        for (size_t i = 0; i < s.forms.size(); ++i)
            positions.emplace(foldCase(s.forms[i].name), i);
        for (const FormSetup& form : forms) {
            const auto [at, added] = positions.emplace(foldCase(form.name), s.forms.size());
            if (added)
                s.forms.push_back(form);
            else
                s.forms[at->second] = form;
        }
    });
}

void removeForms(const std::wstring& server) {
    change([&](World& w) { w.server(server).forms.clear(); });
}

std::vector<PrinterState> printers() {
    std::vector<PrinterState> out;
    look([&](const World& w) {
        for (auto& p : w.printers)
            out.push_back({p.setup, p.status, p.globalDevmode.has_value()});
    });
    return out;
}

std::optional<PrinterState> printer(const std::wstring& name) {
    for (auto& p : printers()) {
        if (equalNoCase(fullPrinterName(p.setup.server, p.setup.name), name))
            return p;
    }
    return std::nullopt;
}

std::vector<DriverSetup> drivers() {
    std::vector<DriverSetup> out;
    look([&](const World& w) { out = w.drivers; });
    return out;
}

std::vector<PortSetup> ports() {
    std::vector<PortSetup> out;
    look([&](const World& w) { out = w.ports; });
    return out;
}

std::vector<FormSetup> forms(const std::wstring& server) {
    std::vector<FormSetup> out;
    look([&](const World& w) {
        for (auto& s : w.servers) {
            if (equalNoCase(s.name, server))
                out = s.forms;
        }
    });
    return out;
}

void setAccess(const std::wstring& name, uint32_t rights) {
    onPrinter(name, [&](PrinterRec& p) { p.setup.access = rights; });
}

void setServerAccess(uint32_t rights, const std::wstring& server) {
    change([&](World& w) { w.server(server).access = rights; });
}

void setData(const std::wstring& name, const std::wstring& key, const std::wstring& valueName,
             const Value& value) {
    onPrinter(name, [&](PrinterRec& p) { p.makeKey(key).set(valueName, value); });
}

std::optional<Value> data(const std::wstring& name, const std::wstring& key, const std::wstring& valueName) {
    return fromPrinter<std::optional<Value>>(name, [&](PrinterRec& p) -> std::optional<Value> {
        DataKey* k = p.key(key);
        Value* v = k ? k->find(valueName) : nullptr;
        return v ? std::optional<Value>(*v) : std::nullopt;
    });
}

std::vector<std::wstring> dataNames(const std::wstring& name, const std::wstring& key) {
    return fromPrinter<std::vector<std::wstring>>(name, [&](PrinterRec& p) {
        std::vector<std::wstring> out;
        if (DataKey* k = p.key(key)) {
            for (auto& v : k->values)
                out.push_back(v.first);
        }
        return out;
    });
}

bool hasKey(const std::wstring& name, const std::wstring& key) {
    return fromPrinter<bool>(name, [&](PrinterRec& p) { return p.key(key) != nullptr; });
}

void setServerData(const std::wstring& valueName, const Value& value, const std::wstring& server) {
    change([&](World& w) {
        ServerRec& s = w.server(server);
        for (auto& v : s.data) {
            if (equalNoCase(v.first, valueName)) {
                v.second = value;
                return;
            }
        }
        s.data.emplace_back(valueName, value);
    });
}

void setGlobalDevmode(const std::wstring& name, const std::vector<uint8_t>& devmode) {
    onPrinter(name, [&](PrinterRec& p) { p.globalDevmode = devmode; });
}

std::optional<std::vector<uint8_t>> globalDevmode(const std::wstring& name) {
    return fromPrinter<std::optional<Bytes>>(name, [](PrinterRec& p) { return p.globalDevmode; });
}

void setUserDevmode(const std::wstring& name, const std::wstring& user, const std::vector<uint8_t>& devmode) {
    onPrinter(name, [&](PrinterRec& p) { p.setUserDevmode(user, devmode); });
}

std::optional<std::vector<uint8_t>> userDevmode(const std::wstring& name, const std::wstring& user) {
    return fromPrinter<std::optional<Bytes>>(name, [&](PrinterRec& p) -> std::optional<Bytes> {
        const Bytes* d = p.userDevmode(user);
        return d ? std::optional<Bytes>(*d) : std::nullopt;
    });
}

void setCurrentUser(const std::wstring& user) {
    std::lock_guard<std::mutex> guard(users().userLock);
    users().userOverride = user;
}

std::wstring currentUser() {
    {
        std::lock_guard<std::mutex> guard(users().userLock);
        if (!users().userOverride.empty())
            return users().userOverride;
    }
    // The user the platform says is logged on.
    WCHAR name[257] = {};
    DWORD size = 257;
    if (GetUserNameW(name, &size) && name[0])
        return name;
    return L"user";
}

std::vector<Job> jobs(const std::wstring& name) {
    std::vector<Job> out;
    look([&](const World& w) {
        for (auto& j : w.jobs) {
            if (name.empty() || equalNoCase(j.printer, name))
                out.push_back(j);
        }
    });
    return out;
}

std::optional<Job> job(uint32_t id) {
    for (auto& j : jobs()) {
        if (j.id == id)
            return j;
    }
    return std::nullopt;
}

bool setJobDevmode(uint32_t id, const std::optional<std::vector<uint8_t>>& devmode) {
    bool found = false;
    change([&](World& w) {
        if (Job* j = w.findJob(id)) {
            j->devmode = devmode;
            found = true;
        }
    });
    return found;
}

std::vector<uint8_t> jobData(uint32_t id) {
    std::ifstream in(jobDataPath(id), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void setPortConfig(const std::wstring& port, const std::vector<uint8_t>& config) {
    change([&](World& w) {
        if (PortSetup* p = w.findPort(port))
            p->config = config;
    });
}

void setPortDeviceId(const std::wstring& port, const std::wstring& deviceId) {
    change([&](World& w) {
        if (PortSetup* p = w.findPort(port))
            p->deviceId = deviceId;
    });
}

std::string stateFolder() {
    return QvSpool::stateFolder();
}

std::string stateFile() {
    return QvSpool::stateFile();
}

uint32_t recover() {
    return recoverWorld();
}

StateError::StateError(uint32_t code, const std::string& what) : std::runtime_error(what), code_(code) {}

} // namespace QvPlatform::Spooler

namespace QvPlatform::Spooler {

namespace {

struct ExecutionState {
    std::mutex lock;
    std::optional<PRINT_EXECUTION_DATA> data; // none: the application context of this process
    uint32_t error = 0;
};
ExecutionState& execution() {
    static QvPlatform::Immortal<ExecutionState> state;
    return state.get();
}

} // namespace

void setExecutionData(PRINT_EXECUTION_CONTEXT context, uint32_t clientAppPid) {
    std::lock_guard<std::mutex> hold(execution().lock);
    execution().data = PRINT_EXECUTION_DATA{context, clientAppPid};
}

void failExecutionData(uint32_t error) {
    std::lock_guard<std::mutex> hold(execution().lock);
    execution().error = error;
}

void resetExecutionData() {
    std::lock_guard<std::mutex> hold(execution().lock);
    execution().data.reset();
    execution().error = 0;
}

ExecutionAnswer executionData() {
    std::lock_guard<std::mutex> hold(execution().lock);
    ExecutionAnswer answer;
    answer.succeeds = execution().error == 0;
    answer.error = execution().error;
    answer.data = execution().data.value_or(
        PRINT_EXECUTION_DATA{PRINT_EXECUTION_CONTEXT_APPLICATION, static_cast<DWORD>(GetCurrentProcessId())});
    return answer;
}

} // namespace QvPlatform::Spooler
