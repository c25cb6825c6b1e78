/*
 * Defines digestCalls() from the QV_DIGEST_CALLS list, bound to the library that kCryptoLibrary
 * names.
 */
#include "DigestCalls.h"

#include "qvplatform/SystemLibraryNames.h"
#include "qvplatform/SystemLibrary.h"

namespace TesselBus {

QV_SYSTEM_LIBRARY_CALLS(DigestCalls, digestCalls, QV_DIGEST_CALLS, QvPlatform::kCryptoLibrary, "")

} // namespace TesselBus
