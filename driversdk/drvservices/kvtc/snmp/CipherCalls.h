// The OpenSSL calls the SNMPv3 user file is enciphered with, looked up in libcrypto when the first
// file is read or written: a process that touches no user file does not load libcrypto.
#pragma once
#include "qvplatform/SystemLibrary.h"

// The low-level Blowfish calls, kept in OpenSSL 3 for formats such as this one.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/blowfish.h>
#include <openssl/crypto.h>

namespace Qvist {

#define QV_CIPHER_CALLS(X)                                                                                   \
    X(BF_set_key)                                                                                            \
    X(BF_cbc_encrypt)                                                                                        \
    X(OPENSSL_cleanse)

// Each call by its OpenSSL name: cipherCalls().BF_set_key(...) is BF_set_key(...).
struct CipherCalls {
    QV_CIPHER_CALLS(QV_SYSTEM_LIBRARY_MEMBER)
};

// The calls, libcrypto loaded at the first use and kept for the process's life (without it the
// process ends with a message naming it: QvPlatform::SystemLibrary).
const CipherCalls& cipherCalls();

} // namespace Qvist
