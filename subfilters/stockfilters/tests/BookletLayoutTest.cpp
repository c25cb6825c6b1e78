// The booklet layout: a document's pages on the sides of saddle-stitched sheets, with the
// sheets' geometry, the front cover, the sheet paper and the hold of long documents.
#include "NupSheets.h"
#include "SubfilterPageLayout_Booklet.h"

#include "testing/CaptureLogger.h"
#include "testing/PageText.h"

#include "dom/JobNode.h"
#include "pipeline/Controller.h"
#include "qvplatform/Identity.h"

#include <cmath>
#include <functional>
#include <memory>

namespace {

using namespace Qvist;
using namespace StockTesting;

using Booklet = OneSubfilter<SubfilterPageLayout_Booklet>;
using Page = SmartPtr<Dom::FixedPage>;

const float W = QvTesting::kLetterWidth, H = QvTesting::kLetterHeight;

struct InPage {
    float width = W, height = H;
    QvTesting::LayoutSettings settings;
    int children = 1;
};

struct BookletRun {
    std::unique_ptr<Booklet> booklet;
    Caches out;               // everything emitted, in order
    std::vector<Page> pages;  // the pages among it
    bool documentEnd = false; // an emitted cache carries the document end
    size_t heldInMemory = 0;  // of the pages waiting at the document end, those not deflated
    size_t sheetsUnmade = 0;  // of the sides emitted, those whose sheet is made on its first read
};

// One document of the pages through the subfilter alone, then its end. Page n's children are
// named "p<n>" ("p<n>.2", ... after the first).
BookletRun runBooklet(const QvTesting::LayoutSettings& settings, const std::vector<InPage>& pages) {
    BookletRun run;
    QvTesting::LayoutSettings all = {{"_2SidePrinting", "Booklet"}};
    all.insert(all.end(), settings.begin(), settings.end());
    run.booklet = std::make_unique<Booklet>(all);
    for (size_t n = 0; n < pages.size(); ++n) {
        Page page = testPage(pages[n].width, pages[n].height, pages[n].settings, pages[n].children);
        for (size_t c = 0; c < page->getNumChildren(); ++c)
            page->getChild(c)->setAttr(
                "Name", Dom::Attribute("p" + std::to_string(n + 1) + (c ? "." + std::to_string(c + 1) : "")));
        for (const auto& cache : run.booklet->run(page))
            run.out.push_back(cache);
    }
    for (const auto& cache : run.booklet->filter->getWorkBuffer())
        run.heldInMemory += cache->isDeflated() ? 0 : 1;
    for (const auto& cache : run.booklet->endDocument())
        run.out.push_back(cache);
    for (const auto& cache : run.out) {
        run.documentEnd = run.documentEnd || (cache->getEventMask() & Controller::DOCUMENT_END);
        run.sheetsUnmade += cache->isPageDeferred() ? 1 : 0;
    }
    run.pages = pagesOf(run.out);
    return run;
}

std::vector<InPage> pagesOfSize(int count, float width = W, float height = H) {
    return std::vector<InPage>(size_t(count), InPage{width, height, {}});
}

// A side written "left | right" (side by side) or "upper / lower" (stacked), the pages by
// number, "-" for an empty half.
std::string sideText(const Page& side) {
    const bool stacked = side->getHeight() > side->getWidth();
    std::string halves[2] = {"-", "-"};
    for (const Placement& p : placementsOf(SmartPtr<Dom::INode>(side.get()))) {
        const double x = p.transform[4], y = p.transform[5];
        // Unturned, a placement's origin lies in its own half: the second half's from its start.
        const bool second = stacked ? y + 0.5 > side->getHeight() / 2 : x + 0.5 > side->getWidth() / 2;
        std::string name = childNames(SmartPtr<Dom::INode>(p.clip.get()));
        halves[second ? 1 : 0] =
            name.substr(1, name.find(' ') == std::string::npos ? std::string::npos : name.find(' ') - 1);
    }
    return halves[0] + (stacked ? " / " : " | ") + halves[1];
}

std::vector<std::string> sidesOf(const BookletRun& run) {
    std::vector<std::string> sides;
    for (const Page& page : run.pages)
        sides.push_back(sideText(page));

    return sides;
}

using Sides = std::vector<std::string>;

TEST(BookletLayoutTest, TheDocumentsPagesLandOnTheSidesInSaddleStitchOrder) {
    struct Case {
        const char* name;
        QvTesting::LayoutSettings settings;
        std::vector<InPage> pages;
        Sides sides;
    };
    const QvTesting::LayoutSettings rtl = {{"PageOrder", "RightToLeft"}};
    const Case cases[] = {
        {"8 left to right", {}, pagesOfSize(8), {"8 | 1", "2 | 7", "6 | 3", "4 | 5"}},
        {"8 right to left", rtl, pagesOfSize(8), {"1 | 8", "7 | 2", "3 | 6", "5 | 4"}},
        {"8 landscape pages stacked", {}, pagesOfSize(8, H, W), {"8 / 1", "2 / 7", "6 / 3", "4 / 5"}},
        {"5 left to right", {}, pagesOfSize(5), {"- | 1", "2 | -", "- | 3", "4 | 5"}},
        {"5 right to left", rtl, pagesOfSize(5), {"1 | -", "- | 2", "3 | -", "5 | 4"}},
        {"4", {}, pagesOfSize(4), {"4 | 1", "2 | 3"}},
        {"1: an empty back all the same", {}, pagesOfSize(1), {"- | 1", "- | -"}},
        {"0: no sheet", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QvTesting::LayoutSettings settings = c.settings;
        // Landscape pages say so.
        if (!c.pages.empty() && c.pages[0].width > c.pages[0].height)
            settings.emplace_back("Orientation", "Landscape");
        const BookletRun run = runBooklet(settings, c.pages);
        EXPECT_EQ(sidesOf(run), c.sides);
        EXPECT_TRUE(run.documentEnd) << "the document's end is passed on";
    }
}

TEST(BookletLayoutTest, PageOrderRightToLeftOrR2LBindsOnTheRightAnyOtherOnTheLeft) {
    for (const char* order : {"RightToLeft", "R2L", "LeftToRight", "L2R", "Backwards", ""}) {
        SCOPED_TRACE(order);
        const bool right = std::string(order) == "RightToLeft" || std::string(order) == "R2L";
        const BookletRun run = runBooklet({{"PageOrder", order}}, pagesOfSize(4));
        EXPECT_EQ(sidesOf(run), right ? Sides({"1 | 4", "3 | 2"}) : Sides({"4 | 1", "2 | 3"}));
    }
}

TEST(BookletLayoutTest, TheJobMarksTellLaterFiltersOfTheBooklet) {
    const BookletRun counted = runBooklet({{"NupCounter", "2"}}, pagesOfSize(1));
    const SmartPtr<Dom::ScopeNode> job(counted.booklet->filter->getJob().get());
    EXPECT_EQ(text(job, "NupCounter"), "4");
    EXPECT_EQ(text(job, "SheetOrientation"), "Landscape");
    EXPECT_TRUE(holdsEntry(job, "FilterInfoProcessedPagelayoutBooklet"));
    EXPECT_EQ(text(SmartPtr<Dom::ScopeNode>(counted.booklet->controller->getJob().get()), "BookletProcessed"),
              "True");
    const BookletRun plain = runBooklet({}, pagesOfSize(1));
    EXPECT_EQ(text(SmartPtr<Dom::ScopeNode>(plain.booklet->filter->getJob().get()), "NupCounter"), "2");

    // Not a booklet: the pages pass as they came, and the mark is set all the same.
    Booklet other({{"_2SidePrinting", "LongEdge"}});
    Page page = testPage(W, H, {}, 2);
    const Caches out = other.run(page);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(pageOf(out[0]).get(), page.get());
    EXPECT_EQ(childNames(SmartPtr<Dom::INode>(page.get())), "c1 c2");
    EXPECT_FALSE(other.filter->enabled());
    EXPECT_TRUE(holdsEntry(SmartPtr<Dom::ScopeNode>(other.filter->getJob().get()),
                           "FilterInfoProcessedPagelayoutBooklet"));
}

const float kA4W = kA4Width, kA4H = kA4Height;
// The device margin at 600 dpi.
const float kMargin = 100;

Matrix placementAt(const BookletRun& run, size_t side, size_t index) {
    return placementsOf(SmartPtr<Dom::INode>(run.pages.at(side).get())).at(index).transform;
}

TEST(BookletLayoutTest, PortraitA4PagesSitSideBySideScaledIntoTheirCells) {
    const QvTesting::LayoutSettings a4 = {{"PaperSize", "A4"}};
    const BookletRun run = runBooklet(a4, pagesOfSize(2, kA4W, kA4H));
    ASSERT_EQ(run.pages.size(), 2u);
    EXPECT_NEAR(run.pages[0]->getWidth(), kA4H, 0.01);
    EXPECT_NEAR(run.pages[0]->getHeight(), kA4W, 0.01);
    // Cells of (7015.748 - 200) / 2 by 4960.63 - 200; the page, without margins of its own,
    // scaled by the smaller fit, 4760.63 / 7015.748, and centred.
    const float cellW = (kA4H - 2 * kMargin) / 2, cellH = kA4W - 2 * kMargin;
    const float s = cellH / kA4H;
    const float dx = (cellW - s * kA4W) / 2;
    expectTransform(placementAt(run, 0, 0), {s, 0, 0, s, kMargin + cellW + dx, kMargin}, "page 1, right");
    expectTransform(placementAt(run, 1, 0), {s, 0, 0, s, kMargin + dx, kMargin}, "page 2, left");
    EXPECT_NEAR(s, 0.678564, 1e-5);

    // Outer and centre margins of 10 and 5 mm: 236.22 and 118.11 pixels, the outer one counted
    // from the paper's edge, so 136.22 beyond the device margin; cells (6815.748 - 390.55) / 2.
    const BookletRun margins = runBooklet(
        {{"PaperSize", "A4"}, {"BookletOuterMarginValue", "10000"}, {"BookletCenterMarginValue", "5000"}},
        pagesOfSize(2, kA4W, kA4H));
    const float outer = 10000.0f / 25400 * 600 - kMargin, centre = 5000.0f / 25400 * 600;
    EXPECT_NEAR(centre, 118.11, 0.01);
    const float narrow = (kA4H - 2 * kMargin - (2 * outer + centre)) / 2;
    EXPECT_NEAR(narrow, 3212.6, 0.05);
    const float t = narrow / kA4W;
    const float ty = kMargin + (cellH - t * kA4H) / 2;
    expectTransform(placementAt(margins, 1, 0), {t, 0, 0, t, kMargin + outer, ty}, "left cell");
    expectTransform(placementAt(margins, 0, 0), {t, 0, 0, t, kMargin + narrow + outer + centre, ty},
                    "right cell");
}

// A page that carries a paper of its own is placed within that paper's default margins (252 by
// 300 pixels for 13 x 19 inches, 100 for Letter); the pages without one take the document's.
TEST(BookletLayoutTest, APageWithAPaperOfItsOwnIsPlacedWithinThatPapersMargins) {
    const QvTesting::LayoutSettings job = {{"ScaleType", "ContentSizeToPageImageableSize"}};
    const InPage plain{W, H, {}}, own{W, H, {{"PaperSize", "_13x19inch"}}};
    const BookletRun mixed = runBooklet(job, {plain, own, plain, plain});
    const BookletRun owned = runBooklet(job, {plain, own, own, plain});
    const BookletRun none = runBooklet(job, pagesOfSize(4));
    auto six = [](const Matrix& m) { return Six{m[0], m[1], m[2], m[3], m[4], m[5]}; };
    // The back side holds page 3 on the right and page 2 on the left.
    expectTransform(placementAt(mixed, 1, 1), six(placementAt(owned, 1, 1)), "page 2, a paper of its own");
    expectTransform(placementAt(mixed, 1, 0), six(placementAt(none, 1, 0)), "page 3, the document's");
    // Less of the page is printable within the larger margins, so it is drawn larger.
    EXPECT_GT(placementAt(mixed, 1, 1)[0], placementAt(none, 1, 1)[0] + 0.01f);
}

TEST(BookletLayoutTest, LandscapePagesAreStackedTheFirstPositionUppermost) {
    const BookletRun run = runBooklet({{"Orientation", "Landscape"}}, pagesOfSize(2, H, W));
    ASSERT_EQ(run.pages.size(), 2u);
    EXPECT_EQ(text(SmartPtr<Dom::ScopeNode>(run.pages[0].get()), "Orientation"), "Portrait");
    EXPECT_FLOAT_EQ(run.pages[0]->getWidth(), W);
    EXPECT_FLOAT_EQ(run.pages[0]->getHeight(), H);
    const float cellH = (H - 2 * kMargin) / 2, cellW = W - 2 * kMargin;
    const float s = std::min(cellW / H, cellH / W);
    // Page 2 at position 0 of the back, the upper cell; page 1 at position 1 of the front.
    EXPECT_NEAR(placementAt(run, 1, 0)[5], kMargin + (cellH - s * W) / 2, 0.01);
    EXPECT_NEAR(placementAt(run, 0, 0)[5], kMargin + cellH + (cellH - s * W) / 2, 0.01);
    EXPECT_EQ(sidesOf(run), Sides({"- / 1", "2 / -"}));
}

TEST(BookletLayoutTest, PlacementTakesTheCustomSquareTurnsTwoUpPagesAndRoundsToFit) {
    // A custom square of 50 inside custom margins: the content halved from the margin corner.
    {
        const BookletRun run =
            runBooklet({{"CustomMargin", "CustomMargin"},
                        {"CustomMarginLeft", "25400"},
                        {"CustomMarginTop", "12700"},
                        {"CustomMarginRight", "0"},
                        {"CustomMarginBottom", "0"}},
                       {InPage{W, H, {{"ScaleType", "CustomSquare"}, {"CustomSquareScale", "50"}}}});
        const Placement p = placementsOf(SmartPtr<Dom::INode>(run.pages.at(0).get())).at(0);
        SmartPtr<Dom::Canvas> square = canvasOf(p.clip->getChild(0));
        ASSERT_TRUE(square);
        expectTransform(square->getRenderTransform(), {0.5f, 0, 0, 0.5f, 700, 400}, "square");
        EXPECT_EQ(childNames(SmartPtr<Dom::INode>(square.get())), "p1");
        EXPECT_EQ(p.clip->getClipRegionString(), "F 0 M 700,400 L 5000,400 5000,6500 700,6500 700,400 Z ");
    }
    // 2-in-1 pages, wider than high, on a side-by-side sheet: turned a quarter.
    {
        const BookletRun run = runBooklet({{"Orientation", "Portrait"}}, {InPage{H, W, {{"Nin1", "_2in1"}}},
                                                                          InPage{H, W, {{"Nin1", "_2in1"}}}});
        const Matrix m = placementAt(run, 0, 0);
        EXPECT_FLOAT_EQ(m[0], 0);
        EXPECT_LT(m[1], 0);
        EXPECT_GT(m[2], 0);
        EXPECT_FLOAT_EQ(m[3], 0);
        EXPECT_NEAR(-m[1], m[2], 1e-6) << "one scale";
    }
    // Scale to fit with no centre margin: both scales rounded up to thousandths; one scale where
    // the rounded width scale fits the height, two where it does not.
    struct Fit {
        const char* name;
        float width, height;
        Six expected;
    };
    const float cellW = (kA4H - 2 * kMargin) / 2, cellH = kA4W - 2 * kMargin;
    const Fit fits[] = {
        {"A4: stretched",
         kA4W,
         kA4H,
         {0.687f, 0, 0, 0.679f, kMargin + (cellW - 0.687f * kA4W) / 2,
          kMargin + (cellH - 0.679f * kA4H) / 2}},
        {"Letter: one scale",
         W,
         H,
         {0.669f, 0, 0, 0.669f, kMargin + (cellW - 0.669f * W) / 2, kMargin + (cellH - 0.669f * H) / 2}},
    };
    for (const Fit& f : fits) {
        SCOPED_TRACE(f.name);
        const BookletRun run =
            runBooklet({{"PaperSize", "A4"}, {"orvelle.booklet.scaletofit.enable", "true"}},
                       pagesOfSize(2, f.width, f.height));
        expectTransform(placementAt(run, 1, 0), f.expected, "left cell");
    }
}

TEST(BookletLayoutTest, AnUnderlayWatermarkGoesBeneathThePageContentAnyOtherAbove) {
    for (bool underlay : {true, false}) {
        SCOPED_TRACE(underlay ? "underlay" : "overlay");
        Booklet booklet({{"_2SidePrinting", "Booklet"}});
        Page page = testPage(W, H, {}, 2);
        SmartPtr<Dom::INode> mark = giveWatermark(page, underlay, false);
        booklet.run(page);
        const std::vector<Page> sides = pagesOf(booklet.endDocument());
        ASSERT_EQ(sides.size(), 2u);
        const Placement p = placementsOf(SmartPtr<Dom::INode>(sides[0].get())).at(0);
        EXPECT_EQ(childNames(SmartPtr<Dom::INode>(p.clip.get())), underlay ? "wm c1 c2" : "c1 c2 wm");
        SmartPtr<Dom::INode> placed = p.clip->getChild(underlay ? 0 : 2);
        EXPECT_NE(placed.get(), mark.get()) << "a clone";
        EXPECT_FALSE(placed->containsAttr("isUnderlay"));
        EXPECT_FALSE(placed->containsAttr("isFirstPageOnly"));
    }
}

TEST(BookletLayoutTest, ACellWithoutRoomTakesThePageUnscaledWithOneWarning) {
    SmartPtr<Services::Logger> previous = Services::Logger::getInstance();
    SmartPtr<QvTesting::CaptureLogger> log = QvTesting::CaptureLogger::install("warning");
    const BookletRun run = runBooklet({{"BookletCenterMarginValue", "9000000"}}, pagesOfSize(1));
    Services::Logger::setInstance(previous);
    ASSERT_EQ(run.pages.size(), 2u);
    const Matrix m = placementAt(run, 0, 0);
    for (size_t k = 0; k < 6; ++k)
        EXPECT_TRUE(std::isfinite(m[k])) << m;
    EXPECT_FLOAT_EQ(m[0], 1);
    EXPECT_FLOAT_EQ(m[3], 1);
    EXPECT_EQ(log->lines().size(), 1u) << log->text();
}

// The paper settings of a page, as a writer reads them; "-" for one not set.
std::string paperOf(const Page& page) {
    std::string paper;
    for (const char* name : {"PaperSource", "PaperSize", "PaperType", "PageStyle", "OverlayImage"}) {
        const SmartPtr<Dom::ScopeNode> scope(page.get());
        paper +=
            (paper.empty() ? "" : " ") + (holdsEntry(scope, name) ? text(scope, name) : std::string("-"));
    }
    return paper;
}

TEST(BookletLayoutTest, TheFrontCoverIsABlankSheetOrTheFirstSheetOnCoverPaper) {
    struct Case {
        const char* name;
        QvTesting::LayoutSettings settings;
        std::vector<std::string> papers; // of the pages emitted, blank covers first
        const char* controllerOrientation;
    };
    const QvTesting::LayoutSettings cover = {{"FrontCover", "FrontCover"}, {"PrintPaperSize", "Original"}};
    auto with = [&](QvTesting::LayoutSettings more) {
        QvTesting::LayoutSettings all = cover;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    const Case cases[] = {
        {"Blank from the inserter: one blank page first",
         with({{"FrontCoverPrintStyle", "Blank"},
               {"FrontCoverPaperSource", "Inserter"},
               {"InserterUnitPaperSize", "A4"},
               {"InserterUnitPaperType", "Heavy"}}),
         {"Inserter A4 Heavy Blank None", "- Letter - - -", "- Letter - - -", "- Letter - - -",
          "- Letter - - -"},
         "-"},
        {"Blank from Drawer2: two pages of the drawer's paper",
         with({{"FrontCoverPrintStyle", "Blank"},
               {"FrontCoverPaperSource", "Drawer2"},
               {"Drawer2_PaperSize", "A5"},
               {"Drawer2_PaperType", "Colored"}}),
         {"Drawer2 A5 Colored Blank None", "Drawer2 A5 Colored Blank None", "- Letter - - -",
          "- Letter - - -", "- Letter - - -", "- Letter - - -"},
         "-"},
        {"_2Sides: the first sheet on the cover paper",
         with({{"FrontCoverPrintStyle", "_2Sides"},
               {"FrontCoverPaperSource", "Drawer3"},
               {"Drawer3_PaperSize", "A4"},
               {"Drawer3_PaperType", "Heavy"}}),
         // Not "Blank": the cover's size is the document's.
         {"Drawer3 Letter Heavy - -", "Drawer3 Letter Heavy - -", "- Letter - - -", "- Letter - - -"},
         "Landscape"},
        {"Manual asks the bypass",
         with({{"FrontCoverPrintStyle", "Blank"},
               {"FrontCoverPaperSource", "Manual"},
               {"Bypass_PaperSize", "A4"},
               {"Bypass_PaperType", "Transparency"}}),
         {"Manual Letter Transparency Blank None", "Manual Letter Transparency Blank None", "- Letter - - -",
          "- Letter - - -", "- Letter - - -", "- Letter - - -"},
         "-"},
        {"no cover, and a paper size of None written nowhere",
         {{"PrintPaperSize", "Original"}, {"PaperSize", "None"}},
         {"- - - - -", "- - - - -", "- - - - -", "- - - - -"},
         "-"},
        {"no cover, and no paper size of the document's own",
         {},
         {"- - - - -", "- - - - -", "- - - - -", "- - - - -"},
         "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BookletRun run = runBooklet(c.settings, pagesOfSize(5));
        std::vector<std::string> papers;
        for (const Page& page : run.pages)
            papers.push_back(paperOf(page));
        EXPECT_EQ(papers, c.papers);
        const SmartPtr<Dom::ScopeNode> controllerJob(run.booklet->controller->getJob().get());
        EXPECT_EQ(holdsEntry(controllerJob, "Orientation") ? text(controllerJob, "Orientation") : "-",
                  c.controllerOrientation);
    }
}

TEST(BookletLayoutTest, ASheetOfKnownMediaSizeMarksItsPaperWithTheSize) {
    const BookletRun run = runBooklet({{"PrintPaperSize", "Original"},
                                       {"PaperSize", "A4"},
                                       {"MediaSizeWidth", "210.5"},
                                       {"MediaSizeHeight", "297"}},
                                      pagesOfSize(1, kA4W, kA4H));
    ASSERT_EQ(run.pages.size(), 2u);
    const SmartPtr<Dom::ScopeNode> side(run.pages[0].get());
    EXPECT_EQ(text(side, "A4_MediaSizeWidth"), "210.5");
    EXPECT_EQ(text(side, "A4_MediaSizeHeight"), "297");
    EXPECT_TRUE(holdsEntry(side, "A4"));
    EXPECT_EQ(text(side, "A4"), "");
}

// The sides of the run, each read back in full.
std::vector<std::string> sideTexts(const BookletRun& run) {
    std::vector<std::string> texts;
    for (const auto& cache : run.out)
        if (pageOf(cache)) {
            if (cache->isDeflated())
                cache->inflate();
            texts.push_back(QvTesting::pageText(cache->getFixedPage()));
        }
    return texts;
}

TEST(BookletLayoutTest, LowMemorySpillsEveryLaterPageAndSideButNotTheBlankCover) {
    SmartPtr<Services::Logger> previous = Services::Logger::getInstance();
    SmartPtr<QvTesting::CaptureLogger> log = QvTesting::CaptureLogger::install("warning");
    QvPlatform::Memory::setAvailable(8ull << 30, 100ull << 20);
    const BookletRun run = runBooklet({{"FrontCover", "FrontCover"},
                                       {"FrontCoverPrintStyle", "Blank"},
                                       {"FrontCoverPaperSource", "Drawer2"}},
                                      pagesOfSize(6));
    QvPlatform::Memory::reset();
    Services::Logger::setInstance(previous);
    ASSERT_EQ(log->lines().size(), 1u) << log->text();
    EXPECT_TRUE(log->lines()[0].ends_with("[Warning] SubfilterPageLayout_Booklet::Low Resource !!!\n"))
        << log->text();
    EXPECT_EQ(run.heldInMemory, 0u) << "every waiting page deflated";
    ASSERT_EQ(run.pages.size(), 6u);
    for (size_t i = 0; i < run.out.size(); ++i) {
        if (!pageOf(run.out[i]))
            continue;
        const bool cover = text(SmartPtr<Dom::ScopeNode>(pageOf(run.out[i]).get()), "PageStyle") == "Blank";
        EXPECT_EQ(run.out[i]->isDeflated(), !cover) << "page " << i;
    }
}

// Each side's own settings, "name=value" in order, and whether it reads the rest through the
// document the first side does.
std::vector<std::string> sideSettings(const BookletRun& run) {
    std::vector<std::string> out;
    for (const Page& page : run.pages) {
        const SmartPtr<Dom::ScopeNode> side(page.get());
        std::string settings = page->getScopeParent() == run.pages[0]->getScopeParent() ? "" : "elsewhere ";
        for (const auto& entry : side->asProperty())
            settings += entry.first + "=" + text(side, entry.first) + " ";
        out.push_back(settings);
    }
    return out;
}

TEST(BookletLayoutTest, ALongDocumentHoldsABoundedNumberOfPagesAndGivesTheSameSheets) {
    // Plain pages; pages drawn in a custom square, which a held side draws them in as well; and
    // sheets given the job's paper, which a held side's sheet, made when first read, is given too.
    struct Kind {
        const char* name;
        QvTesting::LayoutSettings job, page;
    };
    const Kind kinds[] = {
        {"plain", {}, {}},
        {"custom square", {}, {{"ScaleType", "CustomSquare"}, {"CustomSquareScale", "50"}}},
        {"the job's paper",
         {{"PrintPaperSize", "Original"}, {"PaperSize", "A4"}, {"MediaSizeWidth", "210.5"}, {"MediaSizeHeight", "297"}},
         {}}};
    for (const Kind& kind : kinds)
        for (int pages : {int(SubfilterPageLayout_Booklet::kPagesHeldInMemory), 1000}) {
            SCOPED_TRACE(std::to_string(pages) + " " + kind.name);
            const std::vector<InPage> document(size_t(pages), InPage{W, H, kind.page, 3});
            const BookletRun held = runBooklet(kind.job, document);
            EXPECT_LE(held.heldInMemory, SubfilterPageLayout_Booklet::kPagesHeldInMemory);
            size_t sidesInMemory = 0;
            for (const auto& cache : held.out)
                sidesInMemory += pageOf(cache) && !cache->isDeflated() ? 1 : 0;
            EXPECT_LE(sidesInMemory, SubfilterPageLayout_Booklet::kPagesHeldInMemory);
            const size_t sides = size_t((pages + 3) / 4 * 2);
            // A held side holds no sheet until it is read.
            EXPECT_EQ(held.sheetsUnmade, sides - std::min(sides, SubfilterPageLayout_Booklet::kPagesHeldInMemory));
            // The same document with every page and side spilled from the start.
            QvPlatform::Memory::setAvailable(8ull << 30, 100ull << 20);
            const BookletRun spilled = runBooklet(kind.job, document);
            QvPlatform::Memory::reset();
            EXPECT_EQ(spilled.heldInMemory, 0u);
            EXPECT_EQ(spilled.sheetsUnmade, sides);
            const std::vector<std::string> a = sideTexts(held), b = sideTexts(spilled);
            ASSERT_EQ(a.size(), sides);
            EXPECT_TRUE(a == b);
            const std::vector<std::string> settings = sideSettings(held);
            EXPECT_EQ(settings, sideSettings(spilled));
            EXPECT_EQ(settings.back(), settings.front());
            EXPECT_NE(settings.front().find(kind.job.empty() ? "Orientation=Landscape" : "A4_MediaSizeWidth=210.5"),
                      std::string::npos)
                << settings.front();
            EXPECT_NE(a.back().find("p" + std::to_string(pages / 2) + ".3"), std::string::npos) << a.back();
        }
}

} // namespace

// The sides of a long document, read back last first once the placed pages have left the work
// buffer, or once the subfilter itself is gone: each held side is built as it is first read, and
// still holds what it holds when the sides are read in order. A first-page-only
// watermark goes with the first page that carries one in placing order, whichever side is read
// first.
TEST(BookletLayoutTest, HeldSidesReadBackInAnyOrderHoldWhatTheyWouldInOrder) {
    auto run = [](bool lastFirst, bool subfilterGone = false) {
        auto owned = std::make_unique<Booklet>(QvTesting::LayoutSettings{{"_2SidePrinting", "Booklet"}});
        Booklet& booklet = *owned;
        for (int n = 1; n <= 40; ++n) {
            Page page = testPage(W, H, {}, 1);
            page->getChild(0)->setAttr("Name", Dom::Attribute("p" + std::to_string(n)));
            // Side 17 holds pages 17 (right) and 24 (left), side 18 pages 23 and 18: both held.
            if (n == 23 || n == 24)
                giveWatermark(page, false, true);
            booklet.run(page);
        }
        Caches sides;
        for (const auto& cache : booklet.endDocument())
            if (pageOf(cache))
                sides.push_back(cache);
        EXPECT_TRUE(sides.back()->isDeflated()) << "the last side is held";
        // The next page lets the placed pages out of the work buffer before any side is read.
        booklet.run(testPage(W, H, {}, 1));
        if (subfilterGone)
            owned.reset();
        std::vector<std::string> texts(sides.size());
        for (size_t k = 0; k < sides.size(); ++k) {
            const size_t i = lastFirst ? sides.size() - 1 - k : k;
            sides[i]->inflate();
            for (const Placement& p : placementsOf(sides[i]->getFixedPage()))
                texts[i] += "[" + childNames(SmartPtr<Dom::INode>(p.clip.get())) + "]";
        }
        return texts;
    };
    const std::vector<std::string> inOrder = run(false), lastFirst = run(true);
    ASSERT_EQ(inOrder.size(), 20u);
    EXPECT_EQ(inOrder[0], "[p1][p40]");
    EXPECT_EQ(inOrder[16], "[p17][p24 wm]");
    EXPECT_EQ(inOrder[17], "[p23][p18]") << "one first-page-only watermark";
    EXPECT_EQ(inOrder[19], "[p21][p20]");
    EXPECT_EQ(lastFirst, inOrder);
    EXPECT_EQ(run(false, true), inOrder);
}
