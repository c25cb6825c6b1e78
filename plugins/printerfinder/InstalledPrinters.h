// The printers installed on this computer (local printers and connections), as the spooler
// lists them at level 2, in its order.
#pragma once
#include <string>
#include <vector>

namespace Qvist {

struct InstalledPrinter {
    std::wstring name;
    std::wstring driver;
    std::wstring port;
};

// Empty when the spooler cannot list them.
std::vector<InstalledPrinter> installedPrinters();

} // namespace Qvist
