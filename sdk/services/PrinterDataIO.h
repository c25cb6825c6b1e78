// A byte stream kept in one binary printer-data value of a printer, raw or compressed.
#pragma once
#include "core/Printer.h"
#include "services/BackingStoreIO.h"

#include <string>

namespace Qvist::Services {

class PrinterDataIO : public BackingStoreIO {
public:
    PrinterDataIO(Printer printer, const std::string& valueName);
    PrinterDataIO(Printer printer, const std::wstring& valueName);

    // The value's content, expanded when compressed; an empty store when the value is missing,
    // unreadable or not binary. Throws IOException "Invalid Compressed Data".
    SmartPtr<BackingStore> read() override;
    // The same as write(store, false).
    void write(SmartPtr<BackingStore> store) override;
    // Replaces the value; with `compress`, data big enough is stored compressed. Throws
    // IOException "Can't write PrinterData" when the spooler refuses the value.
    virtual void write(SmartPtr<BackingStore> store, bool compress);

private:
    Printer printer_;
    std::wstring valueName_;
};

} // namespace Qvist::Services
