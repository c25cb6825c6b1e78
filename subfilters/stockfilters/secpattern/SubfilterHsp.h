// "hsp", the hidden security pattern subfilter of the pre-split stage. A job with "HspOn" "On"
// (and not the enhanced pattern) gets on every page a tiled dot background from the pattern
// archive with up to three text lines cut out of it and filled with the other density of the
// pair, so the text shows only as a change of dot density: the block of lines placed by
// "HspPos", repeated over the page by "HspRepeat", turned by "HspAngle", turned with landscape
// pages, mirrored with the job, and put under the page's content or, with "HspOverlay", over it.
#pragma once
#include "secpattern/HspPatternTiles.h"

#include "core/Point.h"
#include "core/Rect.h"
#include "core/SmartPtr.h"
#include "dom/Canvas.h"
#include "dom/FixedPage.h"
#include "dom/ImageBrush.h"
#include "dom/Path.h"
#include "pipeline/Controller.h"
#include "pipeline/PageElementCache.h"
#include "pipeline/SubfilterCore.h"

#include <array>
#include <cstddef>
#include <string>

class SubfilterHsp : public Qvist::SubfilterCore {
public:
    explicit SubfilterHsp(Qvist::SmartPtr<Qvist::Controller> controller);
    ~SubfilterHsp() override;

    void startJob() override;
    void applyFilter(Qvist::SmartPtr<Qvist::PageElementCache> cache) override;

    // The place of one line of the block: the block by "HspPos" with the margin of the
    // resolution (1.1811016 pixels a dot per inch), the line centred in it and moved down by
    // its offset.
    static Qvist::Point positionTextLine(const std::string& pos, float W, float H, const Qvist::Rect& block,
                                         const Qvist::Rect& line, float offset, int resolution);
    // The layout repeated over a W x H page in cells 1.1 block widths wide and 1.25 block heights
    // high, odd rows moved by half a cell, over the page's diagonal in each direction; at most
    // kMaxRepeatCells copies, and none of an empty block (the layout is kept as it is).
    static Qvist::Path repeatLayout(const Qvist::Path& layout, float blockWidth, float blockHeight, float W,
                                    float H);
    static constexpr size_t kMaxRepeatCells = 100000;
    // The layout turned by the angle (degrees) about the page's centre.
    static void rotateLayout(Qvist::Path& layout, float angle, float W, float H);

    Qvist::Stock::HspPatternTiles& tiles() { return tiles_; }

private:
    struct Lines;
    Lines outlineLines(float W, float H, int resolution);
    Qvist::SmartPtr<Qvist::Dom::ImageBrush> patternBrush(bool firstOfPair, int resolution, bool overlay);

    bool rotateTileForLandscape = false;
    Qvist::Stock::HspPatternTiles tiles_;
};
