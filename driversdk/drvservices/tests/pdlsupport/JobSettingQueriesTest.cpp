/*
 * Runs the job setting queries against small scope chains and compares their answers with tables.
 * A test lists settings with the level they belong to, Job writes them into a job, document and
 * page chain, and the query starts at the page node and finds values set there or further up. The
 * first tests cover paper sizes and margins in pixels, microns and millimetres, which depend on
 * the paper name and, for pixels, on the resolution. The later ones cover copies, booklets,
 * overlays, drawers, mirroring and resolution, and end with queries whose result is fixed whatever
 * the chain holds.
 */
#include "pdlsupport/JobSettingQueries.h"

#include "pdlsupport/ShortMarginModels.h"
#include "tests/support/ScopeChain.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Qvist;
using DrvTesting::ScopeChain;

// Unscoped, so that the tables can name a level without a prefix.
enum Level { kJob, kDocument, kPage };

// The value may be a number, a boolean or a string, and some rows store a number as text on
// purpose: "1200" and 1200 both have to be understood.
struct Setting {
    Level level;
    const char* name;
    PropertyValue value;
};

// A job → document → page chain holding the settings, each at its level.
struct Job : ScopeChain {
    explicit Job(const std::vector<Setting>& settings) {
        for (const Setting& s : settings) {
            // The casts give the conditional expression one pointer type, whichever of the three
            // nodes it picks.
            Dom::ScopeNode* node = s.level == kJob        ? static_cast<Dom::ScopeNode*>(job.get())
                                   : s.level == kDocument ? static_cast<Dom::ScopeNode*>(document.get())
                                                          : page.get();
            node->setProperty(s.name, s.value, false);
        }
    }
    // The page is the innermost scope, so a query that starts here sees the settings of all three
    // levels, and the page's own value shadows the job's.
    ScopeNodePtr pageNode() const { return page; }
};

// Width comes before height as the sheet is named: A4 is 210000 by 297000, and A4R swaps the two.
struct Paper {
    const char* name;
    int width, height;
};

// The driver's papers in microns, in the order they are searched.
const std::vector<Paper> kPapers = {
    {"A3Wide", 304800, 457200},
    {"A3", 297000, 420000},
    {"A4", 210000, 297000},
    {"A4R", 297000, 210000},
    {"A5", 148000, 210000},
    {"A6", 105000, 148000},
    {"B4", 257000, 364000},
    {"B5", 182000, 257000},
    {"B5R", 257000, 182000},
    {"EnvelopeCHO3", 120000, 235000},
    {"EnvelopeCHO4", 90000, 205000},
    {"Postcard", 100000, 148000},
    {"PostcardDR", 148000, 200000},
    {"EnvelopeYOU4", 105000, 235000},
    {"Ledger", 279400, 431800},
    {"Legal", 215900, 355600},
    {"Letter", 215900, 279400},
    {"LetterR", 279400, 215900},
    {"EnvelopeMonarch", 98425, 190500},
    {"EnvelopeCom10", 104775, 241300},
    {"Statement", 139700, 215900},
    {"Legal13", 215900, 330200},
    {"Folio", 210000, 330000},
    {"EnvelopeDL", 110000, 220000},
    {"ROC8K", 270000, 390000},
    {"ROC16K", 195000, 270000},
    {"Computer", 257100, 355600},
    {"Square85", 215900, 215900},
    {"A4Tab", 210000, 297000},
    {"LetterTab", 215900, 279400},
    {"SRA3", 320000, 450000},
    {"_320x460mm", 320000, 460000},
    {"_13x19inch", 330200, 482600},
    {"A0", 841000, 1189000},
    {"A1", 594000, 841000},
    {"A2", 420000, 594000},
    {"EnvelopeC5", 162000, 229000},
    {"EnvelopeCom9", 98425, 225425},
    {"Executive", 184150, 266700},
    {"IndexCard", 76200, 127000},
    {"Legal135", 215900, 342900},
    {"EnvelopeKaku2", 240000, 332000},
};

TEST(JobSettingQueries, EveryPaperOfTheTableInPixelsAndMicrons) {
    // Pins the number of rows, so that a paper dropped from the table by accident does not pass
    // unnoticed.
    ASSERT_EQ(kPapers.size(), 42u);
    for (const Paper& paper : kPapers) {
        int w = 0, h = 0;
        EXPECT_TRUE(Schema::getPaperSize(paper.name, &w, &h)) << paper.name;
        EXPECT_EQ(w, paper.width) << paper.name;
        EXPECT_EQ(h, paper.height) << paper.name;
        for (int dpi : {300, 600}) {
            // The resolution sits on the job and the paper on the page, so each lookup has to join
            // values from two levels.
            Job job(
                {{kJob, "XResolution", dpi}, {kJob, "YResolution", dpi}, {kPage, "PaperSize", paper.name}});
            float pw = 0, ph = 0;
            EXPECT_TRUE(getPageMediaSizeWidthAndHeight(&pw, &ph, job.pageNode())) << paper.name;
            // An inch is 25400 microns. Letter is 215900 wide, which is 8.5 inches, or 2550 pixels
            // at 300 dpi and 5100 at 600.
            EXPECT_FLOAT_EQ(pw, paper.width / 25400.0f * dpi) << paper.name << " " << dpi;
            EXPECT_FLOAT_EQ(ph, paper.height / 25400.0f * dpi) << paper.name << " " << dpi;
            unsigned int uw = 0, uh = 0;
            EXPECT_TRUE(getPageMediaSizeWidthAndHeightInMicrons(&uw, &uh, job.pageNode())) << paper.name;
            // The micron answer does not depend on the resolution, so it is the same in both
            // rounds.
            EXPECT_EQ(uw, static_cast<unsigned int>(paper.width)) << paper.name;
            EXPECT_EQ(uh, static_cast<unsigned int>(paper.height)) << paper.name;
        }
    }
    // A failed lookup must leave its outputs alone. That is why one variable can serve as both of
    // them here and still hold -1 at the end.
    int w = -1;
    EXPECT_FALSE(Schema::getPaperSize("a4", &w, &w)); // names are case-sensitive
    // ROC16K is in the table but its R form is not, unlike A4R. The drawer query tested further
    // down reports a ROC16KR drawer as ROC16K.
    EXPECT_FALSE(Schema::getPaperSize("ROC16KR", &w, &w));
    EXPECT_EQ(w, -1);
}

// One row per media size case: the settings, then the pixel and micron answers.
struct SizeCase {
    const char* what;
    std::vector<Setting> settings;
    // False does not mean that the outputs are unset: the rows that are not found still expect the
    // A4 size, in pixels at the job's resolution and in microns.
    bool found;
    float width, height;
    unsigned int widthMicrons, heightMicrons;
};

TEST(JobSettingQueries, MediaSizes) {
    const std::vector<Setting> at600 = {{kJob, "XResolution", 600}, {kJob, "YResolution", 600}};
    // Takes the base by value, so the shared 600 dpi settings stay as they are for the next row.
    auto with = [](std::vector<Setting> base, std::vector<Setting> more) {
        base.insert(base.end(), more.begin(), more.end());
        return base;
    };
    // Pixels are microns / 25400 * dpi, with the vertical resolution used for both sides. A custom
    // width of 100000 at 300 dpi gives 1181.1, and A4 at 600 by 1200 dpi is 210000 / 25400 * 1200
    // = 9921.26 wide. Without a resolution 96 dpi applies, so Letter is 8.5 * 96 = 816 by 11 * 96
    // = 1056. A custom size needs both of its sides, and a negative one counts as not found.
    const std::vector<SizeCase> cases = {
        {"A4 at 600 dpi", with(at600, {{kPage, "PaperSize", "A4"}}), true, 4960.63f, 7015.748f, 210000,
         297000},
        {"Custom at 300 dpi",
         {{kJob, "XResolution", 300},
          {kJob, "YResolution", 300},
          {kDocument, "PaperSize", "Custom"},
          {kJob, "CustomPaperSizeWidth", "100000"},
          {kJob, "CustomPaperSizeHeight", 200000}},
         true,
         1181.1024f,
         2362.2048f,
         100000,
         200000},
        {"a name the table lacks", with(at600, {{kPage, "PaperSize", "Tabloid"}}), false, 4960.63f, 7015.748f,
         210000, 297000},
        {"no PaperSize", at600, false, 4960.63f, 7015.748f, 210000, 297000},
        {"a negative custom width",
         with(at600, {{kPage, "PaperSize", "Custom"},
                      {kPage, "CustomPaperSizeWidth", "-1"},
                      {kPage, "CustomPaperSizeHeight", "1000"}}),
         false, 4960.63f, 7015.748f, 210000, 297000},
        {"a custom size without height",
         with(at600, {{kPage, "PaperSize", "Custom"}, {kPage, "CustomPaperSizeWidth", 5}}), false, 4960.63f,
         7015.748f, 210000, 297000},
        {"the vertical resolution scales both",
         {{kJob, "XResolution", 600}, {kJob, "YResolution", 1200}, {kPage, "PaperSize", "A4"}},
         true,
         9921.26f,
         14031.496f,
         210000,
         297000},
        {"without any resolution, 96 dpi",
         {{kPage, "PaperSize", "Letter"}},
         true,
         816.0f,
         1056.0f,
         215900,
         279400},
    };
    for (const SizeCase& c : cases) {
        Job job(c.settings);
        float w = 0, h = 0;
        EXPECT_EQ(getPageMediaSizeWidthAndHeight(&w, &h, job.pageNode()), c.found) << c.what;
        EXPECT_FLOAT_EQ(w, c.width) << c.what;
        EXPECT_FLOAT_EQ(h, c.height) << c.what;
        // Given the resolution getJobDPI reads, the same answer.
        int x = 0, y = 0;
        // The return value can be ignored: when no resolution is usable, getJobDPI still stores 96
        // in both outputs, the value the first query falls back to.
        getJobDPI(&x, &y, job.pageNode());
        float gw = 0, gh = 0;
        // The vertical resolution is the one to pass, since it scales both sides. With x the row
        // of 600 by 1200 dpi would come out at half the size.
        EXPECT_EQ(getPageMediaSizeWidthAndHeight(&gw, &gh, job.pageNode(), y), c.found) << c.what;
        // Compared exactly and not as nearly equal floats: both forms of the query have to arrive
        // at the same value.
        EXPECT_EQ(gw, w) << c.what;
        EXPECT_EQ(gh, h) << c.what;
        unsigned int uw = 0, uh = 0;
        EXPECT_EQ(getPageMediaSizeWidthAndHeightInMicrons(&uw, &uh, job.pageNode()), c.found) << c.what;
        EXPECT_EQ(uw, c.widthMicrons) << c.what;
        EXPECT_EQ(uh, c.heightMicrons) << c.what;
    }
}

// One row per margin case: the settings, the query, and left (= right) and top (= bottom).
using MarginQuery = bool (*)(float*, float*, float*, float*, ScopeNodePtr);
struct MarginCase {
    const char* what;
    std::vector<Setting> settings;
    MarginQuery query;
    // In pixels for getDefMargin and getOPSDefMargin, in millimetres for getDefaultMargin.
    float left, top;
};

// A page that holds none of the settings the default margins are read from has its document's
// margins, whatever else it holds; one that holds such a setting can have others.
TEST(JobSettingQueries, DefaultMarginsOfAPageWithoutSettingsOfTheirOwnAreItsScopes) {
    // The paper and the resolution come from the document or the job in each of these, so a page
    // without settings of its own has to inherit them.
    const std::vector<std::vector<Setting>> documents = {
        {{kJob, "XResolution", 600}, {kJob, "YResolution", 600}, {kDocument, "PaperSize", "_13x19inch"}},
        {{kJob, "ModelNumber", kShortMarginModels.front()},
         {kJob, "orvelle.defaultdpi.value", 300},
         {kDocument, "PaperSize", "SRA3"}},
        {{kJob, "XResolution", 1200}, {kJob, "YResolution", 600}, {kJob, "PaperSize", "A3Wide"}},
    };
    // Returns the four margins as one array, so that two nodes can be compared in a single
    // expectation.
    auto margins = [](const ScopeNodePtr& node) {
        std::array<float, 4> m{};
        getDefMargin(&m[0], &m[1], &m[2], &m[3], node);
        return m;
    };
    for (size_t i = 0; i < documents.size(); ++i) {
        SCOPED_TRACE(i);
        std::vector<Setting> settings = documents[i];
        // Settings of the page's own that the margins are not read from.
        for (const Setting& s : std::vector<Setting>{{kPage, "OriginalPaperSize", "_13x19inch"},
                                                     {kPage, "morwick.output.jobtype", "XPS"},
                                                     {kPage, "Orientation", "Landscape"}})
            settings.push_back(s);
        Job job(settings);
        // Guards the premise of the test. If one of the settings added above ever joins
        // kDefMarginSettings, the test stops here and does not go on to compare margins that may
        // rightly differ.
        for (const char* name : kDefMarginSettings)
            ASSERT_FALSE(job.page->hasProperty(name, false)) << name;
        // The reference count lives in the node itself, so a second smart pointer made from the
        // raw pointer shares it with the first.
        EXPECT_EQ(margins(job.pageNode()), margins(ScopeNodePtr(job.document.get())));
        job.page->setProperty("PaperSize", PropertyValue("A4"), false);
        // A paper of the page's own now decides. In the first document the margins go from 252 and
        // 300 pixels for _13x19inch to 100 and 100 for A4.
        EXPECT_NE(margins(job.pageNode()), margins(ScopeNodePtr(job.document.get())));
    }
}

TEST(JobSettingQueries, DefaultMargins) {
    const std::string shortModel = kShortMarginModels.front();
    const float normal = 4233.333f / 25400 * 600; // 100 pixels
    // Pixel and millimetre rows describe the same margins: 179 pixels at 600 dpi are 179 / 600 *
    // 25.4 = 7.577667 mm. SRA3 and _320x460mm have 131 pixels on the left for a model in
    // kShortMarginModels and 179 for another model or none. getDefMargin reads PaperSize and the
    // other two read OriginalPaperSize, but in an XPS job all three read PaperSize, which the last
    // rows show by giving the two settings different papers.
    const std::vector<MarginCase> cases = {
        {"_13x19inch at 600 dpi", {{kPage, "PaperSize", "_13x19inch"}}, getDefMargin, 252, 300},
        {"A3Wide in millimetres",
         {{kPage, "OriginalPaperSize", "A3Wide"}},
         getDefaultMargin,
         2.201333f,
         4.233333f},
        {"A4", {{kPage, "PaperSize", "A4"}}, getDefMargin, normal, normal},
        {"SRA3, a short-margin model",
         {{kJob, "ModelNumber", shortModel.c_str()}, {kPage, "PaperSize", "SRA3"}},
         getDefMargin,
         131,
         100},
        {"_320x460mm, a short-margin model",
         {{kJob, "ModelNumber", kShortMarginModels.back()}, {kPage, "OriginalPaperSize", "_320x460mm"}},
         getOPSDefMargin,
         131,
         100},
        {"SRA3, another model",
         {{kJob, "ModelNumber", "QV-0000"}, {kPage, "PaperSize", "SRA3"}},
         getDefMargin,
         179,
         100},
        {"_320x460mm, no model",
         {{kPage, "OriginalPaperSize", "_320x460mm"}},
         getDefaultMargin,
         7.577667f,
         4.233333f},
        {"getOPSDefMargin reads OriginalPaperSize",
         {{kPage, "PaperSize", "_13x19inch"}, {kPage, "OriginalPaperSize", "A4"}},
         getOPSDefMargin,
         100,
         100},
        {"getDefMargin reads PaperSize",
         {{kPage, "PaperSize", "A4"}, {kPage, "OriginalPaperSize", "_13x19inch"}},
         getDefMargin,
         100,
         100},
        {"an XPS job reads PaperSize: getDefMargin",
         {{kJob, "morwick.output.jobtype", "XPS"},
          {kPage, "PaperSize", "_13x19inch"},
          {kPage, "OriginalPaperSize", "A4"}},
         getDefMargin,
         252,
         300},
        {"an XPS job reads PaperSize: getOPSDefMargin",
         {{kJob, "morwick.output.jobtype", "XPS"},
          {kPage, "PaperSize", "_13x19inch"},
          {kPage, "OriginalPaperSize", "A4"}},
         getOPSDefMargin,
         252,
         300},
        {"an XPS job reads PaperSize: getDefaultMargin",
         {{kJob, "morwick.output.jobtype", "XPS"},
          {kPage, "PaperSize", "A3Wide"},
          {kPage, "OriginalPaperSize", "A4"}},
         getDefaultMargin,
         2.201333f,
         4.233333f},
    };
    for (const MarginCase& c : cases) {
        std::vector<Setting> settings = c.settings;
        // No row sets a resolution itself, so the pixel values in the table all hold for 600 dpi.
        settings.push_back({kJob, "XResolution", 600});
        settings.push_back({kJob, "YResolution", 600});
        Job job(settings);
        // No expected margin is negative, so an output that the query did not write shows up as
        // -1.
        float l = -1, r = -1, t = -1, b = -1;
        EXPECT_TRUE(c.query(&l, &r, &t, &b, job.pageNode())) << c.what;
        EXPECT_NEAR(l, c.left, 1e-3) << c.what;
        EXPECT_EQ(r, l) << c.what;
        EXPECT_NEAR(t, c.top, 1e-3) << c.what;
        EXPECT_EQ(b, t) << c.what;
        // The cast picks the form without a resolution, because getDefMargin is overloaded. Just
        // the rows of this query have a second form to compare with.
        if (c.query == static_cast<MarginQuery>(getDefMargin)) {
            // Given the resolution getJobDPI reads, the same margins.
            int x = 0, y = 0;
            getJobDPI(&x, &y, job.pageNode());
            float gl = -1, gr = -1, gt = -1, gb = -1;
            EXPECT_TRUE(getDefMargin(&gl, &gr, &gt, &gb, job.pageNode(), y)) << c.what;
            // Collected into arrays so that the four values are compared at once, and exactly.
            const std::array<float, 4> given = {gl, gr, gt, gb}, read = {l, r, t, b};
            EXPECT_EQ(given, read) << c.what;
        }
    }
}

// One row per query over the scope chain: the settings at their levels, the answer.
struct ChainCase {
    const char* what;
    std::vector<Setting> settings;
    std::function<std::string(ScopeNodePtr)> query;
    // Results of different kinds are turned into one string, outputs first and the returned flag
    // last, so that unlike queries can share a table.
    std::string expected;
};

std::string yesNo(bool b) {
    return b ? "true" : "false";
}

TEST(JobSettingQueries, QueriesReadTheWholeScopeChain) {
    auto copies = [](ScopeNodePtr n) { return std::to_string(getNumOfCopies(n)); };
    auto order = [](ScopeNodePtr n) {
        // A starting text that no setting holds shows whether the query wrote its output: without
        // a PageOrder the answer is "unchanged false".
        std::string o = "unchanged";
        bool found = getbookletPageOrder(o, n);
        return o + " " + yesNo(found);
    };
    auto creating = [](ScopeNodePtr n) {
        // Tells two failures apart. A job that is no overlay job leaves the name untouched, while
        // an overlay job with an empty file name stores the empty text and still returns false.
        std::string name = "unchanged";
        bool creates = IsCreatingOverlay(n, name);
        return name + " " + yesNo(creates);
    };
    auto drawer = [](const char* which) {
        // The inner function keeps just the pointer to the drawer's name, which is enough because
        // the rows pass string literals.
        return [which](ScopeNodePtr n) {
            // Both outputs stay "-" unless size and type are both found: a drawer with a size but
            // no type answers "- - false".
            std::string size = "-", type = "-";
            bool found = getDrawerPaperSizeAndMediaType(which, n, size, type);
            return size + " " + type + " " + yesNo(found);
        };
    };
    // The template's count applies when ChkNumberOfCopies is true and templateProfileClicked is
    // "True", otherwise NumberOfCopies does, and a count of 0 becomes 1. Spelling matters:
    // CustomMargin accepts "true" and "CustomMargin" but not "True". An overlay is in use when the
    // mode is HSP or OverlayImage and the file name contains opx or opa, even in the middle, as in
    // "topaz.pdf". Drawer sizes lose their trailing R, so LetterR is reported as Letter.
    const std::vector<ChainCase> cases = {
        {"copies, check off",
         {{kJob, "NumberOfCopies", 3}, {kPage, "ChkNumberOfCopies", false}},
         copies,
         "3"},
        {"copies from the template",
         {{kJob, "NumberOfCopies", 3},
          {kDocument, "ChkNumberOfCopies", true},
          {kJob, "templateNumberOfCopies", 5},
          {kPage, "templateProfileClicked", "True"}},
         copies,
         "5"},
        {"the template not clicked",
         {{kJob, "NumberOfCopies", 3},
          {kDocument, "ChkNumberOfCopies", true},
          {kJob, "templateNumberOfCopies", 5},
          {kPage, "templateProfileClicked", "False"}},
         copies,
         "3"},
        {"no copies", {{kDocument, "NumberOfCopies", 0}}, copies, "1"},
        {"the page's count shadows the job's",
         {{kJob, "NumberOfCopies", 3}, {kPage, "NumberOfCopies", "7"}},
         copies,
         "7"},
        {"booklet binding",
         {{kDocument, "_2SidePrinting", "Booklet"}},
         [](ScopeNodePtr n) { return yesNo(isBookletBind(n)); },
         "true"},
        {"no booklet",
         {{kDocument, "_2SidePrinting", "LongEdge"}},
         [](ScopeNodePtr n) { return yesNo(isBookletBind(n)); },
         "false"},
        {"pages per sheet",
         {{kJob, "Nin1PagesPerSheet", "4"}},
         [](ScopeNodePtr n) { return std::to_string(getPagesPerSheet(n)); },
         "4"},
        {"one page per sheet without the setting",
         {},
         [](ScopeNodePtr n) { return std::to_string(getPagesPerSheet(n)); },
         "1"},
        {"custom margin true",
         {{kJob, "CustomMargin", "true"}},
         [](ScopeNodePtr n) { return yesNo(isCustomMargin(n)); },
         "true"},
        {"custom margin by name",
         {{kPage, "CustomMargin", "CustomMargin"}},
         [](ScopeNodePtr n) { return yesNo(isCustomMargin(n)); },
         "true"},
        {"custom margin True is false",
         {{kJob, "CustomMargin", "True"}},
         [](ScopeNodePtr n) { return yesNo(isCustomMargin(n)); },
         "false"},
        {"booklet order R2L", {{kDocument, "PageOrder", "RightToLeft"}}, order, "R2L true"},
        {"booklet order L2R", {{kDocument, "PageOrder", "LeftToRight"}}, order, "L2R true"},
        {"booklet order as read", {{kDocument, "PageOrder", "Other"}}, order, "Other true"},
        {"no booklet order", {}, order, "unchanged false"},
        {"orientation", {{kJob, "Orientation", "Landscape"}}, getOrientation, "Landscape"},
        {"no orientation", {}, getOrientation, ""},
        {"creating an overlay",
         {{kJob, "PrintJob", "Overlay"}, {kDocument, "OverlayDestFileName", "form.opx"}},
         creating,
         "form.opx true"},
        {"an overlay job without a name",
         {{kJob, "PrintJob", "Overlay"}, {kDocument, "OverlayDestFileName", ""}},
         creating,
         " false"},
        {"not an overlay job",
         {{kJob, "PrintJob", "Normal"}, {kDocument, "OverlayDestFileName", "form.opx"}},
         creating,
         "unchanged false"},
        {"using an opx overlay with HSP",
         {{kJob, "OverlaySourceFileName", "C:\\forms\\letter.opx"}, {kPage, "OverlayImage", "HSP"}},
         [](ScopeNodePtr n) { return yesNo(IsUsingOverlay(n)); },
         "true"},
        {"opa anywhere in the name counts",
         {{kJob, "OverlaySourceFileName", "topaz.pdf"}, {kPage, "OverlayImage", "OverlayImage"}},
         [](ScopeNodePtr n) { return yesNo(IsUsingOverlay(n)); },
         "true"},
        {"neither letter group",
         {{kJob, "OverlaySourceFileName", "letter.pdf"}, {kPage, "OverlayImage", "HSP"}},
         [](ScopeNodePtr n) { return yesNo(IsUsingOverlay(n)); },
         "false"},
        {"another overlay mode",
         {{kJob, "OverlaySourceFileName", "a.opa"}, {kPage, "OverlayImage", "None"}},
         [](ScopeNodePtr n) { return yesNo(IsUsingOverlay(n)); },
         "false"},
        {"the inserter",
         {{kJob, "InserterUnitPaperSize", "LetterR"}, {kDocument, "InserterUnitPaperType", "Plain"}},
         drawer("Inserter"),
         "Letter Plain true"},
        {"a drawer",
         {{kJob, "Drawer2_PaperSize", "ROC16KR"}, {kJob, "Drawer2_PaperType", "Heavy"}},
         drawer("Drawer2"),
         "ROC16K Heavy true"},
        {"a drawer without its type", {{kJob, "Drawer1_PaperSize", "A4"}}, drawer("Drawer1"), "- - false"},
    };
    for (const ChainCase& c : cases) {
        // A new chain for each row, so that settings of one case cannot answer the query of the
        // next.
        Job job(c.settings);
        EXPECT_EQ(c.query(job.pageNode()), c.expected) << c.what;
    }
}

TEST(JobSettingQueries, InputPropertyOnTheNodeOrAboveTheOther) {
    ScopeChain chain;
    chain.page->setProperty("MediaType", "Heavy", false);
    // A decoy: the query looks at the first node itself but not at the scopes above it, so "UL"
    // must not appear in an answer below.
    chain.job->setProperty("Staple", "UL", false);
    ScopeChain other;
    other.document->setProperty("Staple", "CD", false);

    EXPECT_EQ(getInputProperty("MediaType", chain.page, other.page), "Heavy"); // the node's own
    EXPECT_EQ(getInputProperty("Staple", chain.page, other.page), "CD");       // above the other
    EXPECT_EQ(getInputProperty("Staple", chain.page, other.job), "");          // the other has no scope above
    // Without a second node there is nowhere else to look, and the query does not fall back to the
    // first node's own job.
    EXPECT_EQ(getInputProperty("Staple", chain.page, ScopeNodePtr()), "");
    EXPECT_EQ(getInputProperty("Missing", chain.page, other.page), "");
    EXPECT_EQ(getInputProperty("MediaType", ScopeNodePtr(), other.page), "");
}

TEST(JobSettingQueries, MirrorTransformsMapPoints) {
    // Multiplies the row vector (x, y, 1) by the matrix, so the shift is in the third row, at m(2,
    // 0) and m(2, 1).
    auto apply = [](const Matrix& m, float x, float y) {
        return std::make_pair(x * m(0, 0) + y * m(1, 0) + m(2, 0), x * m(0, 1) + y * m(1, 1) + m(2, 1));
    };
    struct Case {
        const char* mirror;
        const char* orientation;
        std::pair<float, float> of30and40;
    };
    // MirrorImage flips x and MirrorImageHeight flips y, about 100 in portrait and about 200 in
    // the landscape orientations. The point (30, 40) thus goes to 100 - 30 = 70 in portrait and
    // 200 - 30 = 170 in landscape, or with the height form to 100 - 40 = 60 and 200 - 40 = 160.
    // The names are case-sensitive, and an unknown one leaves the point where it is.
    const std::vector<Case> cases = {
        {"MirrorImage", "Portrait", {70, 40}},          {"MirrorImage", "Landscape", {170, 40}},
        {"MirrorImage", "ReverseLandscape", {170, 40}}, {"MirrorImageHeight", "Portrait", {30, 60}},
        {"MirrorImageHeight", "Landscape", {30, 160}},  {"None", "Portrait", {30, 40}},
        {"mirrorimage", "Portrait", {30, 40}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(apply(getMirrorTransform(c.mirror, c.orientation, 100, 200), 30, 40), c.of30and40)
            << c.mirror << " " << c.orientation;
    EXPECT_EQ(getMirrorTransform("Other", "Portrait", 1, 2), Matrix());
}

TEST(JobSettingQueries, JobResolution) {
    struct Case {
        const char* what;
        std::vector<Setting> settings;
        bool ok;
        int x, y;
    };
    // The two resolutions count as a pair: unless both are positive, neither is used and the
    // default takes the place of both. With X at 0, Y at 600 and a default of 300, the answer is
    // 300 by 300. If the default is missing or not positive too, the query returns false but still
    // stores 96 in both outputs.
    const std::vector<Case> cases = {
        {"both resolutions",
         {{kJob, "XResolution", 600}, {kDocument, "YResolution", "1200"}},
         true,
         600,
         1200},
        {"only XResolution: the default for both",
         {{kJob, "XResolution", 1200}, {kJob, "orvelle.defaultdpi.value", 600}},
         true,
         600,
         600},
        {"a zero resolution counts as missing",
         {{kJob, "XResolution", 0}, {kJob, "YResolution", 600}, {kJob, "orvelle.defaultdpi.value", 300}},
         true,
         300,
         300},
        {"nothing usable", {{kJob, "XResolution", -600}, {kJob, "YResolution", 600}}, false, 96, 96},
        {"a default that is not positive", {{kJob, "orvelle.defaultdpi.value", 0}}, false, 96, 96},
    };
    for (const Case& c : cases) {
        Job job(c.settings);
        // Since -1 is not an answer in the table, an output left unwritten would be noticed.
        int x = -1, y = -1;
        EXPECT_EQ(getJobDPI(&x, &y, job.pageNode()), c.ok) << c.what;
        EXPECT_EQ(x, c.x) << c.what;
        EXPECT_EQ(y, c.y) << c.what;
    }
    Job job({{kJob, "XResolution", 600}, {kJob, "YResolution", 600}});
    int x = -1;
    // A missing output pointer is refused before anything is written: x keeps its -1 although the
    // job has a usable resolution.
    EXPECT_FALSE(getJobDPI(&x, nullptr, job.pageNode()));
    EXPECT_EQ(x, -1);
}

TEST(JobSettingQueries, FixedResultsWhateverTheNodeHolds) {
    // Each of these settings is one that the queries below could be expected to read. Their
    // non-default values would show up if a query started to look at the chain.
    Job job({{kJob, "HolePunch", "2Holes"},
             {kJob, "Staple", "UL"},
             {kJob, "Nin1PagesPerSheet", 4},
             {kJob, "MirrorImage", "MirrorImage"},
             {kJob, "TonerSave", true},
             {kJob, "Smoothing", "True"},
             {kJob, "NegativeImage", true}});
    ScopeNodePtr n = job.pageNode();
    // The list works because the functions share one signature; one with other parameters or an
    // overloaded name could not be added to it.
    for (auto f : {getCenterMargin, getCounterForNup, getHolePunch, getOuterMargin, getPageAlignment,
                   getPageOrder, getPageScaling, getStaple})
        EXPECT_EQ(f(n), 0);
    for (auto f : {isDrawBorder, isMirror, isNUp, isNegativeImg, isPrnBlankPage, isSmoothing, isTonerSave})
        EXPECT_FALSE(f(n));
    char* item = reinterpret_cast<char*>(0x1);
    // Has to survive the call, which shows that findFirstItem returns false without storing a
    // count.
    int count = 7;
    EXPECT_FALSE(findFirstItem(&item, &count, n));
    EXPECT_EQ(count, 7);
    float l = -1, r = -1, t = -1, b = -1;
    getFPageDefMargin(100, 200, &l, &r, &t, &b, n);
    getFPageDefMargin(ePTID_Unknown, &l, &r, &t, &b, n);
    // Both forms, the one given a width and height and the one given a paper identifier, must
    // leave the four margins at -1, which adds up to -4.
    EXPECT_EQ(l + r + t + b, -4);
    EXPECT_EQ(findFPageSizePTID(210, 297, n), ePTID_Unknown);
    // The overload decides the result: a string gives 9, while a number or a paper identifier
    // gives 0.
    EXPECT_EQ(getProductIndex(std::string("anything")), 9);
    EXPECT_EQ(getProductIndex(5), 0);
    EXPECT_EQ(getProductIndex(ePTID_Unknown), 0);
    // This pointer holds a reference of its own and has to be dropped before the count is read;
    // what remains is the reference of the chain's own page pointer.
    n = ScopeNodePtr();
    EXPECT_EQ(job.page->getRefCount(), 1u); // every query let its reference go
}

} // namespace
