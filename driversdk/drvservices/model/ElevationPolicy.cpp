// The overlay assistant in the browser's low-rights elevation policy: one entry per driver
// folder, made when a printer's device settings are first built and taken out again with it.
#include "model/UIHost.h"

#include "core/Registry.h"
#include "core/RegistryError.h"
#include "model/HostErrorLog.h"
#include "printerid/PrinterId.h"
#include "properties/SettingText.h"

#include <string>
#include <vector>

namespace Qvist {

namespace {

const wchar_t* const kBrowser = L"SOFTWARE\\Microsoft\\Internet Explorer";
const wchar_t* const kElevationPolicy =
    L"SOFTWARE\\Microsoft\\Internet Explorer\\Low Rights\\ElevationPolicy";
// The overlay assistant's file name, the same for every entry made and removed.
const wchar_t* const kAssistant = L"ovlassist.exe";
// The longest entry name read back.
constexpr DWORD kNameLength = 260;

std::wstring driverFolder(UIHost& host) {
    return settingTextW(host.getConfig()["orvelle.driver.path"]);
}

// Whether the entry names the assistant (exactly, case included) in `folder`.
bool isAssistantEntry(Registry& entry, const std::wstring& folder) {
    return entry.valueExists(L"AppName") && entry.valueExists(L"AppPath") &&
           entry.getStringValue(L"AppName") == kAssistant && entry.getStringValue(L"AppPath") == folder;
}

// The names of the policy key's entries, as many as the key counts.
std::vector<std::wstring> entryNames(HKEY policies) {
    DWORD count = 0;
    if (RegQueryInfoKeyW(policies, nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        throw RegistryError(L"Can't query the elevation policy key");
    std::vector<std::wstring> names;
    for (DWORD index = 0; index < count; ++index) {
        wchar_t name[kNameLength + 1];
        DWORD length = kNameLength + 1;
        if (RegEnumKeyExW(policies, index, name, &length, nullptr, nullptr, nullptr, nullptr) ==
            ERROR_SUCCESS)
            names.emplace_back(name, length);
    }
    return names;
}

// Whether the entry may be changed by this caller: an entry it cannot open for full access is
// left alone.
bool writable(HKEY policies, const std::wstring& name) {
    HKEY entry = nullptr;
    if (RegOpenKeyExW(policies, name.c_str(), 0, KEY_ALL_ACCESS, &entry) != ERROR_SUCCESS)
        return false;
    RegCloseKey(entry);
    return true;
}

} // namespace

void createIEElevationPolicy(UIHost& host, const char* name) {
    runLogged(host.log(), __FILE__, name, [&] {
        if (!Registry::exists(HKEY_LOCAL_MACHINE, kBrowser) ||
            !Registry::exists(HKEY_LOCAL_MACHINE, kElevationPolicy))
            return;
        const std::wstring folder = driverFolder(host);
        Registry policies(HKEY_LOCAL_MACHINE, kElevationPolicy);
        SmartPtr<Registry> entry;
        for (const std::wstring& existing : policies.subKeyNames()) {
            SmartPtr<Registry> candidate = policies.getSubKey(existing);
            if (isAssistantEntry(*candidate, folder)) {
                entry = candidate;
                break;
            }
        }
        if (!entry)
            entry = policies.getSubKey(createGuidString());
        entry->setValue(L"AppName", std::wstring(kAssistant));
        entry->setValue(L"AppPath", folder);
        entry->setValue(L"Policy", DWORD(3));
    });
}

void removeIEElevationPolicy(UIHost& host, const char* name) {
    removeIEElevationPolicy(driverFolder(host), host.log(), name);
}

void removeIEElevationPolicy(const std::wstring& folder, Services::Logger& log, const char* name) {
    HKEY policies = nullptr;
    runLogged(log, __FILE__, name, [&] {
        if (!Registry::exists(HKEY_LOCAL_MACHINE, kElevationPolicy))
            return;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kElevationPolicy, 0, KEY_READ, &policies) != ERROR_SUCCESS)
            throw RegistryError(L"Can't open the elevation policy key");
        // The names are read first: removing entries while walking by index would skip some.
        for (const std::wstring& entryName : entryNames(policies)) {
            if (!writable(policies, entryName))
                continue;
            bool matches = false;
            {
                Registry entry(policies, entryName);
                matches = isAssistantEntry(entry, folder);
            }
            if (matches)
                Registry::remove(policies, entryName);
        }
    });
    if (policies)
        RegCloseKey(policies);
}

} // namespace Qvist
