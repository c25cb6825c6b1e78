#include "commonleftbox/StoredPassword.h"

#include "core/Scramble.h"
#include "core/TextConv.h"

namespace Qvist {

std::string encodePassword(const std::wstring& password, bool extended) {
    return extended ? encryptUTF16(password) : Encrypt(narrow(password));
}

std::wstring decodePassword(const std::string& stored, bool extended) {
    const std::wstring password = extended ? decryptUTF16(stored) : widen(Decrypt(stored));
    // Only a value that this form would have written reads back.
    return encodePassword(password, extended) == stored ? password : std::wstring();
}

} // namespace Qvist
