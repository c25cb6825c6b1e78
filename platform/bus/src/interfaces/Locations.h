// Locations the bus's interfaces are given: Windows paths (UTF-8) and web addresses.
#pragma once
#include <string>

namespace TesselBus {

// The host path of a Windows path.
std::string hostPath(const std::string& location);
// Whether the location is an http or https address (the scheme in any case).
bool isWebAddress(const std::string& location);

} // namespace TesselBus
