// Database names of the in-memory file system ("qv:" + zip file + "\" + entry) of any text:
// each splits into an archive path and an entry name that holds no separator.
#include "db/MemoryFileSystem.h"

#include "fuzz/support/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const std::string& name : {text, "qv:" + text, "qv:" + text + "?vfs=qvVFSMem"}) {
        Qvist::File archive;
        std::wstring entry;
        Qvist::Db::MemoryFileSystem::splitName(name, archive, entry);
        QvFuzz::check(entry.find_first_of(L"\\/") == std::wstring::npos);
    }
    return 0;
}
