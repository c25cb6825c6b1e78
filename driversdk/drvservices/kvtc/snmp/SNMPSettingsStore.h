// Where a user's SNMP choices live between runs: the per-user settings file "vltsnmp.ini" (the
// SNMP version and the SNMPv3 user file's path, one pair for all printers of the driver) and the
// SNMPv3 user file (SnmpUserFile.h); saving them from settings, configuring a status object
// from them, and applying the Others tab's pending settings to a status object. Pass phrases
// are kept only in the user file and reach no log.
#pragma once
#include "core/File.h"
#include "core/Printer.h"
#include "core/SmartPtr.h"

#include <string>

namespace Qvist {

class MFPStatus;
class PropertyManager;

// The settings file in the folder "orvelle.user.path" (made when missing); a missing file is
// written first from the printer "orvelle.printer.name" names.
File getINIFilePath(PropertyManager& config);
// Writes "SNMPVersion" and "IDFilePath" of a new settings file from the printer's data values of
// the same names, else "1" and "(nul)". A registry error keeps the default and is logged.
void createSNMPIniFile(std::wstring& iniPath, std::wstring& printerName);
// Writes "SNMPVersion" "1" and "IDFilePath" "(nul)"; 0.
int setDefaultINIValues(std::wstring& iniPath);
int setDefaultINIValues(std::string& iniPath);
// The SNMPv3 user file the settings file names: empty for "(nul)" and for a missing key; with
// `defaultName`, "defid.id" beside the settings file whatever the key holds.
File getIDFilePath(PropertyManager& config, bool defaultName);
// Empty: the user file needs no separate encrypter.
std::string getEncrypterFilePath(PropertyManager& config);

// Stores the version ("rbV3" is SNMPv3) and, with `saveCommunity`, the community of the printer.
// For SNMPv3 it stores the user file's path: the one "SNMPUserIDFile" names, which is only read,
// or for an empty or "0" name the default file, which gets the typed credentials and whose path
// goes back into "SNMPUserIDFile". False (logged at Error) when the default file cannot be
// written.
bool saveSNMPSettingsFromPM_v2(PropertyManager& config, PropertyManager& settings, bool saveCommunity);
void saveSNMPSettingsFromPM(PropertyManager& config, PropertyManager& settings);

// Configures the status object from the settings file and the user file it names: SNMPv1/v2c
// unless the file says "3"; under SNMPv3 the user file's credentials. With `write` the values
// used are mirrored into the settings ("SNMPVersion", "SNMPUserIDFile", "AuthProtocol",
// "PrivacyProtocol"; never a pass phrase). 0 when configured, -1 without a settings file, without
// a user file or with one that cannot be read.
int applyStoredSNMPSettings(MFPStatus& status, PropertyManager& config, PropertyManager& settings,
                            bool write);

// When "TAB_OTHERS" "UpdateSNMP" is "true": gives the status object the version, community and
// SNMPv3 credentials under "TAB_OTHERS", marks it responsive, probes it once and resets the flag
// to "false". True.
bool updateSNMPFromPM(PropertyManager& root, SmartPtr<MFPStatus> status);

// The driver's configuration file (its folder, "\", `baseName`, ".xml", the folder from the
// lower-cased driver path) and the printer's name, each into a caller's buffer of MAX_PATH wide
// characters; a text that does not fit, or a driver path without a folder, leaves that buffer
// as it was.
void getConfigFilePathAndDriverName(Printer printer, wchar_t* configFilePath, wchar_t* printerName,
                                    std::wstring baseName);
// "orvelle.driver.name" and "orvelle.driver.path" (the folder of the configuration file).
void setDataInPropertyManager(PropertyManager& config, wchar_t* configFilePath, wchar_t* driverName);

} // namespace Qvist
