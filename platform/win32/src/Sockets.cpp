// The SOCKET calls: an IPX socket goes to the stand-in's IPX network, any other SOCKET to the
// host's call on the same descriptor, its errno turned into the Windows socket error.
#include "IpxNetwork.h"

#include "winbase.h"
#include "winsock2.h"
#include "wsipx.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

namespace Net = QvPlatform::IpxNetwork;

struct ErrnoRow {
    int error;
    int wsa;
};

// Several host errors may share one Windows error: a closed descriptor (EBADF) and a descriptor
// that is no socket both become WSAENOTSOCK. An errno without a row ends up as WSAENETDOWN in
// host.
constexpr ErrnoRow kErrnos[] = {
    {EINTR, WSAEINTR},
    {EACCES, WSAEACCES},
    {EFAULT, WSAEFAULT},
    {EINVAL, WSAEINVAL},
    {EAGAIN, WSAEWOULDBLOCK},
    {ENOTSOCK, WSAENOTSOCK},
    {EBADF, WSAENOTSOCK},
    {EMSGSIZE, WSAEMSGSIZE},
    {EAFNOSUPPORT, WSAEAFNOSUPPORT},
    {EADDRINUSE, WSAEADDRINUSE},
    {EADDRNOTAVAIL, WSAEADDRNOTAVAIL},
    {ENETUNREACH, WSAENETUNREACH},
    {ENOBUFS, WSAENOBUFS},
    {ENETDOWN, WSAENETDOWN},
};

// SOCKET_ERROR with the thread's socket error set.
int fail(int error) {
    WSASetLastError(error);
    return SOCKET_ERROR;
}

// A host call's result: its value, or SOCKET_ERROR with errno as a Windows socket error.
int host(long result) {
    // errno is meaningful only after a failed call, so it is read only for a negative result. Pass
    // the host call directly as the argument; other calls in between could change errno.
    if (result >= 0)
        return static_cast<int>(result);
    for (const ErrnoRow& row : kErrnos)
        if (row.error == errno)
            return fail(row.wsa);
    return fail(WSAENETDOWN);
}

// The IPX address a caller passed, or a Windows error.
int ipxAddress(const sockaddr* address, int length, SOCKADDR_IPX& out) {
    // A longer buffer is accepted and its surplus ignored. The structure is copied out before the
    // family is checked, so the caller's buffer needs no particular alignment.
    if (!address || length < static_cast<int>(sizeof(SOCKADDR_IPX)))
        return WSAEFAULT;
    std::memcpy(&out, address, sizeof out);
    return out.sa_family == AF_IPX ? 0 : WSAEAFNOSUPPORT;
}

// Runs a network call taking its error by reference: its value, or SOCKET_ERROR with the
// error set.
template <class Call> int result(Call call) {
    // The call must return SOCKET_ERROR for its error to be used; with another value, whatever it
    // left in error is dropped.
    int error = 0;
    const int value = call(error);
    return value == SOCKET_ERROR ? fail(error) : value;
}

// The cast also selects the overload. With an int argument ::bind and its siblings resolve to the
// host's functions, while passing the SOCKET itself would choose the functions below and recurse.
int descriptor(SOCKET s) {
    return static_cast<int>(s);
}

} // namespace

// Socket errors share the thread's last-error slot, so a later SetLastError replaces a socket
// error that has not been read yet.
extern "C" int WSAGetLastError(void) {
    return static_cast<int>(GetLastError());
}

extern "C" void WSASetLastError(int error) {
    SetLastError(static_cast<DWORD>(error));
}

extern "C" int closesocket(SOCKET s) {
    if (Net::isIpxSocket(s)) {
        Net::close(s);
        return 0;
    }
    return host(::close(descriptor(s)));
}

// The first parameter's type, not its value, selects this overload over the host's socket, so only
// calls that pass a QvIpxFamily arrive here.
SOCKET socket(QvIpxFamily, int type, int protocol) {
    int error = 0;
    const SOCKET s = Net::open(type, protocol, error);
    if (s == INVALID_SOCKET)
        WSASetLastError(error);
    return s;
}

int bind(SOCKET s, const sockaddr* name, int namelen) {
    if (!Net::isIpxSocket(s))
        return host(::bind(descriptor(s), name, static_cast<socklen_t>(namelen)));
    SOCKADDR_IPX address;
    // ipxAddress returns 0 for a usable address, so a nonzero value is itself the error to report.
    if (int error = ipxAddress(name, namelen, address))
        return fail(error);
    return result([&](int& error) { return Net::bind(s, address, error); });
}

int getsockname(SOCKET s, sockaddr* name, int* namelen) {
    if (!Net::isIpxSocket(s)) {
        if (!namelen)
            return fail(WSAEFAULT);
        socklen_t length = static_cast<socklen_t>(*namelen);
        const int r = host(::getsockname(descriptor(s), name, &length));
        // The caller's length is replaced only on success, so it survives a failed call.
        if (r == 0)
            *namelen = static_cast<int>(length);
        return r;
    }
    // The IPX path refuses a short buffer instead of truncating the address as the host call may
    // do.
    if (!name || !namelen || *namelen < static_cast<int>(sizeof(SOCKADDR_IPX)))
        return fail(WSAEFAULT);
    SOCKADDR_IPX address;
    int error = 0;
    if (Net::name(s, address, error) == SOCKET_ERROR)
        return fail(error);
    std::memcpy(name, &address, sizeof address);
    *namelen = sizeof address;
    return 0;
}

int setsockopt(SOCKET s, int level, int optname, const char* optval, int optlen) {
    if (!Net::isIpxSocket(s))
        return host(::setsockopt(descriptor(s), level, optname, static_cast<const void*>(optval),
                                 static_cast<socklen_t>(optlen)));
    if (level != SOL_SOCKET || optname != SO_BROADCAST)
        return fail(WSAEINVAL);
    if (!optval || optlen < 1)
        return fail(WSAEFAULT);
    // A BOOL, or one byte as Windows also accepts.
    int value = 0;
    // value starts at zero and at most its own size is copied. A one-byte option fills only the
    // first byte, which is enough for the nonzero test, and an 8-byte option contributes only its
    // first 4 bytes.
    std::memcpy(&value, optval, std::min<size_t>(static_cast<size_t>(optlen), sizeof value));
    return result([&](int& error) { return Net::setBroadcast(s, value != 0, error); });
}

int sendto(SOCKET s, const char* buf, int len, int flags, const sockaddr* to, int tolen) {
    if (!Net::isIpxSocket(s))
        return host(::sendto(descriptor(s), static_cast<const void*>(buf),
                             static_cast<size_t>(len < 0 ? 0 : len), flags, to,
                             static_cast<socklen_t>(tolen)));
    // An empty packet may come with a null buffer; a null buffer with a positive length is
    // refused.
    if (len < 0 || (!buf && len > 0))
        return fail(WSAEFAULT);
    SOCKADDR_IPX address;
    if (int error = ipxAddress(to, tolen, address))
        return fail(error);
    return result([&](int& error) {
        return Net::send(s, reinterpret_cast<const uint8_t*>(buf), static_cast<size_t>(len), address, error);
    });
}

int recvfrom(SOCKET s, char* buf, int len, int flags, sockaddr* from, int* fromlen) {
    if (!Net::isIpxSocket(s)) {
        // The host call needs a socklen_t, so the length goes through a local. With no fromlen the
        // host gets a null pointer, and nothing is written back.
        socklen_t length = fromlen ? static_cast<socklen_t>(*fromlen) : 0;
        const int r =
            host(::recvfrom(descriptor(s), static_cast<void*>(buf), static_cast<size_t>(len < 0 ? 0 : len),
                            flags, from, fromlen ? &length : nullptr));
        if (r >= 0 && fromlen)
            *fromlen = static_cast<int>(length);
        return r;
    }
    if (len < 0 || (!buf && len > 0))
        return fail(WSAEFAULT);
    // Checked before the network is asked, so an unusable address buffer is refused without
    // attempting a receive. A caller that does not want the sender passes a null from, and fromlen
    // is then ignored.
    if (from && (!fromlen || *fromlen < static_cast<int>(sizeof(SOCKADDR_IPX))))
        return fail(WSAEFAULT);
    // Zeroed because the copy below runs whenever from is given, even after a receive that
    // returned SOCKET_ERROR.
    SOCKADDR_IPX source{};
    const int n = result([&](int& error) {
        return Net::receive(s, reinterpret_cast<uint8_t*>(buf), static_cast<size_t>(len), &source, error);
    });
    if (from) {
        std::memcpy(from, &source, sizeof source);
        *fromlen = sizeof source;
    }
    return n;
}
