// Which installed printers the add-printer dialog offers as the driver of a new printer: those
// whose driver belongs to the configured brand's family, on a port that is not a remote
// session's.
#pragma once
#include <string>

namespace Qvist {

// "WQZ" and "xDRL": one of the maker's universal drivers, or a multi-station driver; "Zenlore":
// the brand's universal driver; "PEL": a driver whose name holds one of the brand's model names;
// any other brand: every driver. Compared with letter case.
bool isFamilyDriverOf(const std::string& brand, const std::wstring& driverName);
// A port of a remote session's client: "Client:..." or "TS" followed, from its third character,
// by at most four digits and nothing else in a name of five characters or more.
bool isSessionPort(const std::wstring& portName);

} // namespace Qvist
