#include "core/Utf16Bytes.h"

namespace Qvist {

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

} // namespace Qvist
