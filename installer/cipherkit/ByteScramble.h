// The framework's keyless byte scramble, as the installer's bus clients use it: every byte is
// complemented and its two hexadecimal digits written in swapped order. It is an encoding that
// hides nothing from anyone who has the text; nothing may rely on it to keep a secret.
#pragma once
#include <string>

namespace Tessel::ByteScramble {

// "ffff", then two digits per byte; the empty text stays empty.
std::string encodeNarrow(const std::string& bytes);
// The bytes of a narrow scramble: empty for five characters or fewer, and unless it begins
// with "ffff" or "FFFF"; a lone last character reads as the byte 0xFF.
std::string decodeNarrow(const std::string& text);
// Four digits per 16-bit unit: the low byte, then the high byte.
std::string encodeUnits(const std::wstring& units);
// One unit per whole group of four digits; a shorter last group is ignored.
std::wstring decodeUnits(const std::string& text);

} // namespace Tessel::ByteScramble
