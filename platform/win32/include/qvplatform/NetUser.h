// Test control of the network user name.
#pragma once
#include <cstdint>
#include <string>

namespace QvPlatform::NetUser {

// The name WNetGetUserW reports (by default the host user's login name).
void setName(const std::wstring& name);
// WNetGetUserW fails with `error` until this is called with 0.
void fail(uint32_t error);
void reset();

} // namespace QvPlatform::NetUser
