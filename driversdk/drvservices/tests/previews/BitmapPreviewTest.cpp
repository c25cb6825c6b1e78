/*
 * Checks the preview tables, which lead from setting values to picture files and label texts, and
 * the BitmapPreview that shows their entries. The first tests build tables of their own and
 * compare counts, entries and the effect of a second build. The others build a page with a
 * "testpreview" element, bind a preview to it with setup(), put values into the host's model and
 * call the preview's helpers. Previews share one pair of tables in the process, so the last test
 * compares that pair with a fresh build.
 */
#include "previews/BitmapPreview.h"

#include "previews/PreviewBitmapTable.h"
#include "properties/SettingText.h"
#include "sdk/tests/support/StoreText.h"
#include "tests/model/UIHostFixture.h"
#include "ui/components/BuilderFunctor.h"
#include "ui/components/GUIElementBuilder.h"
#include "ui/components/Toolkit.h"
#include "ui/components/dialogs/DocumentRef.h"
#include "ui/components/statics/Label.h"
#include "ui/xul/GUI.h"
#include "ui/xul/XULDocLoader.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace Qvist;

// The number of values below a node (the node's own included when it has one).
size_t leaves(const Property& node) {
    // A node can have a value and children at once: PaperMain/Portrait/Colour/LongEdge names a
    // file itself and has "_6in1" and others below it.
    size_t n = node.propertyType() == PropertyValue::Empty ? 0 : 1;
    for (const auto& [name, child] : node)
        n += leaves(child);
    return n;
}

// Follows the path one key at a time and gives "0" when the place reached has no value. That
// covers names that do not exist as well as paths that stop at a group without a picture of its
// own, such as PaperMain/Portrait/Colour/Booklet.
std::string at(const Property& root, const std::vector<const char*>& path) {
    const Property* node = &root;
    for (const char* key : path)
        node = &(*node)[key];
    // No entry: the empty value.
    return node->propertyType() == PropertyValue::Empty ? "0" : settingText(*node);
}

// A private pair of tables, filled on construction and separate from the shared pair, so tests can
// change it or use it as the measure of a new build.
struct Tables {
    PropertyManager bitmaps;
    PropertyManager labels;
    Tables() { buildPreviewTables(bitmaps, labels); }
};

// Whether two trees hold the same names and values throughout.
bool sameTree(const Property& a, const Property& b) {
    // The types must match before the texts are compared, so a number and a string that read alike
    // count as different. Two empty nodes have no text to compare.
    if (a.propertyType() != b.propertyType() ||
        (a.propertyType() != PropertyValue::Empty && settingText(a) != settingText(b)))
        return false;
    size_t children = 0;
    for (const auto& [name, child] : a) {
        ++children;
        if (!b.exists(name) || !sameTree(child, b[name]))
            return false;
    }
    for (const auto& entry : b) {
        (void)entry;
        // The first loop showed that b has every child of a and counted them; this one counts down
        // over b's children to find extra ones. With two children in a and three in b, the count
        // is 0 when the third is reached, and the trees differ.
        if (children-- == 0)
            return false;
    }
    return children == 0;
}

TEST(PreviewTables, GroupsHoldTheirLeaves) {
    const Tables t;
    const std::map<std::string, size_t> groups = {
        {"TabPaper", 4},        {"PaperMain", 212}, {"NupBorders", 42},     {"Folding", 16},
        {"Staple", 44},         {"HolePunch", 64},  {"PrintJob", 9},        {"CopyHandling", 6},
        {"Watermark", 196},     {"Overlay", 56},    {"FrontCoverMain", 24}, {"FrontCoverSub", 24},
        {"FrontCoverBook", 24}, {"BackCover", 36},
    };
    // The counts add up to 757. Comparing the sum with the whole table catches a new group that
    // the map above does not list.
    size_t total = 0;
    for (const auto& [group, count] : groups) {
        EXPECT_EQ(leaves(t.bitmaps[group]), count) << group;
        total += count;
    }
    EXPECT_EQ(leaves(t.bitmaps), total); // no group beyond these
    EXPECT_EQ(leaves(t.labels["PrintJob"]), 10u);
    EXPECT_EQ(leaves(t.labels["OriginalPaperSize"]), 49u);
    EXPECT_EQ(leaves(t.labels["PrintPaperSize"]), 47u);
}

// File names are compared letter for letter, so "ExeptShort" in one name and "ExceptShort" in
// another both belong to what the tables must hold. A changed name has to change in the table and
// here together.
TEST(PreviewTables, EntriesAsTheyAreSpelled) {
    const Tables t;
    // Each case: a path of the bitmap table and the file it names ("0": no entry).
    const std::pair<std::vector<const char*>, const char*> cases[] = {
        {{"PaperMain", "Portrait", "Black-White", "_3x3"}, "0001_GPPP3.bmp"},
        {{"PaperMain", "Landscape", "Colour", "_1x2"}, "0001_LPP1.bmp"},
        {{"PaperMain", "Landscape", "Black-White", "Booklet", "None", "R2L", "L2R"}, "0006_GLB.bmp"},
        {{"PaperMain", "Landscape", "Colour", "Booklet", "None", "R2L", "L2R"}, "0006_LB_R.bmp"},
        {{"PaperMain", "Portrait", "Colour", "Booklet", "_2in1", "R2L", "L2R"}, "0005_PBL_2R.bmp"},
        {{"PaperMain", "Portrait", "Colour", "LongEdge"}, "Color_Port_Long_160.bmp"},
        {{"PaperMain", "Portrait", "Colour", "LongEdge", "_6in1"}, "Color_Port_6in1_Long_198.bmp"},
        {{"PaperMain", "Portrait", "Colour", "LongEdge", "_4in1", "L2RC"},
         "Color_Port_4in1_LRbyCol_Long_177.bmp"},
        {{"PaperMain", "Landscape", "Black-White", "None", "_2in1", "R2L"}, "BW_Land_2in1_BT_302.bmp"},
        {{"PaperMain", "Landscape", "Black-White", "None", "_4in1", "R2LC"},
         "BW_Land_4in1_RLLRByCol_311.bmp"},
        {{"PaperMain", "Portrait", "Black-White", "None", "_4in1", "L2RC"}, "BW_Port_4in1_LRByCol_342.bmp"},
        {{"PaperMain", "Portrait", "Black-White", "LongEdge", "_4in1", "L2RC"},
         "BW_Port_4in1_LRByCol_Long_342.bmp"},
        {{"PaperMain", "Landscape", "Colour", "None"}, "Color_Land_9.bmp"},
        {{"PaperMain", "Portrait", "Colour", "None", "_2in1", "L2RC"}, "Color_Port_2in1_LR_163.bmp"},
        {{"NupBorders", "Landscape", "ShortEdge", "_16in1"}, "Land_16in1Border__Short_14.bmp"},
        {{"NupBorders", "Landscape", "None", "_16in1"}, "Land_16in1Border_10.bmp"},
        {{"NupBorders", "Portrait", "ShortEdge", "_2in1"}, "Port_2in1_Border_Short_167.bmp"},
        {{"NupBorders", "Portrait", "Booklet", "Folding"}, "0005_PB2B_F.bmp"},
        {{"Staple", "Portrait", "Booklet", "UL"}, "red.bmp"},
        {{"Staple", "Portrait", "Booklet", "Folding", "Saddle", "Enabled"}, "0002_LB_2_F.bmp"},
        {{"Staple", "Landscape", "LongEdge", "UR"}, "Land_Staple_UR_ExceptShort_138.bmp"},
        {{"HolePunch", "Landscape", "_4FHoles", "ShortEdge", "Top"}, "Land_Punch_4holesF_Top_Short.bmp"},
        {{"HolePunch", "Portrait", "_2Holes", "None", "Left"}, "Port_Punch_2holes_Left.bmp"},
        {{"HolePunch", "Portrait", "_23Holes", "Booklet", "Top"}, "red.bmp"},
        {{"PrintJob", "Stowage"}, "0004_PJSe.bmp"},
        {{"CopyHandling", "Landscape", "RotatedSort"}, "Preview_CH_Land_RSort_99.bmp"},
        {{"Watermark", "Portrait", "ShortEdge", "True", "_4in1", "R2L"},
         "WTM_Port_4in1_RL_Long_1stPage_191.bmp"},
        {{"Watermark", "Portrait", "LongEdge", "False", "_2in1", "R2L"},
         "WTM_Port_2in1_LR_ExeptShort_174.bmp"},
        {{"Watermark", "Landscape", "None", "False", "_9in1", "R2L"}, "WTM_Land_9in1_83.bmp"},
        {{"Watermark", "Landscape", "LongEdge", "True", "None", "None"}, "WTM_1Page_290.bmp"},
        {{"Watermark", "Portrait", "Booklet", "True", "_2in1", "L2R", "R2L"}, "0008_PBR_2L_W1.bmp"},
        {{"Watermark", "Landscape", "Booklet", "False", "None", "None", "R2L"}, "WTM_Land_Booklet_369.bmp"},
        {{"Overlay", "Landscape", "ShortEdge", "_16in1"}, "0007_L16O_S.bmp"},
        {{"Overlay", "Portrait", "ShortEdge", "_16in1"}, "0007_P16O.bmp"},
        {{"FrontCoverBook", "Landscape", "Booklet", "_2Sides"}, "Land_FCover_Booklet_Print_103.bmp"},
        {{"BackCover", "Landscape", "LongEdge", "Blank", "True"}, "Land_BCover_Long_Blank_withIS+IL_93.bmp"},
        {{"TabPaper", "Landscape", "LetterTab"}, "Land_TabPaper_370.bmp"},
        {{"BackCover", "Portrait", "Booklet", "Blank", "True"}, "0"},
        {{"PaperMain", "Portrait", "Colour", "Booklet"}, "0"},
        {{"NupBorders", "Portrait", "LongEdge", "None"}, "0"},
    };
    // A missing entry shows as "0" here, while "red.bmp" is a real entry for some combinations,
    // such as a corner staple on a booklet. The preview's own lookup() gives "red.bmp" for a
    // missing path too, so at() is what tells the two apart.
    for (const auto& [path, file] : cases) {
        std::string shown;
        for (const char* key : path)
            shown += std::string("/") + key;
        EXPECT_EQ(at(t.bitmaps, path), file) << shown;
    }
    // A single blank is an entry like any other and differs from the "0" of a missing one.
    EXPECT_EQ(at(t.labels, {"PrintJob", "Normal"}), " ");
    EXPECT_EQ(at(t.labels, {"PrintJob", "Private"}), "$IDS_ST_RELEASE_COPIER;");
    EXPECT_EQ(at(t.labels, {"OriginalPaperSize", "A0"}), "$IDS_CMBPS_CONFIG_A0;");
    EXPECT_EQ(at(t.labels, {"PrintPaperSize", "Custom"}), "$IDS_CMBPTD_CUST;");
    EXPECT_EQ(at(t.labels, {"PrintPaperSize", "EnvelopeDL"}), "$IDS_PREVIEW_DL;");
    EXPECT_EQ(at(t.labels, {"OriginalPaperSize", "ROC16KR"}), "$IDS_CMBPS_CONFIG_16K_R;");
    // The two lists of paper sizes are not the same: A0 is a size of the original but not one to
    // print on.
    EXPECT_EQ(at(t.labels, {"PrintPaperSize", "A0"}), "0");
    EXPECT_EQ(at(t.labels, {"OriginalPaperSize", "Original"}), "0");
}

TEST(PreviewTables, TheSentinelMakesASecondBuildAddNothing) {
    Tables t;
    const size_t before = leaves(t.bitmaps) + leaves(t.labels);
    // The tables are full already, so the build must find the sentinel and return without touching
    // either of them.
    buildPreviewTables(t.bitmaps, t.labels);
    EXPECT_EQ(leaves(t.bitmaps) + leaves(t.labels), before);
    // A table that holds the sentinel alone is taken as built.
    PropertyManager only, labels;
    // The sentinel is an ordinary picture entry, the one for rotated sorting in landscape. Finding
    // it in the bitmap table stops the build for both tables, which is why the labels stay empty
    // although nothing filled them. Whoever changes that picture's name must keep the constant
    // equal to it.
    only["CopyHandling"]["Landscape"]["RotatedSort"] = PropertyValue(std::string(kPreviewTableSentinel));
    buildPreviewTables(only, labels);
    EXPECT_EQ(leaves(only), 1u);
    EXPECT_EQ(leaves(labels), 0u);
}

// The document a test page refers to, built by the "testpreview" element.
std::string gPreviewDocument;

// Turns the element into a reference to a second document with a GUI of its own, built at once on
// the toolkit of the outer page. The reference takes the element's id, which is the page name that
// setup() is later asked to look for.
SmartPtr<XUL::Visible> buildTestPreview(SmartPtr<Services::XULDocLoader> loader,
                                        SmartPtr<Dom::INode> element) {
    SmartPtr<XUL::GUI> inner(new XUL::GUI(loader->getToolkit(), L"preview", nullptr));
    // The text is read while the outer page is being built, so gPreviewDocument must be set before
    // pageWith() is called.
    inner->addDocumentPart(QvTesting::storeWithText(gPreviewDocument));
    inner->build();
    SmartPtr<XUL::DocumentRef> reference(new XUL::DocumentRef(loader->getToolkit(), inner));
    const std::wstring id = widen(element->getAttr("id").toString());
    reference->setId(id);
    loader->addId(id, reference.get());
    return reference;
}

// A preview whose helpers a test may call.
class OpenPreview : public BitmapPreview {
public:
    using BitmapPreview::GetOrientation;
    using BitmapPreview::lookup;
    using BitmapPreview::nupOrientation;
    using BitmapPreview::updateImage;
    using BitmapPreview::updateLabel;
};

class BitmapPreviews : public QvTesting::UIHostFixture {
protected:
    // The host is used after setUp(), the fixture's own step, which is not the framework's
    // SetUp(). The element type has to be registered before a test builds a page that contains
    // "testpreview".
    void SetUp() override {
        UIHostFixture::SetUp();
        writeBasePackage();
        setUp();
        host->getToolkit()->getElementBuilder().addElementType(
            "testpreview", new Services::FreeFuncBuilder(&buildTestPreview));
        // Set anew for each test, as the variable outlives the fixture. The document has one image
        // and one label; other elements a preview may look for are absent, which the test of
        // skipped elements relies on.
        gPreviewDocument =
            R"(<vbox><image id="preview_img_PaperMain"/><label id="preview_lbPPS" value="x"/></vbox>)";
    }
    void TearDown() override {
        // The page was built on the host's toolkit, so it is let go before the host is taken down.
        page = nullptr;
        UIHostFixture::TearDown();
    }
    SmartPtr<XUL::GUI> pageWith(const std::string& document) {
        // Replaces the page held so far. A test that needs two pages at once must keep the
        // returned pointer of the first.
        page = new XUL::GUI(host->getToolkit(), L"page", nullptr);
        page->addDocumentPart(QvTesting::storeWithText(document));
        page->build();
        return page;
    }
    void set(const char* feature, const char* value) {
        // Stores the value as a string directly in the model; the tests then call the preview's
        // helpers themselves to see its effect.
        host->model()->toPropManager()[feature] = PropertyValue(std::string(value));
    }

    SmartPtr<XUL::GUI> page;
};

TEST_F(BitmapPreviews, SetupConnectsEveryHandlerInItsOrderAndOnlyOnce) {
    OpenPreview preview;
    pageWith(R"(<vbox><testpreview id="basic_common_leftbox"/></vbox>)");
    preview.setup(*host, page, "basic_common_leftbox");
    ASSERT_TRUE(preview.isBound());
    // The order of connection, one group for each handler; the number after a name marks the last
    // feature of its group. A feature appears again for each handler that depends on it, so
    // "Orientation" and "Nin1" recur and must not be merged.
    const std::vector<std::string> expected = {
        "PaperSize",
        "Orientation",
        "Nin1",
        "OriginalPaperSize",
        "PrintPaperSize", // 1
        "Orientation",
        "Color",
        "PosterPrint",
        "_2SidePrinting",
        "Nin1",
        "Nin1Direction",
        "PageOrder", // 2
        "Nin1Border",
        "Nin1",
        "Orientation",
        "_2SidePrinting",
        "Folding", // 3
        "Folding",
        "Orientation",
        "_2SidePrinting",
        "Nin1", // 4
        "Staple",
        "Orientation",
        "Nin1",
        "_2SidePrinting", // 5
        "HolePunch",
        "Orientation",
        "Nin1",
        "HolePunchUnit",
        "_2SidePrinting",
        "PaperSize", // 6
        "PrintJob",  // 7
        "ManualScaling",
        "CustomSquareScale", // 8
        "CopyHandling",
        "Orientation", // 9
        "Watermark",
        "Orientation",
        "_2SidePrinting",
        "PrintWMOnFirstPage",
        "Nin1",
        "Nin1Direction",
        "PageOrder",
        "FirstPageOnly",
        "WatermarkOccurance", // 10
        "OverlayImage",
        "OverlayOccurance",
        "Orientation",
        "_2SidePrinting",
        "Nin1", // 11
        "HspOn",
        "Orientation",
        "_2SidePrinting",
        "Nin1", // 12
        "FrontCover",
        "Orientation",
        "Nin1",
        "_2SidePrinting",
        "FrontCoverPrintStyle", // 13
        "Insert",
        "Orientation",
        "Nin1", // 14
        "Interleave",
        "Orientation",
        "Nin1", // 15
        "BackCover",
        "Orientation",
        "Nin1",
        "_2SidePrinting",
        "BackCoverPrintStyle",
        "Interleave",
        "Insert",                // 16
        "SchedulePrintDateTime", // 17
    };
    EXPECT_EQ(expected.size(), 73u);
    const std::vector<std::string>& connected = preview.connectedFeatures();
    // The ranges below start and end at position 73, so a shorter list must stop the test here.
    // The 77 are the 73 above and four more at the end.
    ASSERT_EQ(connected.size(), 77u);
    EXPECT_EQ(std::vector<std::string>(connected.begin(), connected.begin() + 73), expected);
    // Then what the rules read besides: the staple rule the model, the scale its value, the
    // inserted and interleaved sheets two-sided printing.
    EXPECT_EQ(
        std::vector<std::string>(connected.begin() + 73, connected.end()),
        (std::vector<std::string>{"ModelSelection", "ManualScaleValue", "_2SidePrinting", "_2SidePrinting"}));
    // A second call on a bound preview must connect nothing again; otherwise the list would grow
    // and a single change of a feature would run its handler twice.
    preview.setup(*host, page, "basic_common_leftbox");
    EXPECT_EQ(preview.connectedFeatures().size(), 77u);
}

TEST_F(BitmapPreviews, APageNameTheGuiLacksLeavesThePreviewUnbound) {
    OpenPreview preview;
    pageWith(R"(<vbox><testpreview id="basic_common_leftbox"/></vbox>)");
    // The page holds "basic_common_leftbox" and setup() is asked for another name. It must then
    // connect no feature at all, as a handler would have no document to draw in.
    preview.setup(*host, page, "finishing_common_leftbox");
    EXPECT_FALSE(preview.isBound());
    EXPECT_TRUE(preview.connectedFeatures().empty());
}

TEST_F(BitmapPreviews, OrientationsOfThePageAndOfTheSheet) {
    OpenPreview preview;
    // Each case: Orientation, Nin1; the page's orientation and the sheet's.
    struct Case {
        // The page's orientation drops the word "Reverse" and passes unknown values on unchanged.
        // The sheet is turned against the page for 2, 6 and 8 pages on a sheet, as two portrait
        // pages side by side fill a landscape sheet; for 4, 9, 16 and "None" it follows the page.
        // When turned, anything but "Portrait" gives "Portrait", as "Sideways" shows.
        const char *orientation, *nup, *page, *sheet;
    } cases[] = {
        {"ReverseLandscape", "_4in1", "Landscape", "Landscape"},
        {"ReverseLandscape", "_2in1", "Landscape", "Portrait"},
        {"Portrait", "_6in1", "Portrait", "Landscape"},
        {"Portrait", "_8in1", "Portrait", "Landscape"},
        {"Portrait", "_9in1", "Portrait", "Portrait"},
        {"Portrait", "_16in1", "Portrait", "Portrait"},
        {"ReversePortrait", "None", "Portrait", "Portrait"},
        {"Sideways", "_2in1", "Sideways", "Portrait"},
    };
    pageWith(R"(<vbox><testpreview id="basic_common_leftbox"/></vbox>)");
    preview.setup(*host, page, "basic_common_leftbox");
    for (const Case& c : cases) {
        set("Orientation", c.orientation);
        set("Nin1", c.nup);
        // setup() ran once before the loop, so both helpers must read the model at each call and
        // not keep the values found when binding.
        EXPECT_EQ(preview.GetOrientation(), c.page) << c.orientation << " " << c.nup;
        EXPECT_EQ(preview.nupOrientation(), c.sheet) << c.orientation << " " << c.nup;
    }
}

TEST_F(BitmapPreviews, ImagesAndLabelsShowWhatTheTablesName) {
    OpenPreview preview;
    pageWith(R"(<vbox><testpreview id="basic_common_leftbox"/></vbox>)");
    preview.setup(*host, page, "basic_common_leftbox");
    // The label lives in the inner document, so the search takes two steps: first the reference on
    // the page, then the label within it.
    SmartPtr<XUL::DocumentRef> document(page->findComponent(L"basic_common_leftbox"));
    SmartPtr<XUL::Label> label(document->findComponent(L"preview_lbPPS"));
    ASSERT_TRUE(label);
    set("PrintPaperSize", "A3");
    preview.updateLabel("PrintPaperSize", L"preview_lbPPS");
    // The label receives the table's text id as it stands in the table.
    EXPECT_EQ(label->getLabel(), L"$IDS_CMBPS_CONFIG_A3;");
    // The group without the current value: empty, not the empty value's "0".
    set("PrintPaperSize", "A0");
    preview.updateLabel("PrintPaperSize", L"preview_lbPPS");
    EXPECT_EQ(label->getLabel(), L"");
    // A key that is no group: the key itself.
    preview.updateLabel("150%", L"preview_lbPPS");
    EXPECT_EQ(label->getLabel(), L"150%");
    // Elements the document lacks are skipped.
    preview.updateLabel("PrintPaperSize", L"preview_lbMS");
    // Nothing is read back here: the two calls pass when they return normally.
    preview.updateImage("red.bmp", L"preview_img_Nowhere");
}

// The tables are built once a process and shared: previews on two pages that look up pictures
// (found and missing) and show labels leave them as a new build makes them.
TEST_F(BitmapPreviews, PreviewsShareTheTablesAndLeaveThemAsBuilt) {
    OpenPreview first, second;
    // Kept in a pointer of its own, because the next pageWith() call replaces the fixture's page
    // while the first preview is still in use.
    SmartPtr<XUL::GUI> firstPage = pageWith(R"(<vbox><testpreview id="basic_common_leftbox"/></vbox>)");
    first.setup(*host, firstPage, "basic_common_leftbox");
    pageWith(R"(<vbox><testpreview id="finishing_common_leftbox"/></vbox>)");
    second.setup(*host, page, "finishing_common_leftbox");
    const Tables fresh;
    // Paths that exist are mixed with paths that fail at the first or the second name. A lookup
    // that created nodes on its way would leave "NoSuchGroup" behind in the shared table.
    const std::vector<std::vector<std::string>> paths = {
        {"CopyHandling", "Landscape", "RotatedSort"},
        {"Staple", "Portrait", "None", "UL"},
        {"PaperMain", "Landscape", "Colour", "None"},
        {"NoSuchGroup", "Portrait"},
        {"Watermark", "NoSuchOrientation", "x", "y"},
    };
    // Both previews look up the same paths, so a change made through one would also be met by the
    // other.
    for (OpenPreview* preview : {&first, &second})
        for (const std::vector<std::string>& path : paths)
            preview->lookup(path);
    for (const char* size : {"A3", "A0", "NoSuchSize"}) {
        set("PrintPaperSize", size);
        first.updateLabel("PrintPaperSize", L"preview_lbPPS");
        second.updateLabel("NoSuchGroup", L"preview_lbPPS");
    }
    EXPECT_EQ(first.lookup({"CopyHandling", "Landscape", "RotatedSort"}), kPreviewTableSentinel);
    // A path without an entry gives the file "red.bmp", so the caller still has a picture to show.
    EXPECT_EQ(second.lookup({"NoSuchGroup", "Portrait"}), "red.bmp");
    // The trees are compared name by name, as an empty node left behind by a failed lookup holds
    // no value and would not change the number that leaves() gives.
    EXPECT_TRUE(sameTree(sharedPreviewTables().bitmaps, fresh.bitmaps));
    EXPECT_TRUE(sameTree(sharedPreviewTables().labels, fresh.labels));
}

} // namespace
