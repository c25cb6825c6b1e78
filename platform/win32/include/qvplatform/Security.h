// Test control of the access-control stand-in: the lists built and the lists set on named
// objects are recorded in the process.
#pragma once
#include "aclapi.h"

#include <optional>
#include <string>
#include <vector>

namespace QvPlatform::Security {

struct Entry {
    DWORD permissions = 0;
    ACCESS_MODE mode = NOT_USED_ACCESS;
    DWORD inheritance = 0;
    TRUSTEE_FORM trusteeForm = TRUSTEE_IS_NAME;
    TRUSTEE_TYPE trusteeType = TRUSTEE_IS_UNKNOWN;
    std::wstring trustee; // the name, or the SID's text ("S-1-5-11") for a trustee given by SID
};

struct NamedObjectChange {
    std::wstring name;
    SE_OBJECT_TYPE objectType = SE_UNKNOWN_OBJECT_TYPE;
    SECURITY_INFORMATION information = 0;
    bool hasDacl = false;
    std::vector<Entry> dacl;
    bool hasSacl = false;
};

// The entries an access-control list built by SetEntriesInAclW holds.
std::vector<Entry> entriesOf(const ACL* acl);
// Every SetNamedSecurityInfoW call so far, oldest first.
std::vector<NamedObjectChange> changes();
// Forgets the calls and every object's list.
void clear();
// The list GetNamedSecurityInfoW gives for a file (by path) or a printer (by name, without case):
// the last one set on it, by SetNamedSecurityInfoW or here. A file without one has an empty
// list; a printer without one is not found.
void setDacl(SE_OBJECT_TYPE objectType, const std::wstring& name, const std::vector<Entry>& entries);
std::optional<std::vector<Entry>> daclOf(SE_OBJECT_TYPE objectType, const std::wstring& name);

} // namespace QvPlatform::Security
