// The user's level switches in the registry: bits are only ever turned on here.
#include "core/Registry.h"
#include "core/TextConv.h"
#include "services/logger/Logger.h"
#include "services/logger/Trace.h"

namespace Qvist::Services {

namespace {

const wchar_t* const kLevelKey = L"Software\\Kestrova\\LogLevel";
const wchar_t* const kLevels[] = {L"Error", L"Warning", L"Info", L"Verbose", L"Trace"};

} // namespace

void Logger::setLogLevelViaReg() {
    try {
        if (Registry::exists(HKEY_CURRENT_USER, kLevelKey)) {
            Registry key(HKEY_CURRENT_USER, kLevelKey);
            for (const LevelName& l : levelNames())
                if (key.valueExists(l.name) && (key.getDwordValue(l.name) & 1))
                    mask_.fetch_or(1 << l.bit);
        } else {
            Registry key(HKEY_CURRENT_USER, kLevelKey);
            for (const wchar_t* name : kLevels)
                key.setValue(std::wstring(name), static_cast<DWORD>((getLogLevel() >> levelBit(name)) & 1));
        }
    } catch (const RegistryError& e) {
        Trace::exception(__FILE_NAME__, __PRETTY_FUNCTION__, narrow(e.what()), false);
    }
}

} // namespace Qvist::Services
