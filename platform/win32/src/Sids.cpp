// SIDs: their text form, the well-known ones, and the calls that make and compare them.
#include "Sids.h"

#include "winbase.h"
#include "aclapi.h"
#include "winerror.h"

#include <cstring>
#include <cwchar>

namespace QvWin32 {

namespace {

constexpr size_t kHeader = 8; // revision, count, identifier authority

const uint8_t* bytesOf(const void* sid) {
    return static_cast<const uint8_t*>(sid);
}

// Reads the count byte without checking the SID, so callers validate first. S-1-5-32-544 has two
// sub-authorities and takes 8 + 4 * 2 = 16 bytes.
size_t lengthOf(const void* sid) {
    return kHeader + 4 * size_t(bytesOf(sid)[1]);
}

} // namespace

std::wstring sidText(const void* sid) {
    if (!sid || !IsValidSid(const_cast<void*>(sid)))
        return {};
    const uint8_t* b = bytesOf(sid);
    // The authority is stored most significant byte first, so each step shifts the earlier bytes
    // up: 0 0 0 0 0 5 becomes 5.
    uint64_t authority = 0;
    for (int i = 2; i < 8; ++i)
        authority = (authority << 8) | b[i];
    std::wstring text = L"S-" + std::to_wstring(b[0]) + L"-" + std::to_wstring(authority);
    for (size_t i = 0; i < b[1]; ++i) {
        uint32_t sub;
        // Copying the four bytes avoids requiring the SID to be aligned for 32-bit reads.
        std::memcpy(&sub, b + kHeader + 4 * i, 4);
        text += L"-" + std::to_wstring(sub);
    }
    return text;
}

std::vector<uint8_t> sidBytes(const std::wstring& text) {
    if (text.rfind(L"S-1-", 0) != 0)
        return {};
    std::vector<uint64_t> parts;
    // Starts after "S-", so parts[0] is the revision, parts[1] the authority and the rest are
    // sub-authorities.
    size_t at = 2;
    // The bound includes the end of the text so that a trailing dash is noticed: "S-1-5-" yields
    // an empty last part and is refused.
    while (at <= text.size()) {
        size_t end = text.find(L'-', at);
        std::wstring part = text.substr(at, end == std::wstring::npos ? std::wstring::npos : end - at);
        // The digit test comes before wcstoull because that function would accept signs and
        // leading spaces.
        if (part.empty() || part.find_first_not_of(L"0123456789") != std::wstring::npos || part.size() > 10)
            return {};
        parts.push_back(std::wcstoull(part.c_str(), nullptr, 10));
        if (end == std::wstring::npos)
            break;
        at = end + 1;
    }
    // The revision, the authority and up to fifteen sub-authorities.
    if (parts.size() < 2 || parts.size() > 17)
        return {};
    std::vector<uint8_t> out(kHeader + 4 * (parts.size() - 2));
    out[0] = 1;
    out[1] = static_cast<uint8_t>(parts.size() - 2);
    // Writes the authority backwards, its lowest byte to out[7] and its highest to out[2],
    // mirroring the loop in sidText.
    for (int i = 0; i < 6; ++i)
        out[7 - i] = static_cast<uint8_t>(parts[1] >> (8 * i));
    for (size_t i = 2; i < parts.size(); ++i) {
        const uint32_t sub = static_cast<uint32_t>(parts[i]);
        std::memcpy(out.data() + kHeader + 4 * (i - 2), &sub, 4);
    }
    return out;
}

std::wstring wellKnownSidText(WELL_KNOWN_SID_TYPE type) {
    switch (type) {
    case WinWorldSid:
        return L"S-1-1-0";
    case WinCreatorOwnerSid:
        return L"S-1-3-0";
    case WinAuthenticatedUserSid:
        return L"S-1-5-11";
    case WinLocalSystemSid:
        return L"S-1-5-18";
    case WinBuiltinAdministratorsSid:
        return L"S-1-5-32-544";
    case WinBuiltinUsersSid:
        return L"S-1-5-32-545";
    }
    return {};
}

} // namespace QvWin32

extern "C" BOOL CreateWellKnownSid(WELL_KNOWN_SID_TYPE type, PSID, PSID sid, DWORD* size) {
    // An unknown type gives an empty text and therefore no bytes, which is reported as a bad
    // parameter before the buffer is considered.
    const std::vector<uint8_t> bytes = QvWin32::sidBytes(QvWin32::wellKnownSidText(type));
    if (!size || bytes.empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // A caller can ask for the size first by passing a null buffer: WinWorldSid, S-1-1-0, reports
    // 12 bytes. The size is also updated on success.
    if (!sid || *size < bytes.size()) {
        *size = static_cast<DWORD>(bytes.size());
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memcpy(sid, bytes.data(), bytes.size());
    *size = static_cast<DWORD>(bytes.size());
    return TRUE;
}

extern "C" BOOL IsWellKnownSid(PSID sid, WELL_KNOWN_SID_TYPE type) {
    const std::wstring text = QvWin32::sidText(sid);
    // Without the empty test, an invalid SID would match an unknown type, since both have an empty
    // text.
    return !text.empty() && text == QvWin32::wellKnownSidText(type);
}

extern "C" BOOL AllocateAndInitializeSid(PSID_IDENTIFIER_AUTHORITY authority, BYTE count, DWORD sub0,
                                         DWORD sub1, DWORD sub2, DWORD sub3, DWORD sub4, DWORD sub5,
                                         DWORD sub6, DWORD sub7, PSID* sid) {
    if (!authority || !sid || count == 0 || count > 8) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // All eight values are gathered, but only the first count of them are copied into the SID; the
    // others are ignored.
    const DWORD subs[8] = {sub0, sub1, sub2, sub3, sub4, sub5, sub6, sub7};
    // The memory comes from LocalAlloc because FreeSid hands it to LocalFree. The two must change
    // together.
    auto* out = static_cast<uint8_t*>(LocalAlloc(LPTR, QvWin32::kHeader + 4 * size_t(count)));
    if (!out) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    out[0] = 1;
    out[1] = count;
    std::memcpy(out + 2, authority->Value, 6);
    std::memcpy(out + QvWin32::kHeader, subs, 4 * size_t(count));
    *sid = out;
    return TRUE;
}

extern "C" PVOID FreeSid(PSID sid) {
    LocalFree(sid);
    return nullptr;
}

extern "C" BOOL EqualSid(PSID a, PSID b) {
    const std::wstring text = QvWin32::sidText(a);
    // Two invalid or null SIDs are not equal, although their texts are both empty.
    return !text.empty() && text == QvWin32::sidText(b);
}

extern "C" DWORD GetLengthSid(PSID sid) {
    return sid && IsValidSid(sid) ? static_cast<DWORD>(QvWin32::lengthOf(sid)) : 0;
}
