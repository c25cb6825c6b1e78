/*
 * Measures text and turns it into path data with FreeType, from a font file that fontconfig picks
 * for a family name. The constructor opens the library and the face; box and pathText then both
 * walk the text through eachGlyph, which hands over one outline at a time with its pen position.
 * box merges the exact bounds of rotated copies, while pathText feeds the outlines to callbacks
 * that append to a Writer.
 */
#include "testing/FreeTypeText.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_BBOX_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace QvTesting {

namespace {

FT_Face faceOf(void* face) {
    return static_cast<FT_Face>(face);
}

std::string fontFile(const std::string& family) {
    FcInit();
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string path;
    FcChar8* file = nullptr;
    // The name belongs to the matched pattern, so it is copied before that pattern is destroyed.
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
        path = reinterpret_cast<const char*>(file);
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return path;
}

// Each glyph of the text with its pen position, in pixels along the baseline.
void eachGlyph(FT_Face face, const std::u32string& text,
               const std::function<void(const FT_Outline&, double)>& use) {
    double pen = 0;
    for (char32_t c : text) {
        // A character that fails to load adds nothing and leaves the pen where it was.
        if (FT_Load_Char(face, c, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0)
            continue;
        if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE)
            use(face->glyph->outline, pen);
        // The advance counts 64ths of a pixel and is rounded to whole pixels: 600 gives (600 + 32)
        // >> 6 = 9.
        pen += static_cast<double>((face->glyph->advance.x + 32) >> 6);
    }
}

struct Writer {
    std::string out;
    char run = 0;
    double pen = 0;
    float dx = 0, dy = 0;
    FT_Vector last{};

    void point(const FT_Vector* v) {
        char buffer[64];
        // Rounding comes before the offset, so a fractional dx survives: pen 10 and v->x 100 give
        // 11.56, then 12, and 12.5 with dx 0.5.
        const float x = static_cast<float>(std::lround(pen + v->x / 64.0)) + dx;
        const float y = static_cast<float>(std::lround(-v->y / 64.0)) + dy;
        const int n =
            std::snprintf(buffer, sizeof buffer, "%g,%g ", static_cast<double>(x), static_cast<double>(y));
        out.append(buffer, static_cast<size_t>(n));
    }
    void command(char c) {
        if (run != c) {
            out += c;
            out += ' ';
        }
        run = c;
    }
};

int moveTo(const FT_Vector* to, void* user) {
    auto* w = static_cast<Writer*>(user);
    w->out += "M ";
    // Makes the first segment after a move write its letter again, even if the last contour ended
    // with the same command.
    w->run = 0;
    w->point(to);
    w->last = *to;
    return 0;
}
int lineTo(const FT_Vector* to, void* user) {
    auto* w = static_cast<Writer*>(user);
    w->command('L');
    w->point(to);
    w->last = *to;
    return 0;
}
int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto* w = static_cast<Writer*>(user);
    w->command('C');
    w->point(c1);
    w->point(c2);
    w->point(to);
    w->last = *to;
    return 0;
}
int conicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    auto* w = static_cast<Writer*>(user);
    const FT_Vector from = w->last;
    // The quadratic curve is raised to a cubic, each control point lying two thirds of the way
    // from an end to the quadratic one: 0, 30, 60 gives 20 and 40.
    const FT_Vector c1{from.x + 2 * (control->x - from.x) / 3, from.y + 2 * (control->y - from.y) / 3};
    const FT_Vector c2{to->x + 2 * (control->x - to->x) / 3, to->y + 2 * (control->y - to->y) / 3};
    return cubicTo(&c1, &c2, to, user);
}

} // namespace

FreeTypeText::FreeTypeText(const std::string& family, int pixelHeight) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return;
    library_ = library;
    const std::string file = fontFile(family);
    FT_Face face = nullptr;
    if (file.empty() || FT_New_Face(library, file.c_str(), 0, &face) != 0)
        return;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelHeight));
    face_ = face;
}

FreeTypeText::~FreeTypeText() {
    // The face goes first, because closing the library also destroys the faces it still has.
    if (face_)
        FT_Done_Face(faceOf(face_));
    if (library_)
        FT_Done_FreeType(static_cast<FT_Library>(library_));
}

FreeTypeText::Box FreeTypeText::box(const std::u32string& text, double degrees) const {
    const double a = degrees * M_PI / 180.0, cosA = std::cos(a), sinA = std::sin(a);
    // Inverted limits let the first glyph set all four sides; they come back unchanged if no glyph
    // supplies an outline.
    Box b{1e300, 1e300, -1e300, -1e300};
    eachGlyph(faceOf(face_), text, [&](const FT_Outline& source, double pen) {
        // The glyph turned (y up in FreeType: counter-clockwise is the plain rotation), then its
        // exact box taken with y flipped down.
        FT_Outline outline;
        FT_Outline_New(static_cast<FT_Library>(library_), source.n_points, source.n_contours, &outline);
        FT_Outline_Copy(&source, &outline);
        // Moving the glyph to its pen position before turning it makes the line rotate as a whole
        // about the start of its baseline.
        FT_Outline_Translate(&outline, static_cast<FT_Pos>(std::lround(pen * 64)), 0);
        FT_Matrix turn{static_cast<FT_Fixed>(std::lround(cosA * 65536)),
                       static_cast<FT_Fixed>(std::lround(-sinA * 65536)),
                       static_cast<FT_Fixed>(std::lround(sinA * 65536)),
                       static_cast<FT_Fixed>(std::lround(cosA * 65536))};
        FT_Outline_Transform(&outline, &turn);
        FT_BBox box;
        FT_Outline_Get_BBox(&outline, &box);
        FT_Outline_Done(static_cast<FT_Library>(library_), &outline);
        b.left = std::min(b.left, box.xMin / 64.0);
        b.right = std::max(b.right, box.xMax / 64.0);
        b.top = std::min(b.top, -box.yMax / 64.0);
        b.bottom = std::max(b.bottom, -box.yMin / 64.0);
    });
    return b;
}

std::string FreeTypeText::pathText(const std::u32string& text, float dx, float dy) const {
    Writer w;
    w.out = "F1 ";
    w.dx = dx;
    w.dy = dy;
    const FT_Outline_Funcs funcs{moveTo, lineTo, conicTo, cubicTo, 0, 0};
    eachGlyph(faceOf(face_), text, [&](const FT_Outline& outline, double pen) {
        w.pen = pen;
        FT_Outline_Decompose(const_cast<FT_Outline*>(&outline), &funcs, &w);
    });
    // FreeType's decomposition brings each contour back to its start point, so only the last one
    // gets an explicit z.
    return w.out + "z";
}

} // namespace QvTesting
