// Security descriptors read from SDDL text: "S:" followed by mandatory-label entries
// "(ML;flags;rights;;;level)", rights "NW", "NR", "NX" or a number, level "LW", "ME", "HI",
// "SI" or a SID text. The entries become a list of the access-control stand-in, one entry
// per label with the rights as permissions and the level as the trustee's name.
#include "sddl.h"
#include "winbase.h"

#include <cstring>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

namespace {

// Written at the start of each descriptor built here; GetSecurityDescriptorSacl refuses a block
// without it.
constexpr uint32_t kMagic = 0x5344444C; // "SDDL"

// Header and list share one allocation, so a single LocalFree of the descriptor releases both.
struct Descriptor {
    uint32_t magic;
    uint32_t aclBytes;
    // followed by the ACL
};

// Empty fields are kept, and even an empty text gives one part. "ML;;NW;;;LW" therefore gives six
// parts, the count the caller requires.
std::vector<std::wstring> split(const std::wstring& text, wchar_t by) {
    std::vector<std::wstring> parts(1);
    for (wchar_t c : text) {
        if (c == by)
            parts.emplace_back();
        else
            parts.back().push_back(c);
    }
    return parts;
}

// A number is read with base 0, so "0x3" and "3" both give 3. Otherwise the text is read in pairs:
// "NWNR" sets two bits, and an odd last letter matches no code and fails. An empty text succeeds
// with no rights.
bool rightsOf(const std::wstring& text, DWORD& rights) {
    rights = 0;
    if (!text.empty() && iswdigit(text[0])) {
        rights = static_cast<DWORD>(std::wcstoul(text.c_str(), nullptr, 0));
        return true;
    }
    for (size_t i = 0; i < text.size(); i += 2) {
        std::wstring code = text.substr(i, 2);
        if (code == L"NW")
            rights |= SYSTEM_MANDATORY_LABEL_NO_WRITE_UP;
        else if (code == L"NR")
            rights |= SYSTEM_MANDATORY_LABEL_NO_READ_UP;
        else if (code == L"NX")
            rights |= SYSTEM_MANDATORY_LABEL_NO_EXECUTE_UP;
        else
            return false;
    }
    return true;
}

} // namespace

extern "C" BOOL ConvertStringSecurityDescriptorToSecurityDescriptorW(LPCWSTR text, DWORD revision,
                                                                     PSECURITY_DESCRIPTOR* descriptor,
                                                                     ULONG* size) {
    if (!text || !descriptor || revision != SDDL_REVISION_1) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *descriptor = nullptr;
    std::wstring s(text);
    if (s.rfind(L"S:", 0) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::vector<std::wstring> names;
    std::vector<EXPLICIT_ACCESS_W> entries;
    size_t at = 2;
    while (at < s.size()) {
        // Each entry must begin exactly where the last one ended, so text between entries is
        // refused.
        size_t close = s.find(L')', at);
        if (s[at] != L'(' || close == std::wstring::npos) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        std::vector<std::wstring> fields = split(s.substr(at + 1, close - at - 1), L';');
        DWORD rights = 0;
        if (fields.size() != 6 || fields[0] != L"ML" || !rightsOf(fields[2], rights) || fields[5].empty()) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        // The trustee pointers are set only after the loop: `names` may reallocate as it grows,
        // and moving a short string moves its characters too.
        names.push_back(fields[5]);
        EXPLICIT_ACCESS_W e{};
        e.grfAccessPermissions = rights;
        // With SET_ACCESS, SetEntriesInAclW lets a later entry for the same level replace the
        // earlier one.
        e.grfAccessMode = SET_ACCESS;
        e.Trustee.TrusteeForm = TRUSTEE_IS_NAME;
        entries.push_back(e);
        at = close + 1;
    }
    for (size_t i = 0; i < entries.size(); ++i)
        entries[i].Trustee.ptstrName = names[i].data();
    PACL acl = nullptr;
    if (SetEntriesInAclW(static_cast<ULONG>(entries.size()), entries.data(), nullptr, &acl) !=
        ERROR_SUCCESS) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    // AclSize includes the ACL header, so "S:" alone still gives a present list, with no entries.
    const size_t aclBytes = acl ? acl->AclSize : 0;
    auto* block = static_cast<unsigned char*>(LocalAlloc(LPTR, sizeof(Descriptor) + aclBytes));
    if (!block) {
        LocalFree(acl);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    // The list is copied behind the header and the temporary one released, so the caller owns just
    // the descriptor block.
    Descriptor header{kMagic, static_cast<uint32_t>(aclBytes)};
    std::memcpy(block, &header, sizeof header);
    if (aclBytes)
        std::memcpy(block + sizeof header, acl, aclBytes);
    LocalFree(acl);
    *descriptor = block;
    if (size)
        *size = static_cast<ULONG>(sizeof(Descriptor) + aclBytes);
    return TRUE;
}

extern "C" BOOL GetSecurityDescriptorSacl(PSECURITY_DESCRIPTOR descriptor, LPBOOL present, PACL* sacl,
                                          LPBOOL defaulted) {
    // The header is copied inside the condition below, after the null checks, because || stops at
    // the first true operand. The returned list points into the descriptor: it must not be freed
    // by itself and is valid only as long as the descriptor is.
    Descriptor header{};
    if (!descriptor || !present || !sacl || !defaulted ||
        (std::memcpy(&header, descriptor, sizeof header), header.magic != kMagic)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *present = header.aclBytes != 0;
    *sacl = header.aclBytes ? reinterpret_cast<PACL>(static_cast<unsigned char*>(descriptor) + sizeof header)
                            : nullptr;
    *defaulted = FALSE;
    return TRUE;
}
