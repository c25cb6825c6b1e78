// One print queue: a printer by name, or a printer on a spooler handle a caller holds. Copies
// share one record with the handle, the spooler's information blocks, cached names and the
// mutex under which every spooler call for the printer is made. The record comes with the
// Printer, so copies made before the first use share it too; the handle is opened lazily, on
// the first operation that needs it.
#pragma once
#include "core/Mutex.h"
#include "core/RefCount.h"
#include "core/SmartPtr.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace Qvist {

enum DevModeType : int32_t { DevmodePrinter = 0, DevmodeUser = 1, DevmodeGlobal = 2 };

// The smallest public DEVMODE the driver reads: the older layout that ends after dmCollate, before
// the form name. A stored DEVMODE whose dmSize is below it is not given out, since the driver reads
// its names, sizes and dmCollate without looking at dmSize.
constexpr size_t kSmallestPublicDevmode = offsetof(DEVMODEW, dmFormName);

enum PortType : int32_t {
    PortFile = 0,
    PortSerial = 1,
    PortParallel = 2,
    PortTbpBth = 3,
    PortNull = 4,
    PortOther = 5
};

class Printer {
public:
    class PrinterData : public RefCount {
    public:
        PrinterData() = default;
        ~PrinterData() override;

        bool ownsHandle = false;
        HANDLE handle = nullptr;
        PRINTER_INFO_2W* printerInfo = nullptr; // framework heap blocks, as the spooler filled them
        DRIVER_INFO_6W* driverInfo = nullptr;
        std::wstring printerName;
        std::wstring serverName;
        std::wstring portName;
        Mutex mutex;
        DWORD printerInfoSize = 0; // bytes the spooler filled in printerInfo
        bool opened = false;       // the open was tried (once per record)
        std::mutex openLock;       // guards the open, so that two threads open one handle
    };

    Printer();
    Printer(const std::wstring& name);
    Printer(const wchar_t* name);
    Printer(const std::string& name);
    Printer(const char* name);
    // A printer on a handle the caller keeps (never closed here). With `nameOnly` the object
    // keeps just the spooler's name of that printer and reopens it by name when needed.
    Printer(void* handle, bool nameOnly);
    Printer(const Printer& other);
    Printer& operator=(const Printer& other);
    ~Printer();

    static Printer getPrinterByName(const std::wstring& name);

    void* getHandle() const;
    Mutex& getMutex() const;
    std::wstring getPrinterName() const;
    std::wstring getServerName() const;
    std::wstring getPortName() const;
    std::wstring getDriverName() const;
    std::wstring getDriverPath() const;
    std::wstring getDriverPrefix() const;
    std::wstring getDriverVer() const;
    DEVMODEW* getDevmode(std::vector<char>& buffer, DevModeType type) const;
    bool isRemotePrinter() const;
    PortType getPortType() const;

private:
    SmartPtr<PrinterData> init(bool skipPrinterInfo) const;
    void openPrinterHandle(PrinterData& record, const std::wstring& name) const;
    void initPrinterInfo(PrinterData& record) const;
    void initDriverInfo(PrinterData& record) const;

    std::wstring name_;
    SmartPtr<PrinterData> record_;
};

} // namespace Qvist
