// Draws the nodes of a page onto a cairo context as the writer is given them: canvases push
// their transform, clip and opacity until they end, paths and glyph runs are drawn whole when
// they start (a written page is complete). Page coordinates are device pixels at the job's
// resolution; the context's scale maps them to the surface's units.
#pragma once
#include "dom/Brush.h"
#include "dom/INode.h"
#include "core/SmartPtr.h"

#include <cairo.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace QvPdl {

class EmbeddedFonts;
class FontFace;
class ImagePattern;

class PageDrawer {
public:
    // `notDrawn` is called once per element kind that the drawer passes over. Image brushes are
    // drawn from their pixels (a grey frame when their image cannot be had), glyph runs in the
    // font they carry (the system's face when they carry none that opens).
    PageDrawer(FontFace& font, ImagePattern& images, EmbeddedFonts& fonts,
               std::function<void(const std::string&)> notDrawn);

    void startPage(cairo_t* cr, double scale);
    void startNode(const Qvist::SmartPtr<Qvist::Dom::INode>& node);
    void endNode(const Qvist::SmartPtr<Qvist::Dom::INode>& node);

private:
    enum class Frame { Plain, Group, Skipped };
    void drawPath(Qvist::Dom::INode& node);
    void drawGlyphs(Qvist::Dom::INode& node);
    void notDrawn(const std::string& kind);

    bool setSource(Qvist::Dom::Brush* brush, bool& imageFrame);

    FontFace& font_;
    ImagePattern& images_;
    EmbeddedFonts& fonts_;
    std::function<void(const std::string&)> report_;
    std::set<std::string> reported_;
    cairo_t* cr_ = nullptr;
    std::vector<Frame> frames_;
    int skippedDepth_ = 0; // inside an element drawn whole: its children are its parts
};

} // namespace QvPdl
