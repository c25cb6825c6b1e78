#include "printerid/PrinterId.h"

#include "core/AutoLock.h"
#include "core/Exception.h"
#include "core/Mutex.h"
#include "core/PrinterRegistry.h"
#include "core/RegistryError.h"
#include "core/TextConv.h"
#include "qvplatform/Immortal.h"
#include "qvplatform/Text.h"
#include "services/logger/Trace.h"

#include <objbase.h>

namespace Qvist {

const char* const kNoPrinterId = "{00000000-0000-0000-0000-000000000000}";

namespace {

const wchar_t* const kValueName = L"PrinterId";

Mutex& idMutex() {
    static QvPlatform::Immortal<Mutex> mutex; // threads may still ask while the process exits
    return mutex.get();
}

// The stored id when it is usable, else a new one written in its place.
std::string readOrCreate(Printer& printer) {
    if (PrinterRegistry::exists(printer, kValueName)) {
        std::wstring stored = PrinterRegistry(printer, kValueName).getStringValue();
        if (isGuidString(stored))
            return narrow(stored);
    }
    std::wstring id = createGuidString();
    PrinterRegistry(printer, kValueName).setValue(id);
    return narrow(id);
}

} // namespace

bool isGuidString(const std::wstring& text) {
    static const char pattern[] = "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
    if (text.size() != sizeof(pattern) - 1)
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (pattern[i] != 'X') {
            if (text[i] != static_cast<wchar_t>(pattern[i]))
                return false;
        } else if (text[i] > 0x7F || QvPlatform::hexDigit(static_cast<char>(text[i])) < 0) {
            return false;
        }
    }
    return true;
}

std::wstring createGuidString() {
    GUID guid{};
    if (CoCreateGuid(&guid) != S_OK)
        throw Exception("Exception", "Could not create a GUID");
    wchar_t text[39] = {};
    StringFromGUID2(guid, text, 39);
    return text;
}

std::string getPrinterId(Printer& printer) {
    AutoLock lock(idMutex(), true);
    try {
        return readOrCreate(printer);
    } catch (const RegistryError&) {
        // Some printers' data can be written only through a printer opened by name.
    } catch (const Exception& e) {
        Services::Trace::exception(__FILE_NAME__, __PRETTY_FUNCTION__, e.msg());
        return kNoPrinterId;
    }
    try {
        Printer byName(printer.getPrinterName());
        return readOrCreate(byName);
    } catch (const RegistryError& e) {
        Services::Trace::exception(__FILE_NAME__, __PRETTY_FUNCTION__, narrow(e.what()));
    } catch (const Exception& e) {
        Services::Trace::exception(__FILE_NAME__, __PRETTY_FUNCTION__, e.msg());
    }
    return kNoPrinterId;
}

} // namespace Qvist
