// The fonts a job's glyph runs carry, as cairo faces over their FreeType faces: each font
// resource opened once for the writer's job, and a run's glyphs laid out by its glyph indices
// and advances ("Indices"), or by its text through the font's character map where they are not
// given, at its em size. Before each page is drawn, each TrueType font its runs use is cut to
// the glyphs they draw (glyph ids kept) and the page's runs are drawn in a face on that subset,
// which cairo embeds; a font the subsetter refuses is drawn in its whole face. Each font's size
// and its subsets' sizes are logged once per job.
#pragma once
#include "core/SmartPtr.h"
#include "dom/Glyphs.h"
#include "resources/FontResource.h"

#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace QvPdl {

class EmbeddedFonts {
public:
    explicit EmbeddedFonts(std::function<void(const std::string&)> info);
    EmbeddedFonts(const EmbeddedFonts&) = delete;
    EmbeddedFonts& operator=(const EmbeddedFonts&) = delete;
    ~EmbeddedFonts();

    // Subsets the fonts of the page's glyph runs to the glyphs they draw, for the runs drawn
    // next; the page must be complete.
    void startPage(Qvist::Dom::INode& page);
    // The run's face and glyphs; false when the run names no font resource that opens.
    bool layout(Qvist::Dom::Glyphs& run, cairo_font_face_t*& face, std::vector<cairo_glyph_t>& glyphs);
    // Logs each font's size and the sizes of its subsets.
    void report();
    // Lets the faces go (at a job's end, once the document that uses them is finished).
    void clear();

private:
    struct Font {
        cairo_font_face_t* whole = nullptr;
        std::vector<char> bytes;     // the plain font, for the subsetter
        std::vector<size_t> subsets; // the sizes of its page subsets
        bool refused = false;        // the subsetter cannot cut it: drawn whole
    };
    // The run's font resource when it opens; null otherwise.
    Qvist::FontResource* fontOf(Qvist::Dom::Glyphs& run);
    Font& entryOf(Qvist::FontResource& font);
    std::vector<cairo_glyph_t> glyphsOf(Qvist::Dom::Glyphs& run, Qvist::FontResource& font);
    cairo_font_face_t* subsetFace(Qvist::FontResource& font, Font& entry,
                                  const std::set<unsigned short>& glyphs);

    std::function<void(const std::string&)> info_;
    std::map<Qvist::FontResource*, Font> fonts_;
    std::map<Qvist::FontResource*, cairo_font_face_t*> page_;    // this page's subset faces
    std::shared_ptr<std::remove_pointer_t<FT_Library>> library_; // shared by the subset faces
};

} // namespace QvPdl
