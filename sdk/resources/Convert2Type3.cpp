/*
 * Writes glyph outlines as readable PostScript path operators in font units, leaving all scaling
 * to the FontMatrix. The output of writeHeader must be run first, because each glyph fragment
 * finds the font by name and adds to its Encoding and CharProcs. Within a fragment, decomposing
 * the outline leads to the path methods, which print absolute coordinates and keep the current
 * point in currentX_ and currentY_; kNoPoint there means that no contour has begun.
 */
#include "resources/Convert2Type3.h"

#include "resources/PostScriptText.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <string>

namespace Qvist::ConvertFont {

Convert2Type3::Convert2Type3(const std::string& name, SmartPtr<BackingStore> font, SmartPtr<OutputStream> out)
    : FontConverter(postScriptNameLiteral(name), font, out) {}

Convert2Type3::Convert2Type3(const std::string& name, char* data, size_t length, SmartPtr<OutputStream> out)
    : FontConverter(postScriptNameLiteral(name), data, length, out) {}

Convert2Type3::~Convert2Type3() = default;

// BuildChar turns a character code into a name through Encoding and passes it to BuildGlyph, which
// falls back to .notdef for a name missing from CharProcs. That dictionary has room for 256 glyphs
// and .notdef.
void Convert2Type3::writeHeader() {
    // Counts slot 0 as used by .notdef, in step with writeGlyph, whose search for a slot starts at
    // 1.
    usedCount_ = 1;
    const double f = unitScale();
    *this << "8 dict begin\n"
          << "/FontType 3 def\n"
          << "/FontMatrix [ " << f << " 0 0 -" << f << " 0 0 ] def\n"
          << "/FontName " << name_ << " def\n"
          << "/FontBBox [ " << static_cast<int>(face_->bbox.xMin) << " " << static_cast<int>(face_->bbox.yMin)
          << " " << static_cast<int>(face_->bbox.xMax) << " " << static_cast<int>(face_->bbox.yMax)
          << " ] def\n"
          << "/Encoding 256 array def\n"
          << "    0 1 255 {Encoding exch /.notdef put} for\n"
          << "/CharProcs 257 dict def\n"
          << "    CharProcs begin\n"
          << "        /.notdef { } def\n"
          << "    end\n"
          << "/BuildGlyph\n"
          << "{\n"
          << "  exch /CharProcs get exch\n"
          << "  2 copy known not % See if charname is known\n"
          << "  { pop /.notdef }\n"
          << "  if\n"
          << "  get exec\n"
          << "} bind def\n"
          << "/BuildChar\n"
          << "{ 1 index /Encoding get exch get\n"
          << "    1 index /BuildGlyph get exec\n"
          << "} bind def\n"
          << "currentdict\n"
          << "end\n"
          << name_ << " exch definefont pop\n";
}

void Convert2Type3::writeGlyph(unsigned glyph) {
    if (slotOf(glyph) != kFreeSlot)
        return;
    const int32_t slot = std::max(giveSlot(glyph, 1), 0);
    // Reset for each glyph, so that after the outline is done it tells whether a contour was
    // opened.
    currentX_ = currentY_ = kNoPoint;
    const bool loaded = !FT_Load_Glyph(face_, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) &&
                        face_->glyph->format == FT_GLYPH_FORMAT_OUTLINE;
    FT_BBox box{0, 0, 0, 0};
    if (loaded)
        FT_Outline_Get_CBox(&face_->glyph->outline, &box);
    const std::string name = glyphName(glyph);
    *this << name_ << " findfont /Encoding get\n"
          << static_cast<int>(slot) << " " << name << " put\n"
          << name_ << " findfont /CharProcs get begin\n"
          << name << " { " << std::to_string(loaded ? face_->glyph->metrics.horiAdvance : 0) << " 0\n"
          << " " << std::to_string(box.xMin) << " " << std::to_string(box.yMin) << "  "
          << std::to_string(box.xMax) << " " << std::to_string(box.yMax) << "\n"
          << "setcachedevice\n";
    if (loaded)
        decomposeOutline(&face_->glyph->outline);
    // Closes the last contour only, the earlier ones having been closed by moveTo. A glyph without
    // contours paints nothing but keeps its advance.
    if (currentX_ != kNoPoint)
        *this << "closepath fill\n";
    *this << "} bind def\n"
          << "end\n";
}

void Convert2Type3::writeGlyphs(const std::set<unsigned>& glyphs) {
    for (unsigned glyph : glyphs)
        writeGlyph(glyph);
}

// Adds no space after the point; callers put the separator.
void Convert2Type3::writePoint(long x, long y) {
    *this << std::to_string(x) << " " << std::to_string(y);
}

int Convert2Type3::moveTo(const FT_Vector* to) {
    // Ends the contour before this one; the first contour has none to end.
    if (currentX_ != kNoPoint)
        *this << "closepath\n";
    writePoint(to->x, to->y);
    *this << " moveto\n";
    currentX_ = static_cast<int32_t>(to->x);
    currentY_ = static_cast<int32_t>(to->y);
    return 0;
}

int Convert2Type3::lineTo(const FT_Vector* to) {
    writePoint(to->x, to->y);
    *this << " lineto\n";
    currentX_ = static_cast<int32_t>(to->x);
    currentY_ = static_cast<int32_t>(to->y);
    return 0;
}

// Raises the quadratic curve to the cubic one curveto needs, and reads the current point untested,
// so a moveTo must come first. From 0 with control 200 to 50, c1 is 400 / 3 = 133 and c2 is 133 +
// 16 = 149. Doubling before the division matters: 2 * (200 / 3) would give 132.
int Convert2Type3::conicTo(const FT_Vector* control, const FT_Vector* to) {
    // Truncated toward zero, as integer division does.
    const FT_Pos c1x = currentX_ + 2 * (control->x - currentX_) / 3;
    const FT_Pos c1y = currentY_ + 2 * (control->y - currentY_) / 3;
    const FT_Pos c2x = c1x + (to->x - currentX_) / 3;
    const FT_Pos c2y = c1y + (to->y - currentY_) / 3;
    writePoint(c1x, c1y);
    *this << " ";
    writePoint(c2x, c2y);
    *this << " ";
    writePoint(to->x, to->y);
    *this << " curveto\n";
    currentX_ = static_cast<int32_t>(to->x);
    currentY_ = static_cast<int32_t>(to->y);
    return 0;
}

// The points go out unchanged, as curveto takes absolute coordinates.
int Convert2Type3::cubicTo(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to) {
    writePoint(control1->x, control1->y);
    *this << " ";
    writePoint(control2->x, control2->y);
    *this << " ";
    writePoint(to->x, to->y);
    *this << " curveto\n";
    currentX_ = static_cast<int32_t>(to->x);
    currentY_ = static_cast<int32_t>(to->y);
    return 0;
}

} // namespace Qvist::ConvertFont
