#include "ByteScramble.h"

#include <cstdint>
#include <cstdlib>

namespace Tessel::ByteScramble {

namespace {

const char kDigits[] = "0123456789abcdef";

void appendScrambled(std::string& out, unsigned char b) {
    unsigned char c = static_cast<unsigned char>(~b);
    out.push_back(kDigits[c & 0x0F]);
    out.push_back(kDigits[c >> 4]);
}

// The two characters read as one hexadecimal number the way strtol reads it (a character that
// is no digit ends the number, an empty number is 0), complemented, kept to 8 bits.
unsigned char unscramble(char first, char second) {
    const char digits[3] = {first, second, '\0'};
    long n = std::strtol(digits, nullptr, 16);
    return static_cast<unsigned char>(~static_cast<unsigned long>(n));
}

} // namespace

std::string encodeNarrow(const std::string& bytes) {
    std::string out;
    if (bytes.empty())
        return out;
    out.reserve(4 + bytes.size() * 2);
    out = "ffff";
    for (char c : bytes)
        appendScrambled(out, static_cast<unsigned char>(c));
    return out;
}

std::string decodeNarrow(const std::string& text) {
    std::string out;
    if (text.size() <= 5 || (text.compare(0, 4, "ffff") != 0 && text.compare(0, 4, "FFFF") != 0))
        return out;
    for (size_t i = 4; i < text.size(); i += 2) {
        // A lone last character pairs with the end of the text: its number is empty.
        char second = i + 1 < text.size() ? text[i + 1] : '\0';
        out.push_back(static_cast<char>(unscramble(second, text[i])));
    }
    return out;
}

std::string encodeUnits(const std::wstring& units) {
    std::string out;
    out.reserve(units.size() * 4);
    for (wchar_t w : units) {
        uint32_t unit = static_cast<uint32_t>(w) & 0xFFFF;
        appendScrambled(out, static_cast<unsigned char>(unit & 0xFF));
        appendScrambled(out, static_cast<unsigned char>(unit >> 8));
    }
    return out;
}

std::wstring decodeUnits(const std::string& text) {
    std::wstring out;
    for (size_t i = 0; i + 4 <= text.size(); i += 4) {
        unsigned low = unscramble(text[i + 1], text[i]);
        if (text[i + 2] == 'f' && text[i + 3] == 'f') {
            out.push_back(static_cast<wchar_t>(low));
        } else {
            unsigned high = unscramble(text[i + 3], text[i + 2]);
            out.push_back(static_cast<wchar_t>(high * 256 + low));
        }
    }
    return out;
}

} // namespace Tessel::ByteScramble
