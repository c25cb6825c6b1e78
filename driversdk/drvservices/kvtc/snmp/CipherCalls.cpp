#include "kvtc/snmp/CipherCalls.h"

#include "qvplatform/SystemLibraryNames.h"
#include "qvplatform/SystemLibrary.h"

namespace Qvist {

QV_SYSTEM_LIBRARY_CALLS(CipherCalls, cipherCalls, QV_CIPHER_CALLS, QvPlatform::kCryptoLibrary, "")

} // namespace Qvist
