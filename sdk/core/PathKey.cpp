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
    // Room for the usual path first; a longer one is asked for again with the room it needs.
    std::wstring full(std::max<size_t>(path.size() + 1, 520), L'\0');
    DWORD n = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (n >= full.size() && n <= kLongest) {
        full.assign(n, L'\0');
        n = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    }
    if (n > 0 && n < full.size())
        path.assign(full.data(), n);
    path = QvPlatform::foldCase(path);
    wchar_t hex[17];
    std::swprintf(hex, 17, L"%016llx", static_cast<unsigned long long>(fnv1a(path)));
    return hex;
}

} // namespace Qvist
