// A keyless, reversible scramble of short texts into lower-case hexadecimal digits. It hides
// nothing from anyone who has the text; it only keeps values from being read at a glance.
#pragma once
#include <string>

namespace Qvist {

// Four digits per byte: the scrambled byte, then "ff".
std::string Encrypt(std::string text);
std::string Decrypt(std::string text);

// Four digits per 16-bit unit: the scrambled low byte, then the scrambled high byte.
std::string encryptUTF16(std::wstring text);
std::wstring decryptUTF16(std::string text);

// "ffff", then two digits per byte.
std::string encryptUTF8(std::string text);
// The bytes of an encryptUTF8 text; a text without the "ffff" mark gives nothing.
std::string decryptUTF8(std::string text);
// Whether the text carries the mark of encryptUTF8: "ffff" and more after it.
bool isMarkedUTF8(const std::string& text);

std::string convertUTF16toUTF8(std::wstring text);

} // namespace Qvist
