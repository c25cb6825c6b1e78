/*
 * Finds the system's sans-serif font file through fontconfig, opens it with FreeType and hands it
 * out as a cairo font face. The first call of get() does all the work and keeps the outcome,
 * failure included, so a missing font is not searched for again. Once closeFace is attached, the
 * FreeType face lives exactly as long as cairo needs it.
 */
#include "FontFace.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace QvPdl {

namespace {

std::string sansSerifFile() {
    std::string file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    if (!pattern)
        return file;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* path = nullptr;
        // The path belongs to the match, so it is copied before the match is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

// One FreeType library for the process: cairo may keep a face in its caches after its last
// user lets it go, so faces close through cairo's destroy callback and the library stays.
FT_Library freeType() {
    static FT_Library library = [] {
        FT_Library made = nullptr;
        return FT_Init_FreeType(&made) == 0 ? made : nullptr;
    }();
    return library;
}

const cairo_user_data_key_t kFaceKey{};

void closeFace(void* face) {
    FT_Done_Face(static_cast<FT_Face>(face));
}

} // namespace

FontFace::~FontFace() {
    if (cairoFace_)
        cairo_font_face_destroy(cairoFace_);
}

cairo_font_face_t* FontFace::get() {
    if (tried_)
        return cairoFace_;
    tried_ = true;
    const std::string file = sansSerifFile();
    FT_Library library = freeType();
    FT_Face face = nullptr;
    if (file.empty() || !library || FT_New_Face(library, file.c_str(), 0, &face) != 0)
        return nullptr;
    cairoFace_ = cairo_ft_font_face_create_for_ft_face(face, 0);
    // When the callback cannot be attached nothing else would close the FreeType face, so it is
    // closed by hand, after the cairo face that uses it.
    if (cairo_font_face_set_user_data(cairoFace_, &kFaceKey, face, closeFace) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(cairoFace_);
        cairoFace_ = nullptr;
        FT_Done_Face(face);
    }
    return cairoFace_;
}

} // namespace QvPdl
