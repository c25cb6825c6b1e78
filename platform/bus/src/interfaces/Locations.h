// Locations the bus's interfaces are given: Windows paths (UTF-8) and web addresses.
#pragma once
#include <string>
#include <string_view>

namespace TesselBus {

// The host path of a Windows path.
std::string hostPath(const std::string& location);
// Whether the location is an http or https address (the scheme in any case).
bool isWebAddress(const std::string& location);
// Whether the text starts with the prefix, in any case.
bool startsWith(const std::string& text, std::string_view prefix);

} // namespace TesselBus
