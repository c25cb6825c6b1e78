#include "EmbeddedFonts.h"

#include "core/Exception.h"
#include "qvplatform/Text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>
#include <sstream>
#include <utility>

namespace QvPdl {

using namespace Qvist;

namespace {

const cairo_user_data_key_t kFontKey{};

// One entry of "Indices": the glyph index and the advance and offsets in hundredths of the em,
// each absent when not given; a cluster map "(n:m)" before it is passed over.
struct GlyphEntry {
    long index = -1;
    double advance = -1, uOffset = 0, vOffset = 0;
};

std::vector<GlyphEntry> entriesOf(const std::string& indices) {
    std::vector<GlyphEntry> entries;
    std::istringstream in(indices);
    for (std::string item; std::getline(in, item, ';');) {
        if (const size_t close = item.find(')'); item.starts_with("(") && close != std::string::npos)
            item = item.substr(close + 1);
        GlyphEntry entry;
        std::istringstream fields(item);
        std::string field;
        for (int k = 0; std::getline(fields, field, ','); ++k) {
            if (field.empty())
                continue;
            char* end = nullptr;
            const double v = std::strtod(field.c_str(), &end);
            if (end == field.c_str())
                continue;
            if (k == 0)
                entry.index = v >= 0 ? long(v) : -1;
            else if (k == 1)
                entry.advance = v;
            else if (k == 2)
                entry.uOffset = v;
            else if (k == 3)
                entry.vOffset = v;
        }
        entries.push_back(entry);
    }
    return entries;
}

std::vector<uint32_t> codePointsOf(const std::string& text) {
    std::vector<uint32_t> points;
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = 0;
        const size_t n = QvPlatform::decodeUtf8(text.data() + i, text.size() - i, cp);
        if (n == 0) {
            ++i;
            continue;
        }
        points.push_back(cp);
        i += n;
    }
    return points;
}

} // namespace

EmbeddedFonts::EmbeddedFonts(std::function<void(const std::string&)> info) : info_(std::move(info)) {}

EmbeddedFonts::~EmbeddedFonts() {
    clear();
}

void EmbeddedFonts::clear() {
    for (auto& [resource, face] : faces_)
        cairo_font_face_destroy(face);
    faces_.clear();
}

// The face keeps a reference to its font, given back when cairo lets the face go.
cairo_font_face_t* EmbeddedFonts::faceOf(FontResource& font) {
    if (auto it = faces_.find(&font); it != faces_.end())
        return it->second;
    cairo_font_face_t* face = nullptr;
    FT_Face ft = font.getFontFace();
    if (ft) {
        face = cairo_ft_font_face_create_for_ft_face(ft, 0);
        font.addRef();
        if (cairo_font_face_set_user_data(face, &kFontKey, &font, [](void* p) {
                static_cast<FontResource*>(p)->relRef();
            }) != CAIRO_STATUS_SUCCESS) {
            font.relRef();
            cairo_font_face_destroy(face);
            face = nullptr;
        }
    }
    if (face && info_)
        info_("font " + font.getId() + ": " + std::to_string(font.getData()->size()) +
              " bytes, embedded as cairo's subset");
    faces_[&font] = face;
    return face;
}

bool EmbeddedFonts::layout(Dom::Glyphs& run, cairo_font_face_t*& face, std::vector<cairo_glyph_t>& glyphs) {
    SmartPtr<Resource> resource;
    try {
        resource = run.getFontUri();
    } catch (const Exception&) {
        return false;
    }
    auto* font = dynamic_cast<FontResource*>(resource.get());
    if (!font)
        return false;
    try {
        face = faceOf(*font);
    } catch (const Exception&) {
        face = nullptr;
    }
    if (!face)
        return false;
    FT_Face ft = font->getFontFace();
    const double em = run.getFontRenderingEmSize();
    const std::vector<GlyphEntry> entries =
        run.containsAttr("Indices") ? entriesOf(std::string(run.getIndices())) : std::vector<GlyphEntry>();
    const std::vector<uint32_t> text = codePointsOf(run.getUnicodeString());
    const size_t count = std::max(entries.size(), text.size());
    glyphs.clear();
    double x = run.getOriginX();
    const double y = run.getOriginY();
    for (size_t i = 0; i < count; ++i) {
        const GlyphEntry entry = i < entries.size() ? entries[i] : GlyphEntry();
        unsigned long index = 0;
        if (entry.index >= 0)
            index = static_cast<unsigned long>(entry.index);
        else if (i < text.size())
            index = font->getCharGlyphId(text[i]);
        double advance = entry.advance >= 0 ? entry.advance * em / 100 : 0;
        if (entry.advance < 0 && ft->units_per_EM > 0 &&
            FT_Load_Glyph(ft, FT_UInt(index), FT_LOAD_NO_SCALE) == 0)
            advance = double(ft->glyph->advance.x) * em / ft->units_per_EM;
        glyphs.push_back({index, x + entry.uOffset * em / 100, y - entry.vOffset * em / 100});
        x += advance;
    }
    return !glyphs.empty();
}

} // namespace QvPdl
