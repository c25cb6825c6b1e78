#include "qvplatform/Text.h"

namespace QvPlatform {

wchar_t foldCase(wchar_t c) {
    if (c >= L'a' && c <= L'z')
        return c - 0x20;
    if (c < 0xE0)
        return c;
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) ||
        (c >= 0x430 && c <= 0x44F))
        return c - 0x20;
    if (c == 0xFF)
        return 0x178;
    if (c >= 0x450 && c <= 0x45F)
        return c - 0x50;
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
        // Latin Extended-A pairs: upper case even in most of the block, odd in 0x139-0x148 and 0x179-0x17E.
        bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (oddUpper ? (c % 2 == 0) : (c % 2 == 1))
            return c - 1;
    }
    return c;
}

std::wstring foldCase(const std::wstring& text) {
    std::wstring out(text);
    for (auto& c : out)
        c = foldCase(c);
    return out;
}

bool equalNoCase(const std::wstring& a, const std::wstring& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (foldCase(a[i]) != foldCase(b[i]))
            return false;
    }
    return true;
}

void toUnits(const std::wstring& text, char16_t* units, size_t capacity) {
    if (capacity == 0)
        return;
    size_t n = text.size() < capacity - 1 ? text.size() : capacity - 1;
    for (size_t i = 0; i < n; ++i)
        units[i] = static_cast<char16_t>(text[i]);
    units[n] = 0;
}

std::wstring fromUnits(const char16_t* units, size_t capacity) {
    std::wstring out;
    for (size_t i = 0; i < capacity && units[i]; ++i)
        out += static_cast<wchar_t>(units[i]);
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void appendHexByte(std::string& out, uint8_t byte, bool upper) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    out += digits[byte >> 4];
    out += digits[byte & 15];
}

std::vector<uint8_t> toUtf16Bytes(const std::wstring& text, bool terminator) {
    std::vector<uint8_t> out;
    out.reserve((text.size() + 1) * 2);
    for (wchar_t u : text) {
        out.push_back(static_cast<uint8_t>(u & 0xFF));
        out.push_back(static_cast<uint8_t>((u >> 8) & 0xFF));
    }
    if (terminator)
        out.insert(out.end(), {0, 0});
    return out;
}

std::wstring fromUtf16Bytes(const uint8_t* data, size_t size) {
    std::wstring out;
    for (size_t i = 0; i + 1 < size; i += 2) {
        wchar_t u = static_cast<wchar_t>(data[i] | (data[i + 1] << 8));
        if (u == 0)
            break;
        out += u;
    }
    return out;
}

} // namespace QvPlatform
