// Reads arbitrary bytes as a configuration archive imported into a scratch user folder: the
// import refuses it, or writes only inside the user folder; nothing is left beside it.
#include "core/Exception.h"
#include "fuzz/support/FuzzSupport.h"
#include "others/ConfigurationUnpack.h"

#include <qvplatform/Paths.h>

#include <cstdint>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

const wchar_t* const kScratch = L"C:\\fuzz";
const wchar_t* const kUser = L"C:\\fuzz\\users\\user";
const wchar_t* const kArchive = L"C:\\fuzz\\import.cfu";

// Whether every file under the scratch folder is the archive or inside the user folder.
bool onlyInsideUserFolder() {
    const fs::path user = QvPlatform::Paths::toHost(kUser);
    const fs::path archive = QvPlatform::Paths::toHost(kArchive);
    for (const auto& entry : fs::recursive_directory_iterator(QvPlatform::Paths::toHost(kScratch))) {
        const fs::path path = entry.path();
        if (path == archive || path == user.parent_path())
            continue;
        const auto relative = path.lexically_relative(user);
        if (relative.empty() || *relative.begin() == "..")
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QvFuzz::runRoot();
    std::error_code ec;
    fs::remove_all(QvPlatform::Paths::toHost(kScratch), ec);
    fs::create_directories(QvPlatform::Paths::toHost(kUser), ec);
    QvFuzz::writeFile(QvPlatform::Paths::toHost(kArchive),
                      std::string(reinterpret_cast<const char*>(data), size));
    try {
        Qvist::unpackConfiguration(Qvist::File(kArchive), Qvist::File(kUser), L"Qd6u");
    } catch (const Qvist::Exception&) {
    }
    QvFuzz::check(onlyInsideUserFolder());
    return 0;
}
