/*
 * Converts between wide strings that hold one UTF-16 unit per element, UTF-8, little-endian UTF-16
 * bytes and hex digits. The strict conversions throw std::range_error on malformed input, while
 * the plain ones carry on; toUtf8Strict only validates and then relies on toUtf8. Both UTF-8
 * decoders produce their units through appendUnits. Nothing here keeps state between calls.
 */
#include "qvplatform/Text.h"

#include <stdexcept>

namespace QvPlatform {

void toUnits(const std::wstring& text, char16_t* units, size_t capacity) {
    if (capacity == 0)
        return;
    // `capacity` includes the terminator: "hello" into 4 units stores "hel" and a zero.
    size_t n = text.size() < capacity - 1 ? text.size() : capacity - 1;
    for (size_t i = 0; i < n; ++i)
        units[i] = static_cast<char16_t>(text[i]);
    units[n] = 0;
}

// Stops at a zero or at `capacity`, so a completely filled array needs no terminator.
std::wstring fromUnits(const char16_t* units, size_t capacity) {
    std::wstring out;
    for (size_t i = 0; i < capacity && units[i]; ++i)
        out += static_cast<wchar_t>(units[i]);
    return out;
}

std::string toUtf8(const std::wstring& units) {
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        // wchar_t can be wider than 16 bits; only the low 16 are the unit.
        uint32_t c = static_cast<uint32_t>(units[i]) & 0xFFFF;
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size()) {
            uint32_t lo = static_cast<uint32_t>(units[i + 1]) & 0xFFFF;
            if (lo >= 0xDC00 && lo < 0xE000) {
                // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A surrogate
                // without its partner skips this and goes to appendUtf8 as it is.
                c = 0x10000 + ((c - 0xD800) << 10) + (lo - 0xDC00);
                ++i;
            }
        }
        appendUtf8(out, c);
    }
    return out;
}

namespace {

// The UTF-16 units of one code point: a pair of surrogates above the Basic Multilingual Plane.
void appendUnits(std::wstring& out, uint32_t cp) {
    if (cp >= 0x10000) {
        // The reverse of the sum in toUtf8: 0x1F600 less 0x10000 is 0xF600, whose upper bits 0x3D
        // give D83D and whose lower ten, 0x200, give DE00.
        out += static_cast<wchar_t>(0xD800 + ((cp - 0x10000) >> 10));
        out += static_cast<wchar_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
        out += static_cast<wchar_t>(cp);
    }
}

} // namespace

std::string toUtf8Strict(const std::wstring& units) {
    for (size_t i = 0; i < units.size(); ++i) {
        uint32_t c = static_cast<uint32_t>(units[i]) & 0xFFFF;
        if (c >= 0xDC00 && c < 0xE000)
            throw std::range_error("bad conversion");
        if (c >= 0xD800 && c < 0xDC00) {
            // A high surrogate at the very end gets 0 as its partner, which fails the range test
            // below.
            uint32_t lo = i + 1 < units.size() ? static_cast<uint32_t>(units[i + 1]) & 0xFFFF : 0;
            if (lo < 0xDC00 || lo >= 0xE000)
                throw std::range_error("bad conversion");
            ++i;
        }
    }
    return toUtf8(units);
}

std::wstring fromUtf8Strict(const std::string& text) {
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        uint32_t cp;
        size_t len = decodeUtf8(text.data() + i, text.size() - i, cp);
        // A length of 0 marks bad input; going on with it would also leave `i` in place forever.
        if (len == 0)
            throw std::range_error("bad conversion");
        appendUnits(out, cp);
        i += len;
    }
    return out;
}

std::wstring fromUtf8(const std::string& text) {
    // The smallest code point that needs each length, indexed by length. It rejects overlong
    // forms: C0 80 decodes to 0, below the 0x80 that two bytes require.
    static constexpr uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    std::wstring out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        unsigned char b = s[i];
        // The lead byte's top bits give the length; 0 marks a byte that cannot start a sequence,
        // such as a stray continuation byte.
        size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for two, three or four bytes.
        // E2 82 AC starts as 2, becomes 0x82 and ends as 0x20AC.
        uint32_t cp = len == 1 ? b : b & (0x7F >> len);
        bool ok = len > 0 && i + len <= n;
        for (size_t k = 1; ok && k < len; ++k) {
            ok = (s[i + k] & 0xC0) == 0x80;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // `ok` is tested first, so index 0 of the table is never consulted. Only one byte is
        // skipped, so good text right after a broken sequence survives: C3 41 gives U+FFFD and
        // then "A".
        if (!ok || cp < kMinimum[len] || cp > 0x10FFFF) {
            out += static_cast<wchar_t>(0xFFFD);
            ++i;
            continue;
        }
        appendUnits(out, cp);
        i += len;
    }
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

// Ends at the first zero unit or at the end of the data, and ignores an odd last byte: 41 00 00 00
// 42 00 gives "A".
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
