// Test control of the print spooler stand-in ("winspool.drv"). Printers, drivers, ports, forms,
// printer data, default DEVMODEs and jobs live under the platform root (<root>/spooler/), so
// every process on the same root sees the same spooler; a job's WritePrinter data lands in
// <root>/spooler/jobs/<id>.job. Injected failures, call delays and the call record are local to
// the calling process.
#pragma once
#include "winspool.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace QvPlatform::Spooler {

struct DriverSetup {
    std::wstring name;
    std::wstring environment = L"Windows x64";
    uint32_t cVersion = 3;
    std::wstring driverPath; // Windows paths, as the spooler reports them
    std::wstring dataFile;
    std::wstring configFile;
    std::wstring helpFile;
    std::vector<std::wstring> dependentFiles;
    std::wstring monitorName;
    std::wstring defaultDataType = L"RAW";
    uint64_t driverVersion = 0; // four 16-bit parts, most significant first
    uint64_t driverDate = 0;    // FILETIME
    std::wstring mfgName;
    std::wstring oemUrl;
    std::wstring hardwareId;
    std::wstring provider;
};

struct PrinterSetup {
    std::wstring name;   // the local name; a connection's full name is "\\server\name"
    std::wstring server; // empty for a local printer, else "\\server"
    std::wstring port = L"LPT1:";
    std::wstring driver;
    std::wstring shareName;
    std::wstring comment;
    std::wstring location;
    std::wstring printProcessor = L"winprint";
    std::wstring datatype = L"RAW";
    uint32_t attributes = PRINTER_ATTRIBUTE_LOCAL;
    uint32_t priority = 1;
    uint32_t defaultPriority = 0;
    // The rights OpenPrinterW grants on this printer; asking for more fails with error 5.
    uint32_t access = PRINTER_ALL_ACCESS;
};

struct PortSetup {
    std::wstring name;
    std::wstring monitor = L"Local Port";
    std::wstring description = L"Local Port";
    uint32_t type = PORT_TYPE_WRITE;
    std::vector<uint8_t> config; // what XcvDataW "GetConfigInfo" returns on this port
    std::wstring deviceId;       // what XcvDataW "DeviceID" returns (UTF-16LE, terminated)
};

struct FormSetup {
    std::wstring name;
    uint32_t flags = FORM_USER;
    int32_t cx = 0, cy = 0; // thousandths of a millimetre
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct Value {
    uint32_t type = REG_NONE;
    std::vector<uint8_t> data;
};

struct Job {
    uint32_t id = 0;
    std::wstring printer;
    std::wstring document;
    std::wstring datatype;
    std::wstring outputFile;
    std::wstring user;
    std::wstring machine;
    uint32_t status = 0;
    uint32_t pages = 0;
    uint64_t submitted = 0; // seconds since 1970
    std::string dataFile;   // POSIX path of the job's data
    uint32_t priority = 1;
    // The job's DEVMODE (GetJobW level 2 gives a null pointer without one) and the parameters
    // text SetJobW level 2 stored.
    std::optional<std::vector<uint8_t>> devmode;
    std::wstring parameters;
};

struct PrinterState {
    PrinterSetup setup;
    uint32_t status = 0;
    bool hasGlobalDevmode = false;
};

// Removes every printer, driver, port, form, job and value (a fresh spooler with the default
// port monitors "Local Port" and "Standard TCP/IP Port").
void reset();

void addDriver(const DriverSetup& driver);
// Adds or replaces a printer; its port is added (monitor "Local Port") when it does not exist.
void addPrinter(const PrinterSetup& printer);
bool removePrinter(const std::wstring& name);
void addPort(const PortSetup& port);
// Forms of one server's database ("" is the local server), in the order they are added.
// A form of an existing name (without case) is replaced in its place.
void addForm(const FormSetup& form, const std::wstring& server = L"");
// Adds several forms in one change of the state.
void addForms(const std::vector<FormSetup>& forms, const std::wstring& server = L"");
void removeForms(const std::wstring& server = L"");

std::vector<PrinterState> printers();
std::optional<PrinterState> printer(const std::wstring& name);
std::vector<DriverSetup> drivers();
std::vector<PortSetup> ports();
std::vector<FormSetup> forms(const std::wstring& server = L"");

// The rights OpenPrinterW grants on a printer, and on a print server ("" is the local one; the
// port monitors' Xcv handles are opened against the server's rights).
void setAccess(const std::wstring& printer, uint32_t rights);
void setServerAccess(uint32_t rights, const std::wstring& server = L"");

// Printer data of a printer under a key such as "PrinterDriverData" or
// "PrinterDriverData\LogLevel" (keys and names without case).
void setData(const std::wstring& printer, const std::wstring& key, const std::wstring& name,
             const Value& value);
std::optional<Value> data(const std::wstring& printer, const std::wstring& key, const std::wstring& name);
// Names of the values directly under a key, in the order they were created.
std::vector<std::wstring> dataNames(const std::wstring& printer, const std::wstring& key);
bool hasKey(const std::wstring& printer, const std::wstring& key);
// Print-server data ("AllowUserManageForms", ...), read by GetPrinterDataW on a server handle.
void setServerData(const std::wstring& name, const Value& value, const std::wstring& server = L"");

// Default DEVMODEs: the global one (level 8) and one per user (level 9), stored as raw bytes.
void setGlobalDevmode(const std::wstring& printer, const std::vector<uint8_t>& devmode);
std::optional<std::vector<uint8_t>> globalDevmode(const std::wstring& printer);
void setUserDevmode(const std::wstring& printer, const std::wstring& user,
                    const std::vector<uint8_t>& devmode);
std::optional<std::vector<uint8_t>> userDevmode(const std::wstring& printer, const std::wstring& user);
// The user whose per-user DEVMODEs this process sees (default: the platform's user name).
void setCurrentUser(const std::wstring& user);
std::wstring currentUser();

std::vector<Job> jobs(const std::wstring& printer = L"");
std::optional<Job> job(uint32_t id);
std::vector<uint8_t> jobData(uint32_t id);
// Gives a job its DEVMODE (nothing: none); false when there is no such job.
bool setJobDevmode(uint32_t id, const std::optional<std::vector<uint8_t>>& devmode);

// What the port monitor's Xcv calls answer for a port.
void setPortConfig(const std::wstring& port, const std::vector<uint8_t>& config);
void setPortDeviceId(const std::wstring& port, const std::wstring& deviceId);

// Failure injection: the next `count` calls (-1: every call) of `function` ("OpenPrinterW",
// "GetPrinterDataExW", ...) fail with `error`, optionally only for one printer (its name) and
// one value, key or form name. A BOOL function returns FALSE with the error as last error, a
// function that returns an error code returns it, StartDocPrinterW returns 0, AddPrinterW null.
void failCall(const std::string& function, uint32_t error, int count = 1, const std::wstring& printer = L"",
              const std::wstring& name = L"");
// Runs `action` once, on the calling thread, when the next call of `function` has done its work
// and before it returns: the world changing between two calls (a forms database that grows
// between the size query and the read).
void afterNextCall(const std::string& function, std::function<void()> action);
// Removes every injected failure, write limit and pending action.
void clearFailures();
// Makes every call of `function` wait this long inside the spooler (before its work), so that
// overlapping calls become visible in the call record.
// With `printer` given, only the calls on that printer wait (a delay for all printers stays).
void setCallDelay(const std::string& function, std::chrono::microseconds delay,
                  const std::wstring& printer = L"");
// Makes WritePrinter on `printer` take at most `bytes` bytes a call and report that count
// written, as a spooler that accepts part of each buffer does (0: no limit).
void setWriteLimit(const std::wstring& printer, uint32_t bytes);

struct Call {
    std::string function;
    std::wstring printer; // the printer of the handle, or the name the call was given
    HANDLE handle = nullptr;
    uint32_t thread = 0; // the calling thread's id
    uint64_t enter = 0;  // process-wide sequence numbers of entry and return
    uint64_t exit = 0;
    uint32_t result = 0; // the call's BOOL or error-code result
    int concurrent = 0;  // calls on the same printer in progress when this one entered, itself included
    uint32_t bytes = 0;  // WritePrinter: the byte count it was given
    HANDLE token = nullptr; // the token the calling thread acted as (null: as itself)
};
// Every entry-point call of this process so far, in order of entry.
std::vector<Call> calls();
std::vector<Call> callsOfThread(uint32_t thread);
std::vector<Call> callsOf(const std::string& function);
void clearCalls();
// The largest number of calls of `function` ("" for any) on `printer` that were in progress at once.
int maxConcurrent(const std::string& function, const std::wstring& printer);

// What GetPrintExecutionData of this process answers: by default the application context and
// this process's id. failExecutionData makes it return FALSE with `error` (0 ends it); a
// spooler without the function at all is QvPlatform::Libraries::setMissingProc.
void setExecutionData(PRINT_EXECUTION_CONTEXT context, uint32_t clientAppPid);
void failExecutionData(uint32_t error);
void resetExecutionData();
struct ExecutionAnswer {
    bool succeeds = true;
    uint32_t error = 0;
    PRINT_EXECUTION_DATA data{};
};
ExecutionAnswer executionData();

// Folder of the spooler's state under the current platform root, and the state file in it.
std::string stateFolder();
std::string stateFile();

// A damaged state file is never read or overwritten: every spooler call fails with ERROR_BADDB
// and the file is kept beside as "state.damaged-<n>"; a write that fails (ERROR_DISK_FULL, ...)
// changes nothing. The calls above then throw this.
class StateError : public std::runtime_error {
public:
    StateError(uint32_t code, const std::string& what);
    uint32_t code() const { return code_; }

private:
    uint32_t code_;
};

// Puts the last good version of the state file ("state.bak", written with every change) in its
// place; a damaged file there is kept beside first. ERROR_SUCCESS, or ERROR_FILE_NOT_FOUND when
// there is no good version.
uint32_t recover();

} // namespace QvPlatform::Spooler
