// IPX socket addresses: a 4-byte network number, a 6-byte node number and a socket number,
// the network and socket numbers in network byte order.
#pragma once
#include "winsock2.h"

#define NSPROTO_IPX 1000

typedef struct sockaddr_ipx {
    short sa_family;
    char sa_netnum[4];
    char sa_nodenum[6];
    unsigned short sa_socket;
} SOCKADDR_IPX, *PSOCKADDR_IPX, *LPSOCKADDR_IPX;

static_assert(sizeof(SOCKADDR_IPX) == 14, "SOCKADDR_IPX has its Windows size");
