// The watermark's settings: when a job is stamped, where the text goes and how it is turned and
// sized, which pages get it, and where the subfilter runs. No assistant is installed here, so
// every stamp is the bare Path a failed request leaves.
#include "OneSubfilter.h"
#include "WatermarkAssistant.h"
#include "watermark/SubfilterWatermark.h"

#include "pdlsupport/JobSettingQueries.h"
#include "pdlsupport/SubfilterSorter_DriverCustom.h"

namespace {

using namespace Qvist;
using namespace StockTesting;
using QvTesting::LayoutSettings;

using Watermark = OneSubfilter<SubfilterWatermark>;

constexpr float kWidth = 4960, kHeight = 7016;

// Takes the list by value and puts the entry that switches the watermark on in front, so the
// caller's list stays as it was.
LayoutSettings on(LayoutSettings more = {}) {
    more.insert(more.begin(), {"Watermark", "Watermark"});
    return more;
}

// The number of pages of the run that gained a child.
std::string stamped(Watermark& w, const std::vector<LayoutSettings>& pages) {
    std::string which;
    // The same filter takes the pages in turn, so the state one page leaves behind acts on the
    // next.
    for (size_t i = 0; i < pages.size(); ++i) {
        // The page is asked for with two children, so a third one in the output is the stamped
        // Path.
        Caches out = w.run(testPage(kWidth, kHeight, pages[i], 2));
        if (out.size() == 1 && pageOf(out[0])->getNumChildren() == 3)
            which += (which.empty() ? "" : " ") + std::to_string(i + 1);
    }
    return which;
}

// Each case puts its settings on the job, runs one plain page and then decodes the request record
// from the filter's state, which is still the state the stamp was made with.
TEST(WatermarkSettingsTest, TheRequestCarriesTheAnchorAlignmentsSizeAngleAndStyle) {
    struct Case {
        const char* name;
        LayoutSettings settings;
        // -1 is the value both alignments start with, so it stands for no letter having matched.
        int32_t pointSize, angle, horizontal, vertical;
        bool bold, italic;
    };
    // The fifth case is picked out by its index when x is checked, so a case added before it would
    // move that index. Its "xC" holds a known letter, but the first character x matches none, so
    // the alignment stays -1 while the width still counts as given.
    const Case cases[] = {
        {"nothing given: the centre, no alignment", {}, 72, 0, -1, -1, false, false},
        {"centred both ways",
         {{"WatermarkTextWidth", "C"}, {"WatermarkTextHeight", "C"}},
         72,
         0,
         6,
         24,
         false,
         false},
        {"left and top",
         {{"WatermarkTextWidth", "L"}, {"WatermarkTextHeight", "U"}},
         72,
         0,
         0,
         0,
         false,
         false},
        {"right and bottom",
         {{"WatermarkTextWidth", "R"}, {"WatermarkTextHeight", "L"}},
         72,
         0,
         2,
         8,
         false,
         false},
        {"a width holding C but beginning otherwise",
         {{"WatermarkTextWidth", "xC"}, {"WatermarkTextHeight", "C"}},
         72,
         0,
         -1,
         24,
         false,
         false},
        {"size 2 is raised", {{"WatermarkTextFontSize", "2"}}, 6, 0, -1, -1, false, false},
        {"size 500 is lowered", {{"WatermarkTextFontSize", "500"}}, 300, 0, -1, -1, false, false},
        {"angle 45", {{"WatermarkTextAngle", "45"}}, 72, -45, -1, -1, false, false},
        {"angle 370", {{"WatermarkTextAngle", "370"}}, 72, -10, -1, -1, false, false},
        {"angle -90", {{"WatermarkTextAngle", "-90"}}, 72, 90, -1, -1, false, false},
        {"bold italic", {{"WatermarkTextStyle", "FontStyle_BoldItalic"}}, 72, 0, -1, -1, true, true},
    };
    for (const Case& c : cases) {
        // A new filter for each case, since remembered settings and alignments would otherwise
        // carry over from the case before.
        Watermark w(on(c.settings));
        // The run has to come before the record is read: the page size and the final anchor are
        // set only while a page is filtered.
        ASSERT_EQ(w.run(testPage(kWidth, kHeight, {}, 2)).size(), 1u) << c.name;
        const WatermarkRecord r = WatermarkRecord::read(w.filter->encodeRequest());
        EXPECT_EQ(r.pointSize, c.pointSize) << c.name;
        EXPECT_EQ(r.angle, float(c.angle)) << c.name;
        EXPECT_EQ(r.horizontal, c.horizontal) << c.name;
        EXPECT_EQ(r.vertical, c.vertical) << c.name;
        EXPECT_EQ(r.bold, c.bold) << c.name;
        EXPECT_EQ(r.italic, c.italic) << c.name;
        EXPECT_EQ(r.resolution, 600) << c.name;
        // No case names a font, so the remembered default shows.
        EXPECT_EQ(r.face, "Arial") << c.name;
        // An exact comparison holds because the size is copied, not computed, and a float
        // represents both whole numbers.
        EXPECT_EQ(r.pageWidth, kWidth) << c.name;
        EXPECT_EQ(r.pageHeight, kHeight) << c.name;
        // The anchor by the alignments and the paper's margins; the page centre without them.
        float left = 0, right = 0, top = 0, bottom = 0;
        // The margins come from the helper the filter itself uses, so no margin figures are fixed
        // here.
        getDefMargin(&left, &right, &top, &bottom, ScopeNodePtr(w.controller->getJob().get()));
        // For alignment 6 the filter centres between the margins, (width - left - right) / 2 +
        // left, which equals kWidth / 2 only while the left and right margins are the same.
        // Alignment 24 needs the same of top and bottom.
        const float x = c.horizontal == 0 ? left : c.horizontal == 2 ? kWidth - right : kWidth / 2;
        const float y = c.vertical == 0 ? top : c.vertical == 8 ? kHeight - bottom : kHeight / 2;
        // A width given without a letter it knows leaves x where it stood (0 at the job's start).
        EXPECT_FLOAT_EQ(r.x, c.name == cases[4].name ? 0 : x) << c.name;
        EXPECT_FLOAT_EQ(r.y, y) << c.name;
    }
}

TEST(WatermarkSettingsTest, OnlyAWatermarkJobBelowFullTransparencyIsStamped) {
    struct Case {
        const char* name;
        LayoutSettings job;
        bool stamped;
    };
    const Case cases[] = {
        {"on", on(), true},
        {"transparency 100 switches it off", on({{"WatermarkTextTransparency", "100"}}), false},
        {"transparency 99", on({{"WatermarkTextTransparency", "99"}}), true},
        {"another value", {{"Watermark", "None"}}, false},
        {"no setting", {}, false},
    };
    for (const Case& c : cases) {
        Watermark w(c.job);
        // One page without settings of its own is run, so the result is "1" or empty.
        EXPECT_EQ(stamped(w, {{}}), c.stamped ? "1" : "") << c.name;
        EXPECT_EQ(w.filter->enabled(), c.stamped) << c.name;
        // The marker is set before the decision whether to stamp, so jobs left alone carry it too.
        EXPECT_TRUE(holdsEntry(w.filter->getJob(), "ProcessedPageWatermark")) << c.name;
    }
}

TEST(WatermarkSettingsTest, FirstPageOnlyStampsTheFirstPageThatIsNotBlank) {
    {
        Watermark w(on({{"FirstPageOnly", "true"}}));
        // The blank page leaves the first-page state pending, so page 2 takes the stamp, and the
        // end of page 2 clears the state before page 3.
        EXPECT_EQ(stamped(w, {{{"PageStyle", "Blank"}}, {}, {}}), "2");
    }
    {
        // A page's false does not clear the job's true.
        Watermark w(on({{"FirstPageOnly", "true"}}));
        // The job's true is remembered before page 1 is read, so page 1 is stamped as the first
        // and page 2 is not.
        EXPECT_EQ(stamped(w, {{{"FirstPageOnly", "false"}}, {}}), "1");
    }
    {
        Watermark w(on());
        EXPECT_EQ(stamped(w, {{{"PageStyle", "Blank"}}, {}, {}}), "2 3");
    }
}

TEST(WatermarkSettingsTest, SettingsReadAreMaskedOnEveryScope) {
    Watermark w(on({{"WatermarkText", "SECRET"}, {"WatermarkTextAngle", "30"}}));
    // The font size sits on the page and the other settings on the job, so both scopes are
    // covered. The pointer is kept to look at the page after the run.
    SmartPtr<Dom::FixedPage> page = testPage(kWidth, kHeight, {{"WatermarkTextFontSize", "40"}}, 0);
    ASSERT_EQ(w.run(page).size(), 1u);
    const WatermarkRecord r = WatermarkRecord::read(w.filter->encodeRequest());
    EXPECT_EQ(r.text, "SECRET");
    EXPECT_EQ(r.pointSize, 40);
    Dom::ScopeNode& scope = *page;
    for (const char* name : {"Watermark", "WatermarkText", "WatermarkTextAngle", "WatermarkTextFontSize"}) {
        EXPECT_EQ(scope.getPropertyBlock(name).propertyType(), PropertyValue::Empty) << name;
        EXPECT_FALSE(w.controller->getJob()->hasProperty(name, true)) << name;
    }
    // Remembered from the job, the text reaches later pages of other documents too.
    ASSERT_EQ(w.run(testPage(kWidth, kHeight, {}, 0)).size(), 1u);
    // The job's setting is masked by now, so the text comes from the remembered value.
    EXPECT_EQ(WatermarkRecord::read(w.filter->encodeRequest()).text, "SECRET");
}

// configureSorter is called directly, with no page run. The jobs need not set "Watermark", because
// the sorting does not look at it.
TEST(WatermarkSettingsTest, OccurrenceNoneMovesTheWatermarkBehindImposition) {
    struct Case {
        const char* name;
        LayoutSettings job;
        size_t watermark, pagescale;
    };
    // 1450 is the booklet weight 1400 plus 50, and 1525 is that 1450 plus 75; 400 and 1000 are the
    // weights left untouched.
    const Case cases[] = {
        {"booklet", {{"WatermarkOccurance", "None"}, {"_2SidePrinting", "Booklet"}}, 1450, 1000},
        {"4 up", {{"WatermarkOccurance", "None"}, {"Nin1PagesPerSheet", "4"}}, 1450, 1000},
        {"1 up is not imposed", {{"WatermarkOccurance", "None"}, {"Nin1PagesPerSheet", "1"}}, 400, 1000},
        {"booklet with custom margins",
         {{"WatermarkOccurance", "None"}, {"_2SidePrinting", "Booklet"}, {"CustomMargin", "CustomMargin"}},
         1450,
         1525},
        {"another occurrence", {{"WatermarkOccurance", "PerPage"}, {"_2SidePrinting", "Booklet"}}, 400, 1000},
        {"no occurrence", {{"_2SidePrinting", "Booklet"}}, 400, 1000},
    };
    for (const Case& c : cases) {
        Watermark w(c.job);
        // configureSorter writes into the sorter's table, so each case needs a fresh one.
        SubfilterSorter_DriverCustom sorter;
        w.filter->configureSorter(w.controller, &sorter);
        EXPECT_EQ(sorter.getComparator().weights.at("watermark"), c.watermark) << c.name;
        EXPECT_EQ(sorter.getComparator().weights.at("pagescale"), c.pagescale) << c.name;
    }
    // Weights are read without entering names the table lacks.
    Watermark w(
        {{"WatermarkOccurance", "None"}, {"_2SidePrinting", "Booklet"}, {"CustomMargin", "CustomMargin"}});
    SubfilterSorter_DriverCustom sorter;
    // With these names gone their weights read as 0, so neither branch adds a weight.
    sorter.getComparator().weights.erase("pagelayout.booklet");
    sorter.getComparator().weights.erase("pagelayout.nup");
    w.filter->configureSorter(w.controller, &sorter);
    EXPECT_EQ(sorter.getComparator().weights.count("pagelayout.booklet"), 0u);
    EXPECT_EQ(sorter.getComparator().weights.count("pagelayout.nup"), 0u);
    EXPECT_EQ(sorter.getComparator().weights.at("watermark"), 400u);
}

} // namespace
