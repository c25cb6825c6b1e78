/*
 * Tries the printer's registry value first and composes a path from the driver folder and prefix
 * when that value is absent, empty, unreadable or names no existing file.
 */
#include "PrinterDefaultsFile.h"

#include "core/PrinterRegistry.h"
#include "core/RegistryError.h"
#include "properties/SettingText.h"

using namespace Qvist;

File printerDefaultsFile(const PropertyManager& config) {
    const std::wstring printer = settingTextW(config["orvelle.printer.name"]);
    File path;
    try {
        if (PrinterRegistry::exists(printer, L"Profile_Path"))
            path = PrinterRegistry(printer, L"Profile_Path").getStringValue();
    } catch (const RegistryError&) {
        path = File();
    }
    // With the folder "/drv" and the prefix "ab" the composed path is "/drv/abdefpr.xml".
    if (std::wstring(path).empty() || !path.exists())
        path = File(settingTextW(config["orvelle.driver.path"])) /
               (settingTextW(config["orvelle.driver.prefix"]) + L"defpr.xml");
    return path;
}
