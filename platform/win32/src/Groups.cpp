// The groups of the process token and the membership test over them.
#include "Sids.h"
#include "TokenObject.h"

#include "qvplatform/Groups.h"
#include "qvplatform/Immortal.h"
#include "winbase.h"
#include "winerror.h"

#include <algorithm>
#include <atomic>

namespace {

using QvPlatform::Groups::Administrator;

std::atomic<Administrator>& setting() {
    static QvPlatform::Immortal<std::atomic<Administrator>> s(Administrator::None);
    return s.get();
}

const wchar_t* const kAdministrators = L"S-1-5-32-544";

} // namespace

namespace QvPlatform::Groups {

void setAdministrator(Administrator kind) {
    setting() = kind;
}
Administrator administrator() {
    return setting().load();
}
void reset() {
    setAdministrator(Administrator::None);
}

} // namespace QvPlatform::Groups

namespace QvWin32 {

std::shared_ptr<TokenObject> newProcessToken() {
    auto token = std::make_shared<TokenObject>();
    token->groups = effectiveGroups();
    switch (setting().load()) {
    case Administrator::None:
        token->elevationType = TokenElevationTypeDefault;
        break;
    case Administrator::Effective:
        token->elevationType = TokenElevationTypeFull;
        break;
    case Administrator::Linked:
        token->elevationType = TokenElevationTypeLimited;
        break;
    }
    return token;
}

std::vector<std::wstring> effectiveGroups() {
    std::vector<std::wstring> groups = {L"S-1-1-0", L"S-1-5-11", L"S-1-5-32-545"};
    if (setting().load() == Administrator::Effective)
        groups.push_back(kAdministrators);
    return groups;
}

} // namespace QvWin32

extern "C" BOOL DuplicateToken(HANDLE token, SECURITY_IMPERSONATION_LEVEL level, PHANDLE duplicate) {
    auto object = QvWin32::HandleTable::get<QvWin32::TokenObject>(token);
    if (!object)
        return FALSE;
    if (!duplicate || level < SecurityAnonymous || level > SecurityDelegation) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto copy = std::make_shared<QvWin32::TokenObject>(*object);
    copy->impersonation = true;
    *duplicate = QvWin32::HandleTable::insert(copy);
    return TRUE;
}

extern "C" BOOL CheckTokenMembership(HANDLE token, PSID sid, PBOOL isMember) {
    if (!isMember || !sid || !IsValidSid(sid)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::vector<std::wstring> groups;
    if (!token) {
        groups = QvWin32::effectiveGroups();
    } else {
        auto object = QvWin32::HandleTable::get<QvWin32::TokenObject>(token);
        if (!object)
            return FALSE;
        if (!object->impersonation) {
            SetLastError(ERROR_NO_IMPERSONATION_TOKEN);
            return FALSE;
        }
        groups = object->groups;
    }
    *isMember = std::find(groups.begin(), groups.end(), QvWin32::sidText(sid)) != groups.end();
    return TRUE;
}
