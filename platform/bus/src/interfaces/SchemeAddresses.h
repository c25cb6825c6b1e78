// The installer's resolver schemes. qvdata:// names files below one data folder and qvpath://
// the same places as Windows paths (the resolver answers the path itself); pres:// names the
// installer's resource folder below the application folder; memcache://NAME/ names a folder held
// in memory, whose files qvdata://plugin/NAME/ reads before the data folder's; installer:///NAME
// reads a value the installer's host serves on the session.
#pragma once
#include <string>

namespace TesselBus {

// The data folder qvdata:// and qvpath:// stand for.
inline constexpr char kDataFolder[] = "C:\\ProgramData\\QvData\\";

struct SchemeAddress {
    enum Kind { kOther, kData, kPath, kResource, kMemory, kInstaller } kind = kOther;
    std::string rest; // the address after the scheme
};

// The scheme of the location (any case) and the rest; a rest that could leave the scheme's folder
// (an absolute path, "..", a device name) throws TesselException.
SchemeAddress schemeAddress(const std::string& location);
// The application folder of the session, with its last backslash: the one its host set, else
// this program's folder.
std::string applicationFolder(const std::string& session);
// The Windows path that a qvdata://, qvpath:// or pres:// location stands for, backslashes
// between its parts; any other location as it is.
std::string windowsPathOf(const std::string& location, const std::string& session);
// The folder held in memory and the path inside it that a memcache://NAME/PATH or
// qvdata://plugin/NAME/PATH location names; false for other locations.
bool memoryPlaceOf(const std::string& location, std::string& folder, std::string& path);

} // namespace TesselBus
