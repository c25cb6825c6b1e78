// The n-up layout: pages of a job placed in the cells of new sheets, with borders, a binding
// gutter and an image shift.
#include "NupSheets.h"
#include "SubfilterPageLayoutNup.h"

#include "testing/CaptureLogger.h"
#include "testing/Golden.h"
#include "testing/PageText.h"

#include "dom/JobNode.h"
#include "dom/PathElement.h"
#include "dom/SolidColourBrush.h"

#include <functional>
#include <memory>

namespace {

using namespace Qvist;
using namespace StockTesting;

using Nup = OneSubfilter<SubfilterPageLayoutNup>;
using Page = SmartPtr<Dom::FixedPage>;

// 5100 by 6600 device pixels at 600 dpi, the unit of every length below unless a setting is given
// in micrometres.
const float W = QvTesting::kLetterWidth, H = QvTesting::kLetterHeight;
// The device margins of Letter, and the gap between cells, at 600 dpi.
const float kMargin = 100, kGap = 100;

// The settings here belong to the page itself, while the first argument of runNup holds those of
// the job. By default a portrait Letter page without entries of its own.
struct InPage {
    float width = W, height = H;
    QvTesting::LayoutSettings settings;
};

// Keeps the subfilter alive after the run, since the checks still read its job, its controller and
// whether it is enabled. The inputs are kept to tell a page passed through from a new sheet.
struct NupRun {
    std::unique_ptr<Nup> nup;
    Caches out;
    std::vector<Page> sheets;
    std::vector<Page> inputs;
};

// The job of the pages through the subfilter alone, then the document's end. Page n's one
// child is named "p<n>".
NupRun runNup(const QvTesting::LayoutSettings& settings, const std::vector<InPage>& pages) {
    // Everything that leaves the subfilter is gathered in one list, in the order it came out, and
    // the sheets are picked from that list at the end.
    NupRun run;
    run.nup = std::make_unique<Nup>(settings);
    for (size_t n = 0; n < pages.size(); ++n) {
        Page page = testPage(pages[n].width, pages[n].height, pages[n].settings, 1);
        // Names count from 1, so the first page's content is "p1" wherever it ends up, which is
        // how placedNames follows pages onto sheets.
        page->getChild(0)->setAttr("Name", Dom::Attribute("p" + std::to_string(n + 1)));
        // The same page object is stored and passed on, so that a check can compare pointers.
        run.inputs.push_back(page);
        for (const auto& cache : run.nup->run(page))
            run.out.push_back(cache);
    }
    // A sheet that is not full is released only here: of seven pages at 4-up, p5 to p7 would be
    // missing without this step.
    for (const auto& cache : run.nup->endDocument())
        run.out.push_back(cache);
    run.sheets = pagesOf(run.out);
    return run;
}

std::vector<InPage> letters(int count, const QvTesting::LayoutSettings& settings = {}) {
    // The settings are repeated on each page, not set on the job.
    return std::vector<InPage>(size_t(count), InPage{W, H, settings});
}

// The names of the content placed on the sheet, page by page.
std::vector<std::string> placedNames(const Page& sheet) {
    std::vector<std::string> names;
    // Reads the direct children of each clip canvas. Content scaled by CustomSquare sits one
    // canvas deeper, so that test looks up the name itself.
    for (const Placement& p : placementsOf(SmartPtr<Dom::INode>(sheet.get())))
        names.push_back(childNames(SmartPtr<Dom::INode>(p.clip.get())));
    return names;
}

// Reads the job as the subfilter left it, so the marks it wrote during the run are seen next to
// the settings it was given.
std::string jobText(const NupRun& run, const std::string& name) {
    return text(SmartPtr<Dom::ScopeNode>(run.nup->filter->getJob().get()), name);
}

// Each row brings its own check, run on the finished job. An ASSERT inside a check leaves only
// that lambda, so the rows after it still run.
TEST(NupLayoutTest, TheSheetsOfAJobFollowTheSettingsOfTheLayout) {
    struct Case {
        const char* name;
        QvTesting::LayoutSettings settings;
        std::vector<InPage> pages;
        std::function<void(const NupRun&)> check;
    };
    // With the layout off, the very same page objects must come out, in order and in equal number,
    // and the job must get no "NupCounter".
    auto off = [](const NupRun& run) {
        EXPECT_FALSE(run.nup->filter->enabled());
        ASSERT_EQ(run.sheets.size(), run.inputs.size());
        for (size_t i = 0; i < run.sheets.size(); ++i)
            EXPECT_EQ(run.sheets[i].get(), run.inputs[i].get());
        EXPECT_FALSE(holdsEntry(SmartPtr<Dom::ScopeNode>(run.nup->filter->getJob().get()), "NupCounter"));
    };
    // The counter multiplies: a job that already holds 4 and is laid out at 2-up ends at 4 * 2 =
    // 8, where adding would give 6. A job without the entry ends at the pages per sheet, as the
    // seven-page test below shows.
    const Case cases[] = {
        {"1 per sheet leaves the layout off", {{"Nin1PagesPerSheet", "1"}}, letters(3), off},
        {"3 per sheet leaves the layout off", {{"Nin1PagesPerSheet", "3"}}, letters(3), off},
        {"12 per sheet leaves the layout off", {{"Nin1PagesPerSheet", "12"}}, letters(3), off},
        {"a job counter of 4 at 2-up gives 8",
         {{"Nin1PagesPerSheet", "2"}, {"NupCounter", "4"}},
         letters(2),
         [](const NupRun& run) { EXPECT_EQ(jobText(run, "NupCounter"), "8"); }},
        {"a page of other paper starts the next sheet",
         {{"Nin1PagesPerSheet", "4"}},
         {InPage{}, InPage{}, InPage{W, H, {{"PaperSize", "A4"}}}, InPage{W, H, {{"PaperSize", "A4"}}},
          InPage{}},
         [](const NupRun& run) {
             // Five pages would fit on two sheets of four. The change to A4 closes the first sheet
             // after two pages and the change back closes the second, so a sheet never mixes
             // papers. All five pages measure the same; only their "PaperSize" differs.
             ASSERT_EQ(run.sheets.size(), 3u);
             EXPECT_EQ(placedNames(run.sheets[0]), (std::vector<std::string>{"p1", "p2"}));
             EXPECT_EQ(placedNames(run.sheets[1]), (std::vector<std::string>{"p3", "p4"}));
             EXPECT_EQ(placedNames(run.sheets[2]), (std::vector<std::string>{"p5"}));
             // Each sheet takes over the paper of the pages placed on it.
             EXPECT_EQ(text(SmartPtr<Dom::ScopeNode>(run.sheets[0].get()), "PaperSize"), "Letter");
             EXPECT_EQ(text(SmartPtr<Dom::ScopeNode>(run.sheets[1].get()), "PaperSize"), "A4");
             EXPECT_EQ(text(SmartPtr<Dom::ScopeNode>(run.sheets[2].get()), "PaperSize"), "Letter");
         }},
        {"a page wider than tall marked Portrait takes the landscape row",
         {{"Nin1PagesPerSheet", "6"}, {"Orientation", "Portrait"}},
         {InPage{H, W, {}}},
         [](const NupRun& run) {
             ASSERT_EQ(run.sheets.size(), 1u);
             // 3 rows by 2 columns on a portrait sheet, where portrait pages take 2 by 3 on a
             // landscape one.
             EXPECT_EQ(text(SmartPtr<Dom::ScopeNode>(run.sheets[0].get()), "Orientation"), "Portrait");
             EXPECT_FLOAT_EQ(run.sheets[0]->getWidth(), W);
             const Placement p = placementsOf(SmartPtr<Dom::INode>(run.sheets[0].get())).at(0);
             // Two columns leave one gap and three rows leave two: the cell is (5100 - 200 - 100)
             // / 2 = 2400 wide and (6600 - 200 - 200) / 3 = 2066.67 high.
             const float cellW = (W - 2 * kMargin - kGap) / 2, cellH = (H - 2 * kMargin - 2 * kGap) / 3;
             // Maps the part of the page inside its margins, 100 to 6500 across and 100 to 5000
             // down, as the page is wider than tall. Its centre must land on that of the first
             // cell, at 1300, 1133.33.
             const Box box = mapped(p.transform, kMargin, kMargin, H - kMargin, W - kMargin);
             EXPECT_NEAR(box.cx(), kMargin + cellW / 2, 0.01);
             EXPECT_NEAR(box.cy(), kMargin + cellH / 2, 0.01);
         }},
        {"ReversePortrait at 2-up gives a ReverseLandscape sheet of 1 by 2",
         {{"Nin1PagesPerSheet", "2"}, {"Orientation", "ReversePortrait"}},
         letters(2),
         [](const NupRun& run) {
             ASSERT_EQ(run.sheets.size(), 1u);
             EXPECT_EQ(text(SmartPtr<Dom::ScopeNode>(run.sheets[0].get()), "Orientation"),
                       "ReverseLandscape");
             // The job records the orientation of the sheet, not the "ReversePortrait" of the
             // pages.
             EXPECT_EQ(jobText(run, "SheetOrientation"), "ReverseLandscape");
             const std::vector<Placement> p = placementsOf(SmartPtr<Dom::INode>(run.sheets[0].get()));
             ASSERT_EQ(p.size(), 2u);
             // Elements 4 and 5 of a transform are its horizontal and vertical offsets; equal
             // vertical offsets put both pages in the same row.
             EXPECT_NEAR(p[0].transform[5], p[1].transform[5], 0.01) << "one row";
             // The sheet is 6600 wide, so a cell is (6600 - 200 - 100) / 2 = 3150 and the next
             // column begins one gap further, 3250 to the right. Both pages have the same scale,
             // so their offsets differ by exactly this step.
             EXPECT_NEAR(p[1].transform[4] - p[0].transform[4], (H - 2 * kMargin - kGap) / 2 + kGap, 0.01)
                 << "two columns, left to right";
         }},
        {"two landscape pages with R2L put the first page in the lower cell",
         {{"Nin1PagesPerSheet", "2"}, {"Orientation", "Landscape"}, {"Nin1Direction", "R2L"}},
         {InPage{H, W, {}}, InPage{H, W, {}}},
         [](const NupRun& run) {
             ASSERT_EQ(run.sheets.size(), 1u);
             EXPECT_EQ(text(SmartPtr<Dom::ScopeNode>(run.sheets[0].get()), "Orientation"), "Portrait");
             const std::vector<Placement> p = placementsOf(SmartPtr<Dom::INode>(run.sheets[0].get()));
             ASSERT_EQ(p.size(), 2u);
             // Vertical offsets grow downwards, so the larger one is the lower cell. The cells lie
             // 3250 apart, far more than the 1000 asked for.
             EXPECT_GT(p[0].transform[5], p[1].transform[5] + 1000);
             EXPECT_NEAR(p[0].transform[4], p[1].transform[4], 0.01);
         }},
        {"media taller than wide on a Landscape sheet swaps its sides",
         {{"Nin1PagesPerSheet", "2"}},
         letters(1),
         [](const NupRun& run) {
             ASSERT_EQ(run.sheets.size(), 1u);
             // One portrait page at 2-up needs a landscape sheet, so the Letter sides change
             // places: 6600 wide, 5100 high.
             EXPECT_FLOAT_EQ(run.sheets[0]->getWidth(), H);
             EXPECT_FLOAT_EQ(run.sheets[0]->getHeight(), W);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh subfilter and fresh pages for each row, so no counter or open sheet carries
        // over.
        c.check(runNup(c.settings, c.pages));
    }
}

TEST(NupLayoutTest, SevenPagesAtFourUpGiveTwoSheetsAndTheJobMarks) {
    // Seven is no multiple of four, which covers both ways a sheet leaves: when its last cell is
    // filled and when the document ends.
    NupRun run = runNup({{"Nin1PagesPerSheet", "4"}, {"Orientation", "Portrait"}}, letters(7));
    ASSERT_EQ(run.sheets.size(), 2u);
    EXPECT_EQ(placedNames(run.sheets[0]), (std::vector<std::string>{"p1", "p2", "p3", "p4"}));
    EXPECT_EQ(placedNames(run.sheets[1]), (std::vector<std::string>{"p5", "p6", "p7"}));
    std::string sheets;
    // Both sheets go into one text, so the golden file fixes their order as well as what each
    // holds.
    for (const Page& sheet : run.sheets)
        sheets += QvTesting::pageText(SmartPtr<Dom::INode>(sheet.get()));
    EXPECT_GOLDEN("subfilters/stockfilters/tests/golden/nup-seven-pages-4-up.txt", sheets);

    EXPECT_EQ(jobText(run, "NupCounter"), "4");
    EXPECT_EQ(jobText(run, "JobOrientation"), "Portrait");
    EXPECT_EQ(jobText(run, "SheetOrientation"), "Portrait");
    // The same count is also left on the controller's job, as a number and not as the text of the
    // "NupCounter" entry.
    const Property processed = run.nup->controller->getJob()->getProperty("NupProcessed");
    EXPECT_EQ(processed, PropertyValue(4));
    for (const Page& sheet : run.sheets) {
        EXPECT_EQ(sheet->getLang(), "en-US");
        EXPECT_EQ(text(SmartPtr<Dom::ScopeNode>(sheet.get()), "PaperSize"), "Letter");
        EXPECT_TRUE(holdsEntry(SmartPtr<Dom::ScopeNode>(sheet.get()), "ScaleType")) << "masked";
    }
    // The sheet of the first four pages left with the fourth, the last with the document end.
    EXPECT_EQ(run.out.size(), 2u);
}

// "Pages" serves as the counterpart to "Frame": the border is switched on in both runs, but only
// "Frame" may draw paths on the sheet.
TEST(NupLayoutTest, BordersOtherThanPagesGrowTheMarginsAndTraceEachCell) {
    for (const char* type : {"Frame", "Pages"}) {
        SCOPED_TRACE(type);
        NupRun run = runNup({{"Nin1PagesPerSheet", "4"}, {"Nin1Border", "Border"}, {"Nin1BorderType", type}},
                            letters(4));
        ASSERT_EQ(run.sheets.size(), 1u);
        const auto borders = pathsOf(SmartPtr<Dom::INode>(run.sheets[0].get()));
        if (std::string(type) == "Pages") {
            EXPECT_TRUE(borders.empty());
            continue;
        }
        ASSERT_EQ(borders.size(), 4u);
        // One 96th of an inch at 600 dpi, 6.25 pixels. It is both the thickness of the line and
        // the amount by which each margin grows.
        const float grow = 600.0f / 96;
        // With margins of 106.25 a cell is (5100 - 212.5 - 100) / 2 = 2393.75 by (6600 - 212.5 -
        // 100) / 2 = 3143.75.
        const float cellW = (W - 2 * (kMargin + grow) - kGap) / 2,
                    cellH = (H - 2 * (kMargin + grow) - kGap) / 2;
        for (size_t i = 0; i < 4; ++i) {
            // Cells run along the rows first: i % 2 is the column and i / 2 the row. Cell 3 starts
            // at x = 106.25 + 2493.75 = 2600 and y = 106.25 + 3243.75 = 3350.
            const float x = kMargin + grow + float(i % 2) * (cellW + kGap);
            const float y = kMargin + grow + float(i / 2) * (cellH + kGap);
            // An exact comparison can hold here because these values are all multiples of a
            // quarter, which a float stores without rounding.
            EXPECT_EQ(*borders[i]->getPathData(), Path(Rect(x, y, cellW, cellH))) << "cell " << i;
            EXPECT_FLOAT_EQ(borders[i]->getStrokeThickness(), grow);
            auto* stroke = dynamic_cast<Dom::SolidColourBrush*>(borders[i]->getStroke().get());
            ASSERT_TRUE(stroke);
            EXPECT_EQ(stroke->getColour().colour(), Colour(0, 0, 0, 255).colour());
            EXPECT_FALSE(borders[i]->getFill());
        }
    }
}

// The grid of the pages per sheet, as rows by columns, for portrait and for landscape pages.
struct Grid {
    // turnsAgainstPages is set where the sheet lies across the pages: six portrait pages stand 2
    // by 3 on a landscape sheet. Square grids keep the orientation of the pages and have equal
    // rows and columns either way.
    int pages, rows, columns, landscapeRows, landscapeColumns;
    bool turnsAgainstPages;
};
const Grid kGrids[] = {{2, 1, 2, 2, 1, true}, {4, 2, 2, 2, 2, false}, {6, 2, 3, 3, 2, true},
                       {8, 2, 4, 4, 2, true}, {9, 3, 3, 3, 3, false}, {16, 4, 4, 4, 4, false}};

// Runs every grid with both page shapes, with rotation and border on and off, 48 jobs in all. The
// cells are worked out afresh from the size of the sheet, then each page's content is mapped onto
// the sheet and compared with its cell.
TEST(NupLayoutTest, EachPageContentLiesCentredInsideItsCell) {
    for (const Grid& grid : kGrids)
        for (bool landscape : {false, true})
            for (bool rotate : {false, true})
                for (bool border : {false, true}) {
                    SCOPED_TRACE(std::to_string(grid.pages) + (landscape ? " landscape" : " portrait") +
                                 (rotate ? ", rotation" : "") + (border ? ", border" : ""));
                    // The job is portrait: landscape pages are turned where rotation is on and
                    // the grid does not suit them.
                    QvTesting::LayoutSettings settings = {{"Nin1PagesPerSheet", std::to_string(grid.pages)},
                                                          {"Orientation", "Portrait"}};
                    if (rotate)
                        settings.emplace_back("Nin1Rotation", "RotateEnabled");
                    if (border)
                        settings.insert(settings.end(),
                                        {{"Nin1Border", "Border"}, {"Nin1BorderType", "Frame"}});
                    // Landscape pages are Letter pages with their sides swapped, without an
                    // "Orientation" of their own.
                    const float pw = landscape ? H : W, ph = landscape ? W : H;
                    // Exactly as many pages as cells, so one full sheet comes out and each cell is
                    // checked.
                    NupRun run =
                        runNup(settings, std::vector<InPage>(size_t(grid.pages), InPage{pw, ph, {}}));
                    ASSERT_EQ(run.sheets.size(), 1u);
                    const Page& sheet = run.sheets[0];
                    // The grid follows the pages' shape, or the job's orientation where rotation
                    // is on and the sheet turns against the pages.
                    const bool landscapeRow = landscape && !(rotate && grid.turnsAgainstPages);
                    const int rows = landscapeRow ? grid.landscapeRows : grid.rows;
                    const int columns = landscapeRow ? grid.landscapeColumns : grid.columns;
                    const float margin = kMargin + (border ? 600.0f / 96 : 0);
                    // Taken from the sheet and not from W and H, as the sheet may lie either way.
                    // Eight portrait pages on a sheet of 6600 by 5100 get cells of (6600 - 200 -
                    // 300) / 4 = 1525 by (5100 - 200 - 100) / 2 = 2400.
                    const double cellW = (sheet->getWidth() - 2 * margin - (columns - 1) * kGap) / columns;
                    const double cellH = (sheet->getHeight() - 2 * margin - (rows - 1) * kGap) / rows;
                    const std::vector<Placement> placed = placementsOf(SmartPtr<Dom::INode>(sheet.get()));
                    ASSERT_EQ(placed.size(), size_t(grid.pages));
                    for (int i = 0; i < grid.pages; ++i) {
                        // Page i belongs in column i % columns of row i / columns, so this fixes
                        // the reading order as well as the position.
                        const double x0 = margin + (i % columns) * (cellW + kGap);
                        const double y0 = margin + (i / columns) * (cellH + kGap);
                        // Uses the plain device margin even with a border: the border narrows the
                        // cells of the sheet, not the content area of the page.
                        const Box box =
                            mapped(placed[size_t(i)].transform, kMargin, kMargin, pw - kMargin, ph - kMargin);
                        // A thousandth of the longer cell side, so it grows with the cells: 2.4
                        // pixels for a cell of 1525 by 2400.
                        const double tolerance = 1e-3 * std::max(cellW, cellH);
                        EXPECT_GE(box.x0, x0 - tolerance) << "page " << i;
                        EXPECT_GE(box.y0, y0 - tolerance) << "page " << i;
                        EXPECT_LE(box.x1, x0 + cellW + tolerance) << "page " << i;
                        EXPECT_LE(box.y1, y0 + cellH + tolerance) << "page " << i;
                        EXPECT_NEAR(box.cx(), x0 + cellW / 2, tolerance) << "page " << i;
                        EXPECT_NEAR(box.cy(), y0 + cellH / 2, tolerance) << "page " << i;
                        // One side of the content touches its cell: it is as large as it fits.
                        EXPECT_TRUE(std::abs(box.x1 - box.x0 - cellW) < tolerance ||
                                    std::abs(box.y1 - box.y0 - cellH) < tolerance)
                            << "page " << i;
                    }
                }
}

// The clip of the first page placed on the first sheet, as text.
std::string firstClip(const NupRun& run) {
    // The clip is in the page's own coordinates, before it is scaled into a cell, so its numbers
    // show the page margins directly. at() throws when there is no sheet or no placed page, which
    // fails the test instead of reading past the end.
    return placementsOf(SmartPtr<Dom::INode>(run.sheets.at(0).get())).at(0).clip->getClipRegionString();
}

TEST(NupLayoutTest, PageMarginsComeTurnedScaledAwayOrCustom) {
    struct Case {
        const char* name;
        QvTesting::LayoutSettings settings;
        InPage page;
        std::string clip;
    };
    // Custom margins are in micrometres: 25400 is an inch, 600 pixels, so left 600, right 5100 -
    // 300 = 4800, top 200 and bottom 6600 - 100 = 6500. That row also sets the ScaleType which, on
    // its own, takes no margins, so the custom ones win over it. In the turned row the 300 of top
    // and bottom go to the sides, giving 300 to 6300 across and about 252 to 4848 down. The texts
    // hold float rounding such as 251.99998 and are compared literally.
    const Case cases[] = {
        {"device margins", {}, InPage{}, "F 0 M 100,100 L 5000,100 5000,6500 100,6500 100,100 Z "},
        // 13 by 19 inch paper has margins of 252 left and right, 300 top and bottom.
        {"a landscape page takes them turned",
         {{"PaperSize", "_13x19inch"}, {"Orientation", "Landscape"}},
         InPage{H, W, {}},
         "F 0 M 300,251.99998 L 6300,251.99998 6300,4848 300,4848 300,251.99998 Z "},
        {"MediaSizeToPageMediaSize takes none",
         {{"ScaleType", "MediaSizeToPageMediaSize"}},
         InPage{},
         "F 0 M 0,0 L 5100,0 5100,6600 0,6600 0,0 Z "},
        {"a booklet job takes none",
         {{"_2SidePrinting", "Booklet"}},
         InPage{},
         "F 0 M 0,0 L 5100,0 5100,6600 0,6600 0,0 Z "},
        {"custom margins replace them",
         {{"CustomMargin", "CustomMargin"},
          {"CustomMarginLeft", "25400"},
          {"CustomMarginRight", "12700"},
          {"CustomMarginTop", "8466.667"},
          {"CustomMarginBottom", "4233.333"},
          {"ScaleType", "MediaSizeToPageMediaSize"}},
         InPage{},
         "F 0 M 600,200 L 4800,200 4800,6500 600,6500 600,200 Z "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QvTesting::LayoutSettings settings = {{"Nin1PagesPerSheet", "4"}};
        settings.insert(settings.end(), c.settings.begin(), c.settings.end());
        // A single page at 4-up, so the sheet comes out with the end of the document.
        NupRun run = runNup(settings, {c.page});
        ASSERT_EQ(run.sheets.size(), 1u);
        EXPECT_EQ(firstClip(run), c.clip);
    }
}

TEST(NupLayoutTest, ACustomSquareScalesThePageContentAboutItsMarginCorner) {
    // Both scale settings stand on the page and not on the job, so the layout has to read them
    // page by page.
    NupRun run = runNup({{"Nin1PagesPerSheet", "4"}},
                        {InPage{W, H, {{"ScaleType", "CustomSquare"}, {"CustomSquareScale", "50"}}}});
    ASSERT_EQ(run.sheets.size(), 1u);
    const Placement p = placementsOf(SmartPtr<Dom::INode>(run.sheets[0].get())).at(0);
    ASSERT_EQ(p.clip->getNumChildren(), 1u);
    SmartPtr<Dom::Canvas> square = canvasOf(p.clip->getChild(0));
    ASSERT_TRUE(square);
    // Scaling by half about the corner at 100, 100 needs an offset of 100 - 0.5 * 100 = 50 on both
    // axes, which keeps that corner in place.
    expectTransform(square->getRenderTransform(), {0.5f, 0, 0, 0.5f, 50, 50}, "square");
    EXPECT_EQ(childNames(SmartPtr<Dom::INode>(square.get())), "p1");
    // The clip lies outside the scaled canvas and keeps its full size; only the content within it
    // shrinks.
    EXPECT_EQ(p.clip->getClipRegionString(), "F 0 M 100,100 L 5000,100 5000,6500 100,6500 100,100 Z ");
}

TEST(NupLayoutTest, MarginsThatLeaveNoRoomGiveWayToTheDeviceMarginsOrLeaveThePagesAsTheyAre) {
    // Held to be put back at the end, since each capture below takes the place of the shared
    // logger.
    SmartPtr<Services::Logger> previous = Services::Logger::getInstance();
    // Custom margins wider than the sheet: laid out as without them, no warning.
    {
        // Installed before both runs, so the empty log covers the plain job as well as the one
        // with wide margins.
        SmartPtr<QvTesting::CaptureLogger> log = QvTesting::CaptureLogger::install("warning");
        NupRun plain = runNup({{"Nin1PagesPerSheet", "4"}}, letters(1));
        // 300000 micrometres are about 7087 pixels, so either margin alone is wider than the 5100
        // of the sheet. Equal page texts show that the device margins were used instead.
        NupRun wide = runNup({{"Nin1PagesPerSheet", "4"},
                              {"CustomMargin", "CustomMargin"},
                              {"CustomMarginLeft", "300000"},
                              {"CustomMarginRight", "300000"}},
                             letters(1));
        ASSERT_EQ(wide.sheets.size(), 1u);
        EXPECT_EQ(QvTesting::pageText(SmartPtr<Dom::INode>(wide.sheets[0].get())),
                  QvTesting::pageText(SmartPtr<Dom::INode>(plain.sheets[0].get())));
        EXPECT_TRUE(log->lines().empty()) << log->text();
    }
    // Pages without a size: passed on unchanged, with one warning.
    for (float width : {0.0f, -W, 150.0f}) {
        SCOPED_TRACE(width);
        // A new logger for each width, so the count below starts from nothing.
        SmartPtr<QvTesting::CaptureLogger> log = QvTesting::CaptureLogger::install("warning");
        NupRun run = runNup({{"Nin1PagesPerSheet", "2"}}, {InPage{width, H, {}}, InPage{width, H, {}}});
        // The pages must come out as the same objects and not on a 2-up sheet.
        ASSERT_EQ(run.sheets.size(), 2u);
        EXPECT_EQ(run.sheets[0].get(), run.inputs[0].get());
        EXPECT_EQ(run.sheets[1].get(), run.inputs[1].get());
        // The content still hangs directly on its page, so nothing was moved out before the layout
        // gave up on it.
        EXPECT_EQ(childNames(SmartPtr<Dom::INode>(run.inputs[0].get())), "p1");
        // Two pages fail but only one warning is written.
        EXPECT_EQ(log->lines().size(), 1u) << log->text();
    }
    Services::Logger::setInstance(previous);
}

// The transform of the sheet's gutter canvas, the identity when it has none.
Matrix gutterOf(const Page& sheet) {
    // A gutter canvas is the sheet's single child and itself carries the placed pages. A sheet
    // whose placements are direct children falls through to the identity.
    if (sheet->getNumChildren() == 1)
        if (SmartPtr<Dom::Canvas> only = canvasOf(sheet->getChild(0)))
            if (placementsOf(SmartPtr<Dom::INode>(only.get())).size() > 0)
                return only->getRenderTransform();
    return Matrix();
}

TEST(NupLayoutTest, TheGutterMovesOrShrinksTheSheetAndChangesSideOnMirroredBackSheets) {
    // 4-up Letter sheets are portrait, 5100 by 6600; device margins 100; the offset 5 mm.
    const float off = 5000.0f / 25400 * 600, m = kMargin;
    // The reduced sheet has to fit between the gutter and the margin on the opposite side: (5100 -
    // 118.11 - 100) / 5100 is about 0.957 across, (6600 - 118.11 - 100) / 6600 about 0.967 down.
    const float sLR = (W - off - m) / W, sTB = (H - off - m) / H;
    // Half of what the reduction frees along the other axis, about 141.1 down for side gutters and
    // 84.3 across for top and bottom ones.
    const float cy = (H - H * sLR) * 0.5f, cx = (W - W * sTB) * 0.5f;
    // One scale for both axes, then the offset of the sheet's content.
    struct Side {
        float s, dx, dy;
    };
    struct Case {
        const char* duplex;
        const char* position;
        const char* effect;
        Side front, back;
    };
    // AutoReduction with a left gutter begins at 118.11 on the front and ends at 118.11 + 4881.89
    // = 5000, one margin from the right edge. On a long-edge back the gutter is on the right, so
    // the content begins at the margin of 100 and ends 118.11 before the edge. ParallelShift keeps
    // the size and only changes the sign of the offset.
    const Case cases[] = {
        // Long-edge binding mirrors left and right gutters on the back, short-edge binding top
        // and bottom ones.
        {"LongEdge", "GutterLeft", "ParallelShift", {1, off, 0}, {1, -off, 0}},
        {"LongEdge", "GutterRight", "ParallelShift", {1, -off, 0}, {1, off, 0}},
        {"LongEdge", "GutterTop", "ParallelShift", {1, 0, off}, {1, 0, off}},
        {"LongEdge", "GutterBottom", "ParallelShift", {1, 0, -off}, {1, 0, -off}},
        {"ShortEdge", "GutterLeft", "ParallelShift", {1, off, 0}, {1, off, 0}},
        {"ShortEdge", "GutterRight", "ParallelShift", {1, -off, 0}, {1, -off, 0}},
        {"ShortEdge", "GutterTop", "ParallelShift", {1, 0, off}, {1, 0, -off}},
        {"ShortEdge", "GutterBottom", "ParallelShift", {1, 0, -off}, {1, 0, off}},
        // Shrunk to fit beside the gutter, centred along the other axis.
        {"LongEdge", "GutterLeft", "AutoReduction", {sLR, off, cy}, {sLR, m, cy}},
        {"LongEdge", "GutterRight", "AutoReduction", {sLR, m, cy}, {sLR, off, cy}},
        {"LongEdge", "GutterTop", "AutoReduction", {sTB, cx, off}, {sTB, cx, off}},
        {"LongEdge", "GutterBottom", "AutoReduction", {sTB, cx, m}, {sTB, cx, m}},
        {"ShortEdge", "GutterLeft", "AutoReduction", {sLR, off, cy}, {sLR, off, cy}},
        {"ShortEdge", "GutterRight", "AutoReduction", {sLR, m, cy}, {sLR, m, cy}},
        {"ShortEdge", "GutterTop", "AutoReduction", {sTB, cx, off}, {sTB, cx, m}},
        {"ShortEdge", "GutterBottom", "AutoReduction", {sTB, cx, m}, {sTB, cx, off}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.duplex) + " " + c.position + " " + c.effect);
        NupRun run = runNup({{"Nin1PagesPerSheet", "4"},
                             {"_2SidePrinting", c.duplex},
                             {"Gutter", "Gutter"},
                             {"GutterPosition", c.position},
                             {"GutterEffect", c.effect},
                             {"GutterOffset", "5000"}},
                            letters(12));
        // Twelve pages at 4-up fill three sheets: front, back and front again, so the third shows
        // that the side changes back.
        ASSERT_EQ(run.sheets.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            // Sheets count from 0, so odd indexes are back sides.
            const Side& e = i % 2 ? c.back : c.front;
            expectTransform(gutterOf(run.sheets[i]), {e.s, 0, 0, e.s, e.dx, e.dy},
                            "sheet " + std::to_string(i));
        }
    }
}

TEST(NupLayoutTest, TheImageShiftMovesTheSheetOnlyWithTheGutterOnAndAKnownPosition) {
    struct Case {
        const char* name;
        const char* gutter;
        const char* position;
        // The last two numbers are the horizontal and vertical offsets, so element 4 is the shift
        // across.
        Six transform;
    };
    // 1000 micrometres, about 23.62 pixels.
    const float shift = 1000.0f / 25400 * 600;
    // Each row asks for the same shift. The first shows that a gutter of width 0 still lets it
    // through; the others show that it is dropped together with the gutter.
    const Case cases[] = {
        {"an offset of 0 with a shift", "Gutter", "GutterLeft", {1, 0, 0, 1, shift, 0}},
        {"an unknown position", "Gutter", "GutterMiddle", {1, 0, 0, 1, 0, 0}},
        {"the gutter off", "None", "GutterLeft", {1, 0, 0, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NupRun run = runNup({{"Nin1PagesPerSheet", "4"},
                             {"Gutter", c.gutter},
                             {"GutterPosition", c.position},
                             {"GutterEffect", "ParallelShift"},
                             {"GutterOffset", "0"},
                             {"ImageShiftHorizontal", "1000"}},
                            letters(4));
        ASSERT_EQ(run.sheets.size(), 1u);
        expectTransform(gutterOf(run.sheets[0]), c.transform, "sheet");
        // gutterOf gives the identity both for no canvas and for one that moves nothing. Finding
        // the four pages directly on the sheet settles that no canvas was added.
        if (c.transform[4] == 0) {
            EXPECT_EQ(placementsOf(SmartPtr<Dom::INode>(run.sheets[0].get())).size(), 4u)
                << "no gutter canvas";
        }
    }
}

} // namespace
