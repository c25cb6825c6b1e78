// The OpenSSL calls the bus core sums downloaded files with, looked up in libcrypto at the first
// sum: a process that sums no download does not load libcrypto.
#pragma once
#include "qvplatform/SystemLibrary.h"

#include <openssl/evp.h>

namespace TesselBus {

#define QV_DIGEST_CALLS(X)                                                                                   \
    X(EVP_MD_CTX_new)                                                                                        \
    X(EVP_MD_CTX_free)                                                                                       \
    X(EVP_md5)                                                                                               \
    X(EVP_DigestInit_ex)                                                                                     \
    X(EVP_DigestUpdate)                                                                                      \
    X(EVP_DigestFinal_ex)

// Each call by its OpenSSL name: digestCalls().EVP_md5() is EVP_md5().
struct DigestCalls {
    QV_DIGEST_CALLS(QV_SYSTEM_LIBRARY_MEMBER)
};

// The calls, libcrypto loaded at the first use and kept for the process's life (without it the
// process ends with a message naming it: QvPlatform::SystemLibrary).
const DigestCalls& digestCalls();

} // namespace TesselBus
