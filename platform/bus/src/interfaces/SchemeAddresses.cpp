#include "SchemeAddresses.h"

#include "tessel/SafeEntryName.h"

#include "BusState.h"
#include "Locations.h"

#include "tessel/TesselControl.h"
#include "tessel/TesselException.h"

#include "qvplatform/Text.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <string_view>

namespace TesselBus {

namespace {

std::string backslashed(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

} // namespace

SchemeAddress schemeAddress(const std::string& location) {
    static const struct {
        std::string_view prefix;
        SchemeAddress::Kind kind;
    } schemes[] = {{"qvdata://", SchemeAddress::kData},
                   {"qvpath://", SchemeAddress::kPath},
                   {"pres://", SchemeAddress::kResource},
                   {"memcache://", SchemeAddress::kMemory},
                   {"installer:///", SchemeAddress::kInstaller}};
    for (const auto& scheme : schemes)
        if (startsWith(location, scheme.prefix)) {
            SchemeAddress address{scheme.kind, location.substr(scheme.prefix.size())};
            if (!address.rest.empty() && !isSafeRelativePath(address.rest))
                throw TesselException("RESOLVER: the address " + location + " leaves its folder");
            return address;
        }
    return {};
}

std::string applicationFolder(const std::string& session) {
    if (auto set = sessionValue(session, TesselControl::kHostFolders, "AppDirPath"))
        return set->asString();
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    folder.erase(folder.find_last_of(L'\\') + 1);
    return QvPlatform::toUtf8(folder);
}

std::string windowsPathOf(const std::string& location, const std::string& session) {
    const SchemeAddress address = schemeAddress(location);
    switch (address.kind) {
    case SchemeAddress::kData:
    case SchemeAddress::kPath:
        return kDataFolder + backslashed(address.rest);
    case SchemeAddress::kResource:
        return applicationFolder(session) + "resources\\" + backslashed(address.rest);
    default:
        return location;
    }
}

bool memoryPlaceOf(const std::string& location, std::string& folder, std::string& path) {
    const SchemeAddress address = schemeAddress(location);
    std::string rest = address.rest;
    if (address.kind == SchemeAddress::kData && startsWith(rest, "plugin/"))
        rest.erase(0, 7);
    else if (address.kind != SchemeAddress::kMemory)
        return false;
    const size_t slash = rest.find_first_of("/\\");
    folder = rest.substr(0, slash);
    path = slash == std::string::npos ? std::string() : rest.substr(slash + 1);
    return !folder.empty();
}

} // namespace TesselBus
