/*
 * Turns FreeType outlines into encrypted Type 1 charstrings wrapped in PostScript text. The output
 * of writeHeader must come first, since later fragments find the font by name and extend it. Each
 * glyph passes from writeLoadedCharString to writeCharString, where decomposing the outline leads
 * to moveTo, lineTo, conicTo and cubicTo, which collect bytes in charString_ and flush them to
 * output_. That stream is swapped for an encrypting one during an eexec section and again during a
 * charstring, so the same writing code serves plain and encrypted text.
 */
#include "resources/Convert2Type1.h"

#include "resources/CharStringOstream.h"
#include "resources/PostScriptText.h"
#include "resources/RawBinaryOStream.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TYPE1_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Qvist::ConvertFont {

namespace {

// Unscaled, auto-hinting asked for (without effect unscaled) and the advance in font units.
constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_SCALE | FT_LOAD_FORCE_AUTOHINT | FT_LOAD_LINEAR_DESIGN;
// Rounded values stay within this bound, so that differences of two stay within 32 bits.
constexpr double kLimit = 1 << 30;

struct Command {
    const char* name;
    const char* bytes;
};
// The codes are appended as C strings, so none may hold a zero byte. Two-byte commands begin with
// the escape byte 0x0c.
constexpr Command kCommands[] = {
    {"hsbw", "\x0d"},    {"closepath", "\x09"},           {"rlineto", "\x05"},
    {"rmoveto", "\x15"}, {"rrcurveto", "\x08"},           {"endchar", "\x0e"},
    {"hmoveto", "\x16"}, {"setcurrentpoint", "\x0c\x21"}, {"sbw", "\x0c\x07"},
};

} // namespace

Convert2Type1::Convert2Type1(const std::string& name, SmartPtr<BackingStore> font, bool eexecGlyphs,
                             SmartPtr<OutputStream> out)
    : FontConverter(postScriptNameLiteral(name), font, out), eexec_(eexecGlyphs) {
    checkConvertible();
}

Convert2Type1::Convert2Type1(const std::string& name, char* data, size_t length, bool eexecGlyphs,
                             SmartPtr<OutputStream> out)
    : FontConverter(postScriptNameLiteral(name), data, length, out), eexec_(eexecGlyphs) {
    checkConvertible();
}

Convert2Type1::~Convert2Type1() = default;

// Runs in the constructors once the base has opened the face. A throw here still releases the face
// and library, because the base part is complete and its destructor runs.
void Convert2Type1::checkConvertible() {
    if (FT_IS_TRICKY(face_) ||
        (face_->family_name && std::strcmp(face_->family_name, "FangSong_GB2312") == 0))
        throw "Cannot convert tricky TT font";
    // Charstrings use 1000 units to the em: with 2048 units per em the scale is 0.48828125, and
    // 1024 becomes 500.
    scale_ = 1000 * unitScale();
    records_ = std::make_unique<TrueTypeGlyphRecords>(face_);
}

// NaN is sorted out first because clamp would let it through to the cast, which is undefined for
// it. 2.5 gives 3, and -2.5 gives ceil(-3.0) = -3.
int32_t Convert2Type1::round(double value) {
    if (std::isnan(value))
        return 0;
    const double r = value < 0 ? std::ceil(value - 0.5) : std::floor(value + 0.5);
    return static_cast<int32_t>(std::clamp(r, -kLimit, kLimit));
}

// Defines the font with slot 0 given to glyph 0, unless that slot is already taken. The FontMatrix
// has a negative y scale, so outlines are flipped vertically. Text up to "currentfile eexec" is
// plain; the Private and CharStrings dictionaries follow encrypted.
void Convert2Type1::writeHeader() {
    if (encoding_[0] == kFreeSlot)
        giveSlot(0, 0);
    *this << "%!FontType1-1.0\n"
          << "11 dict begin";
    PS_FontInfoRec info;
    // Fails for faces without PostScript font information, and the whole FontInfo entry is then
    // left out. Single texts may be null as well and are skipped one by one.
    if (!FT_Get_PS_Font_Info(face_, &info)) {
        *this << "/FontInfo <<\n";
        const std::pair<const char*, const char*> texts[] = {
            {"/version (", info.version},
            {"/FullName (", info.full_name},
            {"/FamilyName (", info.family_name},
            {"/Weight (", info.weight},
        };
        for (const auto& [key, text] : texts)
            if (text)
                *this << key << escapePostScriptString(text) << ")\n";
        *this << "/ItalicAngle " << static_cast<int>(info.italic_angle) << "\n"
              << "/isFixedPitch " << (info.is_fixed_pitch ? "true" : "false") << "\n"
              << "/UnderlinePosition " << static_cast<int>(info.underline_position) << "\n"
              << "/UnderlineThickness " << static_cast<int>(info.underline_thickness) << "\n"
              << ">> def\n";
    }
    *this << "/FontName " << name_ << " def\n"
          << "/PaintType 0 def\n"
          << "/FontType 1 def\n"
          << "/FontBBox [ " << static_cast<int>(face_->bbox.xMin * scale_) << " "
          << static_cast<int>(face_->bbox.yMin * scale_) << " " << static_cast<int>(face_->bbox.xMax * scale_)
          << " " << static_cast<int>(face_->bbox.yMax * scale_) << " ] def\n"
          << "/FontMatrix [ " << 0.001 << " 0 0 -" << 0.001 << " 0 0 ] def\n"
          << "/Encoding 256 array \n"
          << "0 1 255 {1 index exch /.notdef put } for\n"
          << "def currentdict end\n"
          << "currentfile eexec\n";
    beginEexec();
    *this << "dup \n"
          << "/Private 8 dict dup begin\n"
          << "/BlueValues [ ] def\n"
          << "/MinFeature { 16 16 } def\n"
          << "/ND { def } def\n"
          << "/NP { put } def\n"
          << "/password 0283 def\n"
          << "/RD {string currentfile exch readstring pop} executeonly def\n"
          << "2 index /CharStrings 256 dict dup begin\n";
    writeLoadedCharString(0, "/.notdef");
    *this << "end end put put dup /FontName get exch definefont pop\n"
          << "mark currentfile closefile\n";
    // The plain stream must be back before the trailer, which is read after the encrypted section
    // has been closed.
    endEexec();
    writeEexecTrailer();
}

// A glyph that already has a slot writes nothing, so repeated requests define it once. The search
// for a slot starts at 1, past the one the header gives to glyph 0.
void Convert2Type1::writeGlyph(unsigned glyph) {
    if (slotOf(glyph) != kFreeSlot)
        return;
    const int32_t slot = std::max(giveSlot(glyph, 1), 0);
    const std::string name = glyphName(glyph);
    *this << name_ << " findfont begin currentdict /Encoding get dup " << static_cast<int>(slot) << " "
          << name << " put pop\n";
    // The font dictionary opened above is ended before the section and opened again inside it.
    // Either way three dictionaries are open at the end (font, Private, CharStrings), matching the
    // three "end"s.
    if (eexec_) {
        *this << "end currentfile eexec\n";
        beginEexec();
        *this << name_ << " findfont begin\n";
    }
    *this << "currentdict dup /Private get begin /CharStrings get begin\n";
    writeLoadedCharString(glyph, name);
    *this << "end end end\n";
    if (eexec_) {
        *this << "mark currentfile closefile\n";
        endEexec();
        writeEexecTrailer();
    }
}

// Slots are taken here as a side effect, in ascending glyph order, so a second call with the same
// set does not return those glyphs again. A glyph that finds no slot is left out of the result and
// so is not written.
std::map<unsigned, std::pair<int32_t, std::string>>
Convert2Type1::getGlyphsToWrite(const std::set<unsigned>& glyphs) {
    std::map<unsigned, std::pair<int32_t, std::string>> result;
    for (unsigned glyph : glyphs) {
        if (slotOf(glyph) != kFreeSlot)
            continue;
        const int32_t slot = giveSlot(glyph, 0);
        if (slot != kFreeSlot)
            result.emplace(glyph, std::make_pair(slot, glyphName(glyph)));
    }
    return result;
}

void Convert2Type1::writeGlyphs(const std::set<unsigned>& glyphs) {
    const auto entries = getGlyphsToWrite(glyphs);
    // Without this return a set with nothing new would still produce an empty fragment and eexec
    // section.
    if (entries.empty())
        return;
    *this << name_ << " findfont begin currentdict /Encoding get \n";
    for (const auto& [glyph, entry] : entries)
        *this << "dup " << static_cast<int>(entry.first) << " " << entry.second << " put\n";
    *this << "pop\n";
    if (eexec_) {
        *this << "end currentfile eexec\n";
        beginEexec();
        *this << name_ << " findfont begin\n";
    }
    *this << "currentdict dup /Private get begin /CharStrings get begin\n";
    for (const auto& [glyph, entry] : entries)
        writeLoadedCharString(glyph, entry.second);
    *this << "end end end\n";
    if (eexec_) {
        *this << "mark currentfile closefile\n";
        endEexec();
        writeEexecTrailer();
    }
}

// Sections cannot nest, since plain_ remembers a single stream. The four bytes written first are
// the ones eexec discards after decryption.
void Convert2Type1::beginEexec() {
    plain_ = output_;
    output_ = new CharStringOstream(plain_, CharStringOstream::kEexecKey, false);
    output_->write("0000", 4);
}

void Convert2Type1::endEexec() {
    output_ = plain_;
    plain_ = nullptr;
}

// The interpreter may read the zeros as numbers once the section is closed; cleartomark drops them
// down to the mark pushed just before closefile.
void Convert2Type1::writeEexecTrailer() {
    const std::string zeros(66, '0');
    for (int i = 0; i < 5; ++i)
        *this << zeros << "\n";
    *this << "cleartomark\n";
}

// A glyph that fails to load or has no outline format becomes "0 0 hsbw endchar", so the name put
// in the Encoding still has an entry in CharStrings.
void Convert2Type1::writeLoadedCharString(unsigned glyph, const std::string& name) {
    currentX_ = currentY_ = kNoPoint;
    TrueTypeGlyphRecords::Record record = records_->recordOf(glyph);
    if (FT_Load_Glyph(face_, glyph, kLoadFlags) || face_->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        writeCharString(nullptr, name, 0);
        return;
    }
    writeCharString(face_->glyph, name, sideBearingOf(face_->glyph, record));
}

// Picks the side bearing in font units from the font's own record, if there is one, and FreeType's
// bearing h. Each result is cut to 16 bits.
int32_t Convert2Type1::sideBearingOf(FT_GlyphSlot slot, const TrueTypeGlyphRecords::Record& record) const {
    const auto h = static_cast<int32_t>(slot->metrics.horiBearingX);
    switch (record.kind) {
    case TrueTypeGlyphRecords::Kind::NotGiven:
        return static_cast<int16_t>(h);
    case TrueTypeGlyphRecords::Kind::Composite:
        return static_cast<int16_t>(records_->compositeBox());
    case TrueTypeGlyphRecords::Kind::Simple:
        break;
    }
    const int32_t l = record.leftSideBearing, b = record.boxLeft;
    if (l == b)
        return static_cast<int16_t>(l);
    // With l = 40, b = 60 and h = 55 the result is 40 - |60 - 55| = 35. When l exceeds b, h is
    // used instead.
    if (l < b)
        return static_cast<int16_t>(l - std::abs(b - h));
    return static_cast<int16_t>(h);
}

// Writes the name to the current stream and then the charstring through two nested streams.
// output_ also refers to the inner one, so it must be put back before the block ends for the block
// to let go of both.
void Convert2Type1::writeCharString(FT_GlyphSlot slot, const std::string& name, int32_t sideBearing) {
    SmartPtr<OutputStream> entry = output_;
    *this << name << " ";
    {
        SmartPtr<OutputStream> block(new RawBinaryOStream(entry));
        SmartPtr<OutputStream> charString(
            new CharStringOstream(block, CharStringOstream::kCharStringKey, true));
        // Four lead bytes match the default lenIV, which holds because the header's Private
        // dictionary sets none.
        charString->write("KEST", 4);
        output_ = charString;
        try {
            // The path starts where hsbw puts it, (sbx, 0).
            currentX_ = currentY_ = kNoPoint;
            charString_.clear();
            // Starting from the rounded side bearing makes the first movement relative to the
            // point hsbw sets.
            writtenX_ = round(sideBearing * scale_);
            writtenY_ = 0;
            const unsigned width = slot ? static_cast<uint16_t>(slot->linearHoriAdvance) : 0;
            appendNumber(writtenX_);
            appendNumber(round(width * scale_));
            appendCommand("hsbw");
            flushCharString();
            // Must be set before the outline is decomposed, as moveTo and conicTo take it for the
            // current point when there is none yet.
            sideBearing_ = sideBearing;
            if (slot)
                decomposeOutline(&slot->outline);
            // A glyph without contours, such as a space, leaves currentX_ at kNoPoint and gets no
            // closepath.
            if (currentX_ != kNoPoint)
                appendCommand("closepath");
            appendCommand("endchar");
            flushCharString();
        } catch (...) {
            // The path callbacks write to output_, so a failure among them must not leave the
            // converter writing into this charstring.
            output_ = entry;
            throw;
        }
        output_ = entry;
    }
}

// Small values take one byte, value + 139: -100 becomes 39 and 0 becomes 139. Others take 255 and
// four bytes, high byte first: 500 becomes ff 00 00 01 f4.
void Convert2Type1::appendNumber(int32_t value) {
    if (value >= -106 && value <= 107) {
        charString_ += static_cast<char>(value + 139);
        return;
    }
    const auto v = static_cast<uint32_t>(value);
    const char bytes[] = {'\xff', static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                          static_cast<char>(v >> 8), static_cast<char>(v)};
    charString_.append(bytes, sizeof bytes);
}

// A name not in the table adds nothing and reports nothing.
void Convert2Type1::appendCommand(const char* name) {
    for (const Command& c : kCommands)
        if (std::strcmp(c.name, name) == 0)
            charString_ += c.bytes;
}

void Convert2Type1::flushCharString() {
    for (const char& byte : charString_)
        output_->write(&byte, 1);
    charString_.clear();
}

// Subtracts rounded positions instead of rounding each step, so errors do not add up. At scale
// 0.48828125, x = 1, 2, 3 from 0 lands on 0, 1, 1 and gives steps 0, 1, 0; rounding each step
// would give 0 throughout.
void Convert2Type1::appendPoint(double x, double y) {
    const int32_t rx = round(x * scale_), ry = round(y * scale_);
    appendNumber(rx - writtenX_);
    appendNumber(ry - writtenY_);
    writtenX_ = rx;
    writtenY_ = ry;
}

void Convert2Type1::setPoint(const FT_Vector* to) {
    currentX_ = static_cast<int32_t>(to->x);
    currentY_ = static_cast<int32_t>(to->y);
}

int Convert2Type1::moveTo(const FT_Vector* to) {
    if (currentX_ == kNoPoint) {
        currentX_ = sideBearing_;
        currentY_ = 0;
    }
    appendPoint(double(to->x), double(to->y));
    appendCommand("rmoveto");
    flushCharString();
    setPoint(to);
    return 0;
}

int Convert2Type1::lineTo(const FT_Vector* to) {
    appendPoint(double(to->x), double(to->y));
    appendCommand("rlineto");
    flushCharString();
    setPoint(to);
    return 0;
}

// Type 1 has only cubic curves, so the quadratic one is raised in degree. From (0,0) with control
// (300,600) to (600,0) the cubic controls are (200,400) and (400,400). The sums stay in unscaled
// doubles and are rounded only in appendPoint.
int Convert2Type1::conicTo(const FT_Vector* control, const FT_Vector* to) {
    if (currentX_ == kNoPoint) {
        currentX_ = sideBearing_;
        currentY_ = 0;
    }
    const double c1x = currentX_ + 2.0 / 3.0 * (double(control->x) - currentX_);
    const double c1y = currentY_ + 2.0 / 3.0 * (double(control->y) - currentY_);
    appendPoint(c1x, c1y);
    appendPoint(c1x + (double(to->x) - currentX_) / 3.0, c1y + (double(to->y) - currentY_) / 3.0);
    appendPoint(double(to->x), double(to->y));
    appendCommand("rrcurveto");
    flushCharString();
    setPoint(to);
    return 0;
}

// rrcurveto wants each point relative to the one before it, control points included, which
// appendPoint gives by moving the last written point each time.
int Convert2Type1::cubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to) {
    appendPoint(double(control1->x), double(control1->y));
    appendPoint(double(control2->x), double(control2->y));
    appendPoint(double(to->x), double(to->y));
    appendCommand("rrcurveto");
    flushCharString();
    setPoint(to);
    return 0;
}

} // namespace Qvist::ConvertFont
