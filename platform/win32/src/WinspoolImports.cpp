// The two spooler functions that the framework links directly (the logger's printer-data
// calls): bound to "winspool.drv" on first use, as an import would bind them.
#include "windows.h"

#include <mutex>

namespace {

HMODULE spooler() {
    static std::once_flag once;
    static HMODULE library = nullptr;
    std::call_once(once, [] { library = LoadLibraryW(L"winspool.drv"); });
    return library;
}

template <class F> F* bound(const char* name) {
    HMODULE library = spooler();
    return library ? reinterpret_cast<F*>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)))
                   : nullptr;
}

DWORD unbound() {
    return spooler() ? ERROR_PROC_NOT_FOUND : ERROR_MOD_NOT_FOUND;
}

} // namespace

extern "C" DWORD WINAPI GetPrinterDataExW(HANDLE hPrinter, LPCWSTR pKeyName, LPCWSTR pValueName,
                                          LPDWORD pType, LPBYTE pData, DWORD nSize, LPDWORD pcbNeeded) {
    auto* fn = bound<decltype(::GetPrinterDataExW)>("GetPrinterDataExW");
    return fn ? fn(hPrinter, pKeyName, pValueName, pType, pData, nSize, pcbNeeded) : unbound();
}

extern "C" DWORD WINAPI SetPrinterDataExW(HANDLE hPrinter, LPCWSTR pKeyName, LPCWSTR pValueName, DWORD Type,
                                          LPBYTE pData, DWORD cbData) {
    auto* fn = bound<decltype(::SetPrinterDataExW)>("SetPrinterDataExW");
    return fn ? fn(hPrinter, pKeyName, pValueName, Type, pData, cbData) : unbound();
}
