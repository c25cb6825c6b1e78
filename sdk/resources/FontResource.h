// The base of the font resources: the font's bytes, a font-library face opened over them on
// first use, the obfuscation of fonts embedded in XPS packages, and the face queries the
// output-language writers draw and embed text with.
#pragma once
#include "core/BackingStore.h"
#include "core/Exceptions.h"
#include "core/SmartPtr.h"
#include "dom/Path.h"
#include "resources/FreeTypeTypes.h"
#include "resources/Resource.h"

#include <string>

namespace Qvist {

// Every query opens the face first, so each may throw FontException, unless it says
// otherwise. Obfuscation never writes the store given at construction, which may be shared
// with other holders (a window on a job archive): a font whose first bytes are toggled gets a
// private copy of its bytes, and getData gives that copy from then on.
class FontResource : public Resource {
public:
    ~FontResource() override;
    FontResource(const FontResource&) = delete;
    FontResource& operator=(const FontResource&) = delete;

    // The font's current bytes, positioned at their start.
    SmartPtr<BackingStore> getData() override;
    SmartPtr<Dom::INode> getXMLRepr() override;

    // The family name; empty when the face has none, or when the face does not open.
    virtual std::string getFontName();
    // The family name; empty when the face has none.
    virtual std::string getFontFamily();
    // The style name; "normal" when the face has none.
    virtual std::string getFontStyle();

    // The glyph's outline unscaled, in font units with the font's y axis up, fill rule 0.
    Path getGlyph(unsigned glyphIndex);
    // The outline of the glyph that the current character map gives the 16-bit code.
    Path getChar(wchar_t c);
    // A byte is the code of the same value: 0xE9 is U+00E9.
    Path getChar(char c);
    // The glyph index of the code; 0 when unmapped.
    unsigned charToGlyphId(wchar_t c);
    unsigned charToGlyphId(char c);
    unsigned getCharGlyphId(unsigned long code);
    // Selects the map on the face and looks the code up; 0 when no face is open.
    unsigned short getGlyphID(FT_CharMap map, unsigned long code);
    // At most 255 characters; empty when the font has no glyph names.
    std::string getGlyphName(unsigned glyphIndex);
    FT_Face getFontFace();
    // Loads the glyph into the face's slot with the flags of the mode and returns the
    // library's error code: 1 linear design and no recursion, 2 linear design unscaled, 3 no
    // recursion unscaled, 4 global advance ignored without hinting, 5 global advance ignored;
    // any other mode loads nothing and gives 0.
    unsigned getLoadGlyph(unsigned glyphIndex, unsigned mode);
    // Opens face 0 of the block and makes it this resource's face, closing the one it had;
    // on failure the face is kept. The block must outlive the face. The library's error code.
    unsigned getMemoryFace(const unsigned char* bytes, long length);
    // Whether the slot's current image is a composite glyph.
    bool isGlyphFormatComposite();
    unsigned long getPeekUnsignedLong(unsigned char* p);
    unsigned short getPeekUnsignedShort(unsigned char* p);
    // Whether the embedding permissions carry the restricted-licence bit; false when no face
    // is open.
    bool isRestrictedToEmbed();
    bool hasUnicodeEncoding();
    bool hasAdobeEncoding();
    bool hasFixedWidthForFontFace();
    void setFontFacePixelSizes(unsigned width, unsigned height);
    // The character iteration of the current map; 0 when no face is open.
    unsigned long getFontFaceFirstChar(unsigned* glyphIndex);
    unsigned long getFontFaceNextChar(unsigned long code, unsigned* glyphIndex);
    void getFontFaceSfntTable(int);
    // The PostScript font name into the caller's 256-byte buffer. False when no face is open
    // or the library answers 6; true for any other answer.
    bool getFontFacePSFontValue(void* buffer);

    // Whether obfuscateData has scrambled the bytes; opening the face leaves it unchanged.
    bool hasObfuscatedData() const { return obfuscated_; }
    // Scrambles the first 32 bytes with the key of the id. Unless forced, only a plain font
    // (by its first word) under an ".odttf" id, so that scrambled bytes are not scrambled
    // twice. Forced, the flag is set even when the id gives no key.
    void obfuscateData(bool force);
    // Toggles the 32 bytes with the key of the id when its base name is GUID-shaped; false,
    // the bytes untouched, otherwise. Twice restores them.
    static bool unobfuscateData(unsigned char* buffer32, const std::string& id);

protected:
    FontResource(const std::string& type, const std::string& extension, const std::string& id,
                 SmartPtr<BackingStore> data);

    // The base name (after the last backslash, else the last slash, cut at its last dot) is 36
    // characters with '-' at 8, 13, 18 and 23.
    static bool hasObfuscatedId(const std::string& id);
    // Key byte i is the hexadecimal pair at position 15 - i of the text.
    static void nameToGUID(const char* baseName, unsigned char key[16]);

private:
    void loadFace();
    void ensureFace();
    // Toggles the first 32 bytes of the private copy, made first when there is none.
    void toggleStoredObfuscation();
    unsigned readSignature();
    bool hasOdttfExtension() const;
    void closeFace();
    int openOnStream();
    SmartPtr<BackingStore> bytes() const { return own_ ? own_ : data_; }

    SmartPtr<BackingStore> data_;
    SmartPtr<BackingStore> own_;
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    bool obfuscated_ = false;
};

} // namespace Qvist
