// Reads arbitrary bytes as a font and writes it as a Type 1 program (the header, then glyphs 0
// to 255 in one fragment, then single glyphs) and as a Type 3 program. Only the converters'
// refusal (a character string) or a FontException may leave them.
#include "core/Exceptions.h"
#include "core/OutputStream.h"
#include "resources/Convert2Type1.h"
#include "resources/Convert2Type3.h"

#include <cstdint>
#include <set>
#include <vector>

using namespace Qvist;
using namespace Qvist::ConvertFont;

namespace {

// Counts what it is given and keeps nothing.
class NullStream : public OutputStream {
public:
    using OutputStream::write;
    size_t write(const char*, size_t count) override {
        written += count;
        return count;
    }
    size_t written = 0;
};

template <class Write> void guarded(Write write) {
    try {
        write();
    } catch (const char*) {
    } catch (const FontException&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<char> bytes(data, data + size);
    std::set<unsigned> glyphs;
    for (unsigned g = 0; g < 256; ++g)
        glyphs.insert(g);
    guarded([&] {
        Convert2Type1 type1("Fuzz (font)", bytes.data(), bytes.size(), true, new NullStream());
        type1.writeHeader();
        type1.writeGlyphs(glyphs);
        type1.writeGlyph(300);
        type1.writeChar('A');
    });
    guarded([&] {
        Convert2Type1 plain("Fuzz", bytes.data(), bytes.size(), false, new NullStream());
        plain.writeGlyph(1);
        plain.writeGlyph(0xFFFFFFFFu);
    });
    guarded([&] {
        Convert2Type3 type3("Fuzz font", bytes.data(), bytes.size(), new NullStream());
        type3.writeHeader();
        type3.writeGlyphs(glyphs);
    });
    return 0;
}
