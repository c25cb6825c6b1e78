/*
 * Holds what the converters share: the FreeType face, the table of glyphs by encoding slot, and
 * the output stream. A constructor opens the face or throws a plain character string, so a
 * finished object has a usable face. Derived classes look a glyph up with slotOf, take a slot with
 * giveSlot and print through operator<<, which sends everything to the current output_; replacing
 * that stream redirects all later text.
 */
#include "resources/FontConverter.h"

#include "core/WinCrt.h"
#include "resources/PostScriptText.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <climits>

namespace Qvist::ConvertFont {

// FreeType does not copy the bytes, so the caller's data must outlive this object.
FontConverter::FontConverter(const std::string& name, char* data, size_t length, SmartPtr<OutputStream> out)
    : output_(out), name_(name) {
    openFace(reinterpret_cast<const unsigned char*>(data), length);
}

// Keeps its own copy of the stream, which the face reads from, so fontCopy_ must not change after
// openFace. A short read shrinks the copy to the bytes received. A null or empty stream leaves
// none, and openFace throws. The stream ends at its start, not at its earlier position.
FontConverter::FontConverter(const std::string& name, SmartPtr<BackingStore> font, SmartPtr<OutputStream> out)
    : output_(out), name_(name) {
    const size_t size = font ? std::min<size_t>(font->size(), INT32_MAX) : 0;
    fontCopy_.resize(size);
    if (size) {
        font->seekStart(0);
        fontCopy_.resize(font->read(reinterpret_cast<char*>(fontCopy_.data()), size));
        font->seekStart(0);
    }
    openFace(fontCopy_.data(), fontCopy_.size());
}

void FontConverter::openFace(const unsigned char* data, size_t length) {
    std::fill(std::begin(encoding_), std::end(encoding_), kFreeSlot);
    if (FT_Init_FreeType(&library_)) {
        library_ = nullptr;
        throw "Freetype failed to initialise";
    }
    if (FT_New_Memory_Face(library_, data, static_cast<FT_Long>(length), 0, &face_)) {
        // The destructor does not run when a constructor throws, so the library is released here.
        FT_Done_FreeType(library_);
        library_ = nullptr;
        face_ = nullptr;
        throw "Freetype failed to create a face";
    }
}

FontConverter::~FontConverter() {
    // The face goes first, because closing the library would destroy it as well.
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
}

// A character the font lacks maps to glyph 0, which is then the glyph written.
unsigned FontConverter::writeChar(unsigned long charCode) {
    const unsigned glyph = FT_Get_Char_Index(face_, charCode);
    writeGlyph(glyph);
    return glyph;
}

unsigned FontConverter::getGlyphID(unsigned long charCode) {
    return FT_Get_Char_Index(face_, charCode);
}

// 0 is ambiguous: it means slot 0 or a glyph without a slot.
unsigned char FontConverter::getEncodedGlyph(unsigned glyph) {
    const int32_t slot = slotOf(glyph);
    return slot == kFreeSlot ? 0 : static_cast<unsigned char>(slot);
}

int32_t FontConverter::slotOf(unsigned glyph) const {
    for (size_t i = 0; i < kSlots; ++i)
        if (encoding_[i] == static_cast<int32_t>(glyph))
            return static_cast<int32_t>(i);
    return kFreeSlot;
}

size_t FontConverter::remainingGlyphs() const {
    // The test keeps the subtraction from passing below zero.
    return usedCount_ < kSlots ? static_cast<size_t>(kSlots - usedCount_) : 0;
}

// Does not look whether the glyph already has a slot; callers check that first, or it would take a
// second one.
int32_t FontConverter::giveSlot(unsigned glyph, size_t from) {
    for (size_t i = from; i < kSlots; ++i)
        if (encoding_[i] == kFreeSlot) {
            encoding_[i] = static_cast<int32_t>(glyph);
            ++usedCount_;
            return static_cast<int32_t>(i);
        }
    return kFreeSlot;
}

std::string FontConverter::glyphName(unsigned glyph) {
    if (glyph == 0)
        return "/.notdef";
    char buffer[64] = {};
    if (FT_HAS_GLYPH_NAMES(face_) && !FT_Get_Glyph_Name(face_, glyph, buffer, sizeof buffer)) {
        const std::string name(buffer);
        // Another glyph called .notdef would replace the entry of glyph 0, and an irregular name
        // would break the PostScript text. Such glyphs are named by number: 37 becomes "/G37".
        if (name != ".notdef" && isPostScriptName(name))
            return "/" + name;
    }
    return "/G" + std::to_string(glyph);
}

double FontConverter::unitScale() const {
    // Faces that are not scalable may report 0 units, hence the fallback to 1000 instead of a
    // division by zero.
    return 1.0 / (face_->units_per_EM ? face_->units_per_EM : 1000);
}

void FontConverter::decomposeOutline(FT_Outline* outline) {
    decompose(outline);
}

void FontConverter::setOutputStream(SmartPtr<OutputStream> out) {
    output_ = out;
}

void FontConverter::write(const std::string& text) {
    output_->write(text);
}

FontConverter& FontConverter::operator<<(const char* text) {
    write(text);
    return *this;
}

FontConverter& FontConverter::operator<<(const std::string& text) {
    write(text);
    return *this;
}

FontConverter& FontConverter::operator<<(short value) {
    write(std::to_string(value));
    return *this;
}

FontConverter& FontConverter::operator<<(int value) {
    write(std::to_string(value));
    return *this;
}

FontConverter& FontConverter::operator<<(unsigned int value) {
    write(std::to_string(value));
    return *this;
}

FontConverter& FontConverter::operator<<(double value) {
    // std::to_string would print six decimals and cut 1/2048 to 0.000488.
    write(WinCrt::formatG(value));
    return *this;
}

} // namespace Qvist::ConvertFont
