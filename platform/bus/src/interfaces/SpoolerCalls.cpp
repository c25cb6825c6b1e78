#include "SpoolerCalls.h"

#include "qvplatform/Text.h"
#include "windows.h"
#include "winspool.h"

#include <mutex>
#include <vector>

namespace TesselBus {

namespace {

template <class F> F* bound(const char* name) {
    static std::once_flag once;
    static HMODULE library = nullptr;
    std::call_once(once, [] { library = LoadLibraryW(L"winspool.drv"); });
    return library ? reinterpret_cast<F*>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)))
                   : nullptr;
}

// An open printer, closed when it goes.
class OpenPrinter {
public:
    explicit OpenPrinter(const std::wstring& name) {
        auto* open = bound<decltype(::OpenPrinterW)>("OpenPrinterW");
        PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ACCESS_USE};
        std::wstring copy = name;
        if (!open || !open(copy.data(), &handle_, &defaults))
            handle_ = nullptr;
    }
    ~OpenPrinter() {
        if (auto* close = bound<decltype(::ClosePrinter)>("ClosePrinter"); close && handle_)
            close(handle_);
    }
    OpenPrinter(const OpenPrinter&) = delete;
    OpenPrinter& operator=(const OpenPrinter&) = delete;
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_ = nullptr;
};

} // namespace

std::optional<std::wstring> printerDataText(const std::wstring& printer, const std::wstring& value) {
    OpenPrinter open(printer);
    auto* get = bound<decltype(::GetPrinterDataExW)>("GetPrinterDataExW");
    if (!open.get() || !get)
        return std::nullopt;
    DWORD type = 0, needed = 0;
    DWORD status = get(open.get(), L"PrinterDriverData", value.c_str(), &type, nullptr, 0, &needed);
    if (status != ERROR_MORE_DATA && status != ERROR_SUCCESS)
        return std::nullopt;
    std::vector<BYTE> data(needed + 2);
    if (get(open.get(), L"PrinterDriverData", value.c_str(), &type, data.data(), needed, &needed) !=
            ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return std::nullopt;
    return QvPlatform::fromUtf16Bytes(data.data(), needed);
}

} // namespace TesselBus
