#include "resources/FontConverter.h"

#include "core/WinCrt.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <climits>

namespace Qvist::ConvertFont {

FontConverter::FontConverter(const std::string& name, char* data, size_t length, SmartPtr<OutputStream> out)
    : output_(out), name_(name) {
    openFace(reinterpret_cast<const unsigned char*>(data), length);
}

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
        FT_Done_FreeType(library_);
        library_ = nullptr;
        face_ = nullptr;
        throw "Freetype failed to create a face";
    }
}

FontConverter::~FontConverter() {
    FT_Done_Face(face_);
    FT_Done_FreeType(library_);
}

unsigned FontConverter::writeChar(unsigned long charCode) {
    const unsigned glyph = FT_Get_Char_Index(face_, charCode);
    writeGlyph(glyph);
    return glyph;
}

unsigned FontConverter::getGlyphID(unsigned long charCode) {
    return FT_Get_Char_Index(face_, charCode);
}

unsigned char FontConverter::getEncodedGlyph(unsigned glyph) {
    for (size_t i = 0; i < kSlots; ++i)
        if (encoding_[i] == static_cast<int32_t>(glyph))
            return static_cast<unsigned char>(i);
    return 0;
}

size_t FontConverter::remainingGlyphs() const {
    return static_cast<size_t>(uint64_t(kSlots) - usedCount_);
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
    write(WinCrt::formatG(value));
    return *this;
}

} // namespace Qvist::ConvertFont
