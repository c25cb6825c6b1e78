#include "core/Printer.h"

#include "core/AutoLock.h"
#include "core/File.h"
#include "core/Memory.h"
#include "core/SpoolSSWrapper.h"
#include "core/TextConv.h"
#include "services/logger/Logger.h"

#include "qvplatform/Text.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace Qvist {

namespace {

// A line about handle traffic at the DrvHandles level; `create` says whether the process
// logger may be created to ask for the level.
void handleTrace(bool create, const char* format, ...) {
    SmartPtr<Services::Logger> logger = Services::Logger::getInstance2(create);
    if (!logger || !(logger->getLogLevel() & Services::Logger::kDrvHandles))
        return;
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    logger->printf(Services::Logger::kDrvHandles, "%s", text);
}

long currentThread() {
    return static_cast<long>(GetCurrentThreadId());
}

// A spooler block fetched with the two-call size protocol into the framework heap; null when
// the spooler has nothing or refuses.
template <class Fetch> void* fetchBlock(Fetch fetch, DWORD& size) {
    DWORD needed = 0;
    fetch(nullptr, 0, &needed);
    size = 0;
    if (needed == 0)
        return nullptr;
    void* block = QvistMalloc(needed);
    if (!block)
        return nullptr;
    if (!fetch(static_cast<LPBYTE>(block), needed, &needed)) {
        QvistFree(block);
        return nullptr;
    }
    size = needed;
    return block;
}

std::wstring textOf(const wchar_t* s) {
    return s ? std::wstring(s) : std::wstring();
}

// Reads one text of the printer's GetPrinterW answer at `level` into `cache`, unless it holds one
// already (the caller holds the record's lock).
template <class Info>
void cacheText(const Printer& printer, DWORD level, LPWSTR Info::*field, std::wstring& cache) {
    if (!cache.empty())
        return;
    DWORD size = 0;
    void* block = fetchBlock(
        [&](LPBYTE buf, DWORD bufSize, LPDWORD needed) {
            return SpoolSSWrapper::getInstance()->GetPrinterW(printer, level, buf, bufSize, needed);
        },
        size);
    if (block)
        cache = textOf(static_cast<Info*>(block)->*field);
    QvistFree(block);
}

bool startsWith(const std::wstring& s, const wchar_t* prefix) {
    return s.rfind(prefix, 0) == 0;
}
bool endsWith(const std::wstring& s, wchar_t c) {
    return !s.empty() && s.back() == c;
}

// Copies the DEVMODE that lies inside a spooler block of `blockSize` bytes; null when the
// DEVMODE claims more bytes than the spooler returned or is shorter than the smallest public
// DEVMODE the driver reads.
DEVMODEW* copyDevmode(std::vector<char>& buffer, const DEVMODEW* devmode, const void* block,
                      size_t blockSize) {
    const char* begin = static_cast<const char*>(block);
    const char* at = reinterpret_cast<const char*>(devmode);
    if (at < begin || at + offsetof(DEVMODEW, dmFields) > begin + blockSize)
        return nullptr;
    if (devmode->dmSize < kSmallestPublicDevmode)
        return nullptr;
    const size_t size = size_t(devmode->dmSize) + devmode->dmDriverExtra;
    if (size > static_cast<size_t>(begin + blockSize - at))
        return nullptr;
    buffer.assign(at, at + size);
    return reinterpret_cast<DEVMODEW*>(buffer.data());
}

std::wstring versionText(uint32_t high, uint32_t low) {
    return std::to_wstring(HIWORD(high)) + L"." + std::to_wstring(LOWORD(high)) + L"." +
           std::to_wstring(HIWORD(low)) + L"." + std::to_wstring(LOWORD(low));
}

// The version after the first "," of the first line that begins "DriverVer=" and holds a comma.
std::wstring versionFromVerFile(const std::wstring& path) {
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return L"";
    std::string content;
    char chunk[4096];
    DWORD got = 0;
    while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0)
        content.append(chunk, got);
    CloseHandle(file);
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        std::string line = content.substr(start, end == std::string::npos ? std::string::npos : end - start);
        size_t comma = line.find(',');
        if (line.rfind("DriverVer=", 0) == 0 && comma != std::string::npos) {
            std::string version = line.substr(comma + 1);
            // A line of a file written with CR LF ends in a CR that is no part of the version.
            while (!version.empty() && (version.back() == '\r' || version.back() == '\n'))
                version.pop_back();
            return widen(version);
        }
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return L"";
}

std::wstring versionFromDll(const std::wstring& path) {
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0)
        return L"";
    std::vector<char> block(size);
    VS_FIXEDFILEINFO* info = nullptr;
    UINT length = 0;
    if (!GetFileVersionInfoW(path.c_str(), 0, size, block.data()) ||
        !VerQueryValueW(block.data(), L"\\", reinterpret_cast<LPVOID*>(&info), &length) || !info)
        return L"";
    return versionText(info->dwFileVersionMS, info->dwFileVersionLS);
}

} // namespace

Printer::PrinterData::~PrinterData() {
    if (ownsHandle && handle) {
        handleTrace(true, "Current ThreadID = %ld \n", currentThread());
        handleTrace(true, "Close Printer Handle = %p \n", handle);
        SpoolSSWrapper::getInstance()->ClosePrinter(handle);
    }
    QvistFree(printerInfo);
    QvistFree(driverInfo);
}

namespace {
// A record whose handle is opened on first use.
Printer::PrinterData* unopenedRecord() {
    auto* record = new Printer::PrinterData;
    record->ownsHandle = true;
    return record;
}
} // namespace

Printer::Printer() : record_(unopenedRecord()) {}
Printer::Printer(const std::wstring& name) : name_(name), record_(unopenedRecord()) {}
Printer::Printer(const wchar_t* name) : name_(textOf(name)), record_(unopenedRecord()) {}
Printer::Printer(const std::string& name) : name_(widen(name)), record_(unopenedRecord()) {}
Printer::Printer(const char* name) : name_(name ? widen(name) : std::wstring()), record_(unopenedRecord()) {}

Printer::Printer(void* handle, bool nameOnly) : record_(new PrinterData) {
    record_->ownsHandle = false;
    record_->handle = handle;
    record_->opened = true;
    if (nameOnly) {
        name_ = getPrinterName();
        record_ = unopenedRecord();
    }
}

Printer::Printer(const Printer& other) : name_(other.name_), record_(other.record_) {}

Printer& Printer::operator=(const Printer& other) {
    if (this != &other) {
        name_ = other.name_;
        record_ = other.record_;
    }
    return *this;
}

Printer::~Printer() {}

Printer Printer::getPrinterByName(const std::wstring& name) {
    return Printer(name);
}

SmartPtr<Printer::PrinterData> Printer::init(bool skipPrinterInfo) const {
    SmartPtr<PrinterData> record = record_;
    bool created = false;
    {
        std::lock_guard<std::mutex> guard(record->openLock);
        if (!record->opened) {
            openPrinterHandle(*record, name_);
            record->opened = true;
            created = true;
        }
    }
    if (created) {
        handleTrace(true, "Current ThreadID = %ld \n", currentThread());
        handleTrace(true, "Printer Handle = %p \n", record->handle);
    }
    if (!skipPrinterInfo)
        initPrinterInfo(*record);
    return record;
}

void Printer::openPrinterHandle(PrinterData& record, const std::wstring& name) const {
    std::wstring text = name;
    if (startsWith(text, L"\\\\")) {
        size_t comma = text.rfind(L',');
        if (comma != std::wstring::npos)
            text.erase(comma);
    }
    std::vector<wchar_t> writable(text.begin(), text.end());
    writable.push_back(0);
    LPWSTR spoolerName = text.empty() ? nullptr : writable.data();
    // The strongest access first, then the steps down.
    static const DWORD printerSteps[] = {PRINTER_ALL_ACCESS, PRINTER_ACCESS_ADMINISTER, PRINTER_ACCESS_USE};
    static const DWORD serverSteps[] = {READ_CONTROL | SERVER_ACCESS_ADMINISTER | SERVER_ACCESS_ENUMERATE,
                                        SERVER_ACCESS_ENUMERATE};
    // An empty name is the local print server, "\\name" alone a remote one.
    const bool server =
        text.empty() || (startsWith(text, L"\\\\") && text.find(L'\\', 2) == std::wstring::npos);
    const DWORD* steps = server ? serverSteps : printerSteps;
    const size_t count = server ? 2 : 3;
    static const char* const stepDown[] = {"Failed to create Printer handle with full access\n",
                                           "Failed to create Printer handle with partial access\n"};
    for (size_t i = 0; i < count; ++i) {
        PRINTER_DEFAULTSW defaults{nullptr, nullptr, steps[i]};
        HANDLE handle = nullptr;
        if (SpoolSSWrapper::getInstance()->OpenPrinterW(spoolerName, &handle, &defaults)) {
            record.handle = handle;
            return;
        }
        if (GetLastError() != ERROR_ACCESS_DENIED || i + 1 == count)
            break;
        handleTrace(false, "%s", stepDown[i]);
    }
    record.handle = nullptr;
    handleTrace(false, "Failed to create Printer handle\n");
}

void Printer::initPrinterInfo(PrinterData& record) const {
    AutoLock lock(record.mutex, true);
    if (record.printerInfo || !record.handle)
        return;
    Printer self(*this);
    record.printerInfo = static_cast<PRINTER_INFO_2W*>(fetchBlock(
        [&](LPBYTE buf, DWORD size, LPDWORD needed) {
            return SpoolSSWrapper::getInstance()->GetPrinterW(self, 2, buf, size, needed);
        },
        record.printerInfoSize));
}

void Printer::initDriverInfo(PrinterData& record) const {
    AutoLock lock(record.mutex, true);
    if (record.driverInfo || !record.handle)
        return;
    Printer self(*this);
    DWORD size = 0;
    record.driverInfo = static_cast<DRIVER_INFO_6W*>(fetchBlock(
        [&](LPBYTE buf, DWORD bufSize, LPDWORD needed) {
            return SpoolSSWrapper::getInstance()->GetPrinterDriverW(self, nullptr, 6, buf, bufSize, needed);
        },
        size));
}

void* Printer::getHandle() const {
    return init(true)->handle;
}

Mutex& Printer::getMutex() const {
    return init(true)->mutex;
}

std::wstring Printer::getPrinterName() const {
    SmartPtr<PrinterData> record = init(true);
    AutoLock lock(record->mutex, true);
    if (!record->handle || !record->printerName.empty())
        return record->printerName;
    std::vector<BYTE> buffer(256);
    DWORD needed = 0;
    auto* wrapper = SpoolSSWrapper::getInstance();
    if (!wrapper->GetPrinterW(*this, 4, buffer.data(), static_cast<DWORD>(buffer.size()), &needed)) {
        buffer.assign(needed, 0);
        if (needed == 0 || !wrapper->GetPrinterW(*this, 4, buffer.data(), needed, &needed))
            return L"";
    }
    record->printerName = textOf(reinterpret_cast<PRINTER_INFO_4W*>(buffer.data())->pPrinterName);
    return record->printerName;
}

std::wstring Printer::getServerName() const {
    SmartPtr<PrinterData> record = init(true);
    AutoLock lock(record->mutex, true);
    if (record->handle)
        cacheText(*this, 4, &PRINTER_INFO_4W::pServerName, record->serverName);
    return record->serverName;
}

std::wstring Printer::getPortName() const {
    SmartPtr<PrinterData> record = init(true);
    AutoLock lock(record->mutex, true);
    if (record->handle)
        cacheText(*this, 5, &PRINTER_INFO_5W::pPortName, record->portName);
    return record->portName;
}

std::wstring Printer::getDriverName() const {
    SmartPtr<PrinterData> record = init(false);
    return record->printerInfo ? textOf(record->printerInfo->pDriverName) : L"";
}

std::wstring Printer::getDriverPath() const {
    SmartPtr<PrinterData> record = init(true);
    initDriverInfo(*record);
    return record->driverInfo ? textOf(record->driverInfo->pDriverPath) : L"";
}

std::wstring Printer::getDriverPrefix() const {
    SmartPtr<PrinterData> record = init(false);
    initDriverInfo(*record);
    if (!record->driverInfo)
        return L"";
    return File(textOf(record->driverInfo->pDataFile)).basename();
}

std::wstring Printer::getDriverVer() const {
    SmartPtr<PrinterData> record = init(true);
    initDriverInfo(*record);
    const uint64_t version = record->driverInfo ? record->driverInfo->dwlDriverVersion : 0;
    const std::wstring zero =
        versionText(static_cast<uint32_t>(version >> 32), static_cast<uint32_t>(version));
    if (!record->driverInfo || version != 0)
        return zero;
    const std::wstring folder = File(getDriverPath()).path();
    const std::wstring base = folder + L"\\" + getDriverPrefix();
    std::wstring found = versionFromVerFile(base + L".ver");
    if (found.empty())
        found = versionFromDll(base + L".dll");
    return found.empty() ? zero : found;
}

DEVMODEW* Printer::getDevmode(std::vector<char>& buffer, DevModeType type) const {
    if (type == DevmodePrinter) {
        SmartPtr<PrinterData> record = record_;
        if (!record->opened || !record->printerInfo || !record->printerInfo->pDevMode)
            return nullptr;
        AutoLock lock(record->mutex, true);
        return copyDevmode(buffer, record->printerInfo->pDevMode, record->printerInfo,
                           record->printerInfoSize);
    }
    if (type != DevmodeUser && type != DevmodeGlobal)
        return nullptr;
    const DWORD level = type == DevmodeUser ? 9 : 8;
    DWORD size = 0;
    void* block = fetchBlock(
        [&](LPBYTE buf, DWORD bufSize, LPDWORD needed) {
            return SpoolSSWrapper::getInstance()->GetPrinterW(*this, level, buf, bufSize, needed);
        },
        size);
    DEVMODEW* out = nullptr;
    if (block && static_cast<PRINTER_INFO_9W*>(block)->pDevMode)
        out = copyDevmode(buffer, static_cast<PRINTER_INFO_9W*>(block)->pDevMode, block, size);
    QvistFree(block);
    return out;
}

bool Printer::isRemotePrinter() const {
    SmartPtr<PrinterData> record = init(false);
    return record->printerInfo && (record->printerInfo->Attributes & PRINTER_ATTRIBUTE_NETWORK);
}

PortType Printer::getPortType() const {
    const std::wstring port = QvPlatform::foldCase(getPortName());
    if (port == L"NUL:" || port == L"NULPORT" || port == L"NUL")
        return PortNull;
    if (port == L"FILE:")
        return PortFile;
    if ((startsWith(port, L"TBP") || startsWith(port, L"BTH")) && endsWith(port, L':'))
        return PortTbpBth;
    if (startsWith(port, L"LPT") && endsWith(port, L':'))
        return PortParallel;
    if (startsWith(port, L"COM") && endsWith(port, L':'))
        return PortSerial;
    return PortOther;
}

} // namespace Qvist
