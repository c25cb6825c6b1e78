// The fonts a job's glyph runs carry, as cairo faces over their FreeType faces: each font
// resource opened once for the writer's job, and a run's glyphs laid out by its glyph indices
// and advances ("Indices"), or by its text through the font's character map where they are not
// given, at its em size. cairo embeds the fonts it draws with as subsets of the glyphs used.
// Each font's size is logged once per job.
#pragma once
#include "core/SmartPtr.h"
#include "dom/Glyphs.h"
#include "resources/FontResource.h"

#include <cairo.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace QvPdl {

class EmbeddedFonts {
public:
    explicit EmbeddedFonts(std::function<void(const std::string&)> info);
    EmbeddedFonts(const EmbeddedFonts&) = delete;
    EmbeddedFonts& operator=(const EmbeddedFonts&) = delete;
    ~EmbeddedFonts();

    // The run's face and glyphs; false when the run names no font resource that opens.
    bool layout(Qvist::Dom::Glyphs& run, cairo_font_face_t*& face, std::vector<cairo_glyph_t>& glyphs);
    // Lets the faces go (at a job's end, once the document that uses them is finished).
    void clear();

private:
    cairo_font_face_t* faceOf(Qvist::FontResource& font);

    std::function<void(const std::string&)> info_;
    std::map<const Qvist::Resource*, cairo_font_face_t*> faces_;
};

} // namespace QvPdl
