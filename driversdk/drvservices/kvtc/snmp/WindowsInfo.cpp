#include "kvtc/snmp/WindowsInfo.h"

#include <cwchar>
#include <string>

namespace Qvist {

int GetTextualSid(PSID sid, wchar_t* buffer, DWORD* length) {
    if (!sid || !IsValidSid(sid) || !length)
        return 0;
    const PSID_IDENTIFIER_AUTHORITY authority = GetSidIdentifierAuthority(sid);
    const DWORD count = *GetSidSubAuthorityCount(sid);
    const DWORD needed = (28 + 12 * count) * 2;
    if (*length < needed || !buffer) {
        *length = needed;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    const BYTE* v = authority->Value;
    wchar_t part[32];
    std::wstring text = L"S-" + std::to_wstring(SID_REVISION) + L"-";
    if (v[0] != 0 || v[1] != 0) {
        std::swprintf(part, 32, L"0x%02hx%02hx%02hx%02hx%02hx%02hx", static_cast<unsigned short>(v[0]),
                      static_cast<unsigned short>(v[1]), static_cast<unsigned short>(v[2]),
                      static_cast<unsigned short>(v[3]), static_cast<unsigned short>(v[4]),
                      static_cast<unsigned short>(v[5]));
        text += part;
    } else {
        const uint32_t low = (static_cast<uint32_t>(v[2]) << 24) | (static_cast<uint32_t>(v[3]) << 16) |
                             (static_cast<uint32_t>(v[4]) << 8) | v[5];
        text += std::to_wstring(low);
    }
    for (DWORD i = 0; i < count; ++i)
        text += L"-" + std::to_wstring(*GetSidSubAuthority(sid, i));
    text.copy(buffer, text.size());
    buffer[text.size()] = L'\0';
    return 1;
}

int IsWindowsNT() {
    OSVERSIONINFOEXW extended{};
    extended.dwOSVersionInfoSize = sizeof extended;
    OSVERSIONINFOW plain{};
    const OSVERSIONINFOW* version = nullptr;
    if (GetVersionExW(reinterpret_cast<LPOSVERSIONINFOW>(&extended))) {
        version = reinterpret_cast<const OSVERSIONINFOW*>(&extended);
    } else {
        plain.dwOSVersionInfoSize = sizeof plain;
        if (!GetVersionExW(&plain))
            return 0;
        version = &plain;
    }
    return version->dwPlatformId == VER_PLATFORM_WIN32_NT && version->dwMajorVersion <= 4 ? 1 : 0;
}

} // namespace Qvist
