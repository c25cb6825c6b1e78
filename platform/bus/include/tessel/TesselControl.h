// Test control of the bus: the calls each session received, injected failures and the folder
// modules load from.
#pragma once
#include "tessel/Json.h"

#include <string>
#include <vector>

namespace TesselControl {

struct Call {
    std::string method;
    std::string arguments; // the arguments as a compact JSON array
};

// Records every call of every session from now on (off at first, and after reset).
void recordCalls(bool on);
std::vector<Call> calls(const std::string& session);
void clearCalls();

// A call of `method` ("Alias.method") in any session throws TesselException(message): the next
// one, or the one after `skip` more calls of it.
void failCall(const std::string& method, const std::string& message, int skip = 0);

// The host folder modules load from; empty for the folder of the bus library.
void setModuleFolder(const std::string& hostFolder);

// The web resolver also trusts the certificates of this PEM file (a test server's).
void trustCertificates(const std::string& pemFile);

// The tables a session's host (the installer window, or a test) serves through the bus:
inline constexpr char kAppConfig[] = "APPCONFIG";        // key -> value: "APPCONFIG.exists", "get"
inline constexpr char kPluginMetadata[] = "PLUGINCACHE"; // plug-in name -> its metadata object
inline constexpr char kHostFolders[] = "FOLDERS";        // "AppDirPath" -> a Windows folder with its
                                                         // last backslash: "PLUGINCACHE.AppDirPath"
inline constexpr char kInstallerValues[] = "INSTALLER";  // name -> text: "installer:///NAME"
void setSessionValue(const std::string& session, const std::string& table, const std::string& key,
                     const TesselCore::json& value);

// Every session loses its interfaces and listeners; calls, failures, trusted certificates,
// the sessions' tables, the folders held in memory and the module folder are forgotten.
void reset();

} // namespace TesselControl
