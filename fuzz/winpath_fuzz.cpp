// Windows paths from outside (stored names, entry names joined to a folder) mapped to host
// paths: the full form is always rooted and clean, and a path on drive C: never leaves the
// drive's folder under the platform root.
#include "qvplatform.h"
#include "testing/PlatformRoot.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void check(bool ok) {
    if (!ok)
        __builtin_trap();
}

// A private platform root for the run, removed at the end.
const std::string& fuzzRoot() {
    static QvTesting::PlatformRoot root;
    return root.path();
}

bool cleanAndRooted(const std::wstring& full) {
    size_t start;
    if (full.size() >= 3 && full[1] == L':' && full[2] == L'\\')
        start = 3;
    else if (full.rfind(L"\\\\", 0) == 0)
        start = 2;
    else
        return false;
    size_t i = start;
    if (start == 2) { // the server and share names are kept as given
        for (int skip = 0; skip < 2 && i < full.size(); ++skip) {
            size_t j = full.find(L'\\', i);
            i = j == std::wstring::npos ? full.size() : j + 1;
        }
    }
    while (i < full.size()) {
        size_t j = full.find(L'\\', i);
        if (j == std::wstring::npos)
            j = full.size();
        std::wstring name = full.substr(i, j - i);
        if (name == L"." || name == L".." || (name.empty() && j != full.size() && start == 3))
            return false;
        i = j + 1;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& root = fuzzRoot();
    std::wstring input;
    for (size_t i = 0; i + 1 < size; i += 2)
        input += static_cast<wchar_t>(data[i] | (data[i + 1] << 8));
    check(cleanAndRooted(QvPlatform::Paths::full(input)));
    std::wstring onC = QvPlatform::Paths::full(L"C:\\base\\" + input);
    if (onC.rfind(L"C:\\", 0) == 0) {
        std::string host = QvPlatform::Paths::toHost(onC);
        check(host.rfind(root + "/drive_c", 0) == 0);
        check(host.find("/../") == std::string::npos && host.find("/./") == std::string::npos);
    }
    return 0;
}
