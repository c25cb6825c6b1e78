// The installed printers (local and connections) that belong to a brand's model family, found by
// the family's driver name; for a brand without a family every installed printer qualifies.
#pragma once
#include "host/IPlugin.h"

#include <string>
#include <vector>

namespace Qvist {

// Appends the names, in the spooler's order, leaving out `currentPrinter` whatever the brand.
// A failing enumeration appends nothing.
void getInstalledFamilyPrinters(std::vector<std::wstring>& printers, const std::wstring& currentPrinter,
                                const std::string& brand);
// The same as a list, for the device settings tab.
std::vector<std::wstring> getInstalledFamilyPrinters(IPlugin& plugin, const std::wstring& printerName,
                                                     const std::string& brand);

} // namespace Qvist
