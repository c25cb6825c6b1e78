// Database names of the in-memory file system ("qv:" + zip file + "\" + entry) of any text:
// a name with a ".zip" folder step splits there, into a zip file and an entry whose folders are
// separated by "/" alone; any other name splits at its last separator, into an entry with none.
#include "db/MemoryFileSystem.h"

#include "fuzz/support/FuzzSupport.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cwctype>
#include <string>

namespace {

// Whether the name, without its "qv:" prefix and its first "?vfs=qvVFSMem", has a ".zip" step.
bool hasZipStep(std::string name) {
    if (name.compare(0, 3, "qv:") == 0)
        name.erase(0, 3);
    const std::string parameter = "?vfs=qvVFSMem";
    if (const size_t at = name.find(parameter); at != std::string::npos)
        name.erase(at, parameter.size());
    std::string lower = name;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find(".zip\\") != std::string::npos || lower.find(".zip/") != std::string::npos;
}

std::wstring foldedEnd(const std::wstring& path) {
    std::wstring end = path.substr(path.size() - 4);
    for (wchar_t& c : end)
        c = static_cast<wchar_t>(std::towlower(c));
    return end;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const std::string& name : {text, "qv:" + text, "qv:" + text + "?vfs=qvVFSMem"}) {
        Qvist::File archive;
        std::wstring entry;
        Qvist::Db::MemoryFileSystem::splitName(name, archive, entry);
        if (hasZipStep(name)) {
            const std::wstring path = archive;
            QvFuzz::check(path.size() >= 4 && foldedEnd(path) == L".zip");
            QvFuzz::check(entry.find(L'\\') == std::wstring::npos);
        } else {
            QvFuzz::check(entry.find_first_of(L"\\/") == std::wstring::npos);
        }
    }
    return 0;
}
