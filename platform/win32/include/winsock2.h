// Windows sockets: the host's own sockets and resolver, with the library start and stop calls,
// and IPX datagram sockets on the stand-in's IPX network (Linux has no IPX; see wsipx.h and
// qvplatform/Ipx.h). A SOCKET is an unsigned pointer-sized number, as on Windows, so the calls
// below taking one are overloads of their own beside the host's calls taking an int descriptor:
// a SOCKET of the host's families goes on to the host's call, an IPX SOCKET to the network.
#pragma once
#include "windef.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

typedef UINT_PTR SOCKET;
#define INVALID_SOCKET (~static_cast<SOCKET>(0))
#define SOCKET_ERROR (-1)

// AF_IPX is an enumerator of its own type (with the Windows value), so that
// socket(AF_IPX, SOCK_DGRAM, NSPROTO_IPX) reaches the IPX sockets while every other family
// stays with the host's socket().
#undef AF_IPX
enum QvIpxFamily : int { AF_IPX = 6 };

#define WSAEINTR 10004
#define WSAEACCES 10013
#define WSAEFAULT 10014
#define WSAEINVAL 10022
#define WSAEWOULDBLOCK 10035
#define WSAENOTSOCK 10038
#define WSAEMSGSIZE 10040
#define WSAEPROTOTYPE 10041
#define WSAEPROTONOSUPPORT 10043
#define WSAESOCKTNOSUPPORT 10044
#define WSAEAFNOSUPPORT 10047
#define WSAEADDRINUSE 10048
#define WSAEADDRNOTAVAIL 10049
#define WSAENETDOWN 10050
#define WSAENETUNREACH 10051
#define WSAENOBUFS 10055
#define WSAHOST_NOT_FOUND 11001
#define WSATRY_AGAIN 11002
#define WSANO_RECOVERY 11003
#define WSANO_DATA 11004

#define WSADESCRIPTION_LEN 256
#define WSASYS_STATUS_LEN 128
#define WSASYSNOTREADY 10091
#define WSAVERNOTSUPPORTED 10092
#define WSANOTINITIALISED 10093

#ifdef __cplusplus
extern "C" {
#endif

typedef struct WSAData {
    WORD wVersion;
    WORD wHighVersion;
    unsigned short iMaxSockets;
    unsigned short iMaxUdpDg;
    char* lpVendorInfo;
    char szDescription[WSADESCRIPTION_LEN + 1];
    char szSystemStatus[WSASYS_STATUS_LEN + 1];
} WSADATA, *LPWSADATA;

// 0 on success; every successful start needs its WSACleanup.
int WSAStartup(WORD versionRequested, LPWSADATA data);
int WSACleanup(void);
// The calling thread's last socket error (the thread's last error, as on Windows).
int WSAGetLastError(void);
void WSASetLastError(int error);
int closesocket(SOCKET s);

#ifdef __cplusplus
}
#endif

// The SOCKET calls: 0 (or a count of bytes) on success, SOCKET_ERROR with WSAGetLastError
// otherwise.
SOCKET socket(QvIpxFamily af, int type, int protocol);
int bind(SOCKET s, const struct sockaddr* name, int namelen);
int getsockname(SOCKET s, struct sockaddr* name, int* namelen);
int setsockopt(SOCKET s, int level, int optname, const char* optval, int optlen);
int sendto(SOCKET s, const char* buf, int len, int flags, const struct sockaddr* to, int tolen);
int recvfrom(SOCKET s, char* buf, int len, int flags, struct sockaddr* from, int* fromlen);
