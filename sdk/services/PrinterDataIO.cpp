#include "services/PrinterDataIO.h"

#include "core/Exceptions.h"
#include "core/PrinterRegistry.h"
#include "core/SpoolSSWrapper.h"
#include "core/TextConv.h"
#include "services/PrinterDataValue.h"

#include <vector>

namespace Qvist::Services {

PrinterDataIO::PrinterDataIO(Printer printer, const std::string& valueName)
    : PrinterDataIO(std::move(printer), widen(valueName)) {}

PrinterDataIO::PrinterDataIO(Printer printer, const std::wstring& valueName)
    : printer_(std::move(printer)), valueName_(valueName) {}

SmartPtr<BackingStore> PrinterDataIO::read() {
    DWORD type = 0, needed = 0;
    PrinterRegistry::getPrinterData(printer_, valueName_, &type, nullptr, 0, &needed);
    std::vector<uint8_t> value(needed);
    SmartPtr<BackingStore> store(new BackingStore(static_cast<int>(needed)));
    DWORD size = needed;
    if (PrinterRegistry::getPrinterData(printer_, valueName_, &type, value.data(), size, &needed) !=
            ERROR_SUCCESS ||
        type != REG_BINARY)
        return store;
    value.resize(std::min<size_t>(value.size(), needed));
    PrinterDataValue::decode(value);
    if (!value.empty())
        store->write(reinterpret_cast<const char*>(value.data()), value.size());
    store->seekStart(0);
    return store;
}

void PrinterDataIO::write(SmartPtr<BackingStore> store) {
    write(store, false);
}

void PrinterDataIO::write(SmartPtr<BackingStore> store, bool compress) {
    std::vector<uint8_t> value = PrinterDataValue::bytesOf(store);
    PrinterDataValue::encode(value, compress);
    BYTE none = 0;
    std::wstring name = valueName_;
    // A refusal is reported whatever its reason, access denied included, so that the caller
    // knows its settings were not kept.
    if (SpoolSSWrapper::getInstance()->SetPrinterDataW(printer_, name.data(), REG_BINARY,
                                                       value.empty() ? &none : value.data(),
                                                       static_cast<DWORD>(value.size())) != ERROR_SUCCESS)
        throw IOException("Can't write PrinterData");
}

} // namespace Qvist::Services
