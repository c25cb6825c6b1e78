#include "kvtc/snmp/SNMPSettingsStore.h"

#include "core/PrinterRegistry.h"
#include "core/RegistryError.h"
#include "core/TextConv.h"
#include "kvtc/snmp/MFPStatus.h"
#include "kvtc/snmp/SNMPSettings.h"
#include "kvtc/snmp/SnmpProtocols.h"
#include "kvtc/snmp/SnmpUserFile.h"
#include "properties/PropertyManager.h"
#include "properties/SettingText.h"
#include "services/logger/Logger.h"
#include "services/logger/Trace.h"
#include "snmp/SnmpDefs.h"

#include <windows.h>

#include <algorithm>
#include <cwctype>

namespace Qvist {

namespace {

const wchar_t* const kSection = L"SNMP";
const wchar_t* const kVersionKey = L"SNMPVersion";
const wchar_t* const kIDFileKey = L"IDFilePath";
// What a read gives for a missing key, and the value that names no user file.
const wchar_t* const kMissing = L"NULL";
const wchar_t* const kNoFile = L"(nul)";
const char* const kContextName = "MFP";
// The buffer of a settings file read, in wide characters.
constexpr DWORD kReadLength = 260;

std::wstring readSetting(const File& ini, const wchar_t* key) {
    wchar_t value[kReadLength] = {};
    GetPrivateProfileStringW(kSection, key, kMissing, value, kReadLength, std::wstring(ini).c_str());
    return value;
}

void writeSetting(const std::wstring& ini, const wchar_t* key, const std::wstring& value) {
    WritePrivateProfileStringW(kSection, key, value.c_str(), ini.c_str());
}

// The printer-data text `name`, or `fallback` when the printer has none; a registry error keeps
// the fallback and is logged.
std::wstring printerText(Printer& printer, const wchar_t* name, const wchar_t* fallback) {
    try {
        if (PrinterRegistry::exists(printer, name))
            return PrinterRegistry(printer, name).getStringValue();
    } catch (const RegistryError& error) {
        Services::Trace::exception(__FILE_NAME__, "createSNMPIniFile", narrow(error.what()));
    }
    return fallback;
}

bool isEmpty(const File& file) {
    return std::wstring(file).empty();
}

// Copies `text` with its terminator into a caller's buffer of MAX_PATH wide characters when it
// fits; otherwise the buffer stays as it was.
void copyIfItFits(const std::wstring& text, wchar_t* buffer) {
    if (!buffer || text.size() >= MAX_PATH)
        return;
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = L'\0';
}

} // namespace

File getINIFilePath(PropertyManager& config) {
    const PropertyManager& settings = config;
    const File folder(settingTextW(settings["orvelle.user.path"]));
    // Without a user folder there is no settings file (a bare name would land in the current
    // folder).
    if (isEmpty(folder))
        return File();
    if (!folder.exists())
        folder.mkdirs();
    const File ini = folder / L"vltsnmp.ini";
    if (!ini.exists()) {
        std::wstring path = ini;
        std::wstring printer = settingTextW(settings["orvelle.printer.name"]);
        createSNMPIniFile(path, printer);
    }
    return ini;
}

void createSNMPIniFile(std::wstring& iniPath, std::wstring& printerName) {
    Printer printer(printerName);
    const std::wstring version = printerText(printer, kVersionKey, L"1");
    const std::wstring idFile = printerText(printer, kIDFileKey, kNoFile);
    writeSetting(iniPath, kVersionKey, version);
    writeSetting(iniPath, kIDFileKey, idFile);
}

int setDefaultINIValues(std::wstring& iniPath) {
    writeSetting(iniPath, kVersionKey, L"1");
    writeSetting(iniPath, kIDFileKey, kNoFile);
    return 0;
}

int setDefaultINIValues(std::string& iniPath) {
    std::wstring path = widen(iniPath);
    return setDefaultINIValues(path);
}

File getIDFilePath(PropertyManager& config, bool defaultName) {
    const File ini = getINIFilePath(config);
    if (isEmpty(ini))
        return File();
    if (defaultName)
        return ini.path() / L"defid.id";
    // A missing key names no file, like "(nul)": never a file "NULL" of the current folder.
    const std::wstring value = readSetting(ini, kIDFileKey);
    if (value == kNoFile || value == kMissing)
        return File();
    return File(value);
}

std::string getEncrypterFilePath(PropertyManager&) {
    return {};
}

bool saveSNMPSettingsFromPM_v2(PropertyManager& config, PropertyManager& settings, bool saveCommunity) {
    const PropertyManager& values = settings;
    const bool v3 = settingIs(values["SNMPVersion"], "rbV3");
    const std::wstring ini = getINIFilePath(config);
    if (saveCommunity)
        setCommunityName(config, settingTextW(values["SNMPCommunityName"]));
    if (!v3) {
        if (!ini.empty())
            writeSetting(ini, kVersionKey, L"1");
        return true;
    }

    std::wstring idFile = settingTextW(values["SNMPUserIDFile"]);
    // A file the user named is only read; the default file takes the typed credentials.
    const bool writeCredentials = idFile.empty() || idFile == L"0";
    if (writeCredentials) {
        idFile = getIDFilePath(config, true);
        const SnmpUserId user{kContextName,
                              settingText(values["SNMPUserName"]),
                              settingText(values["SNMPAuthPassword"]),
                              settingText(values["SNMPPrivPassword"]),
                              SnmpProtocols::authCodeOf(settingText(values["AuthProtocol"])),
                              SnmpProtocols::privCodeOf(settingText(values["PrivacyProtocol"]))};
        // The user file is whole before the settings file names it; a refused or failed write
        // leaves both files as they were.
        const char* refusal = !isStorableUserId(user)        ? "\" is refused: a name or pass phrase is "
                                                               "longer than 31 bytes or holds a control character\n"
                              : !writeUserFile(idFile, user) ? "\" could not be written\n"
                                                             : nullptr;
        if (refusal) {
            Services::Logger::getInstance()->print(Services::Logger::kError,
                                                   "saveSNMPSettingsFromPM_v2: the SNMPv3 user file \"" +
                                                       narrow(idFile) + refusal);
            return false;
        }
        settings["SNMPUserIDFile"] = idFile;
    }
    // The version and the file it needs in one write, so no crash leaves one without the other.
    if (!ini.empty()) {
        const std::wstring entries =
            std::wstring(kVersionKey) + L"=3" + L'\0' + kIDFileKey + L"=" + idFile + L'\0' + L'\0';
        WritePrivateProfileSectionW(kSection, entries.c_str(), ini.c_str());
    }
    return true;
}

void saveSNMPSettingsFromPM(PropertyManager& config, PropertyManager& settings) {
    saveSNMPSettingsFromPM_v2(config, settings, false);
}

int applyStoredSNMPSettings(MFPStatus& status, PropertyManager& config, PropertyManager& settings,
                            bool write) {
    const File ini = getINIFilePath(config);
    if (isEmpty(ini))
        return -1;
    const bool v3 = readSetting(ini, kVersionKey) == L"3";
    if (write)
        settings["SNMPVersion"] = v3 ? "rbV3" : "rbV1V2";
    if (!v3) {
        status.setProtocolVersion(1);
        return 0;
    }
    status.setProtocolVersion(3);
    const File idFile = getIDFilePath(config, false);
    if (write)
        settings["SNMPUserIDFile"] = std::wstring(idFile);
    SnmpUserId user;
    if (isEmpty(idFile) || !readUserFile(idFile, user))
        return -1;
    if (write) {
        settings["AuthProtocol"] = SnmpProtocols::authTextOf(user.authProtocol);
        settings["PrivacyProtocol"] = SnmpProtocols::privTextOf(user.privProtocol);
    }
    status.setV3Parameters(user.userName, user.privPassword, user.authPassword, user.contextName,
                           SNMP_SECURITY_MODEL_USM,
                           SnmpProtocols::securityLevelOf(user.authPassword, user.privPassword),
                           SnmpProtocols::statusAuthProtocolOf(user.authProtocol),
                           SnmpProtocols::statusPrivProtocolOf(user.privProtocol));
    return 0;
}

bool updateSNMPFromPM(PropertyManager& root, SmartPtr<MFPStatus> status) {
    const PropertyManager& values = root;
    const Property& tab = values["TAB_OTHERS"];
    if (!status || !settingIs(tab["UpdateSNMP"], "true"))
        return true;
    const int version = settingIs(tab["SNMPVersion"], "rbV3") ? 3 : 1;
    status->setProtocolVersion(version);
    status->setCommunity(settingText(tab["SNMPCommunityName"]));
    if (version == 3) {
        const std::string authPassword = settingText(tab["SNMPAuthPassword"]);
        const std::string privPassword = settingText(tab["SNMPPrivPassword"]);
        status->setV3Parameters(settingText(tab["SNMPUserName"]), privPassword, authPassword, kContextName,
                                SNMP_SECURITY_MODEL_USM,
                                SnmpProtocols::securityLevelOf(authPassword, privPassword),
                                SnmpProtocols::statusAuthProtocolOf(settingText(tab["AuthProtocol"])),
                                SnmpProtocols::statusPrivProtocolOf(settingText(tab["PrivacyProtocol"])));
    }
    status->setResponsive(true);
    status->isResponsive(true);
    root["TAB_OTHERS"]["UpdateSNMP"] = "false";
    return true;
}

void getConfigFilePathAndDriverName(Printer printer, wchar_t* configFilePath, wchar_t* printerName,
                                    std::wstring baseName) {
    std::wstring driverPath = printer.getDriverPath();
    std::transform(driverPath.begin(), driverPath.end(), driverPath.begin(),
                   [](wchar_t c) { return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c))); });
    const size_t slash = driverPath.rfind(L'\\');
    if (slash == std::wstring::npos)
        return;
    copyIfItFits(driverPath.substr(0, slash) + L"\\" + baseName + L".xml", configFilePath);
    const std::wstring name = printer.getPrinterName();
    if (!name.empty())
        copyIfItFits(name, printerName);
}

void setDataInPropertyManager(PropertyManager& config, wchar_t* configFilePath, wchar_t* driverName) {
    config["orvelle.driver.name"] = narrow(driverName ? driverName : L"");
    const std::wstring path = configFilePath ? configFilePath : L"";
    config["orvelle.driver.path"] = narrow(path.substr(0, std::min(path.rfind(L'\\'), path.size())));
}

} // namespace Qvist
