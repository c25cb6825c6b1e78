// Group membership of the process token: SIDs made by AllocateAndInitializeSid in this stand-in's
// own layout, and CheckTokenMembership answering from the groups the test control set.
#include "qvplatform/Groups.h"
#include "qvplatform/Immortal.h"

#include "windows.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {

struct GroupState {
    std::atomic<bool> administrator{false};
    std::atomic<unsigned long> failure{0};
};
GroupState& state() {
    static QvPlatform::Immortal<GroupState> s;
    return s.get();
}

constexpr BYTE kMaxSubAuthorities = 8;

// Revision, sub-authority count, six bytes of identifier authority, then the sub-authorities.
struct SidLayout {
    unsigned char revision;
    unsigned char subAuthorityCount;
    unsigned char authority[6];
    DWORD subAuthority[kMaxSubAuthorities];
};

bool isSid(const SidLayout& sid, const unsigned char (&authority)[6], std::initializer_list<DWORD> subs) {
    if (sid.revision != SID_REVISION || sid.subAuthorityCount != subs.size() ||
        std::memcmp(sid.authority, authority, 6) != 0)
        return false;
    size_t i = 0;
    for (DWORD sub : subs)
        if (sid.subAuthority[i++] != sub)
            return false;
    return true;
}

} // namespace

namespace QvPlatform::Groups {

void setAdministrator(bool member) {
    state().administrator = member;
}
void failMembershipCheck(unsigned long error) {
    state().failure = error;
}
void reset() {
    setAdministrator(false);
    failMembershipCheck(0);
}

} // namespace QvPlatform::Groups

extern "C" BOOL AllocateAndInitializeSid(PSID_IDENTIFIER_AUTHORITY authority, BYTE count, DWORD sub0,
                                         DWORD sub1, DWORD sub2, DWORD sub3, DWORD sub4, DWORD sub5,
                                         DWORD sub6, DWORD sub7, PSID* sid) {
    if (!authority || !sid || count == 0 || count > kMaxSubAuthorities) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto* made = static_cast<SidLayout*>(std::calloc(1, sizeof(SidLayout)));
    if (!made) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    made->revision = SID_REVISION;
    made->subAuthorityCount = count;
    std::memcpy(made->authority, authority->Value, 6);
    const DWORD subs[kMaxSubAuthorities] = {sub0, sub1, sub2, sub3, sub4, sub5, sub6, sub7};
    std::memcpy(made->subAuthority, subs, count * sizeof(DWORD));
    *sid = made;
    return TRUE;
}

extern "C" PVOID FreeSid(PSID sid) {
    std::free(sid);
    return nullptr;
}

extern "C" BOOL CheckTokenMembership(HANDLE, PSID sid, PBOOL isMember) {
    if (!sid || !isMember) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (unsigned long error = state().failure) {
        SetLastError(error);
        return FALSE;
    }
    const auto& layout = *static_cast<const SidLayout*>(sid);
    static const unsigned char nt[6] = {0, 0, 0, 0, 0, 5};
    const bool users = isSid(layout, nt, {SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_USERS});
    const bool admins = isSid(layout, nt, {SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS});
    *isMember = users || (admins && state().administrator) ? TRUE : FALSE;
    return TRUE;
}
