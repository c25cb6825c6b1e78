#include "core/Scramble.h"

#include "core/TextConv.h"

#include <cstdint>
#include <cstdlib>

namespace Qvist {

namespace {

const char hexDigits[] = "0123456789abcdef";

// The byte complemented, its two halves swapped, as two digits.
void appendScrambled(std::string& out, unsigned char b) {
    unsigned char c = static_cast<unsigned char>(~b);
    out.push_back(hexDigits[c & 0x0F]);
    out.push_back(hexDigits[c >> 4]);
}

// Characters past the end read as a terminator, which ends a number.
char charAt(const std::string& text, size_t i) {
    return i < text.size() ? text[i] : '\0';
}

// The two characters read in the order given as one hexadecimal number the way strtol does,
// then complemented, kept to 8 bits.
unsigned char unscramble(char first, char second) {
    const char digits[3] = {first, second, '\0'};
    long n = std::strtol(digits, nullptr, 16);
    return static_cast<unsigned char>(~static_cast<unsigned long>(n));
}

} // namespace

std::string Encrypt(std::string text) {
    std::string out;
    out.reserve(text.size() * 4);
    for (char c : text) {
        appendScrambled(out, static_cast<unsigned char>(c));
        out += "ff";
    }
    return out;
}

std::string Decrypt(std::string text) {
    std::string out;
    if (text.size() <= 3)
        return out;
    for (size_t i = 0; i < text.size(); i += 4)
        out.push_back(static_cast<char>(unscramble(charAt(text, i + 1), charAt(text, i))));
    return out;
}

std::string encryptUTF16(std::wstring text) {
    std::string out;
    out.reserve(text.size() * 4);
    for (wchar_t w : text) {
        uint32_t unit = static_cast<uint32_t>(w) & 0xFFFF;
        appendScrambled(out, static_cast<unsigned char>(unit & 0xFF));
        appendScrambled(out, static_cast<unsigned char>(unit >> 8));
    }
    return out;
}

std::wstring decryptUTF16(std::string text) {
    std::wstring out;
    if (text.size() <= 3)
        return out;
    for (size_t i = 0; i < text.size(); i += 4) {
        unsigned low = unscramble(charAt(text, i + 1), charAt(text, i));
        if (charAt(text, i + 2) == 'f' && charAt(text, i + 3) == 'f') {
            out.push_back(static_cast<wchar_t>(low));
        } else {
            unsigned high = unscramble(charAt(text, i + 3), charAt(text, i + 2));
            out.push_back(static_cast<wchar_t>(high * 256 + low));
        }
    }
    return out;
}

std::string encryptUTF8(std::string text) {
    std::string out;
    if (text.empty())
        return out;
    out.reserve(4 + text.size() * 2);
    out = "ffff";
    for (char c : text)
        appendScrambled(out, static_cast<unsigned char>(c));
    return out;
}

bool isMarkedUTF8(const std::string& text) {
    return text.size() > 4 && text.compare(0, 4, "ffff") == 0;
}

std::string decryptUTF8(std::string text) {
    std::string out;
    if (!isMarkedUTF8(text))
        return out;
    for (size_t i = 4; i < text.size(); i += 2)
        out.push_back(static_cast<char>(unscramble(charAt(text, i + 1), charAt(text, i))));
    return out;
}

std::string convertUTF16toUTF8(std::wstring text) {
    return narrow(text);
}

} // namespace Qvist
