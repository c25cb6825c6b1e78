// widen and narrow over arbitrary bytes: they must stay within their input, and well-formed
// text must come back unchanged.
#include "core/TextConv.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void check(bool ok) {
    if (!ok)
        __builtin_trap();
}

bool wellFormedUtf16(const std::wstring& w) {
    for (size_t i = 0; i < w.size(); ++i) {
        uint32_t u = static_cast<uint32_t>(w[i]);
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 1 >= w.size())
                return false;
            uint32_t v = static_cast<uint32_t>(w[++i]);
            if (v < 0xDC00 || v > 0xDFFF)
                return false;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    // Each byte gives at most one unit (four bytes give two).
    const std::wstring wide = Qvist::widen(bytes);
    check(wide.size() <= bytes.size());
    for (wchar_t w : wide)
        check(static_cast<uint32_t>(w) <= 0xFFFF);
    const std::string back = Qvist::narrow(wide);
    if (wellFormedUtf16(wide))
        check(Qvist::widen(back) == wide);

    // The same bytes as little-endian 16-bit units.
    std::wstring units;
    for (size_t i = 0; i + 1 < size; i += 2)
        units.push_back(static_cast<wchar_t>(data[i] | (data[i + 1] << 8)));
    const std::string narrowed = Qvist::narrow(units);
    check(narrowed.size() <= units.size() * 3);
    if (wellFormedUtf16(units))
        check(Qvist::widen(narrowed) == units);
    return 0;
}
