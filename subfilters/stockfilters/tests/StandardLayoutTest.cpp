// The standard layout through the whole driver library to a writer that keeps what it gets of
// each page: which sample page each output page carries (or none: a blank), on what paper, and
// the one-sided marks of duplex sheets.
#include "PageRecord.h"

#include "LayoutSheets.h"
#include "NodeCreation.h"
#include "testing/SpoolerFixture.h"

#include "core/Printer.h"
#include "forms/Forms.h"
#include "properties/PropertyValue.h"
#include "qvplatform/Spooler.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace QvTesting;
namespace Sp = QvPlatform::Spooler;

using namespace StockTesting;

// One table row is one job. An expected line reads: P and the sample page's number, or B for a
// blank; then paper source and type; then the page's "PageForceFrontSide"; then the one-sided
// mark. A "-" stands for a property the page doesn't have, so "None -" is a page the layout
// handled without marking, and "- -" one it let through.
class StandardLayoutSheets : public ::testing::TestWithParam<SheetCase> {};

TEST_P(StandardLayoutSheets, EmitThePagesOnTheirSheetsWithTheirPaperAndMarks) {
    const SheetCase& c = GetParam();
    const LayoutJobOutput out = run(c.settings, c.pages, c.shapes);
    EXPECT_EQ(describe(out), c.out) << c.what;
    // Calling back() on an empty list is undefined, so a job that wrote nothing stops the test
    // here.
    ASSERT_FALSE(out.events.empty());
    EXPECT_EQ(out.events.back(), "end") << "the document end reaches the writer";
}

// Pages pass untouched (no "PageForceFrontSide") when the layout does not run.
const SheetCase kPairing[] = {
    // The booklet layout lays the pages out, on two sides of one sheet; the first sheet is the
    // cover, on the cover paper the job leaves unnamed ("0"). The standard layout marks nothing.
    {"a booklet job is the booklet layout's",
     join({{{"_2SidePrinting", "Booklet"}, {"FrontCover", "FrontCover"}}}),
     3,
     {},
     {"P1 0/0 - -", "P2 0/0 - -"}},
    {"no feature asked: disabled", join({kDuplex}), 2, {}, {"P1 Drawer1/Plain - -", "P2 Drawer1/Plain - -"}},
    {"duplex letterhead: a pair, then the last page with a blank back in its own paper",
     join({kDuplex, kLetterHead}),
     3,
     {{3, SamplePageShape{5100, 6600, {{"PaperSource", "Drawer3"}, {"PaperType", "Thick"}}}}},
     {"P1 Drawer1/Plain None -", "P2 Drawer1/Plain None -", "P3 Drawer3/Thick None -",
      "B Drawer3/Thick None -"}},
    {"one-sided letterhead: nothing to do",
     join({kLetterHead}),
     2,
     {},
     {"P1 Drawer1/Plain - -", "P2 Drawer1/Plain - -"}},
    {"A4 portrait then A4 landscape: one sheet",
     join({kDuplex, kLetterHead}),
     2,
     {{1, sized(kA4W, kA4H)}, {2, sized(kA4H, kA4W)}},
     {"P1 Drawer1/Plain None -", "P2 Drawer1/Plain None -"}},
    {"A4 then A3: the A4 page leaves alone",
     join({kDuplex, kLetterHead}),
     2,
     {{1, sized(kA4W, kA4H)}, {2, sized(7015.748f, 9921.26f)}},
     {"P1 Drawer1/Plain None -", "B Drawer1/Plain None -", "P2 Drawer1/Plain None -",
      "B Drawer1/Plain None -"}},
    {"595.0 then 595.05 wide: no change of size",
     join({kDuplex, kLetterHead}),
     2,
     {{1, sized(595.0f, 842.0f)}, {2, sized(595.05f, 842.0f)}},
     {"P1 Drawer1/Plain None -", "P2 Drawer1/Plain None -"}},
    {"back cover _1Side with two pages pending: the next-to-last alone, the last on the cover",
     join({kDuplex,
           {{"BackCover", "BackCover"},
            {"BackCoverPrintStyle", "_1Side"},
            {"BackCoverPaperSource", "Drawer4"}}}),
     4,
     {},
     {"P1 Drawer1/Plain None -", "P2 Drawer1/Plain None -", "P3 Drawer1/Plain None ForceOneSided",
      "P4 Drawer4/Recycled ForceFrontSide ForceOneSided"}},
};
// Pages share a sheet when their sizes agree up to a small tolerance, in either orientation:
// widths 595.0 and 595.05 pair, and so do A4 portrait and landscape. A4 followed by A3 doesn't, so
// the A4 page gets a blank back and leaves, then the A3 page gets its own at the end: two pages,
// four sides. With the _1Side back cover, page 4 goes to the cover paper alone, which leaves page
// 3 without a partner, so both sheets are marked one-sided.
INSTANTIATE_TEST_SUITE_P(Pairing, StandardLayoutSheets, ::testing::ValuesIn(kPairing));

// Rows that name only a cover's drawer expect that drawer's paper type as well: Drawer2 brings
// Colour and Drawer4 brings Recycled. A cover without a print style is a blank sheet. A _2Sides
// cover in a one-sided job has no back to fill, so it takes one page, not two.
const SheetCase kCovers[] = {
    {"a front cover without print style is a blank sheet from its drawer",
     join({{{"FrontCover", "FrontCover"}, {"FrontCoverPaperSource", "Drawer2"}}}),
     2,
     {},
     {"B Drawer2/Colour None -", "P1 Drawer1/Plain None -", "P2 Drawer1/Plain None -"}},
    {"_2Sides in a one-sided job: the first page alone on the cover paper",
     join({{{"FrontCover", "FrontCover"},
            {"FrontCoverPrintStyle", "_2Sides"},
            {"FrontCoverPaperSource", "Drawer2"}}}),
     3,
     {},
     {"P1 Drawer2/Colour None -", "P2 Drawer1/Plain None -", "P3 Drawer1/Plain None -"}},
    {"Manual is looked up as Bypass and stays Manual",
     join({{{"FrontCover", "FrontCover"},
            {"FrontCoverPaperSource", "Manual"},
            {"Bypass_PaperSize", "A5"},
            {"Bypass_PaperType", "Labels"}}}),
     1,
     {},
     {"B Manual/Labels None -", "P1 Drawer1/Plain None -"}},
    {"a duplex job with only a _2Sides back cover marks no sheet one-sided",
     join({kDuplex,
           {{"BackCover", "BackCover"},
            {"BackCoverPrintStyle", "_2Sides"},
            {"BackCoverPaperSource", "Drawer4"}}}),
     3,
     {},
     {"P1 Drawer1/Plain None -", "P2 Drawer1/Plain None -", "P3 Drawer4/Recycled None -"}},
    {"a blank back cover follows the last sheet on its own paper, forced to a front side",
     join({{{"BackCover", "BackCover"},
            {"BackCoverPrintStyle", "Blank"},
            {"BackCoverPaperSource", "Drawer4"}}}),
     2,
     {},
     {"P1 Drawer1/Plain None -", "P2 Drawer1/Plain None -", "B Drawer4/Recycled ForceFrontSide -"}},
};
// In the Manual row the paper is found through the "Bypass_" settings, hence Labels, but the
// source written on the sheet keeps the name the job used. The duplex row with three pages puts
// page 3 on the back cover with neither a blank back nor a mark. In one-sided jobs a blank back
// cover is forced to the front, while a blank front cover isn't.
INSTANTIATE_TEST_SUITE_P(Covers, StandardLayoutSheets, ::testing::ValuesIn(kCovers));

const LayoutSettings kInterleave = {{"Interleave", "Interleave"}, {"InterleavePaperSource", "Drawer3"}};
// This only says that the interleave sheet repeats the page; the paper comes from kInterleave, so
// the rows join the two.
const LayoutSettings kDuplicate = {{"InterleaveDuplicate", "InterleaveDuplicate"}};

// Letterhead decides how a duplex sheet with an unused back leaves. With it, the back is written
// as a blank side of its own; without it, only the front is written and marked ForceOneSided.
// Three interleaved pages make four sheets both ways: eight sides with letterhead (P1 P2, B B, P3
// B, B B), five without (P1 P2, B, P3, B).
const SheetCase kSheets[] = {
    {"the blank back of a lone duplex page",
     join({kDuplex, kLetterHead}),
     1,
     {},
     {"P1 Drawer1/Plain None -", "B Drawer1/Plain None -"}},
    {"a blank front cover in a duplex job is forced to the front and printed one-sided; the pair is not",
     join({kDuplex, {{"FrontCover", "FrontCover"}, {"FrontCoverPaperSource", "Drawer2"}}}),
     2,
     {},
     {"B Drawer2/Colour ForceFrontSide ForceOneSided", "P1 Drawer1/Plain ForceFrontSide -",
      "P2 Drawer1/Plain None -"}},
    {"interleave, one-sided: a blank sheet after each page",
     join({kInterleave}),
     2,
     {},
     {"P1 Drawer1/Plain None -", "B Drawer3/Thick None -", "P2 Drawer1/Plain None -",
      "B Drawer3/Thick None -"}},
    {"interleave, duplex letterhead: the blank interleave sheet leaves as both its sides",
     join({kDuplex, kLetterHead, kInterleave}),
     3,
     {},
     {"P1 Drawer1/Plain None -", "P2 Drawer1/Plain None -", "B Drawer3/Thick None -",
      "B Drawer3/Thick None -", "P3 Drawer1/Plain None -", "B Drawer1/Plain None -", "B Drawer3/Thick None -",
      "B Drawer3/Thick None -"}},
    {"interleave, duplex: one-sided sheets, the interleave sheet forced to the front and one-sided",
     join({kDuplex, kInterleave}),
     3,
     {},
     {"P1 Drawer1/Plain None -", "P2 Drawer1/Plain None -", "B Drawer3/Thick ForceFrontSide ForceOneSided",
      "P3 Drawer1/Plain ForceFrontSide ForceOneSided", "B Drawer3/Thick ForceFrontSide ForceOneSided"}},
    {"interleave duplicate, one-sided: each page again on the interleave paper",
     join({kInterleave, kDuplicate}),
     2,
     {},
     {"P1 Drawer1/Plain None -", "P1 Drawer3/Thick None -", "P2 Drawer1/Plain None -",
      "P2 Drawer3/Thick None -"}},
    {"interleave duplicate, duplex: each sheet again on the interleave paper",
     join({kDuplex, kInterleave, kDuplicate}),
     3,
     {},
     {"P1 Drawer1/Plain None -", "P2 Drawer1/Plain None -", "P1 Drawer3/Thick ForceFrontSide -",
      "P2 Drawer3/Thick None -", "P3 Drawer1/Plain ForceFrontSide ForceOneSided",
      "P3 Drawer3/Thick ForceFrontSide ForceOneSided"}},
    {"interleave, duplex, a last page that asks for no blank pages: neither a blank back nor a one-sided "
     "mark",
     join({kDuplex, kInterleave}),
     3,
     {{3, SamplePageShape{5100, 6600, {{"NoPrintBlankPages", "True"}}}}},
     {"P1 Drawer1/Plain None -", "P2 Drawer1/Plain None -", "B Drawer3/Thick ForceFrontSide -",
      "P3 Drawer1/Plain None -", "B Drawer3/Thick ForceFrontSide -"}},
};
// When a duplex sheet is duplicated, its copy begins with ForceFrontSide so that P1 lands on a
// front again and P2 behind it. In the last row the request for no blank pages stands on page 3,
// yet the interleave sheet written before that page loses its one-sided mark too. The front-side
// mark stays, as the two are set independently.
INSTANTIATE_TEST_SUITE_P(Sheets, StandardLayoutSheets, ::testing::ValuesIn(kSheets));

TEST(StandardLayout, PSPassthroughPagesAskTheWritersForTheirOwnPageSetUpOnlyWhenTheLayoutRuns) {
    const SamplePageShape passthrough{5100, 6600, {{"PSPassthrough", "True"}}};
    // The last argument names further properties to keep of each written page; one that the page
    // lacks reads as "-".
    const LayoutJobOutput laidOut =
        run(join({kDuplex, kLetterHead}), 2, {{2, passthrough}}, {"writeOwnPageSetup"});
    ASSERT_EQ(laidOut.pages.size(), 2u);
    EXPECT_EQ(laidOut.pages.back()["writeOwnPageSetup"], "true");
    // Without letterhead no feature asks for the layout, so it stays disabled and the same page
    // arrives without the request.
    const LayoutJobOutput passed = run(join({kDuplex}), 2, {{2, passthrough}}, {"writeOwnPageSetup"});
    ASSERT_EQ(passed.pages.size(), 2u);
    EXPECT_EQ(passed.pages.back()["writeOwnPageSetup"], "-");
}

TEST(StandardLayout, AnNupXpsJobsFrontCoverTakesTheFirstPagesOrientation) {
    // The job says Portrait and its first page Landscape, so the cover's orientation shows which
    // of the two it was taken from.
    const LayoutSettings cover = {{"FrontCover", "FrontCover"},
                                  {"FrontCoverPaperSource", "Drawer2"},
                                  {"Orientation", "Portrait"},
                                  {"Nin1PagesPerSheet", "2"}};
    const std::map<int, SamplePageShape> landscape = {
        {1, SamplePageShape{5100, 6600, {{"Orientation", "Landscape"}}}}};
    // The job type is all that differs between the runs: under XPS the cover follows the first
    // page, under GDI it keeps the job's Portrait.
    for (const char* type : {"XPS", "GDI"}) {
        SCOPED_TRACE(type);
        const LayoutJobOutput out = run(join({cover, {{"morwick.output.jobtype", type}}}), 1, landscape);
        ASSERT_EQ(out.pages.size(), 2u);
        // Number 0 is a blank, which confirms that the sheet looked at is the cover and not the
        // first page.
        EXPECT_EQ(out.pages[0].number, 0);
        EXPECT_EQ(out.pages[0]["Orientation"], std::string(type) == "XPS" ? "Landscape" : "Portrait");
    }
}

TEST(StandardLayout, LaterFiltersAndTheWriterFindNoConsumedSetting) {
    // The print styles of the two covers are set below but not listed here, so this test says
    // nothing about whether they reach the writer.
    const std::vector<std::string> consumed = {
        "FrontCover",         "FrontCoverPaperSource", "FrontCoverPaperType", "FrontCoverPaperSize",
        "BackCover",          "BackCoverPaperSource",  "BackCoverPaperType",  "BackCoverPaperSize",
        "Interleave",         "InterleavePaperSource", "InterleaveDuplicate", "InterleavePaperType",
        "InterleavePaperSize"};
    // The covers and the interleave sheet are all switched on with source, type and size, so each
    // name in the consumed list really has a value to lose. Without that, a "-" at the writer
    // would prove nothing.
    const LayoutSettings settings = {
        {"FrontCover", "FrontCover"},
        {"FrontCoverPrintStyle", "_1Side"},
        {"FrontCoverPaperSource", "Drawer9"}, // not described: its type and size are used
        {"FrontCoverPaperType", "Colour"},
        {"FrontCoverPaperSize", "Letter"},
        {"BackCover", "BackCover"},
        {"BackCoverPrintStyle", "_1Side"},
        {"BackCoverPaperSource", "Drawer4"},
        {"BackCoverPaperType", "Recycled"},
        {"BackCoverPaperSize", "Letter"},
        {"Interleave", "Interleave"},
        {"InterleavePaperSource", "Drawer8"}, // not described either
        {"InterleaveDuplicate", "InterleaveDuplicate"},
        {"InterleavePaperType", "Thick"},
        {"InterleavePaperSize", "Letter"}};
    const LayoutJobOutput out = run(join({kDuplex, settings}), 3, {}, consumed);
    // An empty result would let the loop below pass without checking anything, and front() needs a
    // page.
    ASSERT_GE(out.pages.size(), 3u);
    for (const WrittenPage& page : out.pages)
        for (const std::string& name : consumed)
            EXPECT_EQ(page[name], "-") << name << " on " << describe(page);
    // Drawer9 has no described paper, so Colour comes from "FrontCoverPaperType". The _1Side cover
    // carries page 1 alone in a duplex job, hence the one-sided mark.
    EXPECT_EQ(describe(out.pages.front()), "P1 Drawer9/Colour None ForceOneSided")
        << "the front cover's own paper";
}

TEST(StandardLayout, AJobWhoseSecondDocumentIsEmptyGetsNoExtraSheetAndBothDocumentEnds) {
    LayoutJob job;
    job.documents = {3, 0};
    job.settings = join({kDuplex, kLetterHead});
    job.writer = LayoutWriter::Pages;
    const LayoutJobOutput out = runLayoutJob(job);
    // P0 is the blank back of page 3. It must come before the first "end", since the sheet belongs
    // to the first document; the empty second document adds its end and nothing else.
    EXPECT_EQ(out.events, (std::vector<std::string>{"P1", "P2", "P3", "P0", "end", "end"}));
}

TEST(StandardLayout, OneSidedMarksComeOutTheSameInEveryDocument) {
    // Each document: a pair, an A4 page that a larger page leaves alone, the larger page. The blank
    // front cover asks for one-sided sheets in the whole job and comes before the first document.
    LayoutJob job;
    // Pages are numbered through the whole job, so the second document holds pages 5 to 8 and the
    // larger pages are 4 and 8.
    job.documents = {4, 4};
    job.settings = join({kDuplex, {{"FrontCover", "FrontCover"}, {"FrontCoverPaperSource", "Drawer2"}}});
    job.shapes = {{4, sized(7015.748f, 9921.26f)}, {8, sized(7015.748f, 9921.26f)}};
    job.writer = LayoutWriter::Pages;
    const LayoutJobOutput out = runLayoutJob(job);
    const std::vector<std::string> pages = describe(out);
    // One blank cover and eight pages make nine. There are no blank backs among them, as the job
    // has no letterhead and lone pages are marked instead.
    ASSERT_EQ(pages.size(), 9u);
    EXPECT_EQ(pages[0], "B Drawer2/Colour ForceFrontSide ForceOneSided");
    for (int document = 0; document < 2; ++document) {
        SCOPED_TRACE("document " + std::to_string(document + 1));
        // The cover takes index 0, so from there on a page's index equals its number: the second
        // document starts at 1 + 4 * 1 = 5, which is page 5.
        const int first = 1 + 4 * document;
        const auto page = [&](int n) { return "P" + std::to_string(n) + " Drawer1/Plain "; };
        EXPECT_EQ(pages[first + 1], page(first + 1) + "None -") << "the back of a pair";
        // The third page of a document has waited for a partner when the larger page arrives, and
        // leaves alone with the one-sided mark but no forced front. The larger page, the last of
        // its document, gets both marks. The second document must repeat this exactly, so no state
        // of the first may leak into it.
        EXPECT_EQ(pages[first + 2], page(first + 2) + "None ForceOneSided") << "alone before A3";
        EXPECT_EQ(pages[first + 3], page(first + 3) + "ForceFrontSide ForceOneSided") << "alone at the end";
    }
    EXPECT_EQ(out.events.back(), "end");
}

TEST(StandardLayout, TheBlankBackOfASheetFlushedByAChangeOfSizeHasThatSheetsSizeAndPaper) {
    // The short side of A3 is the long side of A4. The larger page comes first here, so a blank
    // back that took the size of the page that has just arrived would show up as A4.
    constexpr float kA3W = kA4H, kA3H = 9921.26f;
    const LayoutJobOutput out = run(join({kDuplex, kLetterHead}), 2,
                                    {{1, SamplePageShape{kA3W, kA3H, {{"PaperSize", "A3"}}}},
                                     {2, SamplePageShape{kA4W, kA4H, {{"PaperSize", "A4"}}}}});
    struct Side {
        int number;
        float width, height;
        std::string paperSize;
        // The floats are compared exactly, which holds because a size is expected to pass through
        // the layout unchanged.
        bool operator==(const Side&) const = default;
    };
    std::vector<Side> sides;
    for (const WrittenPage& page : out.pages)
        sides.push_back({page.number, page.width, page.height, page["PaperSize"]});
    // Each blank side, number 0, repeats the size and paper of the page before it. The first one
    // is written only once page 2 has forced the sheet out, so it has to be built from page 1.
    const std::vector<Side> expected = {
        {1, kA3W, kA3H, "A3"}, {0, kA3W, kA3H, "A3"}, {2, kA4W, kA4H, "A4"}, {0, kA4W, kA4H, "A4"}};
    // The loop below indexes both lists by the same number, so their lengths must agree first.
    ASSERT_EQ(sides.size(), expected.size());
    for (size_t i = 0; i < sides.size(); ++i)
        EXPECT_TRUE(sides[i] == expected[i])
            << "side " << i << ": page " << sides[i].number << " " << sides[i].width << "x" << sides[i].height
            << " " << sides[i].paperSize;
}

// The printer "Office" of the spooler stand-in with the custom form "Postcard Big".
class StandardLayoutCustomPaper : public SpoolerFixture {
protected:
    void SetUp() override {
        // The base fixture prepares the spooler, so the form is added after it.
        SpoolerFixture::SetUp();
        Sp::FormSetup form;
        form.name = L"Postcard Big";
        // The far edges equal the form's size, and the same figures are expected as text in the
        // cover's custom width and height.
        form.cx = form.right = 100000;
        form.cy = form.bottom = 150000;
        Sp::addForm(form);
    }

    // The size is reached in steps: the cover takes Drawer2, that drawer's size is "Custom",
    // "CustomDrawer2_PaperSize" gives the form's name, and the printer's forms give its measures.
    // Changing either argument breaks just the last step.
    static LayoutSettings custom(const std::string& printer, const std::string& form) {
        return join({{{"orvelle.printer.name", printer},
                      {"Drawer2_PaperSize", "Custom"},
                      {"CustomDrawer2_PaperSize", form},
                      {"FrontCover", "FrontCover"},
                      {"FrontCoverPaperSource", "Drawer2"}}});
    }
};

TEST_F(StandardLayoutCustomPaper, ABlankSheetOnCustomPaperTakesTheSizeOfTheFormOfExactlyItsName) {
    struct Row {
        const char* printer;
        const char* form;
        const char* width;
        const char* height;
    };
    const Row rows[] = {{"Office", "Postcard Big", "100000", "150000"},
                        {"Office", "postcard big", "-", "-"}, // names compare with case
                        {"Nowhere", "Postcard Big", "-", "-"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.printer) + " / " + row.form);
        const LayoutJobOutput out = run(custom(row.printer, row.form), 1);
        // The blank cover and the one sample page.
        ASSERT_EQ(out.pages.size(), 2u);
        const WrittenPage& cover = out.pages[0];
        EXPECT_EQ(cover.number, 0);
        // A form that isn't found still leaves the sheet on "Custom" paper; only the width and
        // height are missing.
        EXPECT_EQ(cover["PaperSize"], "Custom");
        EXPECT_EQ(cover["CustomPaperSizeWidth"], row.width);
        EXPECT_EQ(cover["CustomPaperSizeHeight"], row.height);
    }
}

TEST_F(StandardLayoutCustomPaper, TheFormsAreListedOncePerJob) {
    // Interleave sheets on the custom paper: one after each of eight pages.
    LayoutSettings settings = custom("Office", "Postcard Big");
    // Using the same drawer as the cover makes every blank sheet in the job need the form.
    settings.insert(settings.end(), {{"Interleave", "Interleave"}, {"InterleavePaperSource", "Drawer2"}});
    const auto listings = [] { return Sp::callsOf("EnumFormsW").size(); };
    Sp::clearCalls();
    // One direct listing shows how many EnumFormsW calls it takes, so the test doesn't depend on
    // that number.
    Qvist::getCustomForms(Qvist::Printer(L"Office"));
    const size_t oneListing = listings();
    // With a baseline of zero, the comparison at the end would hold even if no forms were ever
    // listed.
    ASSERT_GT(oneListing, 0u);

    Sp::clearCalls();
    const LayoutJobOutput out = run(settings, 8);
    size_t blanks = 0;
    for (const WrittenPage& page : out.pages)
        if (page.number == 0) {
            ++blanks;
            EXPECT_EQ(page["CustomPaperSizeWidth"], "100000") << describe(page);
        }
    // The count guards the width check above, which would pass untouched if no blank sheet came
    // out.
    EXPECT_EQ(blanks, 9u) << "the cover and eight interleave sheets";
    // Nine blanks need the form, but the job may cost no more calls than the single listing did.
    EXPECT_EQ(listings(), oneListing);
}

// The paper written on a page, as the layout writes it for each record.
TEST(PageRecordTest, APaperValueIsWrittenWithItsMarkerButAMarkerNeverOverwritesASetting) {
    using namespace Qvist;
    struct Row {
        const char* force;      // the record's pageForceFrontSide
        const char* forceAfter; // the page's own "PageForceFrontSide" then; "masked" for an empty entry
    };
    const Row rows[] = {{"None", "None"},
                        {"ForceFrontSide", "ForceFrontSide"},
                        {"SelectionType", "SelectionType"},
                        {"forcefrontside", "masked"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.force);
        SmartPtr<Dom::FixedPage> page = newFixedPage();
        // The page starts with a forced front, so the record has to replace or mask an older value
        // rather than merely leave the property out.
        page->setProperty("PageForceFrontSide", PropertyValue("ForceFrontSide"), false);
        PageRecord record;
        record.page = new PageElementCache(SmartPtr<Dom::INode>(page.get()));
        // The marker for this source would be an empty property called "Orientation", the very
        // name the orientation is stored under. The setting must survive, whichever of the two is
        // written first.
        record.paperSource = "Orientation"; // a value that names a setting
        record.paperType = "Plain";
        record.orientation = "Landscape";
        record.pageForceFrontSide = row.force;
        applyPageRecord(record);
        EXPECT_EQ(std::string(page->getProperty("PaperSource")), "Orientation");
        EXPECT_EQ(std::string(page->getProperty("Orientation")), "Landscape")
            << "not overwritten by a marker";
        EXPECT_TRUE(page->getProperty("Plain") == PropertyValue("")) << "the type's marker";
        EXPECT_TRUE(page->getProperty("Landscape") == PropertyValue(""));
        // The record's paper size was left alone and writes nothing, whereas a "None" in
        // pageForceFrontSide is written out. Only the latter has an earlier value on the page to
        // override.
        EXPECT_FALSE(page->asProperty().exists("PaperSize")) << "\"None\" writes nothing";
        const Property force = page->getPropertyBlock("PageForceFrontSide");
        // An unknown word such as "forcefrontside" leaves an empty entry, which hides the earlier
        // value. The type is tested first because an empty entry has to be told apart from a text.
        EXPECT_EQ(force.propertyType() == PropertyValue::Empty ? "masked" : std::string(force),
                  row.forceAfter);
    }
}

} // namespace
