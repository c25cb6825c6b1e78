// The spooler's world (printers, drivers, ports, forms, printer data, DEVMODEs, jobs) and its
// persistence: one state file under the platform root, read and written under a file lock so
// that every process on the root sees the same spooler.
#pragma once
#include "qvplatform/Spooler.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace QvSpool {

using QvPlatform::Spooler::DriverSetup;
using QvPlatform::Spooler::FormSetup;
using QvPlatform::Spooler::Job;
using QvPlatform::Spooler::PortSetup;
using QvPlatform::Spooler::PrinterSetup;
using QvPlatform::Spooler::Value;

using Bytes = std::vector<uint8_t>;
using NamedValue = std::pair<std::wstring, Value>;

// Values directly under one key of a printer's data; `path` uses "\" between its parts.
struct DataKey {
    std::wstring path;
    std::vector<NamedValue> values;

    Value* find(const std::wstring& name);
    void set(const std::wstring& name, const Value& value);
    bool remove(const std::wstring& name);
};

// A printer's name as handles and the state file name it: "server\name", or the name alone on the
// local server.
std::wstring fullPrinterName(const std::wstring& server, const std::wstring& name);

struct PrinterRec {
    PrinterSetup setup;
    uint32_t status = 0;
    std::optional<Bytes> globalDevmode;
    std::vector<std::pair<std::wstring, Bytes>> userDevmodes;
    std::vector<DataKey> keys;

    std::wstring fullName() const;
    DataKey* key(const std::wstring& path);
    DataKey& makeKey(const std::wstring& path);
    const Bytes* userDevmode(const std::wstring& user) const;
    void setUserDevmode(const std::wstring& user, const std::optional<Bytes>& devmode);
};

struct ServerRec {
    std::wstring name; // "" for the local server, else "\\server"
    uint32_t access = SERVER_ALL_ACCESS;
    std::vector<FormSetup> forms;
    std::vector<NamedValue> data;

    FormSetup* findForm(const std::wstring& formName);
};

struct World {
    uint32_t nextJob = 1;
    std::vector<std::wstring> monitors;
    std::vector<DriverSetup> drivers;
    std::vector<PortSetup> ports;
    std::vector<ServerRec> servers;
    std::vector<PrinterRec> printers;
    std::vector<Job> jobs;

    World(); // the default monitors and the local server

    PrinterRec* findPrinter(const std::wstring& fullName);
    DriverSetup* findDriver(const std::wstring& name, const std::wstring& environment = L"");
    PortSetup* findPort(const std::wstring& name);
    Job* findJob(uint32_t id);
    bool hasMonitor(const std::wstring& name) const;
    ServerRec* findServer(const std::wstring& name);
    ServerRec& server(const std::wstring& name);
    bool knownServer(const std::wstring& name) const;
};

// Runs `fn` on the world under the process lock and the state file's lock. A writing
// transaction saves the world afterwards when it differs from the state file's, also when `fn`
// reports failure by its result (within a StateBatch, made durable at the batch's end).
// ERROR_SUCCESS, else the error that kept `fn` from running or its changes from being saved:
// ERROR_BADDB for a damaged state file (kept beside as "state.damaged-<n>" and never
// overwritten), or the write's error (ERROR_DISK_FULL, ...), after which the world is as the
// state file holds it.
[[nodiscard]] DWORD readWorld(const std::function<void(const World&)>& fn);
[[nodiscard]] DWORD writeWorld(const std::function<void(World&)>& fn);
// Gives up a job whose record could not be written (a full disk at its end): its data goes at
// once, its record with this process's next state write that succeeds.
void abandonJob(uint32_t id);
// Puts the last good version of the state file ("state.bak") in its place.
DWORD recoverWorld();

std::string stateFolder();
std::string stateFile();
std::string jobDataPath(uint32_t id);

// The environment every driver call defaults to.
extern const wchar_t* const kDefaultEnvironment;

} // namespace QvSpool
