// The name of the application process the driver serves.
#pragma once
#include <optional>
#include <string>

namespace Qvist {

// The image name of this process ("report.exe"), narrow. The print system's isolation and bridge
// processes would give the application behind them; this system runs the driver in the
// application's own process.
std::string getAppProcessName();

// Tests stand in for another application: `name` answers every later call; nullopt gives the
// process's own name back.
void setAppProcessNameForTesting(std::optional<std::string> name);

} // namespace Qvist
