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
    // Writing printer data needs the right to administer the printer.
    explicit OpenPrinter(const std::wstring& name, DWORD access = PRINTER_ACCESS_USE) {
        auto* open = bound<decltype(::OpenPrinterW)>("OpenPrinterW");
        PRINTER_DEFAULTSW defaults{nullptr, nullptr, access};
        std::wstring copy = name;
        if (!open || !open(copy.data(), &handle_, &defaults))
            handle_ = nullptr;
        // A user who may not change the printer's security may still administer its data.
        defaults.DesiredAccess = PRINTER_ACCESS_ADMINISTER;
        if (!handle_ && access == PRINTER_ALL_ACCESS && !open(copy.data(), &handle_, &defaults))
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

namespace {

bool setValue(const std::wstring& printer, const std::wstring& value, DWORD type,
              const std::vector<uint8_t>& bytes) {
    OpenPrinter open(printer, PRINTER_ALL_ACCESS);
    auto* set = bound<decltype(::SetPrinterDataExW)>("SetPrinterDataExW");
    return open.get() && set &&
           set(open.get(), L"PrinterDriverData", value.c_str(), type, const_cast<BYTE*>(bytes.data()),
               static_cast<DWORD>(bytes.size())) == ERROR_SUCCESS;
}

} // namespace

bool setPrinterDataText(const std::wstring& printer, const std::wstring& value, const std::wstring& text) {
    return setValue(printer, value, REG_SZ, QvPlatform::toUtf16Bytes(text));
}

bool setPrinterDataList(const std::wstring& printer, const std::wstring& value,
                        const std::vector<std::wstring>& list) {
    std::vector<uint8_t> bytes;
    for (const std::wstring& item : list) {
        std::vector<uint8_t> one = QvPlatform::toUtf16Bytes(item);
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    bytes.push_back(0);
    bytes.push_back(0);
    return setValue(printer, value, REG_MULTI_SZ, bytes);
}

bool deletePrinterData(const std::wstring& printer, const std::wstring& value) {
    OpenPrinter open(printer, PRINTER_ALL_ACCESS);
    auto* erase = bound<decltype(::DeletePrinterDataExW)>("DeletePrinterDataExW");
    return open.get() && erase && erase(open.get(), L"PrinterDriverData", value.c_str()) == ERROR_SUCCESS;
}

std::wstring printerDriverName(const std::wstring& printer) {
    OpenPrinter open(printer);
    auto* get = bound<decltype(::GetPrinterW)>("GetPrinterW");
    if (!open.get() || !get)
        return std::wstring();
    DWORD needed = 0;
    get(open.get(), 2, nullptr, 0, &needed);
    std::vector<BYTE> buffer(needed);
    if (!needed || !get(open.get(), 2, buffer.data(), needed, &needed))
        return std::wstring();
    const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
    return info->pDriverName ? info->pDriverName : std::wstring();
}

bool installPrinterDriver(const std::wstring& name, uint64_t version, const std::wstring& infPath) {
    auto* enumerate = bound<decltype(::EnumPrinterDriversW)>("EnumPrinterDriversW");
    auto* add = bound<decltype(::AddPrinterDriverExW)>("AddPrinterDriverExW");
    if (!enumerate || !add)
        return false;
    DWORD needed = 0, count = 0;
    enumerate(nullptr, nullptr, 6, nullptr, 0, &needed, &count);
    std::vector<BYTE> buffer(needed + sizeof(DRIVER_INFO_6W));
    DRIVER_INFO_6W info{};
    if (needed && enumerate(nullptr, nullptr, 6, buffer.data(), needed, &needed, &count)) {
        const auto* drivers = reinterpret_cast<const DRIVER_INFO_6W*>(buffer.data());
        for (DWORD i = 0; i < count; ++i)
            if (drivers[i].pName && QvPlatform::equalNoCase(drivers[i].pName, name))
                info = drivers[i];
    }
    std::wstring driverName = name, path = infPath;
    info.cVersion = info.cVersion ? info.cVersion : 3;
    info.pName = driverName.data();
    if (!info.pDriverPath)
        info.pDriverPath = path.data();
    info.dwlDriverVersion = version;
    return add(nullptr, 6, reinterpret_cast<LPBYTE>(&info), 0);
}

} // namespace TesselBus
