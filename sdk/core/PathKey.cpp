#include "core/PathKey.h"

#include "qvplatform/Text.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace Qvist {

namespace {

uint64_t fnv1a(const std::wstring& text) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (wchar_t unit : text) {
        for (int shift = 0; shift < 16; shift += 8) {
            hash ^= (static_cast<uint32_t>(unit) >> shift) & 0xFF;
            hash *= 0x100000001b3ull;
        }
    }
    return hash;
}

} // namespace

std::wstring pathKey(std::wstring path) {
    std::replace(path.begin(), path.end(), L'/', L'\\');
    static constexpr DWORD kLongest = 32768;
    std::wstring full(kLongest, L'\0');
    DWORD n = GetFullPathNameW(path.c_str(), kLongest, full.data(), nullptr);
    if (n > 0 && n < kLongest)
        path.assign(full.data(), n);
    path = QvPlatform::foldCase(path);
    wchar_t hex[17];
    std::swprintf(hex, 17, L"%016llx", static_cast<unsigned long long>(fnv1a(path)));
    return hex;
}

} // namespace Qvist
