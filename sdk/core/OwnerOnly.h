// The access list that leaves a file to its owner alone: one entry granting the current user
// read, write and delete, so no other account can read, alter or erase it. Given as the protected
// list of a file being created, the file is never open to others, not even for a moment.
#pragma once
#include <windows.h>

#include <string>

namespace Qvist {

class OwnerOnly {
public:
    OwnerOnly();
    ~OwnerOnly();
    OwnerOnly(const OwnerOnly&) = delete;
    OwnerOnly& operator=(const OwnerOnly&) = delete;

    // For CreateFileW: the owner-only list, or none when the system could not make it.
    LPSECURITY_ATTRIBUTES attributes() { return &attributes_; }
    // Restricts a file that exists already (made by someone else, or before this rule).
    void restrict(const std::wstring& path);

private:
    PACL dacl_;
    SECURITY_DESCRIPTOR descriptor_{};
    SECURITY_ATTRIBUTES attributes_{sizeof(SECURITY_ATTRIBUTES), nullptr, FALSE};
};

} // namespace Qvist
