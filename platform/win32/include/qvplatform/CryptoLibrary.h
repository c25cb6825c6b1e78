// The OpenSSL crypto library's file name, for the libraries that load it at their first use
// (QvPlatform::SystemLibrary) rather than at the process's start.
#pragma once

namespace QvPlatform {

inline constexpr const char kCryptoLibrary[] = "libcrypto.so.3";

} // namespace QvPlatform
