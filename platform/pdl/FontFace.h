// The face glyph runs are drawn in: the system's sans-serif face found through fontconfig and
// opened with FreeType, shared by the runs of one writer.
#pragma once
#include <cairo.h>

#include <string>

namespace QvPdl {

class FontFace {
public:
    FontFace() = default;
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;
    ~FontFace();

    // The face, opened on first use; null when no face is installed.
    cairo_font_face_t* get();

private:
    cairo_font_face_t* cairoFace_ = nullptr;
    bool tried_ = false;
};

} // namespace QvPdl
