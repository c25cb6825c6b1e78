// Writes any font the font library reads as a PostScript Type 3 font, incrementally: the
// header defines the font with an empty glyph set, and each added glyph is a fragment that
// extends the font's Encoding and CharProcs with a procedure filling its outline in font
// units. Nothing is encrypted.
#pragma once
#include "resources/FontConverter.h"

namespace Qvist::ConvertFont {

// The name becomes a PostScript name literal: "/" and its regular characters.
class Convert2Type3 : public FontConverter {
public:
    Convert2Type3(const std::string& name, SmartPtr<BackingStore> font, SmartPtr<OutputStream> out);
    Convert2Type3(const std::string& name, char* data, size_t length, SmartPtr<OutputStream> out);
    ~Convert2Type3() override;

    void writeHeader() override;
    // A glyph that does not load gets a procedure that only sets an empty cache device.
    void writeGlyph(unsigned glyph) override;
    void writeGlyphs(const std::set<unsigned>& glyphs) override;

    int moveTo(const FT_Vector* to) override;
    int lineTo(const FT_Vector* to) override;
    int conicTo(const FT_Vector* control, const FT_Vector* to) override;
    int cubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to) override;

private:
    void writePoint(long x, long y);
};

} // namespace Qvist::ConvertFont
