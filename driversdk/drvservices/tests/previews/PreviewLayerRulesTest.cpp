/*
 * Checks which bitmap a preview puts on each of its layers for given print settings. The fixture
 * builds a small page around a stand-alone preview document, attaches a recording subclass of the
 * preview to it, and writes settings straight into the host's model. A test then either calls one
 * rule handler directly or emits the model's change signal for a feature, and reads back the
 * recorded layer and file pairs or the text of a label. The last test takes its values from the
 * demo printer's rule script and runs the listed rules over every combination of them.
 */
#include "previews/BitmapPreview.h"
#include "previews/PreviewBitmapTable.h"

#include "model/Model.h"
#include "properties/SettingText.h"
#include "sdk/tests/support/StoreText.h"
#include "testing/Golden.h"
#include "tests/model/UIHostFixture.h"
#include "ui/components/BuilderFunctor.h"
#include "ui/components/GUIElementBuilder.h"
#include "ui/components/Toolkit.h"
#include "ui/components/dialogs/DocumentRef.h"
#include "ui/components/pickers/DateTime.h"
#include "ui/components/statics/Label.h"
#include "ui/xul/GUI.h"
#include "ui/xul/XULDocLoader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <sstream>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace Qvist;

using Settings = std::map<std::string, std::string>;

// A preview that notes each picture a layer is given, in order, and lets a test run a handler.
class RecordingPreview : public BitmapPreview {
public:
    using BitmapPreview::onModelBackCoverChange;
    using BitmapPreview::onModelCopyHandlingChange;
    using BitmapPreview::onModelFoldingChange;
    using BitmapPreview::onModelFrontCoverChange;
    using BitmapPreview::onModelHolePunchChange;
    using BitmapPreview::onModelHSPChange;
    using BitmapPreview::onModelInsertPagesChange;
    using BitmapPreview::onModelInterleavePagesChange;
    using BitmapPreview::onModelMainPaperChange;
    using BitmapPreview::onModelManualScaleChange;
    using BitmapPreview::onModelNupBordersChange;
    using BitmapPreview::onModelOverlayChange;
    using BitmapPreview::onModelPaperSizeChange;
    using BitmapPreview::onModelPrintJobChange;
    using BitmapPreview::onModelStapleChange;
    using BitmapPreview::onModelWatermarkChange;

    // Records the call before forwarding it, so the layer and file are noted in call order while
    // the real drawing still happens. The handlers reach this override through virtual dispatch,
    // which is why recording needs no hook in the rules themselves.
    void updateImage(const std::string& file, const std::wstring& id) override {
        shown.emplace_back(narrow(id), file);
        BitmapPreview::updateImage(file, id);
    }
    // Searches from the newest entry back, so when a layer was given several pictures the latest
    // one wins. Entries stay until a test clears them.
    std::string last(const std::string& id) const {
        for (auto it = shown.rbegin(); it != shown.rend(); ++it)
            if (it->first == id)
                return it->second;
        // This marker means no rule touched the layer at all. It differs from "red.bmp", which is
        // a picture a rule did give to a layer with nothing to show.
        return "(not shown)";
    }
    std::vector<std::pair<std::string, std::string>> shown;
};

using Rule = void (RecordingPreview::*)(ModelSelectionChange&);

// Markup of the inner preview document. It is a global because the element builder is a plain
// function with a fixed signature and can't capture the fixture; it must be filled before a page
// holding the test element is built.
std::string gDocument;

// Called by the document loader for each "testpreview" element. It builds a separate GUI from
// gDocument and hands it back wrapped in a DocumentRef, so the labels live in a nested document
// rather than in the page.
SmartPtr<XUL::Visible> buildTestPreview(SmartPtr<Services::XULDocLoader> loader,
                                        SmartPtr<Dom::INode> element) {
    SmartPtr<XUL::GUI> inner(new XUL::GUI(loader->getToolkit(), L"preview", nullptr));
    inner->addDocumentPart(QvTesting::storeWithText(gDocument));
    inner->build();
    SmartPtr<XUL::DocumentRef> reference(new XUL::DocumentRef(loader->getToolkit(), inner));
    // The id comes from the element in the page, here "box". It has to be set and registered,
    // since the preview's setup and label() both look the nested document up by that name.
    const std::wstring id = widen(element->getAttr("id").toString());
    reference->setId(id);
    loader->addId(id, reference.get());
    return reference;
}

// Each TEST_F gets a fresh fixture, so settings, pages and recordings don't carry from one test to
// another. Within one test they do, and several tests rely on it.
class PreviewLayerRules : public QvTesting::UIHostFixture {
protected:
    void SetUp() override {
        UIHostFixture::SetUp();
        writeBasePackage();
        // The host is dereferenced on the next line, so the element type can only be registered
        // after this call. Registration in turn has to come before the first page is built, or its
        // "testpreview" tag would have no builder.
        setUp();
        host->getToolkit()->getElementBuilder().addElementType(
            "testpreview", new Services::FreeFuncBuilder(&buildTestPreview));
        gDocument = R"(<vbox><label id="preview_lbPPS" value=""/><label id="preview_lbOPS" value=""/>)"
                    R"(<label id="preview_lbMS" value=""/><label id="preview_lbPrintJob" value=""/></vbox>)";
    }
    void TearDown() override {
        // Previews go first because they were set up with both the page and the host. Clearing
        // them here, before the base teardown, lets them be destroyed while those objects still
        // exist.
        previews.clear();
        pages.clear();
        UIHostFixture::TearDown();
    }
    // Builds the first preview on first use, so a test that never asks for one doesn't pay for it.
    // A test that emits a change must have called this or addPreview() before, or nothing is there
    // to receive it.
    RecordingPreview& preview() {
        if (previews.empty())
            addPreview();
        return *previews[0];
    }
    // Builds a page with its own preview document and connects a new recorder to it. The returned
    // reference stays valid when more previews are added, because the vector holds pointers and
    // growing it doesn't move the objects.
    RecordingPreview& addPreview() {
        SmartPtr<XUL::GUI> page(new XUL::GUI(host->getToolkit(), L"page", nullptr));
        page->addDocumentPart(QvTesting::storeWithText(R"(<vbox><testpreview id="box"/></vbox>)"));
        page->build();
        pages.push_back(page);
        previews.push_back(std::make_unique<RecordingPreview>());
        // The page has to be built by now, since setup is given the id of an element inside it.
        previews.back()->setup(*host, page, "box");
        return *previews.back();
    }
    // Overwrites only the features named and leaves the others as they are. Calling it with kPlain
    // and then with a few overrides therefore gives the plain settings with just those features
    // changed.
    void set(const Settings& settings) {
        PropertyManager& values = host->model()->toPropManager();
        for (const auto& [feature, value] : settings)
            values[feature] = PropertyValue(value);
    }
    // Calls one handler directly, without going through the model's signal. The change it passes
    // names no feature and carries empty values, so a rule's result has to come from the settings
    // in the model. Builds the preview if there is none yet.
    void run(Rule rule) {
        ModelSelectionChange change(*host->model(), "", PropertyValue(), PropertyValue());
        (preview().*rule)(change);
    }
    // Emits the model's change of one feature, as a transition does.
    void changed(const std::string& feature) {
        ModelSelectionChange change(*host->model(), feature, PropertyValue(), PropertyValue());
        // Emits on the signal of this one feature only, so just the handlers connected to it run.
        // The model's value isn't touched: a redraw seen after this call comes from the signal,
        // not from a new value.
        host->model()->onSelectionChange(feature).emit(change);
    }
    // Goes through two lookups, first the nested document in the page and then the label inside
    // it. The index isn't checked, so the preview must have been built before; run() takes care of
    // that for index 0.
    std::wstring label(size_t which, const wchar_t* id) {
        SmartPtr<XUL::DocumentRef> document(pages[which]->findComponent(L"box"));
        SmartPtr<XUL::Label> l(document->findComponent(id));
        // A missing label gives "(none)", which a test can tell from a label that exists but is
        // empty.
        return l ? l->getLabel() : L"(none)";
    }

    // Entry i here is the page of entry i in previews, as addPreview() pushes to both. That
    // pairing holds only until something is erased from one of them.
    std::vector<SmartPtr<XUL::GUI>> pages;
    std::vector<std::unique_ptr<RecordingPreview>> previews;
};

// The baseline in which the optional features are off. Features not listed here, such as
// "FirstPageOnly" or "CopyHandling", are not reset by applying it and keep the value last given to
// them in the same test.
const Settings kPlain = {
    {"Orientation", "Portrait"},
    {"Color", "Colour"},
    {"PosterPrint", "None"},
    {"_2SidePrinting", "None"},
    {"Nin1", "None"},
    {"Nin1Direction", "L2R"},
    {"PageOrder", "L2R"},
    {"Nin1Border", "None"},
    {"Folding", "None"},
    {"Staple", "None"},
    {"ModelSelection", "Other"},
    {"HolePunch", "None"},
    {"HolePunchUnit", "_2Holes"},
    {"PaperSize", "A4"},
    {"Watermark", "None"},
    {"OverlayImage", "None"},
    {"HspOn", "Off"},
    {"FrontCover", "None"},
    {"Insert", "None"},
    {"Interleave", "None"},
    {"BackCover", "None"},
    {"PrintJob", "Normal"},
    {"ManualScaleValue", "100"},
};

// All cases share one preview and one model. A feature outside kPlain carries over from earlier
// cases: the booklet watermark case doesn't set "WatermarkOccurance" and so runs with the
// "PerPage" left by the case before it. Keep that in mind when reordering or inserting cases.
TEST_F(PreviewLayerRules, EachRuleShowsTheFileItsSettingsName) {
    // Each case: what changes from the plain settings, the rule run, the layer and its file.
    struct Case {
        const char* name;
        Settings settings;
        // A handler name taken through the using-declarations has the base class's member pointer
        // type, which converts to this derived one.
        Rule rule;
        // One layer is checked per case, though a rule may draw several: the two insert cases run
        // the same rule but look at different layers.
        const char* layer;
        // For the 2/3 hole cases the expected count follows the length of the punched edge. The
        // 210 mm edge of A4 (top in portrait, left in landscape) gives two holes; a 297 mm edge,
        // which is A4's left in portrait or A3's top in portrait, gives three. Elsewhere "_2in1"
        // on a portrait sheet can call for a "Land" file, because the sheet is turned.
        const char* file;
    } cases[] = {
        {"poster whatever n-up and two-sided say",
         {{"PosterPrint", "_2x2"}, {"Nin1", "_4in1"}, {"_2SidePrinting", "Booklet"}},
         &RecordingPreview::onModelMainPaperChange,
         "preview_img_PaperMain",
         "0001_PPP2.bmp"},
        {"any colour but black-white is colour",
         {{"Color", "TwinColor"}},
         &RecordingPreview::onModelMainPaperChange,
         "preview_img_PaperMain",
         "Color_Port_149.bmp"},
        {"the empty colour is colour",
         {{"Color", ""}},
         &RecordingPreview::onModelMainPaperChange,
         "preview_img_PaperMain",
         "Color_Port_149.bmp"},
        {"black-white",
         {{"Color", "Black-White"}, {"_2SidePrinting", "LongEdge"}},
         &RecordingPreview::onModelMainPaperChange,
         "preview_img_PaperMain",
         "BW_Port_Long_334.bmp"},
        {"booklet with an empty page order ends in L2R",
         {{"_2SidePrinting", "Booklet"}, {"Nin1", "_2in1"}, {"Nin1Direction", "R2L"}, {"PageOrder", ""}},
         &RecordingPreview::onModelMainPaperChange,
         "preview_img_PaperMain",
         "0005_PBL_2R.bmp"},
        {"nine-up stops after n-up",
         {{"Nin1", "_9in1"}, {"Nin1Direction", "R2L"}},
         &RecordingPreview::onModelMainPaperChange,
         "preview_img_PaperMain",
         "Color_Port_9in1_216.bmp"},
        {"four-up goes on with the direction",
         {{"Nin1", "_4in1"}, {"Nin1Direction", "R2LC"}},
         &RecordingPreview::onModelMainPaperChange,
         "preview_img_PaperMain",
         "Color_Port_4in1_RLbyCol_186.bmp"},
        {"border 0 is nothing",
         {{"Nin1Border", "0"}, {"Nin1", "_2in1"}},
         &RecordingPreview::onModelNupBordersChange,
         "preview_img_DrawBorders",
         "red.bmp"},
        {"border",
         {{"Nin1Border", "Border"}, {"Nin1", "_2in1"}},
         &RecordingPreview::onModelNupBordersChange,
         "preview_img_DrawBorders",
         "Port_2in1_Border_162.bmp"},
        {"booklet border by folding",
         {{"Nin1Border", "Border"}, {"_2SidePrinting", "Booklet"}, {"Folding", "Folding"}},
         &RecordingPreview::onModelNupBordersChange,
         "preview_img_DrawBorders",
         "0005_PB2B_F.bmp"},
        {"folding",
         {{"Folding", "Folding"}, {"Nin1", "_2in1"}},
         &RecordingPreview::onModelFoldingChange,
         "preview_img_Folding",
         "0002_LF.bmp"},
        {"watermark on every page",
         {{"Watermark", "Watermark"},
          {"WatermarkOccurance", "PerPage"},
          {"FirstPageOnly", "False"},
          {"Nin1", "_2in1"}},
         &RecordingPreview::onModelWatermarkChange,
         "preview_img_WTM",
         "WTM_Port_2in1_LR_ExeptShort_174.bmp"},
        {"watermark first page only, not booklet",
         {{"Watermark", "Watermark"},
          {"WatermarkOccurance", "FirstPage"},
          {"FirstPageOnly", "True"},
          {"_2SidePrinting", "LongEdge"}},
         &RecordingPreview::onModelWatermarkChange,
         "preview_img_WTM",
         "WTM_1Page_290.bmp"},
        {"watermark R2LC without n-up reads None",
         {{"Watermark", "Watermark"},
          {"WatermarkOccurance", "PerPage"},
          {"FirstPageOnly", "True"},
          {"Nin1Direction", "R2LC"}},
         &RecordingPreview::onModelWatermarkChange,
         "preview_img_WTM",
         "WTM_1Page_290.bmp"},
        {"watermark first page of a booklet",
         {{"Watermark", "Watermark"},
          {"FirstPageOnly", "True"},
          {"_2SidePrinting", "Booklet"},
          {"Nin1", "_2in1"},
          {"PageOrder", "R2L"}},
         &RecordingPreview::onModelWatermarkChange,
         "preview_img_WTM",
         "0008_PBR_2L_W1.bmp"},
        {"no watermark", {}, &RecordingPreview::onModelWatermarkChange, "preview_img_WTM", "red.bmp"},
        {"overlay once",
         {{"OverlayImage", "OverlayImage"}, {"OverlayOccurance", "FirstPage"}},
         &RecordingPreview::onModelOverlayChange,
         "preview_img_OVL",
         "Overlay_1Page_144.bmp"},
        {"overlay per page",
         {{"OverlayImage", "MultipleOverlayImage"},
          {"OverlayOccurance", "PerPage"},
          {"Nin1", "_8in1"},
          {"_2SidePrinting", "ShortEdge"}},
         &RecordingPreview::onModelOverlayChange,
         "preview_img_OVL",
         "0007_P8O_S.bmp"},
        {"no overlay",
         {{"OverlayImage", "None"}},
         &RecordingPreview::onModelOverlayChange,
         "preview_img_OVL",
         "red.bmp"},
        {"punch right is nothing",
         {{"HolePunch", "Right"}},
         &RecordingPreview::onModelHolePunchChange,
         "preview_img_HolePunch",
         "red.bmp"},
        {"2/3 holes on A4 top portrait: two",
         {{"HolePunch", "Top"}, {"HolePunchUnit", "_23Holes"}, {"PaperSize", "A4"}},
         &RecordingPreview::onModelHolePunchChange,
         "preview_img_HolePunch",
         "Port_Punch_2holes_Top.bmp"},
        {"2/3 holes on A3 top portrait: three",
         {{"HolePunch", "Top"}, {"HolePunchUnit", "_23Holes"}, {"PaperSize", "A3"}},
         &RecordingPreview::onModelHolePunchChange,
         "preview_img_HolePunch",
         "Port_Punch_3holes_Top_ExceptLong.bmp"},
        {"2/3 holes on B5: two",
         {{"HolePunch", "Top"}, {"HolePunchUnit", "_23Holes"}, {"PaperSize", "B5"}},
         &RecordingPreview::onModelHolePunchChange,
         "preview_img_HolePunch",
         "Port_Punch_2holes_Top.bmp"},
        {"2/3 holes on A4 left landscape: two",
         {{"HolePunch", "Left"},
          {"HolePunchUnit", "_23Holes"},
          {"PaperSize", "A4"},
          {"Orientation", "Landscape"}},
         &RecordingPreview::onModelHolePunchChange,
         "preview_img_HolePunch",
         "Land_Punch_2holes_Left.bmp"},
        {"2/3 holes on A3 left landscape: three",
         {{"HolePunch", "Left"},
          {"HolePunchUnit", "_23Holes"},
          {"PaperSize", "A3"},
          {"Orientation", "Landscape"}},
         &RecordingPreview::onModelHolePunchChange,
         "preview_img_HolePunch",
         "Land_Punch_3holes_Left_ExceptLong.bmp"},
        {"2/3 holes on A4 left portrait: three",
         {{"HolePunch", "Left"}, {"HolePunchUnit", "_23Holes"}, {"PaperSize", "A4"}},
         &RecordingPreview::onModelHolePunchChange,
         "preview_img_HolePunch",
         "Port_Punch_3holes_Left.bmp"},
        {"scale 99",
         {{"ManualScaleValue", "99"}},
         &RecordingPreview::onModelManualScaleChange,
         "preview_img_ManualScale",
         "ManualScale_Minus_284.bmp"},
        {"scale 100",
         {{"ManualScaleValue", "100"}},
         &RecordingPreview::onModelManualScaleChange,
         "preview_img_ManualScale",
         "red.bmp"},
        {"scale 101",
         {{"ManualScaleValue", "101"}},
         &RecordingPreview::onModelManualScaleChange,
         "preview_img_ManualScale",
         "ManualScale_Plus_2.bmp"},
        {"security pattern on a booklet",
         {{"HspOn", "On"}, {"_2SidePrinting", "Booklet"}},
         &RecordingPreview::onModelHSPChange,
         "preview_img_HSP",
         "HSP_V_BP.bmp"},
        {"security pattern on a turned sheet",
         {{"HspOn", "On"}, {"Nin1", "_2in1"}},
         &RecordingPreview::onModelHSPChange,
         "preview_img_HSP",
         "HSP_V_L.bmp"},
        {"inserts with booklet are nothing",
         {{"Insert", "Insert"}, {"_2SidePrinting", "Booklet"}},
         &RecordingPreview::onModelInsertPagesChange,
         "preview_img_ISDoc",
         "red.bmp"},
        {"inserts",
         {{"Insert", "Insert"}},
         &RecordingPreview::onModelInsertPagesChange,
         "preview_img_IS",
         "Port_InsertPages_264.bmp"},
        {"interleave on a turned sheet",
         {{"Interleave", "Interleave"}, {"Nin1", "_2in1"}},
         &RecordingPreview::onModelInterleavePagesChange,
         "preview_img_ILDoc",
         "Land_IS-IL_Base_96.bmp"},
        {"back cover with interleave ends in True",
         {{"BackCover", "BackCover"},
          {"Interleave", "Interleave"},
          {"_2SidePrinting", "LongEdge"},
          {"BackCoverPrintStyle", "Blank"}},
         &RecordingPreview::onModelBackCoverChange,
         "preview_img_BC",
         "Port_BCover_ExceptShort_Blank_withIS-IL_227.bmp"},
        {"back cover alone ends in False",
         {{"BackCover", "BackCover"}, {"_2SidePrinting", "LongEdge"}, {"BackCoverPrintStyle", "Blank"}},
         &RecordingPreview::onModelBackCoverChange,
         "preview_img_BC",
         "Port_BCover_ExceptShort_Blank_224.bmp"},
        {"front cover",
         {{"FrontCover", "FrontCover"}, {"_2SidePrinting", "ShortEdge"}, {"FrontCoverPrintStyle", "_1Side"}},
         &RecordingPreview::onModelFrontCoverChange,
         "preview_img_FCSub",
         "Port_FCover_Short_1sided_249.bmp"},
        {"copy handling",
         {{"CopyHandling", "Group"}, {"Orientation", "ReverseLandscape"}},
         &RecordingPreview::onModelCopyHandlingChange,
         "preview_img_CopyHandling",
         "Preview_CH_Land_Group_100.bmp"},
        {"tab paper on the turned sheet",
         {{"PaperSize", "A4Tab"}, {"Nin1", "_2in1"}},
         &RecordingPreview::onModelPaperSizeChange,
         "preview_img_TabPaper",
         "Land_TabPaper_370.bmp"},
        {"print job",
         {{"PrintJob", "Stowage"}},
         &RecordingPreview::onModelPrintJobChange,
         "preview_img_PrintJob",
         "0004_PJSe.bmp"},
        {"a value outside the table",
         {{"PrintJob", "Sometime"}},
         &RecordingPreview::onModelPrintJobChange,
         "preview_img_PrintJob",
         "red.bmp"},
    };
    for (const Case& c : cases) {
        set(kPlain);
        set(c.settings);
        // Drops what earlier cases recorded. Without this, a rule that failed to touch its layer
        // could pass on a picture left from a previous case.
        preview().shown.clear();
        run(c.rule);
        EXPECT_EQ(preview().last(c.layer), c.file) << c.name;
    }
}

// Covers a rule that writes to a layer belonging to another rule. With "Other" as the model only
// the staple layer may change; with the model set further down, the same handler also draws the
// fold.
TEST_F(PreviewLayerRules, TheStapleRuleTouchesTheFoldingLayerOnlyForTwoModels) {
    set(kPlain);
    set({{"Staple", "Saddle"}, {"_2SidePrinting", "Booklet"}, {"Nin1", "_2in1"}});
    run(&RecordingPreview::onModelStapleChange);
    EXPECT_EQ(preview().last("preview_img_Staple"), "Land_Staple_CD_Booklet_131.bmp");
    // Nothing is cleared between the two runs, so this also proves that a folding entry found
    // later can only come from the second run.
    EXPECT_EQ(preview().last("preview_img_Folding"), "(not shown)");
    set({{"ModelSelection", "EX-KELVARN"}, {"Nin1", "None"}});
    run(&RecordingPreview::onModelStapleChange);
    // The fold appears although "Folding" is still "None" from kPlain: the picture comes from the
    // staple rule, with the saddle staple and booklet settings kept from the first half.
    EXPECT_EQ(preview().last("preview_img_Folding"), "0002_PBF.bmp");
}

TEST_F(PreviewLayerRules, LabelsOfScaleAndPrintJob) {
    set(kPlain);
    // The values sit on both sides of 100, where the picture switches between minus, nothing and
    // plus. The label has no such gap: at 100 the layer is empty but the text still reads "100%".
    for (const char* scale : {"99", "100", "101"}) {
        set({{"ManualScaleValue", scale}});
        run(&RecordingPreview::onModelManualScaleChange);
        EXPECT_EQ(label(0, L"preview_lbMS"), widen(scale) + L"%");
    }
    set({{"PrintJob", "Private"}});
    run(&RecordingPreview::onModelPrintJobChange);
    // The label is expected to hold the string reference itself, not a translated text.
    EXPECT_EQ(label(0, L"preview_lbPrintJob"), L"$IDS_ST_RELEASE_COPIER;");
    set({{"PrintJob", "Scheduled"}, {"SchedulePrintDateTime", "not a time"}});
    run(&RecordingPreview::onModelPrintJobChange);
    // A schedule value that isn't a number of seconds is shown unchanged instead of being dropped
    // or turned into a date.
    EXPECT_EQ(label(0, L"preview_lbPrintJob"), L"not a time");
}

// Runs `body` with TZ set to `zone`, then puts the zone back.
void inZone(const char* zone, const std::function<void()>& body) {
    const char* before = std::getenv("TZ");
    // The text is copied because the pointer from getenv may no longer be valid once setenv has
    // changed the variable. Afterwards the pointer serves only to tell whether the variable was
    // set, so that an unset zone is removed again rather than left as an empty one.
    const std::string kept = before ? before : "";
    setenv("TZ", zone, 1);
    // Makes the C library take up the new zone before the body converts any time; the call at the
    // end does the same for the restored one.
    tzset();
    body();
    if (before)
        setenv("TZ", kept.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

// The label is written day first, so "9/3/2024" is 9 March, and the hour after midnight is shown
// as 0 rather than 12.
TEST_F(PreviewLayerRules, TheScheduledTimeIsShownInLocalTime) {
    set(kPlain);
    set({{"PrintJob", "Scheduled"}});
    // 00:30 on 9 March 2024 in each zone: UTC, and New York (standard time then, summer time
    // from the next day).
    const std::pair<const char*, const char*> zones[] = {{"UTC0", "1709944200"},
                                                         {"America/New_York", "1709962200"}};
    // The two stamps differ by 18000 seconds, the five hours New York is behind UTC in standard
    // time. Wrongly applying the summer offset of four hours would show 1:30 instead of 0:30.
    for (const auto& [zone, seconds] : zones)
        inZone(zone, [&] {
            set({{"SchedulePrintDateTime", seconds}});
            run(&RecordingPreview::onModelPrintJobChange);
            EXPECT_EQ(label(0, L"preview_lbPrintJob"), L"9/3/2024 0:30 AM") << zone;
        });
    // Covers the afternoon form: 14:05 becomes 2:05 PM, with the minute kept at two digits.
    inZone("UTC0", [&] {
        set({{"SchedulePrintDateTime", "1709993100"}}); // 14:05
        run(&RecordingPreview::onModelPrintJobChange);
        EXPECT_EQ(label(0, L"preview_lbPrintJob"), L"9/3/2024 2:05 PM");
        // "0" is now.
        set({{"SchedulePrintDateTime", "0"}});
        const XUL::DateTime now = XUL::DateTime::Now();
        run(&RecordingPreview::onModelPrintJobChange);
        const std::wstring shown = label(0, L"preview_lbPrintJob");
        const std::wstring date = std::to_wstring(now.getDay()) + L"/" +
                                  std::to_wstring(static_cast<int>(now.getMonth())) + L"/" +
                                  std::to_wstring(now.getYear()) + L" ";
        // Only the date part is compared, up to and including the space, because the minute may
        // turn between reading the clock and running the rule.
        EXPECT_EQ(shown.substr(0, date.size()), date);
    });
}

TEST_F(PreviewLayerRules, AChangeOfAnyFeatureARuleReadsRedrawsItsLayer) {
    set(kPlain);
    // Each case: a feature read by a rule that its first list leaves out, and the layer.
    const std::pair<const char*, const char*> reads[] = {
        {"ModelSelection", "preview_img_Staple"},  {"ManualScaleValue", "preview_img_ManualScale"},
        {"_2SidePrinting", "preview_img_IS"},      {"_2SidePrinting", "preview_img_IL"},
        {"PageOrder", "preview_img_PaperMain"},    {"FirstPageOnly", "preview_img_WTM"},
        {"BackCoverPrintStyle", "preview_img_BC"}, {"SchedulePrintDateTime", "preview_img_PrintJob"},
    };
    for (const auto& [feature, layer] : reads) {
        // On the first pass this call also builds the preview, which has to be connected before
        // the change is emitted.
        preview().shown.clear();
        changed(feature);
        // Any picture counts, even "red.bmp": with the plain settings many layers are empty, and
        // what matters is that the rule ran at all.
        EXPECT_NE(preview().last(layer), "(not shown)") << feature << " -> " << layer;
    }
}

TEST_F(PreviewLayerRules, OneOrientationChangeReachesEveryPreviewLayerByLayerInConnectionOrder) {
    set(kPlain);
    for (int i = 0; i < 4; ++i)
        addPreview();
    changed("Orientation");
    const std::vector<std::string> order = {
        "preview_img_TabPaper",  "preview_img_PaperMain", "preview_img_DrawBorders",  "preview_img_Folding",
        "preview_img_Staple",    "preview_img_HolePunch", "preview_img_CopyHandling", "preview_img_WTM",
        "preview_img_OVL",       "preview_img_HSP",       "preview_img_FCMain",       "preview_img_FCSub",
        "preview_img_FCBooklet", "preview_img_IS",        "preview_img_ISDoc",        "preview_img_IL",
        "preview_img_ILDoc",     "preview_img_BC",
    };
    // Nothing was cleared after the previews were built, so the exact match also requires that
    // setup itself draws no layer. The folding layer appears just once because the model is
    // "Other", for which the staple rule leaves it alone.
    for (const auto& p : previews) {
        std::vector<std::string> layers;
        for (const auto& [id, file] : p->shown)
            layers.push_back(id);
        EXPECT_EQ(layers, order);
        EXPECT_EQ(p->last("preview_img_PaperMain"), "Color_Port_149.bmp");
    }
    // A preview destroyed with its page is reached by no later change (the others still are).
    previews.erase(previews.begin() + 1);
    // Empties the three remaining recorders so that the sizes below count the second change only:
    // 18 layers each, neither fewer because a neighbour went away nor more from a doubled
    // connection.
    for (const auto& p : previews)
        p->shown.clear();
    changed("Orientation");
    for (const auto& p : previews)
        EXPECT_EQ(p->shown.size(), order.size());
}

// The values each setting takes under the demo printer's preview rules (its "atoms").
std::map<std::string, std::vector<std::string>> vocabulary() {
    // Read from the source tree at run time, so a value added to the script is covered without
    // touching the test.
    const std::string sql = QvTesting::readFile(QvTesting::sourceDir() + "/programs/demo/rules/preview.sql");
    std::map<std::string, std::string> names; // feature id: name
    std::map<std::string, std::vector<std::string>> values;
    std::istringstream lines(sql);
    // "insert into features values (ID, 'NAME', ..." and "insert into atoms values (ID, FEATURE, 'VALUE',
    // ...".
    auto quoted = [](const std::string& line) {
        // Takes the text between the first two single quotes, or an empty string if the line has
        // none.
        const size_t open = line.find('\'');
        return open == std::string::npos ? std::string()
                                         : line.substr(open + 1, line.find('\'', open + 1) - open - 1);
    };
    for (std::string line; std::getline(lines, line);) {
        // Splits what follows the opening bracket at commas. For "(7, 3, 'A4'" that gives "7" and
        // " 3"; the leading blank of the second field is trimmed before it is looked up as a
        // feature id. A line without a bracket is split from its start and then matches neither
        // prefix.
        std::istringstream fields(line.substr(line.find('(') + 1));
        std::string first, second;
        std::getline(fields, first, ',');
        std::getline(fields, second, ',');
        // A feature row has to come before its atoms, because the name is looked up while reading.
        // Atoms whose value is "#value" are skipped, and a feature with no other atoms gets no
        // entry, so each list returned has at least one value.
        if (line.rfind("insert into features values (", 0) == 0)
            names[first] = quoted(line);
        else if (line.rfind("insert into atoms values (", 0) == 0 && quoted(line) != "#value")
            values[names[second.substr(second.find_first_not_of(' '))]].push_back(quoted(line));
    }
    return values;
}

// Every file a rule gives, over every combination of the values of the settings it reads, is a
// leaf of the bitmap table, one of the rules' own files or the empty layer.
TEST_F(PreviewLayerRules, EveryFileARuleGivesOverTheWholeVocabularyIsATableLeafOrAFixedFile) {
    const std::map<std::string, std::vector<std::string>> words = vocabulary();
    // Stops at once if the script yielded too few features, rather than letting the loops below
    // run on a thin vocabulary.
    ASSERT_GT(words.size(), 25u);
    PropertyManager bitmaps, labels;
    buildPreviewTables(bitmaps, labels);
    std::set<std::string> known = {"red.bmp",
                                   "ManualScale_Plus_2.bmp",
                                   "ManualScale_Minus_284.bmp",
                                   "WTM_1Page_290.bmp",
                                   "Overlay_1Page_144.bmp",
                                   "HSP_V_P.bmp",
                                   "HSP_V_BP.bmp",
                                   "HSP_V_L.bmp",
                                   "HSP_V_BL.bmp",
                                   "Port_InsertPages_264.bmp",
                                   "Land_InsertPages_124.bmp",
                                   "Port_InterleavePages_270.bmp",
                                   "Land_InterleavePages_130.bmp",
                                   "Port_IS-IL_Base_236.bmp",
                                   "Land_IS-IL_Base_96.bmp"};
    // Held in a std::function so that the lambda can call itself. A node may have both a value and
    // children, so both are looked at instead of treating the two as exclusive.
    std::function<void(const Property&)> collect = [&](const Property& node) {
        if (node.propertyType() != PropertyValue::Empty)
            known.insert(settingText(node));
        for (const auto& [key, child] : node)
            collect(child);
    };
    collect(bitmaps);
    // Each rule with the settings it reads.
    const std::pair<Rule, std::vector<const char*>> rules[] = {
        {&RecordingPreview::onModelPaperSizeChange, {"Orientation", "Nin1", "PaperSize"}},
        {&RecordingPreview::onModelMainPaperChange,
         {"Orientation", "Color", "PageOrder", "PosterPrint", "_2SidePrinting", "Nin1", "Nin1Direction"}},
        {&RecordingPreview::onModelNupBordersChange,
         {"Nin1Border", "_2SidePrinting", "Orientation", "Folding", "Nin1"}},
        {&RecordingPreview::onModelFoldingChange, {"Folding", "Nin1", "_2SidePrinting", "Orientation"}},
        {&RecordingPreview::onModelStapleChange,
         {"Orientation", "Nin1", "_2SidePrinting", "Staple", "ModelSelection"}},
        {&RecordingPreview::onModelHolePunchChange,
         {"HolePunch", "Orientation", "Nin1", "PaperSize", "HolePunchUnit", "_2SidePrinting"}},
        {&RecordingPreview::onModelPrintJobChange, {"PrintJob"}},
        {&RecordingPreview::onModelCopyHandlingChange, {"Orientation", "CopyHandling"}},
        {&RecordingPreview::onModelWatermarkChange,
         {"Watermark", "Nin1", "Nin1Direction", "PageOrder", "_2SidePrinting", "FirstPageOnly",
          "WatermarkOccurance", "Orientation"}},
        {&RecordingPreview::onModelOverlayChange,
         {"OverlayImage", "OverlayOccurance", "Orientation", "_2SidePrinting", "Nin1"}},
        {&RecordingPreview::onModelHSPChange, {"HspOn", "_2SidePrinting", "Orientation", "Nin1"}},
        {&RecordingPreview::onModelFrontCoverChange,
         {"FrontCover", "Orientation", "Nin1", "_2SidePrinting", "FrontCoverPrintStyle"}},
        {&RecordingPreview::onModelInsertPagesChange, {"Insert", "_2SidePrinting", "Orientation", "Nin1"}},
        {&RecordingPreview::onModelInterleavePagesChange,
         {"Interleave", "_2SidePrinting", "Orientation", "Nin1"}},
        {&RecordingPreview::onModelBackCoverChange,
         {"BackCover", "Interleave", "Insert", "Orientation", "Nin1", "_2SidePrinting",
          "BackCoverPrintStyle"}},
    };
    // kPlain isn't applied in this test. For each rule only its listed settings are written, and
    // the others keep what earlier rules left, so a rule that comes to read another setting needs
    // it added to its list.
    RecordingPreview& p = preview();
    size_t runs = 0, combinations = 0;
    for (const auto& [rule, features] : rules) {
        size_t product = 1;
        // A feature missing from the vocabulary makes the product 0 here, and the assertion below
        // then ends the test before words.at() could throw.
        for (const char* feature : features)
            product *= words.count(feature) ? words.at(feature).size() : 0;
        combinations += product;
        for (const char* feature : features)
            ASSERT_TRUE(words.count(feature)) << feature;
        // One index per setting, starting at the first value of each. Together they work like the
        // digits of a counter with a different base at each place.
        std::vector<size_t> at(features.size(), 0);
        for (bool more = true; more;) {
            Settings settings;
            for (size_t i = 0; i < features.size(); ++i)
                settings[features[i]] = words.at(features[i])[at[i]];
            set(settings);
            // Keeps the check to the pictures of this one combination, so a failure message names
            // the settings that really caused it.
            p.shown.clear();
            run(rule);
            ++runs;
            for (const auto& [layer, file] : p.shown)
                if (!known.count(file)) {
                    std::string where;
                    for (const auto& [f, v] : settings)
                        where += " " + f + "=" + v;
                    // Doesn't end the test, so one run lists all the combinations that give an
                    // unknown file.
                    ADD_FAILURE() << layer << " shows " << file << " for" << where;
                }
            // The next combination, the last setting turning fastest.
            more = false;
            // Counts down with the decrement inside the condition, because an unsigned index can't
            // go below zero.
            for (size_t i = features.size(); i-- > 0;) {
                // With lists of 2 and 3 values the indexes go (0,0), (0,1), (0,2), (1,0) and so
                // on. After (0,2) the last one wraps to 0 and the first moves up. After (1,2) both
                // wrap, more stays false and the loop ends after 6 runs.
                if (++at[i] < words.at(features[i]).size()) {
                    more = true;
                    break;
                }
                at[i] = 0;
            }
        }
    }
    // The product of the list sizes is worked out apart from the counter, so a counter that
    // stopped early or skipped a value would show up here.
    EXPECT_EQ(runs, combinations); // every combination was run
}

} // namespace
