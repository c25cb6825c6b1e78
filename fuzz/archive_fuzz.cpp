// Zip archives from arbitrary bytes: load the file, check it against a plug-in package's budget,
// read every entry, extract every entry. Errors must come as ArchiveError; nothing may be written
// outside the target folder, and an archive within the budget reads no more than it allows.
#include "host/PluginFactory.h"
#include "services/Archive.h"

#include "testing/PlatformRoot.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using namespace Qvist;
using namespace Qvist::Services;

namespace {

// A private platform root for the run, removed at the end.
struct Setup {
    QvTesting::PlatformRoot platform;
    std::string root = platform.path();
    Setup() { std::filesystem::create_directories(root + "/drive_c/out/in"); }
};

const Setup& setup() {
    static Setup s;
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Setup& s = setup();
    {
        std::ofstream out(s.root + "/drive_c/fuzz.zip", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    SmartPtr<Archive> archive(new Archive(File(std::wstring(L"C:\\fuzz.zip"))));
    try {
        archive->load();
        // Refused as the plug-in host refuses a package past its budget: nothing is read.
        archive->checkTotals(PluginFactory::kMaxPackageEntries, PluginFactory::kMaxPackageInflatedBytes);
    } catch (const ArchiveError&) {
        return 0;
    }
    uint64_t inflated = 0;
    for (const std::string& name : archive->getEntries()) {
        try {
            SmartPtr<BackingStore> content = archive->read(name);
            char piece[256];
            while (size_t got = content->read(piece, sizeof piece))
                inflated += got;
        } catch (const ArchiveError&) {
        }
        try {
            archive->extract(File(std::wstring(L"C:\\out\\in")), name);
        } catch (const ArchiveError&) {
        }
    }
    if (inflated > PluginFactory::kMaxPackageInflatedBytes)
        std::abort();
    // Whatever was extracted stays below the target.
    for (const auto& e : std::filesystem::recursive_directory_iterator(s.root)) {
        std::string p = e.path().string();
        bool allowed = p.rfind(s.root + "/drive_c/out/in", 0) == 0 || p == s.root + "/drive_c/fuzz.zip" ||
                       p == s.root + "/drive_c" || p == s.root + "/drive_c/out" ||
                       p.find("/drive_c/") == std::string::npos;
        if (!allowed)
            std::abort();
    }
    std::filesystem::remove_all(s.root + "/drive_c/out/in");
    std::filesystem::create_directories(s.root + "/drive_c/out/in");
    return 0;
}
