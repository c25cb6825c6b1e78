// The door to the print spooler: "winspool.drv" loaded at run time, each entry point looked up
// by name on every call. Calls on a printer run under that printer's mutex.
#pragma once
#include "core/Base.h"
#include "core/Printer.h"
#include "core/Watchdog.h"

#include <windows.h>

namespace QvPlatform {
template <class T> class Immortal;
}

namespace Qvist {

class SpoolSSWrapper : public Base {
public:
    static SpoolSSWrapper* getInstance();
    virtual ~SpoolSSWrapper();
    SpoolSSWrapper(const SpoolSSWrapper&) = delete;
    SpoolSSWrapper& operator=(const SpoolSSWrapper&) = delete;

    void activateWDT(bool on);

    // Without a printer: no lock.
    BOOL OpenPrinterW(LPWSTR name, LPHANDLE handle, LPPRINTER_DEFAULTSW defaults);
    BOOL ClosePrinter(HANDLE handle);
    HANDLE AddPrinterW(LPWSTR server, DWORD level, LPBYTE info);
    BOOL EnumPrintersW(DWORD flags, LPWSTR name, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed,
                       LPDWORD count);
    BOOL EnumPrinterDriversW(LPWSTR server, LPWSTR environment, DWORD level, LPBYTE buffer, DWORD size,
                             LPDWORD needed, LPDWORD count);
    BOOL EnumPortsW(LPWSTR server, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed, LPDWORD count);
    // "XcvDataW" on a raw handle.
    BOOL XcvData2(HANDLE& handle, LPCWSTR dataName, PBYTE input, DWORD inputSize, PBYTE output,
                  DWORD outputSize, PDWORD needed, PDWORD status);

    // On a printer: under its mutex.
    BOOL GetPrinterW(Printer printer, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed);
    BOOL SetPrinterW(Printer printer, DWORD level, LPBYTE buffer, DWORD command);
    BOOL GetPrinterDriverW(Printer printer, LPWSTR environment, DWORD level, LPBYTE buffer, DWORD size,
                           LPDWORD needed);
    DWORD GetPrinterDataW(Printer printer, LPWSTR valueName, LPDWORD type, LPBYTE data, DWORD size,
                          LPDWORD needed);
    DWORD GetPrinterDataExW(Printer printer, LPCWSTR keyName, LPCWSTR valueName, LPDWORD type, LPBYTE data,
                            DWORD size, LPDWORD needed);
    DWORD SetPrinterDataW(Printer printer, LPWSTR valueName, DWORD type, LPBYTE data, DWORD size);
    DWORD DeletePrinterDataW(Printer printer, LPWSTR valueName);
    DWORD EnumPrinterDataExW(Printer printer, LPCWSTR keyName, LPBYTE buffer, DWORD size, LPDWORD needed,
                             LPDWORD count);
    BOOL EnumFormsW(Printer printer, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed, LPDWORD count);
    BOOL GetFormW(Printer printer, LPWSTR formName, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed);
    BOOL AddFormW(Printer printer, DWORD level, LPBYTE form);
    BOOL SetFormW(Printer printer, LPWSTR formName, DWORD level, LPBYTE form);
    BOOL DeleteFormW(Printer printer, LPWSTR formName);
    BOOL EnumJobsW(Printer printer, DWORD firstJob, DWORD jobCount, DWORD level, LPBYTE buffer, DWORD size,
                   LPDWORD needed, LPDWORD count);
    BOOL GetJobW(Printer printer, DWORD jobId, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed);
    BOOL SetJobW(Printer printer, DWORD jobId, DWORD level, LPBYTE buffer, DWORD command);
    DWORD StartDocPrinterW(Printer printer, DWORD level, LPBYTE docInfo);
    BOOL StartPagePrinter(Printer printer);
    BOOL EndPagePrinter(Printer printer);
    BOOL EndDocPrinter(Printer printer);
    BOOL WritePrinter(Printer printer, LPVOID buffer, DWORD size, LPDWORD written);
    BOOL XcvDataW(Printer printer, LPCWSTR dataName, PBYTE input, DWORD inputSize, PBYTE output,
                  DWORD outputSize, PDWORD needed, PDWORD status);

private:
    friend class QvPlatform::Immortal<SpoolSSWrapper>;
    SpoolSSWrapper();

    HMODULE library_;
    Watchdog watchdog_;
    [[maybe_unused]] bool watchdogActive_;
};

} // namespace Qvist
