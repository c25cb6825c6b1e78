/*
 * Rewrites a font resource as a Type 1 program in a new memory store, asking for glyphs 0 to 255,
 * and returns a new font over it. A source that is already Type 1 goes through the same
 * conversion.
 */
#include "resources/Type1Font.h"

#include "core/BackingStoreOStream.h"
#include "core/LittleEndian.h"
#include "resources/Convert2Type1.h"

#include <cstdint>
#include <set>

namespace Qvist {

namespace {

// A PFB file holds the program as one text segment, its header's length field filled in
// once the text is written, then the end-of-file segment.
constexpr size_t kSegmentHeader = 6;

} // namespace

Type1Font::Type1Font(const std::string& id, SmartPtr<BackingStore> data)
    : FontResource("type1", ".pfb", id, data) {}

Type1Font::~Type1Font() = default;

SmartPtr<Type1Font> Type1Font::convert(SmartPtr<FontResource> font) {
    if (!font)
        throw FontException("Freetype failed to create a face");
    const std::string name = font->getFontName();
    SmartPtr<BackingStore> out(new BackingStore());
    const char text[kSegmentHeader] = {'\x80', '\x01', 0, 0, 0, 0};
    out->write(text, sizeof text);
    try {
        ConvertFont::Convert2Type1 converter(name, font->getData(), true, new BackingStoreOStream(out));
        converter.writeHeader();
        std::set<unsigned> glyphs;
        for (unsigned g = 0; g < 256; ++g)
            glyphs.insert(g);
        converter.writeGlyphs(glyphs);
    } catch (const char* refusal) {
        // The converter's plain text refusal leaves as the exception type used for a null font.
        throw FontException(refusal);
    }
    uint8_t length[4];
    // Measured before the end marker is added: 1006 bytes in the store give 1000, stored as E8 03
    // 00 00.
    LittleEndian::storeU32(length, static_cast<uint32_t>(out->size() - kSegmentHeader));
    out->seekStart(2);
    out->write(reinterpret_cast<const char*>(length), sizeof length);
    // Without this the marker would overwrite the start of the text.
    out->seekEnd(0);
    out->write("\x80\x03", 2);
    out->seekStart(0);
    return new Type1Font(font->getId() + ".pfb", out);
}

} // namespace Qvist
