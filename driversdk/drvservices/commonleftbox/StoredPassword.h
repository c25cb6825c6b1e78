// The stored form of a password typed into a job sub-dialog: the keyless text scramble, of the
// UTF-16 units when "ExtendCharsforPassword" is "True" (extended), of the narrowed text
// otherwise. The scramble is an encoding, not a protection: the value is a secret all the same
// and is never logged.
#pragma once
#include <string>

namespace Qvist {

std::string encodePassword(const std::wstring& password, bool extended);
// The password a stored value holds in the form `extended` chooses; the empty text when the
// value does not read back in that form (stored in the other form, or not a scramble at all),
// so that such a value counts as no password rather than as garbage.
std::wstring decodePassword(const std::string& stored, bool extended);

} // namespace Qvist
