// Path data read from arbitrary text: it parses or raises PathException, and what a parsed
// path writes reads back as an equal path that writes the same text.
#include "dom/Path.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {
void check(bool ok) {
    if (!ok)
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Qvist::Path parsed;
    try {
        parsed = Qvist::Path(text);
    } catch (const Qvist::PathException&) {
        return 0;
    }
    const std::string written = parsed.toString();
    const Qvist::Path again(written);
    check(again == parsed);
    check(again.toString() == written);
    // The queries run over whatever was read.
    (void)parsed.isRect();
    (void)parsed.isClockwise();
    for (auto it = parsed.begin(); it != parsed.end();) {
        auto next = parsed.isRectSegments(it).second;
        it = next == it ? it + 1 : next;
    }
    return 0;
}
