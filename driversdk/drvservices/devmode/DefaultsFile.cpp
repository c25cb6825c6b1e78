/*
 * Chooses where two XML defaults files are read from and returns the choice as a File. One search
 * goes from the printer's registry value to the driver folder, the other from the user's folder to
 * the driver folder. The last fallback is returned without a test that it exists, so callers check
 * that themselves.
 */
#include "devmode/DefaultsFile.h"

#include "core/PrinterRegistry.h"
#include "core/RegistryError.h"
#include "core/TextConv.h"
#include "properties/PropertyManager.h"
#include "properties/SettingText.h"
#include "services/logger/Trace.h"

namespace Qvist {

std::wstring defaultsFileName(const std::wstring& prefix) {
    return prefix + L"defpr.xml";
}

File printerDefaultsFile(const std::wstring& printerName, const std::wstring& driverFolder,
                         const std::wstring& prefix, const char* sourceFile, const char* operation) {
    std::wstring path;
    try {
        if (PrinterRegistry::exists(printerName, L"Profile_Path"))
            path = PrinterRegistry(printerName, L"Profile_Path").getStringValue();
    } catch (const RegistryError& e) {
        // The path stays empty after a failed read, so the search goes on to the driver folder.
        Services::Trace::exception(sourceFile, operation, narrow(e.what()));
    }
    if (!path.empty() && File::exists(path))
        return File(path);
    return File(driverFolder) / defaultsFileName(prefix);
}

File deviceSettingsFile(const PropertyManager& config, bool* fromUserFolder) {
    return deviceSettingsFile(config, settingTextW(config["orvelle.driver.prefix"]), fromUserFolder);
}

File deviceSettingsFile(const PropertyManager& config, const std::wstring& prefix, bool* fromUserFolder) {
    const std::wstring name = prefix + L"devSettings.xml";
    const File user = File(settingTextW(config["orvelle.user.localcust.path"])) / name;
    // Tested once, so that the flag and the returned file agree.
    const bool inUserFolder = user.exists();
    if (fromUserFolder)
        *fromUserFolder = inUserFolder;
    return inUserFolder ? user : File(settingTextW(config["orvelle.driver.path"])) / name;
}

} // namespace Qvist
