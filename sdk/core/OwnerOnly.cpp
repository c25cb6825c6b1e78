#include "core/OwnerOnly.h"

#include <aclapi.h>

namespace Qvist {

namespace {

// Freed with LocalFree; null when the system refused.
PACL ownerOnlyList() {
    wchar_t trustee[] = L"CURRENT_USER";
    EXPLICIT_ACCESSW ea{};
    ea.grfAccessPermissions = GENERIC_READ | GENERIC_WRITE | DELETE;
    ea.grfAccessMode = SET_ACCESS;
    ea.grfInheritance = NO_INHERITANCE;
    ea.Trustee.TrusteeForm = TRUSTEE_IS_NAME;
    ea.Trustee.TrusteeType = TRUSTEE_IS_USER;
    ea.Trustee.ptstrName = trustee;
    PACL dacl = nullptr;
    return SetEntriesInAclW(1, &ea, nullptr, &dacl) == ERROR_SUCCESS ? dacl : nullptr;
}

} // namespace

OwnerOnly::OwnerOnly() : dacl_(ownerOnlyList()) {
    InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION);
    if (dacl_) {
        SetSecurityDescriptorDacl(&descriptor_, TRUE, dacl_, FALSE);
        SetSecurityDescriptorControl(&descriptor_, SE_DACL_PROTECTED, SE_DACL_PROTECTED);
    }
    attributes_.lpSecurityDescriptor = &descriptor_;
}

OwnerOnly::~OwnerOnly() {
    if (dacl_)
        LocalFree(dacl_);
}

void OwnerOnly::restrict(const std::wstring& path) {
    if (!dacl_)
        return;
    std::wstring name = path;
    SetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT,
                          DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr, nullptr,
                          dacl_, nullptr);
}

} // namespace Qvist
