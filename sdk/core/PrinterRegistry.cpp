#include "core/PrinterRegistry.h"

#include "core/MemoryStore.h"
#include "core/RegistryError.h"
#include "core/SpoolSSWrapper.h"
#include "core/TextConv.h"
#include "core/Utf16Bytes.h"

#include <cstring>

namespace Qvist {

namespace {

const wchar_t* const kDriverData = L"PrinterDriverData";

// Every unit of a value's bytes, zero units included.
std::wstring unitsOf(const std::vector<BYTE>& bytes) {
    std::wstring out;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        out += static_cast<wchar_t>(bytes[i] | (bytes[i + 1] << 8));
    return out;
}

bool enumeratedPort(const std::wstring& port) {
    return port.size() >= 3 && (port.compare(0, 3, L"TBP") == 0 || port.compare(0, 3, L"BTH") == 0);
}

} // namespace

PrinterRegistry::PrinterRegistry(Printer printer, const std::wstring& valueName)
    : printer_(printer), valueName_(valueName) {}

PrinterRegistry::PrinterRegistry(const std::wstring& printerName, const std::wstring& valueName)
    : printer_(printerName), valueName_(valueName) {}

PrinterRegistry::PrinterRegistry(const wchar_t* printerName, const std::wstring& valueName)
    : printer_(printerName), valueName_(valueName) {}

PrinterRegistry::~PrinterRegistry() {}

Printer PrinterRegistry::getPrinterHandle() {
    return printer_;
}

void PrinterRegistry::write(DWORD type, const std::vector<BYTE>& bytes) {
    if (!printer_.getHandle())
        throw RegistryError(L"Can't write PrinterData");
    std::wstring name = valueName_;
    DWORD result = SpoolSSWrapper::getInstance()->SetPrinterDataW(
        printer_, name.data(), type, const_cast<BYTE*>(bytes.data()), static_cast<DWORD>(bytes.size()));
    if (result != ERROR_SUCCESS)
        throw RegistryError(L"Can't write PrinterData");
}

void PrinterRegistry::setValue(const std::wstring& text) {
    write(REG_SZ, toUtf16Bytes(text));
}

void PrinterRegistry::setValue(DWORD value) {
    std::vector<BYTE> bytes = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8),
                               static_cast<BYTE>(value >> 16), static_cast<BYTE>(value >> 24)};
    write(REG_DWORD, bytes);
}

void PrinterRegistry::setValue(const void* data, DWORD size) {
    const BYTE* at = static_cast<const BYTE*>(data);
    write(REG_BINARY, at ? std::vector<BYTE>(at, at + size) : std::vector<BYTE>());
}

void PrinterRegistry::setValue(SmartPtr<BackingStore> store) {
    std::vector<BYTE> bytes(store->size());
    store->seekStart(0);
    bytes.resize(store->read(reinterpret_cast<char*>(bytes.data()), bytes.size()));
    write(REG_BINARY, bytes);
}

void PrinterRegistry::setValue(const std::vector<std::wstring>& list) {
    std::vector<BYTE> bytes;
    for (auto& text : list) {
        std::vector<BYTE> one = toUtf16Bytes(text);
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    bytes.push_back(0);
    bytes.push_back(0);
    write(REG_MULTI_SZ, bytes);
}

std::vector<BYTE> PrinterRegistry::read(DWORD& type) {
    DWORD needed = 0;
    getPrinterData(printer_, valueName_, &type, nullptr, 0, &needed);
    std::vector<BYTE> bytes(needed, 0);
    if (getPrinterData(printer_, valueName_, &type, bytes.data(), needed, &needed) != ERROR_SUCCESS)
        throw RegistryError(L"Cant get printer data");
    bytes.resize(needed);
    return bytes;
}

DWORD PrinterRegistry::getDwordValue() {
    BYTE bytes[4] = {};
    DWORD type = 0, needed = 0;
    if (getPrinterData(printer_, valueName_, &type, bytes, 4, &needed) != ERROR_SUCCESS)
        throw RegistryError(L"Cant get printer data");
    if (type != REG_DWORD)
        throw RegistryError(L"Wrong Data Type");
    return static_cast<DWORD>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<DWORD>(bytes[3]) << 24);
}

std::wstring PrinterRegistry::getStringValue() {
    DWORD type = 0;
    std::vector<BYTE> bytes = read(type);
    if (type != REG_SZ)
        throw RegistryError(L"Wrong Data Type");
    return fromUtf16Bytes(bytes.data(), bytes.size());
}

SmartPtr<BackingStore> PrinterRegistry::getBackingStoreValue() {
    DWORD type = 0;
    std::vector<BYTE> bytes = read(type);
    if (type != REG_BINARY)
        throw RegistryError(L"Wrong Data Type");
    SmartPtr<BackingStore> store(
        new BackingStore(static_cast<int>(bytes.size()), SmartPtr<Store>(new MemoryStore)));
    store->write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    store->seekStart(0);
    return store;
}

std::vector<std::wstring> PrinterRegistry::getMultiStringValue(const std::wstring& name) {
    if (!exists(printer_, name))
        return {};
    DWORD type = REG_NONE, needed = 0;
    getPrinterData(printer_, name, &type, nullptr, 0, &needed);
    if (needed == 0 || type != REG_MULTI_SZ)
        return {};
    std::vector<BYTE> bytes(needed, 0);
    if (getPrinterData(printer_, name, &type, bytes.data(), needed, &needed) != ERROR_SUCCESS)
        return {};
    bytes.resize(needed);
    return tokenize(unitsOf(bytes), std::wstring(1, L'\0'));
}

DWORD PrinterRegistry::type() {
    if (!printer_.getHandle())
        return REG_NONE;
    DWORD type = REG_DWORD, needed = 0;
    DWORD result = getPrinterData(printer_, valueName_, &type, nullptr, 0, &needed);
    // A value that does not exist has no type.
    return result == ERROR_SUCCESS || result == ERROR_MORE_DATA ? type : REG_NONE;
}

bool PrinterRegistry::remove() {
    return remove(printer_, valueName_);
}

bool PrinterRegistry::remove(Printer printer, const std::wstring& name) {
    if (!printer.getHandle())
        return false;
    std::wstring writable = name;
    return SpoolSSWrapper::getInstance()->DeletePrinterDataW(printer, writable.data()) == ERROR_SUCCESS;
}

bool PrinterRegistry::exists(Printer printer, const std::wstring& name) {
    DWORD type = 0, needed = 0;
    DWORD result = getPrinterData(printer, name, &type, nullptr, 0, &needed);
    return result == ERROR_SUCCESS || result == ERROR_MORE_DATA;
}

bool PrinterRegistry::exists(const std::wstring& printerName, const std::wstring& name) {
    return exists(Printer(printerName), name);
}

bool PrinterRegistry::exists(const wchar_t* printerName, const std::wstring& name) {
    return exists(Printer(printerName), name);
}

DWORD PrinterRegistry::getPrinterData(Printer printer, std::wstring name, DWORD* type, BYTE* data, DWORD size,
                                      DWORD* needed) {
    if (!needed)
        return ERROR_SUCCESS;
    DWORD localType = 0;
    if (!type)
        type = &localType;
    *needed = 0;
    *type = REG_DWORD;
    if (!printer.getHandle())
        return ERROR_INVALID_HANDLE;
    SpoolSSWrapper* spooler = SpoolSSWrapper::getInstance();
    if (enumeratedPort(printer.getPortName())) {
        DWORD bytes = 0, count = 0;
        DWORD result = spooler->EnumPrinterDataExW(printer, kDriverData, nullptr, 0, &bytes, &count);
        if (result == ERROR_SUCCESS)
            return ERROR_FILE_NOT_FOUND; // an empty key holds no value of that name
        if (result != ERROR_MORE_DATA)
            return result;
        std::vector<BYTE> buffer(bytes);
        result = spooler->EnumPrinterDataExW(printer, kDriverData, buffer.data(), bytes, &bytes, &count);
        if (result != ERROR_SUCCESS)
            return result;
        const auto* values = reinterpret_cast<const PRINTER_ENUM_VALUESW*>(buffer.data());
        for (DWORD i = 0; i < count; ++i) {
            if (!values[i].pValueName || name != values[i].pValueName)
                continue;
            *needed = values[i].cbData;
            *type = values[i].dwType;
            if (size < values[i].cbData)
                return ERROR_MORE_DATA;
            if (!data)
                return ERROR_INVALID_PARAMETER;
            std::memcpy(data, values[i].pData, values[i].cbData);
            return ERROR_SUCCESS;
        }
        return ERROR_FILE_NOT_FOUND;
    }
    DWORD reported = 0;
    DWORD result =
        spooler->GetPrinterDataExW(printer, kDriverData, name.c_str(), type, nullptr, 0, &reported);
    if (result != ERROR_MORE_DATA || reported == 0)
        return result;
    std::vector<BYTE> buffer(size_t(reported) + 2, 0);
    DWORD read = 0;
    if (spooler->GetPrinterDataExW(printer, kDriverData, name.c_str(), type, buffer.data(), reported,
                                   &read) != ERROR_SUCCESS)
        return ERROR_MORE_DATA;
    *needed = read;
    if (size < read)
        return ERROR_MORE_DATA;
    if (!data)
        return ERROR_INVALID_PARAMETER;
    std::memcpy(data, buffer.data(), read);
    return ERROR_SUCCESS;
}

} // namespace Qvist
