#include "core/SpoolSSWrapper.h"

#include "core/AutoLock.h"
#include "qvplatform/Immortal.h"

namespace Qvist {

namespace {

template <class F> F* entryPoint(HMODULE library, const char* name) {
    return reinterpret_cast<F*>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

// A call that concerns no printer: `missing` without the library or the entry point.
template <class F, class R, class... A> R direct(HMODULE library, const char* name, R missing, A... args) {
    if (!library)
        return missing;
    F* fn = entryPoint<F>(library, name);
    return fn ? fn(args...) : missing;
}

// A call on a printer's handle, made under the printer's mutex.
template <class F, class R, class... A>
R onPrinter(HMODULE library, Printer& printer, const char* name, R noLibrary, R noEntry, A... args) {
    if (!library)
        return noLibrary;
    F* fn = entryPoint<F>(library, name);
    if (!fn)
        return noEntry;
    HANDLE handle = printer.getHandle();
    AutoLock lock(printer.getMutex(), true);
    return fn(handle, args...);
}

} // namespace

#define QV_DIRECT(fn, missing, ...) direct<decltype(::fn)>(library_, #fn, missing, __VA_ARGS__)
#define QV_ON_PRINTER(fn, ...)                                                                               \
    onPrinter<decltype(::fn)>(library_, printer, #fn, BOOL(FALSE), BOOL(FALSE) __VA_OPT__(, ) __VA_ARGS__)
// Functions that answer with an error code: 6 without the library, 1 without the entry point.
#define QV_ON_PRINTER_CODE(fn, ...)                                                                          \
    onPrinter<decltype(::fn)>(library_, printer, #fn, DWORD(ERROR_INVALID_HANDLE),                           \
                              DWORD(ERROR_INVALID_FUNCTION), __VA_ARGS__)

SpoolSSWrapper::SpoolSSWrapper() : library_(LoadLibraryW(L"winspool.drv")), watchdogActive_(false) {}

SpoolSSWrapper::~SpoolSSWrapper() {
    if (library_)
        FreeLibrary(library_);
}

SpoolSSWrapper* SpoolSSWrapper::getInstance() {
    // Never destroyed: the spooler module stays loaded until the process ends, so printer
    // records that static objects still hold at exit close their handles into it, and what the
    // module keeps for the process is never cut loose by an unload.
    static QvPlatform::Immortal<SpoolSSWrapper> instance;
    return &instance.get();
}

void SpoolSSWrapper::activateWDT(bool) {}

BOOL SpoolSSWrapper::OpenPrinterW(LPWSTR name, LPHANDLE handle, LPPRINTER_DEFAULTSW defaults) {
    return QV_DIRECT(OpenPrinterW, BOOL(FALSE), name, handle, defaults);
}

BOOL SpoolSSWrapper::ClosePrinter(HANDLE handle) {
    return QV_DIRECT(ClosePrinter, BOOL(FALSE), handle);
}

HANDLE SpoolSSWrapper::AddPrinterW(LPWSTR server, DWORD level, LPBYTE info) {
    return QV_DIRECT(AddPrinterW, HANDLE(nullptr), server, level, info);
}

BOOL SpoolSSWrapper::EnumPrintersW(DWORD flags, LPWSTR name, DWORD level, LPBYTE buffer, DWORD size,
                                   LPDWORD needed, LPDWORD count) {
    return QV_DIRECT(EnumPrintersW, BOOL(FALSE), flags, name, level, buffer, size, needed, count);
}

BOOL SpoolSSWrapper::EnumPrinterDriversW(LPWSTR server, LPWSTR environment, DWORD level, LPBYTE buffer,
                                         DWORD size, LPDWORD needed, LPDWORD count) {
    return QV_DIRECT(EnumPrinterDriversW, BOOL(FALSE), server, environment, level, buffer, size, needed,
                     count);
}

BOOL SpoolSSWrapper::EnumPortsW(LPWSTR server, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed,
                                LPDWORD count) {
    return QV_DIRECT(EnumPortsW, BOOL(FALSE), server, level, buffer, size, needed, count);
}

BOOL SpoolSSWrapper::XcvData2(HANDLE& handle, LPCWSTR dataName, PBYTE input, DWORD inputSize, PBYTE output,
                              DWORD outputSize, PDWORD needed, PDWORD status) {
    if (!library_)
        return FALSE;
    auto* fn = entryPoint<decltype(::XcvDataW)>(library_, "XcvDataW");
    return fn ? fn(handle, dataName, input, inputSize, output, outputSize, needed, status) : FALSE;
}

BOOL SpoolSSWrapper::GetPrinterW(Printer printer, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed) {
    return QV_ON_PRINTER(GetPrinterW, level, buffer, size, needed);
}

BOOL SpoolSSWrapper::SetPrinterW(Printer printer, DWORD level, LPBYTE buffer, DWORD command) {
    return QV_ON_PRINTER(SetPrinterW, level, buffer, command);
}

BOOL SpoolSSWrapper::GetPrinterDriverW(Printer printer, LPWSTR environment, DWORD level, LPBYTE buffer,
                                       DWORD size, LPDWORD needed) {
    return QV_ON_PRINTER(GetPrinterDriverW, environment, level, buffer, size, needed);
}

DWORD SpoolSSWrapper::GetPrinterDataW(Printer printer, LPWSTR valueName, LPDWORD type, LPBYTE data,
                                      DWORD size, LPDWORD needed) {
    return QV_ON_PRINTER_CODE(GetPrinterDataW, valueName, type, data, size, needed);
}

DWORD SpoolSSWrapper::GetPrinterDataExW(Printer printer, LPCWSTR keyName, LPCWSTR valueName, LPDWORD type,
                                        LPBYTE data, DWORD size, LPDWORD needed) {
    return QV_ON_PRINTER_CODE(GetPrinterDataExW, keyName, valueName, type, data, size, needed);
}

DWORD SpoolSSWrapper::SetPrinterDataW(Printer printer, LPWSTR valueName, DWORD type, LPBYTE data,
                                      DWORD size) {
    return QV_ON_PRINTER_CODE(SetPrinterDataW, valueName, type, data, size);
}

DWORD SpoolSSWrapper::DeletePrinterDataW(Printer printer, LPWSTR valueName) {
    return QV_ON_PRINTER_CODE(DeletePrinterDataW, valueName);
}

DWORD SpoolSSWrapper::EnumPrinterDataExW(Printer printer, LPCWSTR keyName, LPBYTE buffer, DWORD size,
                                         LPDWORD needed, LPDWORD count) {
    return QV_ON_PRINTER_CODE(EnumPrinterDataExW, keyName, buffer, size, needed, count);
}

BOOL SpoolSSWrapper::EnumFormsW(Printer printer, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed,
                                LPDWORD count) {
    // The one call that does not pass a failed open on to the spooler.
    if (library_ && entryPoint<decltype(::EnumFormsW)>(library_, "EnumFormsW") && !printer.getHandle())
        return FALSE;
    return QV_ON_PRINTER(EnumFormsW, level, buffer, size, needed, count);
}

BOOL SpoolSSWrapper::GetFormW(Printer printer, LPWSTR formName, DWORD level, LPBYTE buffer, DWORD size,
                              LPDWORD needed) {
    return QV_ON_PRINTER(GetFormW, formName, level, buffer, size, needed);
}

BOOL SpoolSSWrapper::AddFormW(Printer printer, DWORD level, LPBYTE form) {
    return QV_ON_PRINTER(AddFormW, level, form);
}

BOOL SpoolSSWrapper::SetFormW(Printer printer, LPWSTR formName, DWORD level, LPBYTE form) {
    return QV_ON_PRINTER(SetFormW, formName, level, form);
}

BOOL SpoolSSWrapper::DeleteFormW(Printer printer, LPWSTR formName) {
    return QV_ON_PRINTER(DeleteFormW, formName);
}

BOOL SpoolSSWrapper::EnumJobsW(Printer printer, DWORD firstJob, DWORD jobCount, DWORD level, LPBYTE buffer,
                               DWORD size, LPDWORD needed, LPDWORD count) {
    return QV_ON_PRINTER(EnumJobsW, firstJob, jobCount, level, buffer, size, needed, count);
}

BOOL SpoolSSWrapper::GetJobW(Printer printer, DWORD jobId, DWORD level, LPBYTE buffer, DWORD size,
                             LPDWORD needed) {
    return QV_ON_PRINTER(GetJobW, jobId, level, buffer, size, needed);
}

BOOL SpoolSSWrapper::SetJobW(Printer printer, DWORD jobId, DWORD level, LPBYTE buffer, DWORD command) {
    return QV_ON_PRINTER(SetJobW, jobId, level, buffer, command);
}

DWORD SpoolSSWrapper::StartDocPrinterW(Printer printer, DWORD level, LPBYTE docInfo) {
    return onPrinter<decltype(::StartDocPrinterW)>(library_, printer, "StartDocPrinterW", DWORD(0), DWORD(0),
                                                   level, docInfo);
}

BOOL SpoolSSWrapper::StartPagePrinter(Printer printer) {
    return QV_ON_PRINTER(StartPagePrinter);
}

BOOL SpoolSSWrapper::EndPagePrinter(Printer printer) {
    return QV_ON_PRINTER(EndPagePrinter);
}

BOOL SpoolSSWrapper::EndDocPrinter(Printer printer) {
    return QV_ON_PRINTER(EndDocPrinter);
}

BOOL SpoolSSWrapper::WritePrinter(Printer printer, LPVOID buffer, DWORD size, LPDWORD written) {
    return QV_ON_PRINTER(WritePrinter, buffer, size, written);
}

BOOL SpoolSSWrapper::XcvDataW(Printer printer, LPCWSTR dataName, PBYTE input, DWORD inputSize, PBYTE output,
                              DWORD outputSize, PDWORD needed, PDWORD status) {
    return QV_ON_PRINTER(XcvDataW, dataName, input, inputSize, output, outputSize, needed, status);
}

} // namespace Qvist
