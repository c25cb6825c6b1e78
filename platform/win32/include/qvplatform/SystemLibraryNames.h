// The file names of the system libraries loaded at their first use (QvPlatform::SystemLibrary)
// rather than at the process's start: the sonames of the headers the code is built against.
#pragma once

namespace QvPlatform {

// cairo: the drawing stand-in at its first drawing, and the PDF writer, which keeps it loaded.
inline constexpr const char kCairoLibrary[] = "libcairo.so.2";
// The crypto library: the SNMPv3 user file's cipher and the download sum.
inline constexpr const char kCryptoLibrary[] = "libcrypto.so.3";

} // namespace QvPlatform
