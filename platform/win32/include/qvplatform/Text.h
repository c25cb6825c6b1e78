// Text helpers of the stand-ins: names that Windows compares without case (files, registry keys,
// printers, environment variables) are compared through foldCase.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace QvPlatform {

// Upper-cases one UTF-16 unit the way Windows compares names: the simple upper-case mapping of
// every script of the Basic Multilingual Plane, the same in every process locale. Surrogates and
// units without an upper-case form stay as they are.
wchar_t foldCase(wchar_t unit);
std::wstring foldCase(const std::wstring& text);
bool equalNoCase(const std::wstring& a, const std::wstring& b);

// Fixed-size character arrays inside structures hold 16-bit units: copy in (cut to fit,
// always terminated) and out.
void toUnits(const std::wstring& text, char16_t* units, size_t capacity);
std::wstring fromUnits(const char16_t* units, size_t capacity);

// Writes the UTF-8 bytes of one code point (at most four) at `out` and gives their end;
// appendUtf8 appends them. The value is not checked: a lone surrogate gets its three-byte form;
// callers decide what reaches here.
inline char* putUtf8(char* out, uint32_t cp) {
    if (cp < 0x80) {
        *out++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *out++ = static_cast<char>(0xC0 | (cp >> 6));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (cp >> 12));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (cp >> 18));
        *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

inline void appendUtf8(std::string& out, uint32_t cp) {
    char bytes[4];
    out.append(bytes, static_cast<size_t>(putUtf8(bytes, cp) - bytes));
}

// The length of the well-formed UTF-8 sequence at the start of the `size` bytes at `s`, with
// its code point in `cp`; 0 when the bytes there are not one (overlong forms, surrogates and
// values above U+10FFFF included).
inline size_t decodeUtf8(const char* s, size_t size, uint32_t& cp) {
    auto b = [s](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = b(0);
    size_t n;
    uint32_t min;
    if (lead < 0x80)
        return cp = lead, 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        n = 2, cp = lead & 0x1F, min = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF)
        n = 3, cp = lead & 0x0F, min = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4)
        n = 4, cp = lead & 0x07, min = 0x10000;
    else
        return 0;
    if (n > size)
        return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((b(k) & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b(k) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

// UTF-16 units (one per wchar_t) to UTF-8 and back, for the stand-ins' files, host names and
// values. A surrogate pair becomes one four-byte sequence; a lone surrogate keeps its value as its
// three-byte form and reads back as the same unit, so no wide text is lost on the way through a
// file. Each byte that starts no valid sequence (a stray, cut or overlong one, or one beyond
// U+10FFFF) reads as U+FFFD.
std::string toUtf8(const std::wstring& units);
std::wstring fromUtf8(const std::string& text);
// The same pair for text that must be text: a lone surrogate, or bytes that are no UTF-8
// sequence, throw std::range_error("bad conversion") instead of passing through.
std::string toUtf8Strict(const std::wstring& units);
std::wstring fromUtf8Strict(const std::string& text);

// The value of a hexadecimal digit of either case; -1 for any other character.
int hexDigit(char c);
// Appends the two hexadecimal digits of a byte, high digit first, in upper or lower case.
void appendHexByte(std::string& out, uint8_t byte, bool upper = true);

// Wide text as the registry and the spooler store it: UTF-16LE bytes, two per unit, with a zero
// unit after them when asked; and back from `size` bytes (an odd last byte is ignored), up to the
// first zero unit.
std::vector<uint8_t> toUtf16Bytes(const std::wstring& text, bool terminator = true);
std::wstring fromUtf16Bytes(const uint8_t* data, size_t size);

} // namespace QvPlatform
