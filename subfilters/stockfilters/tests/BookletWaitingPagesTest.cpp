// A long booklet lets its held pages other than the document's first and last out of the work
// buffer before their sides are built: such a page is placed as a page that stayed would be, and
// the sides still carry the events of the document's first and last pages.
#include "NupSheets.h"
#include "SubfilterPageLayout_Booklet.h"

#include "testing/PageText.h"

#include "pipeline/Controller.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace Qvist;
using namespace StockTesting;

using Booklet = OneSubfilter<SubfilterPageLayout_Booklet>;
using Page = SmartPtr<Dom::FixedPage>;

constexpr int kPages = 40;
const float W = QvTesting::kLetterWidth, H = QvTesting::kLetterHeight;

// The placement's transform, clip and content, as text.
std::string placementText(const Placement& p) {
    std::string out;
    char number[32];
    for (size_t k = 0; k < 6; ++k) {
        std::snprintf(number, sizeof number, "%.3f ", double(p.transform[k]));
        out += number;
    }
    return out + "| " + p.clip->getClipRegionString() + " | " +
           childNames(SmartPtr<Dom::INode>(p.clip.get()));
}

// Page 2 stays in memory; page 22 is held and leaves the work buffer; both land in the second
// half of their side (the back of the first sheet, the front of the tenth).
TEST(BookletWaitingPagesTest, APageThatLeftTheWorkBufferIsPlacedAsOneThatStayed) {
    struct Case {
        const char* name;
        float width, height;
        QvTesting::LayoutSettings settings; // of pages 2 and 22
        bool watermark;
        bool stays; // page 22 stays in the work buffer: its margins are its own
    };
    const Case cases[] = {
        {"a landscape page of its own orientation", H, W, {{"Orientation", "Landscape"}}, false, false},
        {"a page of its own reverse portrait", W, H, {{"Orientation", "ReversePortrait"}}, false, false},
        {"a page of a paper of its own", kA4Width, kA4Height, {{"PaperSize", "A4"}}, false, true},
        {"a page with a watermark", W, H, {}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Margins count in the placement, and the paper's are wider at the top than at the
        // sides, so that a page's orientation shows in it.
        Booklet booklet({{"_2SidePrinting", "Booklet"},
                         {"ScaleType", "ContentSizeToPageImageableSize"},
                         {"PaperSize", "_13x19inch"}});
        for (int n = 1; n <= kPages; ++n) {
            const bool special = n == 2 || n == 22;
            Page page = special ? testPage(c.width, c.height, c.settings, 2) : testPage(W, H, {}, 2);
            for (size_t k = 0; k < page->getNumChildren(); ++k)
                page->getChild(k)->setAttr(
                    "Name", Dom::Attribute(std::string(special ? "x" : "p") + "." + std::to_string(k + 1)));
            if (special && c.watermark)
                giveWatermark(page, false, false);
            booklet.run(page);
        }
        // The pages in memory, the last one and one whose margins are its own.
        EXPECT_EQ(booklet.filter->getWorkBuffer().size(),
                  SubfilterPageLayout_Booklet::kPagesHeldInMemory + 1 + (c.stays ? 1 : 0));
        Caches sides;
        for (const auto& cache : booklet.endDocument())
            if (pageOf(cache))
                sides.push_back(cache);
        ASSERT_EQ(sides.size(), size_t(kPages / 2));
        std::vector<std::string> placed;
        for (size_t side : {size_t(1), size_t(18)}) {
            sides[side]->inflate();
            const std::vector<Placement> placements = placementsOf(sides[side]->getFixedPage());
            ASSERT_EQ(placements.size(), 2u);
            placed.push_back(placementText(placements[1]));
        }
        EXPECT_NE(placed[0].find(c.watermark ? "x.1 x.2 wm" : "x.1 x.2"), std::string::npos) << placed[0];
        EXPECT_EQ(placed[1], placed[0]);
    }
}

// The sides carry the first page's start events and the last page's, as when every page stays
// in the work buffer until the document's end.
TEST(BookletWaitingPagesTest, TheSidesOfALongDocumentCarryTheEventsOfItsFirstAndLastPages) {
    Booklet booklet({{"_2SidePrinting", "Booklet"}});
    const unsigned start = Controller::JOB_START | Controller::DOCUMENT_START;
    const unsigned last = Controller::PAGE_START | Controller::PAGE_END; // the last page's alone
    for (int n = 1; n <= kPages; ++n) {
        Page page = testPage(W, H, {}, 1);
        page->setScopeParent(SmartPtr<Dom::ScopeNode>(booklet.controller->getDocument().get()));
        SmartPtr<PageElementCache> cache(new PageElementCache(SmartPtr<Dom::INode>(page.get())));
        cache->setEventMask((n == 1 ? start : 0) | (n == kPages ? last : 0));
        booklet.filter->getWorkBuffer().push_back(cache);
        booklet.filter->processPage(cache);
        EXPECT_TRUE(booklet.filter->getOutputBuffer().empty());
    }
    Caches sides = booklet.endDocument();
    ASSERT_EQ(sides.size(), size_t(kPages / 2));
    for (size_t i = 0; i < sides.size(); ++i) {
        SCOPED_TRACE(i);
        const unsigned mask = sides[i]->getEventMask();
        EXPECT_EQ(mask & start, i == 0 ? start : 0u);
        EXPECT_EQ(mask & last, i == 0 ? 0u : last);
    }
    EXPECT_TRUE(sides.back()->getEventMask() & Controller::DOCUMENT_END);
}

} // namespace
