/*
 * Finds the calls library beside the binary holding this code, loads it on first use and keeps its
 * table of calls for later callers.
 */
#include "snmp/NetSnmpCalls.h"

#include "qvplatform/SystemLibrary.h"

#include <dlfcn.h>

#include <string>

namespace SnmpLayer {

namespace {

// The library's path: beside the library this code is part of.
std::string libraryPath() {
    Dl_info info{};
    std::string folder = ".";
    if (dladdr(reinterpret_cast<void*>(&netSnmp), &info) && info.dli_fname) {
        folder = info.dli_fname;
        const size_t slash = folder.find_last_of('/');
        // "/opt/app/libx.so" gives "/opt/app", and a bare file name gives the current folder.
        folder = slash == std::string::npos ? "." : folder.substr(0, slash);
    }
    return folder + "/" QV_NETSNMP_CALLS_FILE;
}

} // namespace

const NetSnmpCalls& netSnmp() {
    // The static initialiser runs once; threads arriving during the load wait for it.
    static const NetSnmpCalls* const calls = [] {
        const std::string path = libraryPath();
        void* library = QvPlatform::SystemLibrary::load(path.c_str());
        auto entry = reinterpret_cast<NetSnmpCallsEntry>(
            QvPlatform::SystemLibrary::function(library, path.c_str(), kNetSnmpCallsEntry));
        return entry();
    }();
    return *calls;
}

} // namespace SnmpLayer
