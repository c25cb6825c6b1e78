// Any bytes as a package list document through the bus's package manager: it is read, checked,
// filtered and compared with itself without fault, and every entry compared with itself is
// unchanged or, when it is not to be deployed, removed.
#include "tessel/TesselManager.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using TesselCore::json;
    static TesselSession& session = [] {
        TesselSession& s = TesselManager::getInstance().session("packagelist-fuzz");
        s.jCall("TESSEL.addInterface", "PackageManager", json::parse(R"({"alias":"PKG"})"));
        return std::ref(s);
    }();
    const std::string file = "/tmp/packagelist-fuzz-" + std::to_string(getpid()) + ".json";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    json list;
    try {
        list = session.jCall("PKG.ListAllPackages", "Z:" + file, "Qv3Packages");
    } catch (const TesselException&) {
        std::remove(file.c_str());
        return 0;
    }
    std::remove(file.c_str());
    const json valid =
        session.jCall("PKG.FilterEnabledPackags", session.jCall("PKG.FilterValidPackags", list));
    for (const json& entry : session.jCall("PKG.DiffPackages", valid, valid).elements()) {
        const std::string& status = entry["status"].asString();
        if (status != "unchanged" && status != "remove")
            std::abort();
    }
    session.jCall("PKG.FilterToDownloadPackages", list);
    return 0;
}
