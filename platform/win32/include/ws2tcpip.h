// Name resolution of Windows sockets: the address-information and host-entry records with their
// Windows layouts, and the types of the entry points of "ws2_32.dll" (getaddrinfo, getnameinfo,
// freeaddrinfo, gethostbyname, inet_ntoa) that callers bind at run time. The empty name is this
// computer (its host name).
#pragma once
#include "winsock2.h"

#include <netinet/in.h>
#include <sys/socket.h>

#define WSAAPI

// getnameinfo flags and sizes, with their Windows values.
#ifdef NI_NUMERICHOST
#undef NI_NUMERICHOST
#endif
#define NI_NUMERICHOST 0x02
#define NI_MAXHOST 1025

typedef struct addrinfoa_w {
    int ai_flags;
    int ai_family;
    int ai_socktype;
    int ai_protocol;
    size_t ai_addrlen;
    char* ai_canonname;
    struct sockaddr* ai_addr;
    struct addrinfoa_w* ai_next;
} ADDRINFOA, *PADDRINFOA;

typedef struct hostent_w {
    char* h_name;
    char** h_aliases;
    short h_addrtype;
    short h_length;
    char** h_addr_list;
} HOSTENT, *PHOSTENT;

static_assert(sizeof(ADDRINFOA) == 48 && sizeof(HOSTENT) == 32, "x64 resolver record sizes");

// 0, or a Windows socket error (WSAHOST_NOT_FOUND, ...).
typedef int(WSAAPI* LPFN_GETADDRINFO)(const char* node, const char* service, const ADDRINFOA* hints,
                                      PADDRINFOA* result);
typedef void(WSAAPI* LPFN_FREEADDRINFO)(PADDRINFOA info);
typedef int(WSAAPI* LPFN_GETNAMEINFO)(const struct sockaddr* address, socklen_t length, char* host,
                                      DWORD hostLength, char* service, DWORD serviceLength, int flags);
// The host entry of a name (IPv4 only), valid until the thread's next call; null with the
// thread's socket error set when the name does not resolve.
typedef PHOSTENT(WSAAPI* LPFN_GETHOSTBYNAME)(const char* name);
// The dotted text of an IPv4 address, valid until the thread's next call.
typedef char*(WSAAPI* LPFN_INET_NTOA)(struct in_addr address);
