// Registry hive files of any bytes: the stand-in either reads the hive or reports it damaged.
// After damage the next write fails and leaves the file as it was; after a good read a write
// keeps every key that was there.
#include "fuzz/support/FuzzSupport.h"

#include "qvplatform/Registry.h"
#include "qvplatform/Text.h"
#include "windows.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

namespace {

using QvFuzz::check;

// The names of the keys directly under HKCU, without case; false when the hive cannot be read.
bool topKeys(std::set<std::wstring>& names) {
    HKEY root = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"", 0, KEY_READ, &root) != ERROR_SUCCESS)
        return false;
    wchar_t name[300];
    for (DWORD i = 0;; ++i) {
        DWORD length = 300;
        LONG rc = RegEnumKeyExW(root, i, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (rc != ERROR_SUCCESS)
            break;
        names.insert(QvPlatform::foldCase(std::wstring(name, length)));
    }
    RegCloseKey(root);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::filesystem::remove_all(QvFuzz::runRoot().path() + "/registry");
    const std::string hive = QvPlatform::Registry::hiveFile(HKEY_CURRENT_USER);
    const std::string input(reinterpret_cast<const char*>(data), size);
    QvFuzz::writeFile(hive, input);
    std::set<std::wstring> before;
    const bool readable = topKeys(before);
    HKEY key = nullptr;
    LONG created = RegCreateKeyExW(HKEY_CURRENT_USER, L"FuzzWrite", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                   &key, nullptr);
    if (key)
        RegCloseKey(key);
    if (!readable) {
        check(created == ERROR_REGISTRY_CORRUPT);
        check(QvFuzz::readFile(hive) == input);
        return 0;
    }
    check(created == ERROR_SUCCESS);
    std::set<std::wstring> after;
    check(topKeys(after));
    before.insert(L"FUZZWRITE");
    check(after == before);
    return 0;
}
