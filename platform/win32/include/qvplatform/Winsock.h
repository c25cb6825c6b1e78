// Test control of the socket library's start and stop.
#pragma once
#include <cstdint>

namespace QvPlatform::Winsock {

// WSAStartup fails with `error` (for example WSASYSNOTREADY) until this is called with 0.
void failStartup(int error);
// Successful starts not yet matched by a WSACleanup.
int started();
void reset();

} // namespace QvPlatform::Winsock
