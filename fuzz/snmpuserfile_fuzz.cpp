// Any bytes as an SNMPv3 user file, read through decryptIDFile: it is accepted or refused, never
// a crash, and every text it gives is terminated inside its field. An accepted file, written
// again from what was read, reads back the same.
#include "fuzz/support/FuzzSupport.h"

#include "kvtc/snmp/SnmpUserFile.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

using QvFuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = QvFuzz::runRoot().path() + "/drive_c/ids/user.id";
    QvFuzz::writeFile(path, std::string(reinterpret_cast<const char*>(data), size));
    const std::string windowsPath = "C:\\ids\\user.id";

    // Zero-filled buffers of the callers' size: a text is at most its 32-byte field.
    char context[260] = {}, user[260] = {}, auth[260] = {}, priv[260] = {};
    int authCode = 0, privCode = 0;
    const bool valid =
        Qvist::decryptIDFile(windowsPath.c_str(), context, user, auth, priv, &authCode, &privCode);
    for (const char* text : {context, user, auth, priv})
        check(std::strlen(text) <= 32);
    if (!valid)
        return 0;
    check(size > 0);
    check(authCode == 1 || authCode == 2);
    check(privCode == 1 || privCode == 2 || privCode == 4);
    for (const char* text : {context, user, auth, priv})
        check(std::strlen(text) <= Qvist::kSnmpUserIdTextMax);

    char again[] = "C:\\ids\\again.id";
    int tag = 2;
    check(Qvist::encryptIDFile(again, context, user, auth, priv, &authCode, &privCode, &tag));
    Qvist::SnmpUserId read;
    check(Qvist::readUserFile(L"C:\\ids\\again.id", read));
    check(read.contextName == context && read.userName == user && read.authPassword == auth &&
          read.privPassword == priv && read.authProtocol == authCode && read.privProtocol == privCode);
    return 0;
}
