// Any bytes as an archive through the bus resolver's "unzip": whatever it holds, nothing is
// written outside the target folder.
#include "tessel/TesselManager.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

// Writes each input as an archive into a fresh temporary folder, has the resolver unpack it
// towards out/target, then walks the folder and aborts on an entry that does not belong there. A
// TesselException is an accepted outcome, and the walk still follows it, so a partly unpacked
// archive is checked too.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using TesselCore::json;
    // Set up once per process, so the alias is registered a single time; std::ref keeps the lambda
    // from returning a copy of the session.
    static TesselSession& session = [] {
        TesselSession& s = TesselManager::getInstance().session("busunzip-fuzz");
        s.jCall("TESSEL.addInterface", "URLResolver", json::parse(R"({"alias":"RESOLVER"})"));
        return std::ref(s);
    }();
    char pattern[] = "/tmp/busunzip-XXXXXX";
    if (!mkdtemp(pattern))
        std::abort();
    const fs::path work(pattern);
    std::ofstream(work / "in.zip", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    fs::create_directories(work / "out");
    try {
        session.jCall("RESOLVER.actionResource", "Z:" + (work / "in.zip").string(),
                      "Z:" + (work / "out" / "target").string(), "unzip");
    } catch (const TesselException&) {
    }
    for (const auto& entry : fs::recursive_directory_iterator(work)) {
        const fs::path relative = fs::relative(entry.path(), work);
        const std::string first = relative.begin()->string();
        // Path components are compared whole: out/target/a passes, while out/target2 aborts.
        const bool inside = relative == "in.zip" || relative == "out" ||
                            (first == "out" && std::next(relative.begin()) != relative.end() &&
                             std::next(relative.begin())->string() == "target");
        if (!inside)
            std::abort();
    }
    fs::remove_all(work);
    return 0;
}
