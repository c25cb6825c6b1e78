// The one-byte status records the download program and the driver processes share, in the
// folder "<user path>\fennick", each guarded by a named system mutex: the download status
// ("downloadstatus.log", "downloadstatus") and the driver status ("driverstatus.log",
// "fennickdriverstatus").
#pragma once
#include <string>

namespace Qvist {

enum class StatusRecord { Download, Driver };

// The record's byte; '3' when the file is missing, empty or unusable. The folder is made when
// missing (one level).
char readStatusRecord(const std::wstring& userPath, StatusRecord record);
// Stores the byte, the file holding it alone; nothing happens when the file cannot be written.
void writeStatusRecord(const std::wstring& userPath, StatusRecord record, char status);

// The driver status written for a user path.
void setDriverStatus(std::wstring userPath, char status);

} // namespace Qvist
