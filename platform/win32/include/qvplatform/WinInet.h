// Test control of the WinINet stand-in: the requests sent, and the road on which connection and
// request handles of an asynchronous session arrive.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace QvPlatform::WinInet {

struct Request {
    std::wstring host;
    uint16_t port = 0;
    std::wstring method;
    std::wstring object;
    uint32_t connectTimeout = 0; // milliseconds; 0 when never set
    uint32_t sendTimeout = 0;
    uint32_t receiveTimeout = 0;
};

// Every request sent so far, oldest first.
std::vector<Request> requests();
// With the switch on, InternetConnectW and HttpOpenRequestW of an asynchronous session answer
// null with ERROR_IO_PENDING and hand the new handle over through INTERNET_STATUS_HANDLE_CREATED
// on a worker thread. Off after reset().
void setPendingHandles(bool on);
// With the switch on, the status callback is never called: a session waits for notifications
// that never come. Off after reset().
void setSilentCallbacks(bool on);
// How many internet handles are open.
size_t openHandles();
// Forgets the requests and turns the switches off.
void reset();

} // namespace QvPlatform::WinInet
