// The base of the converters that re-express a font the font library reads as a PostScript
// font program, written as text to an output stream: it owns the library and the face, the
// font name, the 256 encoding slots and the current point, and routes outlines to the four
// path operations the converters supply.
#pragma once
#include "core/Base.h"
#include "core/BackingStore.h"
#include "core/OutputStream.h"
#include "core/SmartPtr.h"
#include "resources/FreeTypeTypes.h"
#include "resources/OutlineSink.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace Qvist::ConvertFont {

// The constructors throw a plain character string, "Freetype failed to initialise" or
// "Freetype failed to create a face", when the face cannot be had; nothing is kept then.
class FontConverter : public Base, public OutlineSink {
public:
    static constexpr int32_t kFreeSlot = -1;
    static constexpr int32_t kNoPoint = 0x7FFFFFFF;
    static constexpr size_t kSlots = 256;

    // Over bytes the caller owns, which must outlive the converter.
    FontConverter(const std::string& name, char* data, size_t length, SmartPtr<OutputStream> out);
    // Over a private copy of the store's bytes.
    FontConverter(const std::string& name, SmartPtr<BackingStore> font, SmartPtr<OutputStream> out);
    ~FontConverter() override;
    FontConverter(const FontConverter&) = delete;
    FontConverter& operator=(const FontConverter&) = delete;

    virtual void writeHeader() = 0;
    virtual void writeGlyph(unsigned glyph) = 0;
    virtual void writeGlyphs(const std::set<unsigned>& glyphs) = 0;

    // Writes the glyph the face's character map gives the code (glyph 0 when unmapped) and
    // returns its index.
    unsigned writeChar(unsigned long charCode);
    // 0 when the code is not mapped.
    unsigned getGlyphID(unsigned long charCode);
    // The first slot holding the glyph; 0 when none does, as for a glyph in slot 0.
    unsigned char getEncodedGlyph(unsigned glyph);
    // 256 minus the slots counted as used. Only slots given are counted, so it never wraps.
    size_t remainingGlyphs() const;
    // Feeds the outline to the path operations; the decomposition's own error is not looked
    // at, and what the operations wrote stays written.
    void decomposeOutline(FT_Outline* outline);
    void setOutputStream(SmartPtr<OutputStream> out);

    // Text insertion: each value formatted as a standard stream does (integers in decimal, a
    // double in the general form with six significant digits), then written.
    FontConverter& operator<<(const char* text);
    FontConverter& operator<<(const std::string& text);
    FontConverter& operator<<(short value);
    FontConverter& operator<<(int value);
    FontConverter& operator<<(unsigned int value);
    FontConverter& operator<<(double value);

protected:
    void write(const std::string& text);
    // Counts the glyph as used and records it in the first free slot from `from` to 255;
    // kFreeSlot, nothing counted, when none is free.
    int32_t giveSlot(unsigned glyph, size_t from);
    // The first slot holding the glyph; kFreeSlot when none does.
    int32_t slotOf(unsigned glyph) const;
    // The glyph's PostScript name literal: "/.notdef" for glyph 0; "/" and the font's name
    // for it when the font has one other than ".notdef" that is a valid name; otherwise "/G"
    // and the index.
    std::string glyphName(unsigned glyph);
    // 1 / units per em; a face that gives no units (a bitmap font) counts 1000.
    double unitScale() const;

    SmartPtr<OutputStream> output_;
    std::vector<unsigned char> fontCopy_;
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    std::string name_;
    // Slot i holds the glyph placed at character code i, or kFreeSlot.
    int32_t encoding_[kSlots];
    uint64_t usedCount_ = 0;
    // The current point in font units; kNoPoint in both when there is none.
    int32_t currentX_ = kNoPoint;
    int32_t currentY_ = kNoPoint;

private:
    void openFace(const unsigned char* data, size_t length);
};

} // namespace Qvist::ConvertFont
