// Access-control lists as recorded values: SetEntriesInAclW builds a list in the stand-in's own
// layout (an ACL header followed by the entries), SetNamedSecurityInfoW records what is set
// and, on a file, makes the list the file's permission bits for its owner and for the others.
#include "FileObject.h"
#include "Sids.h"
#include "Utf.h"
#include "qvplatform/Paths.h"
#include "qvplatform/Immortal.h"
#include "qvplatform/Security.h"
#include "qvplatform/Text.h"
#include "windows.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <sys/stat.h>

namespace {

constexpr BYTE kOwnLayout = 0x51; // in Sbz1: a list built here
// Each entry: permissions, mode, inheritance, trustee form, trustee type, name length, then the name.

// What the process changed, never destroyed.
struct SecurityState {
    // Guards both containers below.
    std::mutex securityMutex;
    // Calls of SetNamedSecurityInfoW in order, including those whose change to the file failed.
    std::vector<QvPlatform::Security::NamedObjectChange> recorded;
    // The list each named object has now: files by host path, printers by folded name.
    std::map<std::pair<SE_OBJECT_TYPE, std::string>, std::vector<QvPlatform::Security::Entry>> lists;
};

SecurityState& security() {
    static QvPlatform::Immortal<SecurityState> state;
    return state.get();
}

// Low byte first, so 0x01020304 is stored as 04 03 02 01. Working by bytes means the entries need
// no alignment.
void put(std::vector<uint8_t>& out, DWORD v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Reads what put() wrote and moves the pointer on by four bytes. The caller must know that four
// bytes are left and must take fields in the order they were put.
DWORD take(const uint8_t*& p) {
    DWORD v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<DWORD>(p[i]) << (8 * i);
    p += 4;
    return v;
}

// The owner's and everyone else's permission bits a list of entries gives.
mode_t modeOf(const std::vector<QvPlatform::Security::Entry>& entries, mode_t start) {
    // Bits are only ever added to `start`; entries that deny are passed over and take nothing
    // away. From 0, GENERIC_ALL for CURRENT_USER gives 0600, and GENERIC_READ for another trustee
    // makes it 0644.
    mode_t mode = start;
    for (const auto& e : entries) {
        if (e.mode != GRANT_ACCESS && e.mode != SET_ACCESS)
            continue;
        // Only these two names, in this exact spelling, count as the owner. Other trustees,
        // including each one given as a SID, set the group and other bits together.
        bool owner = e.trusteeForm == TRUSTEE_IS_NAME &&
                     (e.trustee == L"CURRENT_USER" || e.trustee == L"CREATOR OWNER");
        bool read = e.permissions & (GENERIC_READ | GENERIC_ALL | FILE_READ_DATA);
        bool write = e.permissions & (GENERIC_WRITE | GENERIC_ALL | FILE_WRITE_DATA | FILE_APPEND_DATA);
        mode |= (read ? (owner ? 0400 : 0044) : 0) | (write ? (owner ? 0200 : 0022) : 0);
    }
    return mode;
}

// A file's list as permission bits: a protected list is the whole truth, an unprotected one
// adds to what the file allows.
DWORD applyToFile(const std::wstring& name, bool isProtected,
                  const std::vector<QvPlatform::Security::Entry>& dacl) {
    std::string host = QvPlatform::Paths::toHost(name);
    struct stat st {};
    if (::stat(host.c_str(), &st) != 0)
        return ERROR_FILE_NOT_FOUND;
    // The 0666 mask leaves execute bits out so that the loop below can decide on them. For a
    // folder with 0755, a protected list giving CURRENT_USER GENERIC_ALL yields 0600 here and 0700
    // after the loop. The same list unprotected starts from 0644 and ends at 0755 again.
    mode_t mode = modeOf(dacl, isProtected ? 0 : (st.st_mode & 0666));
    // Execute and search bits stay only for the classes that keep a right: a private list leaves
    // the others no way into a folder.
    for (mode_t group : {mode_t(0700), mode_t(0070), mode_t(0007)})
        if (mode & group)
            mode |= st.st_mode & group & 0111;
    if (::chmod(host.c_str(), mode) != 0)
        return ERROR_ACCESS_DENIED;
    return ERROR_SUCCESS;
}

// The form counts too: an account given once by name and once by SID is two trustees.
bool sameTrustee(const QvPlatform::Security::Entry& a, const QvPlatform::Security::Entry& b) {
    return a.trusteeForm == b.trusteeForm && a.trustee == b.trustee;
}

// Where a named object's list is kept: a file by its host path, another object by its name
// without case.
std::pair<SE_OBJECT_TYPE, std::string> objectKey(SE_OBJECT_TYPE type, const std::wstring& name) {
    // The type is part of the key, so a file and a printer of the same name keep separate lists.
    if (type == SE_FILE_OBJECT)
        return {type, QvPlatform::Paths::toHost(name)};
    return {type, QvWin32::toUtf8(QvPlatform::foldCase(name))};
}

// The list in the stand-in's layout, allocated with LocalAlloc after `prefix` bytes the caller
// fills (null when there is no memory).
ACL* buildAcl(const std::vector<QvPlatform::Security::Entry>& list, size_t prefix, void** block) {
    // Each entry takes six 4-byte fields plus 4 bytes per name unit: for a two-letter name that is
    // 24 + 8 = 32 bytes. entriesOf reads the same order, so the two must change together.
    std::vector<uint8_t> body;
    for (const QvPlatform::Security::Entry& e : list) {
        for (DWORD v :
             {e.permissions, static_cast<DWORD>(e.mode), e.inheritance, static_cast<DWORD>(e.trusteeForm),
              static_cast<DWORD>(e.trusteeType), static_cast<DWORD>(e.trustee.size())})
            put(body, v);
        for (wchar_t u : e.trustee)
            put(body, static_cast<DWORD>(u));
    }
    *block = LocalAlloc(LPTR, prefix + sizeof(ACL) + body.size());
    if (!*block)
        return nullptr;
    // With a prefix, the list lies inside the allocation; then `*block`, not the returned pointer,
    // is what must be freed.
    auto* acl = reinterpret_cast<ACL*>(static_cast<uint8_t*>(*block) + prefix);
    acl->AclRevision = 2;
    acl->Sbz1 = kOwnLayout;
    // AclSize is a 16-bit field, so a larger size is held at 0xFFFF instead of wrapping. entriesOf
    // goes by AceCount and doesn't read it.
    acl->AclSize = static_cast<WORD>(std::min<size_t>(sizeof(ACL) + body.size(), 0xFFFF));
    acl->AceCount = static_cast<WORD>(list.size());
    if (!body.empty())
        std::memcpy(acl + 1, body.data(), body.size());
    return acl;
}

} // namespace

namespace QvPlatform::Security {

// Null and lists without the kOwnLayout mark give no entries, since their bytes can't be read in
// this layout. For a marked list, AceCount and the name lengths are relied on, so the whole body
// must be in memory.
std::vector<Entry> entriesOf(const ACL* acl) {
    std::vector<Entry> out;
    if (!acl || acl->Sbz1 != kOwnLayout)
        return out;
    const uint8_t* p = reinterpret_cast<const uint8_t*>(acl) + sizeof(ACL);
    for (WORD i = 0; i < acl->AceCount; ++i) {
        Entry e;
        e.permissions = take(p);
        e.mode = static_cast<ACCESS_MODE>(take(p));
        e.inheritance = take(p);
        e.trusteeForm = static_cast<TRUSTEE_FORM>(take(p));
        e.trusteeType = static_cast<TRUSTEE_TYPE>(take(p));
        DWORD length = take(p);
        for (DWORD k = 0; k < length; ++k)
            e.trustee += static_cast<wchar_t>(take(p));
        out.push_back(std::move(e));
    }
    return out;
}

// Returns a copy made under the lock, so the caller can go through it while other threads record
// more.
std::vector<NamedObjectChange> changes() {
    std::lock_guard<std::mutex> lock(security().securityMutex);
    return security().recorded;
}

// Forgets the records and lists only; permission bits already set on files stay.
void clear() {
    std::lock_guard<std::mutex> lock(security().securityMutex);
    security().recorded.clear();
    security().lists.clear();
}

// Stores the list directly: no change is recorded and a file's permission bits are not touched.
void setDacl(SE_OBJECT_TYPE objectType, const std::wstring& name, const std::vector<Entry>& entries) {
    std::lock_guard<std::mutex> lock(security().securityMutex);
    security().lists[objectKey(objectType, name)] = entries;
}

// No value means that no list was ever set, which differs from an empty list;
// GetNamedSecurityInfoW depends on this for printers.
std::optional<std::vector<Entry>> daclOf(SE_OBJECT_TYPE objectType, const std::wstring& name) {
    std::lock_guard<std::mutex> lock(security().securityMutex);
    auto it = security().lists.find(objectKey(objectType, name));
    if (it == security().lists.end())
        return std::nullopt;
    return it->second;
}

} // namespace QvPlatform::Security

// Only the zero-fill flag has an effect. The handle is the memory's address itself, so callers use
// it as a pointer without locking it.
extern "C" HLOCAL LocalAlloc(UINT flags, SIZE_T bytes) {
    return HeapAlloc(GetProcessHeap(), (flags & LMEM_ZEROINIT) ? HEAP_ZERO_MEMORY : 0, bytes);
}

// Accepts null and returns null in every case, so the result doesn't tell whether HeapFree
// succeeded.
extern "C" HLOCAL LocalFree(HLOCAL block) {
    if (block)
        HeapFree(GetProcessHeap(), 0, block);
    return nullptr;
}

// Decodes the old list, applies the entries in order and encodes the result into a new block,
// which the caller releases with LocalFree. The old list is left unchanged. On an error `*newAcl`
// stays null once the arguments have passed the first check.
extern "C" DWORD SetEntriesInAclW(ULONG count, PEXPLICIT_ACCESS_W entries, PACL oldAcl, PACL* newAcl) {
    using QvPlatform::Security::Entry;
    if (!newAcl || (count && !entries))
        return ERROR_INVALID_PARAMETER;
    *newAcl = nullptr;
    // An old list in another layout contributes nothing, so the new list then starts empty.
    std::vector<Entry> list = QvPlatform::Security::entriesOf(oldAcl);
    for (ULONG i = 0; i < count; ++i) {
        const EXPLICIT_ACCESS_W& ea = entries[i];
        Entry e;
        e.permissions = ea.grfAccessPermissions;
        e.mode = ea.grfAccessMode;
        e.inheritance = ea.grfInheritance;
        e.trusteeForm = ea.Trustee.TrusteeForm;
        e.trusteeType = ea.Trustee.TrusteeType;
        // Names and SIDs are both kept as text, so the result doesn't point into the caller's
        // memory. Other trustee forms are stored without text.
        if (e.trusteeForm == TRUSTEE_IS_NAME) {
            if (!ea.Trustee.ptstrName)
                return ERROR_INVALID_PARAMETER;
            e.trustee = ea.Trustee.ptstrName;
        } else if (e.trusteeForm == TRUSTEE_IS_SID) {
            e.trustee = QvWin32::sidText(ea.Trustee.ptstrName);
            if (e.trustee.empty())
                return ERROR_INVALID_SID;
        }
        // Setting or revoking replaces what the trustee had; granting and denying add.
        if (e.mode == SET_ACCESS || e.mode == REVOKE_ACCESS)
            std::erase_if(list, [&](const Entry& old) { return sameTrustee(old, e); });
        // A revoke is not stored itself: for a trustee with two grants, both go and the list gets
        // two entries shorter.
        if (e.mode != REVOKE_ACCESS)
            list.push_back(std::move(e));
    }
    // With a prefix of 0 the block and the list have the same address, which is why the caller can
    // free the list directly.
    void* block = nullptr;
    ACL* acl = buildAcl(list, 0, &block);
    if (!acl)
        return ERROR_NOT_ENOUGH_MEMORY;
    *newAcl = acl;
    return ERROR_SUCCESS;
}

// Owner and group SIDs are accepted but not used. A file's permission bits are changed first, then
// the list is stored and the call recorded.
extern "C" DWORD SetNamedSecurityInfoW(LPWSTR objectName, SE_OBJECT_TYPE objectType,
                                       SECURITY_INFORMATION information, PSID, PSID, PACL dacl, PACL sacl) {
    if (!objectName)
        return ERROR_INVALID_PARAMETER;
    QvPlatform::Security::NamedObjectChange c;
    c.name = objectName;
    c.objectType = objectType;
    c.information = information;
    // Both the flag and a list are needed: a null list with the flag set is recorded as having no
    // DACL and changes nothing on the file.
    c.hasDacl = (information & DACL_SECURITY_INFORMATION) && dacl;
    if (c.hasDacl)
        c.dacl = QvPlatform::Security::entriesOf(dacl);
    c.hasSacl = (information & (SACL_SECURITY_INFORMATION | LABEL_SECURITY_INFORMATION)) && sacl;
    DWORD rc = ERROR_SUCCESS;
    // A list in another layout decodes to no entries; applied as a protected list, it would take
    // every permission bit from the file.
    if (objectType == SE_FILE_OBJECT && c.hasDacl && dacl->Sbz1 == kOwnLayout)
        rc = applyToFile(c.name, information & PROTECTED_DACL_SECURITY_INFORMATION, c.dacl);
    // Taken only now, so that stat and chmod run without holding the lock.
    std::lock_guard<std::mutex> lock(security().securityMutex);
    // The stored list changes only if the file accepted it, so a failed call leaves the earlier
    // list in place. The record below is added either way and comes last because it moves `c`
    // away.
    if (rc == ERROR_SUCCESS && c.hasDacl)
        security().lists[objectKey(objectType, c.name)] = c.dacl;
    security().recorded.push_back(std::move(c));
    return rc;
}

// Writes over the whole structure, so the caller must supply memory for a full
// SECURITY_DESCRIPTOR; a DACL set earlier is forgotten, not freed.
extern "C" BOOL InitializeSecurityDescriptor(PSECURITY_DESCRIPTOR descriptor, DWORD revision) {
    if (!descriptor || revision != SECURITY_DESCRIPTOR_REVISION) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *static_cast<SECURITY_DESCRIPTOR*>(descriptor) = SECURITY_DESCRIPTOR{SECURITY_DESCRIPTOR_REVISION};
    return TRUE;
}

extern "C" BOOL SetSecurityDescriptorDacl(PSECURITY_DESCRIPTOR descriptor, BOOL present, PACL dacl, BOOL) {
    if (!descriptor) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto* sd = static_cast<SECURITY_DESCRIPTOR*>(descriptor);
    // Stores the pointer, not a copy, so the list must outlive the descriptor. Clearing `present`
    // drops both pointer and flag. A present null list keeps the flag, and creationModeOf then
    // uses its fallback.
    sd->Dacl = present ? dacl : nullptr;
    sd->Control = static_cast<SECURITY_DESCRIPTOR_CONTROL>(present ? sd->Control | SE_DACL_PRESENT
                                                                   : sd->Control & ~SE_DACL_PRESENT);
    return TRUE;
}

extern "C" BOOL SetSecurityDescriptorControl(PSECURITY_DESCRIPTOR descriptor,
                                             SECURITY_DESCRIPTOR_CONTROL mask,
                                             SECURITY_DESCRIPTOR_CONTROL bits) {
    // SE_DACL_PROTECTED is the only bit that may be changed here; a mask with another bit is
    // refused before anything is written.
    if (!descriptor || (mask & ~SE_DACL_PROTECTED)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto* sd = static_cast<SECURITY_DESCRIPTOR*>(descriptor);
    // Only bits in the mask change: with SE_DACL_PROTECTED in the mask, `bits` of 0 clears it, and
    // a mask of 0 leaves the control word as it was.
    sd->Control = static_cast<SECURITY_DESCRIPTOR_CONTROL>((sd->Control & ~mask) | (bits & mask));
    return TRUE;
}

namespace QvWin32 {

// The mode for a new object. Without a present list in this layout the fallback is used. With a
// fallback of 0644, a list giving CURRENT_USER GENERIC_ALL results in 0600 if protected and in
// 0644 if not, since it can then only add.
mode_t creationModeOf(const SECURITY_ATTRIBUTES* attributes, mode_t fallback) {
    const auto* sd =
        attributes ? static_cast<const SECURITY_DESCRIPTOR*>(attributes->lpSecurityDescriptor) : nullptr;
    if (!sd || !(sd->Control & SE_DACL_PRESENT) || !sd->Dacl || sd->Dacl->Sbz1 != kOwnLayout)
        return fallback;
    return modeOf(QvPlatform::Security::entriesOf(sd->Dacl),
                  (sd->Control & SE_DACL_PROTECTED) ? 0 : fallback);
}

} // namespace QvWin32

// Descriptor and list are one allocation: the caller frees `*descriptor` alone, and `*dacl` points
// inside it. Owner, group and SACL always come back null.
extern "C" DWORD GetNamedSecurityInfoW(LPCWSTR objectName, SE_OBJECT_TYPE objectType,
                                       SECURITY_INFORMATION information, PSID* owner, PSID* group, PACL* dacl,
                                       PACL* sacl, PSECURITY_DESCRIPTOR* descriptor) {
    if (!objectName || !descriptor || (objectType != SE_FILE_OBJECT && objectType != SE_PRINTER))
        return ERROR_INVALID_PARAMETER;
    for (PSID* sid : {owner, group})
        if (sid)
            *sid = nullptr;
    if (sacl)
        *sacl = nullptr;
    *descriptor = nullptr;
    std::optional<std::vector<QvPlatform::Security::Entry>> list =
        QvPlatform::Security::daclOf(objectType, objectName);
    // A file must exist on the host even when a list is stored for it. An existing file without a
    // stored list is answered with an empty list, not with an error.
    if (objectType == SE_FILE_OBJECT) {
        struct stat st {};
        if (::stat(QvPlatform::Paths::toHost(objectName).c_str(), &st) != 0)
            return ERROR_FILE_NOT_FOUND;
    } else if (!list) {
        // A printer answers only with the list a test gave it.
        return ERROR_INVALID_PRINTER_NAME;
    }
    void* block = nullptr;
    ACL* acl = buildAcl(list.value_or(std::vector<QvPlatform::Security::Entry>{}),
                        sizeof(SECURITY_DESCRIPTOR), &block);
    if (!acl)
        return ERROR_NOT_ENOUGH_MEMORY;
    auto* sd = static_cast<SECURITY_DESCRIPTOR*>(block);
    sd->Revision = SECURITY_DESCRIPTOR_REVISION;
    sd->Control = SE_DACL_PRESENT;
    sd->Dacl = acl;
    // The descriptor holds the list in any case; the separate pointer is given only when the
    // caller asked for the DACL.
    if (dacl)
        *dacl = (information & DACL_SECURITY_INFORMATION) ? acl : nullptr;
    *descriptor = sd;
    return ERROR_SUCCESS;
}

// Decodes a list into one block that a single LocalFree releases. A list without entries succeeds
// with a count of 0 and a null pointer, so there is nothing to free.
extern "C" DWORD GetExplicitEntriesFromAclW(PACL acl, PULONG count, PEXPLICIT_ACCESS_W* entries) {
    if (!acl || !count || !entries)
        return ERROR_INVALID_PARAMETER;
    const std::vector<QvPlatform::Security::Entry> list = QvPlatform::Security::entriesOf(acl);
    *count = 0;
    *entries = nullptr;
    if (list.empty())
        return ERROR_SUCCESS;
    // The records first, then each trustee's name (terminated) or SID.
    size_t bytes = list.size() * sizeof(EXPLICIT_ACCESS_W);
    std::vector<std::vector<uint8_t>> trustees;
    for (const auto& e : list) {
        std::vector<uint8_t> t;
        if (e.trusteeForm == TRUSTEE_IS_SID) {
            t = QvWin32::sidBytes(e.trustee);
        } else {
            t.resize((e.trustee.size() + 1) * sizeof(wchar_t));
            std::memcpy(t.data(), e.trustee.c_str(), t.size());
        }
        // Rounded up to a multiple of 8 so that each trustee starts aligned: 12 bytes take 16, and
        // 16 stay 16. The copy loop below must advance by the same rounding or it would leave the
        // space counted here.
        bytes += (t.size() + 7) / 8 * 8;
        trustees.push_back(std::move(t));
    }
    auto* out = static_cast<EXPLICIT_ACCESS_W*>(LocalAlloc(LPTR, bytes));
    if (!out)
        return ERROR_NOT_ENOUGH_MEMORY;
    // The first byte after the last record, where the trustee data begins.
    uint8_t* tail = reinterpret_cast<uint8_t*>(out + list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        out[i].grfAccessPermissions = list[i].permissions;
        out[i].grfAccessMode = list[i].mode;
        out[i].grfInheritance = list[i].inheritance;
        out[i].Trustee.TrusteeForm = list[i].trusteeForm;
        out[i].Trustee.TrusteeType = list[i].trusteeType;
        std::memcpy(tail, trustees[i].data(), trustees[i].size());
        // For a SID the field holds the address of its bytes instead of a string, the same
        // convention that SetEntriesInAclW reads.
        out[i].Trustee.ptstrName = reinterpret_cast<LPWSTR>(tail);
        tail += (trustees[i].size() + 7) / 8 * 8;
    }
    *count = static_cast<ULONG>(list.size());
    *entries = out;
    return ERROR_SUCCESS;
}

// Keeps the name's pointer without copying it, so the text must stay valid until SetEntriesInAclW
// has read the record. A null record is ignored.
extern "C" void BuildExplicitAccessWithNameW(PEXPLICIT_ACCESS_W access, LPWSTR trusteeName, DWORD permissions,
                                             ACCESS_MODE mode, DWORD inheritance) {
    if (!access)
        return;
    *access = EXPLICIT_ACCESS_W{};
    access->grfAccessPermissions = permissions;
    access->grfAccessMode = mode;
    access->grfInheritance = inheritance;
    access->Trustee.TrusteeForm = TRUSTEE_IS_NAME;
    access->Trustee.TrusteeType = TRUSTEE_IS_UNKNOWN;
    access->Trustee.ptstrName = trusteeName;
}
