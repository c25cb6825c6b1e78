/*
 * Turns a font resource into a TrueType one. A source that is already TrueType comes back as the
 * same object, with no copy made; otherwise the conversion writes into a new memory store, which
 * the returned font holds.
 */
#include "resources/TrueTypeFont.h"

#include "resources/ttf/Convert2Ttf.h"

namespace Qvist {

TrueTypeFont::TrueTypeFont(const std::string& id, SmartPtr<BackingStore> data)
    : FontResource("truetype", ".ttf", id, data) {}

TrueTypeFont::~TrueTypeFont() = default;

SmartPtr<TrueTypeFont> TrueTypeFont::convert(SmartPtr<FontResource> font) {
    if (!font)
        throw FontException("Failed to generate new TTF font");
    SmartPtr<TrueTypeFont> same(font);
    if (same && font->getType() == "truetype")
        return same;
    // Opening the face first gives an obfuscated font's plain bytes.
    font->getFontName();
    SmartPtr<BackingStore> out(new BackingStore());
    if (!Convert2Ttf::convert2ttf(font->getData(), out, 1024))
        throw FontException("Failed to generate new TTF font");
    // Rewound so the new font starts out at the first byte.
    out->seekStart(0);
    return new TrueTypeFont(font->getId() + ".ttf", out);
}

} // namespace Qvist
