// Where a printer's defaults file lies outside the user's customisation folder.
#pragma once
#include "core/File.h"

#include <string>

namespace Qvist {

class PropertyManager;

// A driver's defaults file name: its `prefix` + "defpr.xml".
std::wstring defaultsFileName(const std::wstring& prefix);

// The file the printer's "Profile_Path" value names when that file exists, else the driver
// folder's `prefix` + "defpr.xml" (which need not exist). A "Profile_Path" that cannot be read
// is logged as an exception of the caller's `sourceFile` and `operation` and passed over.
File printerDefaultsFile(const std::wstring& printerName, const std::wstring& driverFolder,
                         const std::wstring& prefix, const char* sourceFile, const char* operation);

// The device settings defaults file, "orvelle.driver.prefix" + "devSettings.xml": the one in the
// user's customisation folder ("orvelle.user.localcust.path") when it exists, else the driver
// folder's ("orvelle.driver.path"). `fromUserFolder`, when given, says which. The second form
// takes the file prefix from its caller.
File deviceSettingsFile(const PropertyManager& config, bool* fromUserFolder = nullptr);
File deviceSettingsFile(const PropertyManager& config, const std::wstring& prefix, bool* fromUserFolder);

} // namespace Qvist
