// Reads arbitrary bytes as a font resource under a ".ttf" id and under a GUID ".odttf" id,
// asks the face queries, outlines its first glyphs, and converts it to TrueType; a converted
// font is read back the same way.
#include "core/BackingStore.h"
#include "core/Exceptions.h"
#include "resources/FontResource.h"
#include "resources/ttf/Convert2Ttf.h"

#include <cstdint>
#include <string>

using namespace Qvist;

namespace {

class FuzzFont : public FontResource {
public:
    FuzzFont(const std::string& id, SmartPtr<BackingStore> data)
        : FontResource("truetype", ".ttf", id, data) {}
};

void query(const std::string& id, SmartPtr<BackingStore> data) {
    SmartPtr<FuzzFont> font(new FuzzFont(id, data));
    font->getFontName();
    try {
        font->getFontFamily();
        font->getFontStyle();
        font->hasUnicodeEncoding();
        font->hasAdobeEncoding();
        font->isRestrictedToEmbed();
        unsigned glyph = 0;
        font->getFontFaceNextChar(font->getFontFaceFirstChar(&glyph), &glyph);
        font->getGlyphName(1);
        for (unsigned g = 0; g < 4; ++g) {
            try {
                font->getGlyph(g);
            } catch (const FontException&) {
            }
        }
        font->getChar('\xE9');
        font->getChar(L'A');
    } catch (const FontException&) {
    }
    font->obfuscateData(false);
    font->getData();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SmartPtr<BackingStore> store(new BackingStore(0, nullptr));
    if (size > 0)
        store->write(reinterpret_cast<const char*>(data), size);
    query("fuzz.ttf", store);
    query("fonts/1F2E3D4C-5B6A-7988-A7B6-C5D4E3F2A1B0.odttf", store);
    SmartPtr<BackingStore> out(new BackingStore(0, nullptr));
    if (Convert2Ttf::convert2ttf(store, out, 1024))
        query("converted.ttf", out);
    return 0;
}
