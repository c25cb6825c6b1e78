// Writes any font the font library reads as a PostScript Type 1 font, incrementally: the
// header defines the font with its .notdef glyph, and each fragment after it adds glyphs to
// the font's Encoding and CharStrings, their charstrings encrypted and, with the eexec flag,
// inside eexec sections of their own.
#pragma once
#include "resources/FontConverter.h"
#include "resources/TrueTypeGlyphRecords.h"

#include <map>
#include <memory>
#include <utility>

namespace Qvist::ConvertFont {

// The constructors throw what the base throws, and the plain character string "Cannot
// convert tricky TT font" for a face the font library marks tricky. The name becomes a
// PostScript name literal: "/" and its regular characters.
class Convert2Type1 : public FontConverter {
public:
    Convert2Type1(const std::string& name, SmartPtr<BackingStore> font, bool eexecGlyphs,
                  SmartPtr<OutputStream> out);
    Convert2Type1(const std::string& name, char* data, size_t length, bool eexecGlyphs,
                  SmartPtr<OutputStream> out);
    ~Convert2Type1() override;

    void writeHeader() override;
    void writeGlyph(unsigned glyph) override;
    void writeGlyphs(const std::set<unsigned>& glyphs) override;

    int moveTo(const FT_Vector* to) override;
    int lineTo(const FT_Vector* to) override;
    int conicTo(const FT_Vector* control, const FT_Vector* to) override;
    int cubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to) override;

    // A scaled value as a charstring integer: halves away from zero, clamped to 32 bits.
    static int32_t round(double value);

private:
    void checkConvertible();
    // glyph -> (slot, name) of the glyphs of the set newly given slots, from slot 0 up.
    std::map<unsigned, std::pair<int32_t, std::string>> getGlyphsToWrite(const std::set<unsigned>& glyphs);
    // Loads the glyph and writes its charstring entry; a glyph that does not load is written
    // empty.
    void writeLoadedCharString(unsigned glyph, const std::string& name);
    void writeCharString(FT_GlyphSlot slot, const std::string& name, int32_t sideBearing);
    int32_t sideBearingOf(FT_GlyphSlot slot, const TrueTypeGlyphRecords::Record& record) const;
    void beginEexec();
    void endEexec();
    void writeEexecTrailer();

    // Charstring bytes of one path step.
    void appendNumber(int32_t value);
    void appendCommand(const char* name);
    void flushCharString();
    // Appends the rounded scaled point less the last one and makes it the last.
    void appendPoint(double x, double y);
    void setPoint(const FT_Vector* to);

    bool eexec_;
    double scale_;
    std::unique_ptr<TrueTypeGlyphRecords> records_;
    SmartPtr<OutputStream> plain_;
    std::string charString_;
    // The last point written, scaled and rounded.
    int32_t writtenX_ = 0;
    int32_t writtenY_ = 0;
    // The side bearing of the charstring being written, font units.
    int32_t sideBearing_ = 0;
};

} // namespace Qvist::ConvertFont
