// Test control of the process token's integrity level (starting value: medium, 0x2000).
#pragma once
#include <cstdint>

namespace QvPlatform::Integrity {

void setLevel(uint32_t level);
// OpenProcessToken fails with `error` until this is called with 0.
void failOpenToken(uint32_t error);
// GetTokenInformation hands out a label whose SID is not valid.
void setInvalidSid(bool invalid);
void reset();

} // namespace QvPlatform::Integrity
