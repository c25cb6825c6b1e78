// Test control of the process token's integrity level (starting value: medium, 0x2000).
#pragma once
#include <cstdint>
#include <string>

namespace QvPlatform::Integrity {

void setLevel(uint32_t level);
// OpenProcessToken fails with `error` until this is called with 0.
void failOpenToken(uint32_t error);
// GetTokenInformation hands out a label whose SID is not valid.
void setInvalidSid(bool invalid);

// While on, a process at low integrity (0x1000 to 0x1FFF) that opens a file for writing outside
// the redirect folder, in a way that may create it, writes a copy of its own there instead, as the system
// does for a process in protected mode without the broker: "C:\a\b.txt" becomes "<redirect>\C\a\b.txt". Its
// later opens, deletes and moves of that name (a move then puts the copy at the diverted target) reach the
// copy while it exists, and the handle's final path names it. Off at the start and after reset.
void setWriteDiversion(bool on);
// Marks the calls of this thread as the broker's (a process of its own at medium integrity)
// for the object's life: they are never diverted.
class BrokerCall {
public:
    BrokerCall();
    ~BrokerCall();
    BrokerCall(const BrokerCall&) = delete;
    BrokerCall& operator=(const BrokerCall&) = delete;
};
// The redirect folder, under the user profile.
std::wstring redirectFolder();
// Where the process's access to a full Windows path goes: the copy's path when the write is
// diverted (`forWrite`) or a copy exists, else the path itself. A diverted write gets its
// copy's folders made.
std::wstring divertedPath(const std::wstring& fullPath, bool forWrite);

void reset();

} // namespace QvPlatform::Integrity
