// A token of the stand-in: primary (as OpenProcessToken gives) or impersonation (as
// DuplicateToken and the linked token give), with the groups it holds.
#pragma once
#include "KernelObject.h"

#include <string>
#include <vector>

namespace QvWin32 {

class TokenObject : public KernelObject {
public:
    bool impersonation = false;
    unsigned elevationType = 1; // TOKEN_ELEVATION_TYPE
    // The SIDs of the enabled groups, as text ("S-1-5-32-544").
    std::vector<std::wstring> groups;
};

// A new primary token of the process as the group settings give it now.
std::shared_ptr<TokenObject> newProcessToken();
// The groups of the calling thread's effective token.
std::vector<std::wstring> effectiveGroups();

} // namespace QvWin32
