#include "kvtc/snmp/HandOverSettings.h"

#include "core/PrinterRegistry.h"
#include "kvtc/snmp/SNMPSettings.h"
#include "kvtc/snmp/SnmpBuildSettings.h"
#include "properties/PropertyManager.h"
#include "properties/SettingText.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace Qvist {

namespace {

// The values taken from the key, with their defaults; names are compared exactly.
struct HandOver {
    std::wstring community = defaultWriteCommunity();
    int version = 1;
    std::wstring idFile;
    std::wstring snmpForAll = L"1";
    std::wstring autoConfig = L"1";
    // Passed on into the printer's data as they are, in this order, each only when not empty.
    std::vector<std::pair<const wchar_t*, std::wstring>> passedOn = {
        {L"Profile_Path", {}}, {L"FennickUri", {}}, {L"PASTREL_ID", {}},
        {L"ALIAS", {}},        {L"DEPTCODE", {}},   {L"ALTERNATIVE", {}}};
};

// The data as wide text up to its first zero character.
std::wstring textOf(const std::vector<BYTE>& data, DWORD size) {
    std::wstring text;
    for (DWORD i = 0; i + 1 < size; i += 2) {
        const wchar_t unit = static_cast<wchar_t>(data[i] | data[i + 1] << 8);
        if (unit == 0)
            break;
        text += unit;
    }
    return text;
}

// The version a value gives: a 4-byte number 3, or the text "3"; 1 otherwise.
int versionOf(DWORD type, const std::vector<BYTE>& data, DWORD size) {
    if (type == REG_SZ || type == REG_EXPAND_SZ)
        return textOf(data, size) == L"3" ? 3 : 1;
    if (size != 4)
        return 1;
    const DWORD number = data[0] | data[1] << 8 | data[2] << 16 | static_cast<DWORD>(data[3]) << 24;
    return number == 3 ? 3 : 1;
}

void take(HandOver& handOver, const std::wstring& name, DWORD type, const std::vector<BYTE>& data,
          DWORD size) {
    if (name == L"SNMPCommunityName")
        handOver.community = textOf(data, size);
    else if (name == L"SNMPVersion")
        handOver.version = versionOf(type, data, size);
    else if (name == L"IDFilePath")
        handOver.idFile = textOf(data, size);
    else if (name == L"SNMPForAll")
        handOver.snmpForAll = textOf(data, size);
    else if (name == L"SnmpAutoConfig")
        handOver.autoConfig = textOf(data, size);
    else
        for (auto& [valueName, value] : handOver.passedOn)
            if (name == valueName)
                value = textOf(data, size);
}

// Reads every value of the key; a key that cannot be opened leaves the defaults.
void readKey(const std::wstring& path, HandOver& handOver) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return;
    DWORD count = 0;
    DWORD longestName = 0;
    DWORD longestData = 0;
    if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, &longestName,
                         &longestData, nullptr, nullptr) == ERROR_SUCCESS) {
        std::vector<wchar_t> name(longestName + 1);
        std::vector<BYTE> data(longestData + sizeof(wchar_t));
        for (DWORD i = 0; i < count; ++i) {
            DWORD nameLength = static_cast<DWORD>(name.size());
            DWORD size = longestData;
            DWORD type = 0;
            std::fill(data.begin(), data.end(), 0);
            if (RegEnumValueW(key, i, name.data(), &nameLength, nullptr, &type, data.data(), &size) !=
                ERROR_SUCCESS)
                continue;
            take(handOver, std::wstring(name.data(), nameLength), type, data, size);
        }
    }
    RegCloseKey(key);
}

} // namespace

void reconcileHandOverSettings(Printer& printer, PropertyManager& settings) {
    if (printer.getPrinterName().empty() || !printer.getHandle())
        return;
    if (PrinterRegistry::exists(printer, L"SNMPCommunityName"))
        return;
    const PropertyManager& values = settings;
    const std::wstring& path = settingIs(values["Product"], "PEL") ? SnmpBuildSettings::partnerHandOverKey()
                                                                   : SnmpBuildSettings::handOverKey();
    HandOver handOver;
    readKey(path, handOver);

    const bool v3 = handOver.version == 3;
    settings["SNMPCommunityName"] = handOver.community;
    PrinterRegistry(printer, L"SNMPVersion").setValue(std::wstring(v3 ? L"3" : L"1"));
    settings["SNMPVersion"] = v3 ? "rbV3" : "rbV1V2";
    settings["SNMPForAll"] = handOver.snmpForAll == L"1" ? "True" : "False";
    settings["AutoConfig"] = handOver.autoConfig == L"1" ? "true" : "false";
    if (!handOver.idFile.empty()) {
        PrinterRegistry(printer, L"IDFilePath").setValue(handOver.idFile);
        settings["SNMPUserIDFile"] = handOver.idFile;
    }
    for (const auto& [name, value] : handOver.passedOn)
        if (!value.empty())
            PrinterRegistry(printer, name).setValue(value);
    // The marker of a reconciled printer goes last: a failure before it is tried again next time.
    PrinterRegistry(printer, L"SNMPCommunityName").setValue(handOver.community);
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, path.c_str());
}

} // namespace Qvist
