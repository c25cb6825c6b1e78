/*
 * Opens the printer the configuration names and replaces it with a default-constructed one only
 * when its server name is empty and the system version matches.
 */
#include "paper/FormsPrinter.h"

#include "properties/SettingText.h"

#include <windows.h>

namespace Qvist {

Printer formsPrinter(const Property& config) {
    Printer printer(settingTextW(config["orvelle.printer.name"]));
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof(version);
    if (printer.getServerName().empty() && GetVersionExW(&version) && version.dwMajorVersion == 5 &&
        version.dwMinorVersion != 0)
        return Printer();
    return printer;
}

} // namespace Qvist
