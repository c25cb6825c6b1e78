// One named value of a printer's driver data ("PrinterDriverData") in the spooler.
#pragma once
#include "core/BackingStore.h"
#include "core/Printer.h"
#include "core/RefCount.h"
#include "core/SmartPtr.h"

#include <windows.h>

#include <string>
#include <vector>

namespace Qvist {

class PrinterRegistry : public RefCount {
public:
    PrinterRegistry(Printer printer, const std::wstring& valueName);
    PrinterRegistry(const std::wstring& printerName, const std::wstring& valueName);
    // A printer named by a literal (which would otherwise fit both forms above).
    PrinterRegistry(const wchar_t* printerName, const std::wstring& valueName);
    ~PrinterRegistry() override;

    Printer getPrinterHandle();

    // Writing throws RegistryError "Can't write PrinterData" without a handle or when the
    // spooler refuses.
    void setValue(const std::wstring& text);
    void setValue(DWORD value);
    void setValue(const void* data, DWORD size);
    void setValue(SmartPtr<BackingStore> store);
    void setValue(const std::vector<std::wstring>& list);
    // The bytes as a value of that type, as they were read (empty strings of a list included).
    void setRawValue(DWORD type, const std::vector<BYTE>& bytes) { write(type, bytes); }

    // Typed reads throw RegistryError "Cant get printer data" or "Wrong Data Type".
    DWORD getDwordValue();
    std::wstring getStringValue();
    SmartPtr<BackingStore> getBackingStoreValue();
    // The multi-string value `name` (not this object's value); empty when there is none.
    std::vector<std::wstring> getMultiStringValue(const std::wstring& name);

    // The value's type; 0 without a handle or when the value does not exist.
    DWORD type();
    bool remove();
    static bool remove(Printer printer, const std::wstring& name);
    static bool exists(Printer printer, const std::wstring& name);
    static bool exists(const std::wstring& printerName, const std::wstring& name);
    static bool exists(const wchar_t* printerName, const std::wstring& name);

    // A value of the printer's driver data with the spooler's two-call size protocol; returns
    // a Windows error code (0, 2, 6, 87, 234, or the spooler's own).
    static DWORD getPrinterData(Printer printer, std::wstring name, DWORD* type, BYTE* data, DWORD size,
                                DWORD* needed);

private:
    void write(DWORD type, const std::vector<BYTE>& bytes);
    // The value's bytes after a size query and a read; throws "Cant get printer data".
    std::vector<BYTE> read(DWORD& type);

    Printer printer_;
    std::wstring valueName_;
};

} // namespace Qvist
