/*
 * Turns glyph runs into a cairo face and positioned glyphs, in two passes over each page. The
 * first pass walks the page's nodes, gathers the glyphs used per font and builds a face on a
 * subset for each font; the second hands each run its face and glyphs. Both passes compute glyphs
 * with the same routine, so what is drawn matches what was gathered. Fonts stay open across pages,
 * while subset faces are replaced at each page start, and a font refused once stays on its whole
 * face until everything is cleared.
 */
#include "EmbeddedFonts.h"

#include "core/Exception.h"
#include "resources/OTF_File.h"
#include "qvplatform/Text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>
#include <sstream>
#include <utility>

namespace QvPdl {

using namespace Qvist;

namespace {

// Cairo identifies user data by the address of its key, not by its contents, so this one object
// serves both kinds of face.
const cairo_user_data_key_t kFontKey{};

// One entry of "Indices": the glyph index and the advance and offsets in hundredths of the em,
// each absent when not given; a cluster map "(n:m)" before it is passed over.
struct GlyphEntry {
    long index = -1;
    double advance = -1, uOffset = 0, vOffset = 0;
};

// Splits at semicolons, then commas, keeping positions: "(1:1)45,60;;,50" gives index 45 with
// advance 60, then an entry with nothing given, then one with only advance 50. The empty item must
// still add an entry, because glyphsOf pairs entries with code points by position.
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
        // An undecodable byte is passed over singly, so the loop moves on and can pick up at the
        // next valid sequence.
        if (n == 0) {
            ++i;
            continue;
        }
        points.push_back(cp);
        i += n;
    }
    return points;
}

// A face on a page's subset of a font: the subset's bytes and the FreeType face over them, let go
// when cairo lets the face go. The library stays while any such face does.
struct SubsetFace {
    // Member order matters: the destructor body closes the face first, then the members go in
    // reverse order, so the bytes and finally the library outlive the face that uses them.
    std::shared_ptr<std::remove_pointer_t<FT_Library>> library;
    std::vector<unsigned char> bytes;
    FT_Face face = nullptr;
    ~SubsetFace() {
        if (face)
            FT_Done_Face(face);
    }
};

} // namespace

EmbeddedFonts::EmbeddedFonts(std::function<void(const std::string&)> info) : info_(std::move(info)) {}

EmbeddedFonts::~EmbeddedFonts() {
    clear();
}

// Each destroy gives up only this object's reference; a face that cairo still holds elsewhere
// lives on until that reference goes too. The sizes for report() are lost here, so report() has to
// run before.
void EmbeddedFonts::clear() {
    for (auto& [font, face] : page_)
        cairo_font_face_destroy(face);
    page_.clear();
    for (auto& [font, entry] : fonts_)
        if (entry.whole)
            cairo_font_face_destroy(entry.whole);
    fonts_.clear();
}

void EmbeddedFonts::report() {
    if (!info_)
        return;
    for (auto& [font, entry] : fonts_) {
        if (!entry.whole)
            continue;
        std::string line =
            "font " + font->getId() + ": " + std::to_string(font->getData()->size()) + " bytes";
        // Refusal is tested first, so a font that was subset on earlier pages and refused later is
        // reported as drawn whole.
        if (entry.refused) {
            line += ", drawn whole (the subsetter cannot cut it)";
        } else if (!entry.subsets.empty()) {
            line += ", page subsets of";
            for (size_t i = 0; i < entry.subsets.size(); ++i)
                line += (i ? ", " : " ") + std::to_string(entry.subsets[i]);
            line += " bytes";
        }
        info_(line);
    }
}

FontResource* EmbeddedFonts::fontOf(Dom::Glyphs& run) {
    SmartPtr<Resource> resource;
    try {
        resource = run.getFontUri();
    } catch (const Exception&) {
        return nullptr;
    }
    auto* font = dynamic_cast<FontResource*>(resource.get());
    return font && entryOf(*font).whole ? font : nullptr;
}

// The font's whole face, opened once per job. The face keeps a reference to its font, given back
// when cairo lets the face go.
EmbeddedFonts::Font& EmbeddedFonts::entryOf(FontResource& font) {
    if (auto it = fonts_.find(&font); it != fonts_.end())
        return it->second;
    // The entry is stored before the face is tried, so a font that does not open keeps a null
    // whole face and is not tried again until clear().
    Font& entry = fonts_[&font];
    FT_Face ft = nullptr;
    try {
        ft = font.getFontFace();
    } catch (const Exception&) {
        ft = nullptr;
    }
    if (!ft)
        return entry;
    cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ft, 0);
    // The cairo face uses the font's FreeType face without owning it, so the font must live as
    // long. The reference is taken before the callback is attached; if attaching fails, the
    // callback will not run and the reference is given back by hand.
    font.addRef();
    if (cairo_font_face_set_user_data(face, &kFontKey, &font, [](void* p) {
            static_cast<FontResource*>(p)->relRef();
        }) != CAIRO_STATUS_SUCCESS) {
        font.relRef();
        cairo_font_face_destroy(face);
        return entry;
    }
    entry.whole = face;
    return entry;
}

void EmbeddedFonts::startPage(Dom::INode& page) {
    for (auto& [font, face] : page_)
        cairo_font_face_destroy(face);
    page_.clear();
    // The glyphs of all runs sharing a font are merged into one set, so the order in which the
    // stack visits the nodes makes no difference.
    std::map<FontResource*, std::set<unsigned short>> used;
    std::vector<Dom::INode*> pending{&page};
    while (!pending.empty()) {
        Dom::INode* node = pending.back();
        pending.pop_back();
        for (size_t i = 0; i < node->getNumChildren(); ++i)
            pending.push_back(node->getChild(i).get());
        auto* run = dynamic_cast<Dom::Glyphs*>(node);
        FontResource* font = run ? fontOf(*run) : nullptr;
        if (!font || fonts_[font].refused)
            continue;
        std::set<unsigned short>& glyphs = used[font];
        // Glyph ids are registered with the subsetter as 16-bit values, so a larger index is left
        // out rather than cut down to a different glyph.
        for (const cairo_glyph_t& glyph : glyphsOf(*run, *font))
            if (glyph.index <= 0xFFFF)
                glyphs.insert(static_cast<unsigned short>(glyph.index));
    }
    for (const auto& [font, glyphs] : used)
        if (cairo_font_face_t* face = subsetFace(*font, fonts_[font], glyphs))
            page_[font] = face;
}

// A face on the font cut to the glyphs (and their components), glyph ids kept; null, the font
// marked refused, when the subsetter cannot cut it or its subset does not open.
cairo_font_face_t* EmbeddedFonts::subsetFace(FontResource& font, Font& entry,
                                             const std::set<unsigned short>& glyphs) {
    if (entry.bytes.empty()) {
        // The plain bytes: once the face is open, an obfuscated font's bytes are de-obfuscated.
        SmartPtr<BackingStore> data = font.getData();
        // The buffer is sized for the whole font, then shrunk to what was really read. It is kept
        // in the entry, so later pages reuse it.
        entry.bytes.resize(data->size());
        entry.bytes.resize(data->read(entry.bytes.data(), entry.bytes.size()));
    }
    OTF_File file("", entry.bytes.data(), entry.bytes.size());
    if (file.isValid())
        for (unsigned short glyph : glyphs)
            file.registerGlyphID(glyph, 0);
    // The count is asked for only after the glyphs are registered, as it sizes the array that
    // getUsedGlyphs fills.
    std::vector<int> ids(static_cast<size_t>(file.get_nUsed()));
    file.getUsedGlyphs(ids.data());
    const std::unique_ptr<char, void (*)(char*)> subset(
        file.isValid() ? file.subSet(ids.data(), static_cast<int>(ids.size())) : nullptr,
        [](char* p) { ::operator delete(p); });
    if (!subset) {
        entry.refused = true;
        return nullptr;
    }
    if (!library_) {
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library) != 0) {
            entry.refused = true;
            return nullptr;
        }
        // The library is made at the first subset and shared; each SubsetFace holds its own
        // reference, so it is closed only after the last of them.
        library_.reset(library, FT_Done_FreeType);
    }
    auto holder = std::make_unique<SubsetFace>();
    holder->library = library_;
    const auto* bytes = reinterpret_cast<const unsigned char*>(subset.get());
    // FT_New_Memory_Face does not copy its input, so the subset moves into the holder, whose bytes
    // must stay unchanged while the face is open.
    holder->bytes.assign(bytes, bytes + file.getNewFileSize());
    if (FT_New_Memory_Face(library_.get(), holder->bytes.data(), FT_Long(holder->bytes.size()), 0,
                           &holder->face) != 0) {
        holder->face = nullptr;
        entry.refused = true;
        return nullptr;
    }
    cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(holder->face, 0);
    if (cairo_font_face_set_user_data(face, &kFontKey, holder.get(), [](void* p) {
            delete static_cast<SubsetFace*>(p);
        }) != CAIRO_STATUS_SUCCESS) {
        // The holder still owns the FreeType face here, so the cairo face is dropped first and the
        // holder closes the other on return.
        cairo_font_face_destroy(face);
        entry.refused = true;
        return nullptr;
    }
    // From here cairo's callback deletes the holder, so release() ends the local ownership; the
    // size can still be read because the returned face keeps the holder alive.
    entry.subsets.push_back(holder.release()->bytes.size());
    return face;
}

std::vector<cairo_glyph_t> EmbeddedFonts::glyphsOf(Dom::Glyphs& run, FontResource& font) {
    FT_Face ft = font.getFontFace();
    const double em = run.getFontRenderingEmSize();
    const std::vector<GlyphEntry> entries =
        run.containsAttr("Indices") ? entriesOf(std::string(run.getIndices())) : std::vector<GlyphEntry>();
    const std::vector<uint32_t> text = codePointsOf(run.getUnicodeString());
    // The longer list decides: entries beyond the text still draw their indices, and text beyond
    // the entries is mapped through the font with its own advances.
    const size_t count = std::max(entries.size(), text.size());
    std::vector<cairo_glyph_t> glyphs;
    double x = run.getOriginX();
    const double y = run.getOriginY();
    for (size_t i = 0; i < count; ++i) {
        const GlyphEntry entry = i < entries.size() ? entries[i] : GlyphEntry();
        unsigned long index = 0;
        if (entry.index >= 0)
            index = static_cast<unsigned long>(entry.index);
        else if (i < text.size())
            index = font.getCharGlyphId(text[i]);
        double advance = entry.advance >= 0 ? entry.advance * em / 100 : 0;
        // Without a given advance the font's own is used, in font units: 1024 at 2048 units per em
        // and em size 20 moves the pen by 10. If the glyph does not load, the advance stays 0.
        if (entry.advance < 0 && ft->units_per_EM > 0 &&
            FT_Load_Glyph(ft, FT_UInt(index), FT_LOAD_NO_SCALE) == 0)
            advance = double(ft->glyph->advance.x) * em / ft->units_per_EM;
        // Offsets shift only this glyph, not the pen. With em size 20 and the pen at x 100, the
        // entry "45,60,5,10" draws glyph 45 at x 101 and 2 above the baseline, and the next glyph
        // starts at 112. The v offset is subtracted because y grows downwards.
        glyphs.push_back({index, x + entry.uOffset * em / 100, y - entry.vOffset * em / 100});
        x += advance;
    }
    return glyphs;
}

// The page's subset face when the page's runs were subset, the whole face otherwise.
bool EmbeddedFonts::layout(Dom::Glyphs& run, cairo_font_face_t*& face, std::vector<cairo_glyph_t>& glyphs) {
    FontResource* font = fontOf(run);
    if (!font)
        return false;
    const auto it = page_.find(font);
    // The caller gets a borrowed face: a subset face lasts until the next startPage or clear, a
    // whole face until clear, unless the caller takes its own reference. The whole face cannot be
    // null, since fontOf returns only fonts that opened.
    face = it != page_.end() ? it->second : fonts_[font].whole;
    glyphs = glyphsOf(run, *font);
    return !glyphs.empty();
}

} // namespace QvPdl
