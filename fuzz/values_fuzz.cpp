// The text forms of the page model's values (glyph indices, colours, points, rectangles,
// matrices) read from arbitrary text; what is written back must read back to the same text.
#include "core/Colour.h"
#include "core/GlyphMapping.h"
#include "core/Matrix.h"
#include "core/Point.h"
#include "core/Rect.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace {
void check(bool ok) {
    if (!ok)
        __builtin_trap();
}
template <class T> void streamRead(const std::string& text) {
    std::istringstream in(text);
    T value;
    in >> value;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    const std::string glyphs = Qvist::GlyphMapping(text).toString();
    check(Qvist::GlyphMapping(glyphs).toString() == glyphs);

    const Qvist::Colour colour(text);
    check(Qvist::Colour(colour.toString()).colour() == colour.colour());
    const std::string channels = Qvist::ContextColour(text).toString();
    check(Qvist::ContextColour(channels).toString() == channels);

    const std::string point = Qvist::Point(text).toString();
    check(Qvist::Point(point).toString() == point);
    const std::string rect = Qvist::Rect(text).toString();
    check(Qvist::Rect(rect).toString() == rect);
    const std::string matrix = Qvist::Matrix(text).toString();
    check(Qvist::Matrix(matrix).toString() == matrix);

    streamRead<Qvist::Point>(text);
    streamRead<Qvist::Rect>(text);
    streamRead<Qvist::Matrix>(text);
    return 0;
}
