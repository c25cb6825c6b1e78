// Windows sockets over the host's sockets: the library start and stop are counted.
#include "qvplatform/Winsock.h"
#include "winsock2.h"

#include <atomic>
#include <cstring>

namespace {
std::atomic<int> startFailure{0};
std::atomic<int> startCount{0};
} // namespace

namespace QvPlatform::Winsock {
void failStartup(int error) {
    startFailure = error;
}
int started() {
    return startCount;
}
void reset() {
    startFailure = 0;
    startCount = 0;
}
} // namespace QvPlatform::Winsock

extern "C" int WSAStartup(WORD versionRequested, LPWSADATA data) {
    if (int error = startFailure.load())
        return error;
    if (LOBYTE(versionRequested) < 1)
        return WSAVERNOTSUPPORTED;
    if (data) {
        std::memset(data, 0, sizeof *data);
        data->wVersion = versionRequested;
        data->wHighVersion = MAKEWORD(2, 2);
        std::strcpy(data->szDescription, "WinSock 2.0");
        std::strcpy(data->szSystemStatus, "Running");
    }
    ++startCount;
    return 0;
}

extern "C" int WSACleanup(void) {
    if (startCount.load() <= 0)
        return WSANOTINITIALISED;
    --startCount;
    return 0;
}
