// Database names of the in-memory file system ("qv:" + zip file + "\" + entry) of any text:
// a name with a ".zip" folder step splits there, into a zip file and an entry whose folders are
// separated by "/" alone; any other name splits at its last separator, into an entry with none.
#include "core/TextConv.h"
#include "db/MemoryFileSystem.h"

#include "fuzz/support/FuzzSupport.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// The name without its "qv:" prefix and its first "?vfs=qvVFSMem".
std::string withoutMarks(std::string name) {
    if (name.compare(0, 3, "qv:") == 0)
        name.erase(0, 3);
    const std::string parameter = "?vfs=qvVFSMem";
    if (const size_t at = name.find(parameter); at != std::string::npos)
        name.erase(at, parameter.size());
    return name;
}

// Where the name's first ".zip" folder step ends (after ".zip"), or npos.
size_t zipStepEnd(const std::string& name) {
    std::string lower = name;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const size_t at = std::min(lower.find(".zip\\"), lower.find(".zip/"));
    return at == std::string::npos ? at : at + 4;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const std::string& name : {text, "qv:" + text, "qv:" + text + "?vfs=qvVFSMem"}) {
        Qvist::File archive;
        std::wstring entry;
        Qvist::Db::MemoryFileSystem::splitName(name, archive, entry);
        const std::string path = withoutMarks(name);
        if (const size_t end = zipStepEnd(path); end != std::string::npos) {
            // The zip file is the text up to its ".zip" step; the rest is the entry, "/" between
            // its folders.
            QvFuzz::check(std::wstring(archive) == std::wstring(Qvist::File(path.substr(0, end))));
            std::string rest = path.substr(end + 1);
            std::replace(rest.begin(), rest.end(), '\\', '/');
            QvFuzz::check(entry == Qvist::widen(rest));
        } else {
            QvFuzz::check(entry.find_first_of(L"\\/") == std::wstring::npos);
        }
    }
    return 0;
}
