#include "Utf.h"

#include "qvplatform/Text.h"

#include <cstdint>

namespace QvWin32 {

using QvPlatform::appendUtf8;

std::string toUtf8(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t u = static_cast<uint32_t>(text[i]) & 0xFFFF;
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < text.size()) {
            uint32_t v = static_cast<uint32_t>(text[i + 1]) & 0xFFFF;
            if (v >= 0xDC00 && v < 0xE000) {
                appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
                ++i;
                continue;
            }
        }
        appendUtf8(out, (u >= 0xD800 && u < 0xE000) ? 0xFFFD : u);
    }
    return out;
}

std::wstring toUtf16(const std::string& text) {
    std::wstring out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size();
    for (size_t i = 0; i < n;) {
        unsigned char b = s[i];
        size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        uint32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = len > 0 && i + len <= n;
        for (size_t k = 1; ok && k < len; ++k) {
            ok = (s[i + k] & 0xC0) == 0x80;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        static const uint32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (!ok || cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) {
            out += static_cast<wchar_t>(0xFFFD);
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            out += static_cast<wchar_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<wchar_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<wchar_t>(cp);
        }
        i += len;
    }
    return out;
}

template <class C> uint32_t copyOut(const std::wstring& text, C* buffer, uint32_t size) {
    uint32_t needed = static_cast<uint32_t>(text.size()) + 1;
    if (!buffer || size < needed)
        return needed;
    for (size_t i = 0; i < text.size(); ++i)
        buffer[i] = static_cast<C>(text[i]);
    buffer[text.size()] = 0;
    return needed - 1;
}

template uint32_t copyOut<wchar_t>(const std::wstring&, wchar_t*, uint32_t);
template uint32_t copyOut<char16_t>(const std::wstring&, char16_t*, uint32_t);

} // namespace QvWin32
