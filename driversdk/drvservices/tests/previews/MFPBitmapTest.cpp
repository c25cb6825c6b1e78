/*
 * Tests how MFPBitmap turns the model's settings into picture files, label texts and hit regions.
 * A small XML table goes into a package, the host is set up on it, and bind() builds a page of
 * labels and markers and attaches a RecordingPicture to it. A test then writes features straight
 * into the model and calls an update method with a ModelSelectionChange; files are noted by
 * element id, label texts are read back from the page. Settings and noted files stay between the
 * steps of a test, so several cases build on the ones before them.
 */
#include "previews/MFPBitmap.h"

#include "model/Model.h"
#include "qvplatform/Windows.h"
#include "sdk/tests/support/StoreText.h"
#include "testing/CaptureLogger.h"
#include "tests/model/UIHostFixture.h"
#include "ui/components/statics/Label.h"
#include "ui/xul/GUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace Qvist;

// The device-picture table of two made-up families.
const char* const kTable = R"(<QvPropertyManager>
  <Item id="Mervale" value="mervale.bmp">
    <Item id="HIGH">
      <Item id="FinisherModel"><Item id="Fin1"><Item id="Punch"><Item id="False" value="mervale_high_fin1.bmp"/></Item></Item></Item>
    </Item>
    <Item id="Drawer1"><Item id="Drawer1_2" value="mervale_d1.bmp"/></Item>
    <Item id="HIGH2" value="mervale_high2.bmp">
      <Item id="Drawer1"><Item id="Drawer1_2" value="mervale_high2_d1.bmp"/></Item>
      <Item id="Drawer1_PaperType"><Item id="Plain" value="plain.bmp"/></Item>
      <Item id="ExternalLCF"><Item id="ExternalLCF" value="elcf.bmp"/></Item>
      <Item id="Drawer1_PaperSize"><Item id="Custom" value="custom.bmp"/></Item>
    </Item>
    <Item id="Drawer1_Attribute"><Item id="Reuse" value="reuse.bmp"/></Item>
  </Item>
  <Item id="PaperSource"><Item id="Lomaris"><Item id="LCF1" value="src_lcf1.bmp"/><Item id="LCF" value="src_lcf.bmp"/></Item></Item>
  <Item id="EX-ISTREL" value="istrel.bmp">
    <Item id="LOW" value="istrel_low.bmp">
      <Item id="45" value="istrel_low_45.bmp">
        <Item id="FinisherModel"><Item id="Fin2"><Item id="Punch"><Item id="Inserter" value="eco45_fin2.bmp"/></Item></Item></Item>
      </Item>
      <Item id="Cv3">
        <Item id="FinisherModel"><Item id="Fin2"><Item id="Punch"><Item id="Inserter" value="cv3_fin2.bmp"/></Item></Item></Item>
      </Item>
      <Item id="FinisherModel">
        <Item id="Fin2"><Item id="Punch"><Item id="Inserter" value="low_fin2.bmp"/></Item></Item>
        <Item id="Fin3"><Item id="Punch"><Item id="Inserter" value="low_fin3.bmp"/></Item></Item>
      </Item>
      <Item id="JointUnit"><Item id="Fin2" value="low_joint2.bmp"/></Item>
      <Item id="EX-ISTREL 3560"><Item id="Drawer3"><Item id="Drawer1_2_3" value="d3_3560.bmp"/></Item></Item>
    </Item>
    <Item id="FinisherModel"><Item id="Fin4"><Item id="Punch"><Item id="Inserter" value="fin4.bmp"/></Item></Item></Item>
    <Item id="JointUnit"><Item id="Fin3" value="joint3.bmp"/></Item>
    <Item id="Drawer1"><Item id="Drawer1_2_3" value="istrel_d1.bmp"/></Item>
    <Item id="Drawer3"><Item id="Drawer1_2_3" value="istrel_d3.bmp"/></Item>
  </Item>
  <Item id="Hollet">
    <Item id="FinisherModel">
      <Item id="H"><Item id="JobSeparator"><Item id="None"><Item id="False" value="separator_high.bmp"/></Item></Item></Item>
      <Item id="L"><Item id="JobSeparator"><Item id="None"><Item id="False" value="separator_low.bmp"/></Item></Item></Item>
      <Item id="Fin1"><Item id="None">
        <Item id="Inserter" value="fin1_inserter.bmp"/><Item id="true" value="fin1_true.bmp"/>
        <Item id="False" value="fin1_false.bmp"/>
      </Item></Item>
    </Item>
  </Item>
  <Item id="Lomaris" value="lomaris.bmp">
    <Item id="LCF1_PaperType"><Item id="Plain" value="lcf1_plain.bmp"/></Item>
    <Item id="LCF2_PaperType"><Item id="Plain" value="lcf2_plain.bmp"/></Item>
  </Item>
  <Item id="Universal" value="universal.bmp"/>
  <Item id="DrawerAvailability">
    <Item id="Mervale"><Item id="HIGH2"><Item id="Drawer1_2">
      <Item id="Drawer1" value="true"/><Item id="Drawer2" value="true"/>
    </Item></Item></Item>
    <Item id="Lomaris"><Item id="Drawer1_LCF"><Item id="Drawer1" value="true"/><Item id="LCF" value="true"/></Item>
      <Item id="Drawer1_2_LCF" value="true"/></Item>
    <Item id="EX-KELVARN"><Item id="CvX" value="true"/></Item>
  </Item>
  <Item id="DrawerRegions">
    <Item id="Lomaris">
      <Item id="Drawer1" value="0,0,10,10"/><Item id="LCF1" value="10,0,20,10"/><Item id="LCF2" value="20,0,30,10"/>
      <Item id="ExternalLCF" value="30,0,40,10"/><Item id="Bypass" value="5,5,15"/>
    </Item>
    <Item id="EX-KELVARN"><Item id="CvX"><Item id="Drawer2" value=" 1, 2 ,3,4"/></Item></Item>
  </Item>
  <Item id="DestinationRegions">
    <Item id="Lomaris"><Item id="Fin1"><Item id="Inserter"><Item id="Punch">
      <Item id="Tray2" value="0,20,10,30"/><Item id="Tray1" value="0,20,10,x"/>
    </Item></Item></Item></Item>
    <Item id="EX-KELVARN"><Item id="HIGH"><Item id="Tray3" value="0,40,10,50"/></Item>
      <Item id="Tray4" value="0,50,10,60"/></Item>
  </Item>
  <Item id="AbbrPaperName">
    <Item id="A4" value="A4"/><Item id="Letter" value="LTR"/>
    <Item id="undef" value="?"><Item id="ShipmentCulture"><Item id="USA" value="Undef-US"/></Item></Item>
    <Item id="Statement" value="STMT"><Item id="Lomaris" value="ST-L"/></Item>
  </Item>
</QvPropertyManager>)";

// The page the picture draws on: the main image, then a size label and a paper-type marker for
// each of six slots. The labels start as "x", so an empty label later proves that the picture
// cleared it.
std::string labelsAndMarkers() {
    std::string doc = R"(<vbox id="mfp_bitmap_stack"><image id="img_MFP"/>)";
    for (const char* slot : {"Drawer1", "Drawer2", "Drawer3", "Drawer4", "LCF", "ExternalLCF"}) {
        doc += std::string(R"(<label id="lbl_)") + slot + R"(_PaperSize" value="x"/>)";
        doc += std::string(R"(<image id="img_)") + slot + R"(_PaperType"/>)";
    }
    return doc + "</vbox>";
}

// A picture that notes every image it is given.
class RecordingPicture : public MFPBitmap {
public:
    using MFPBitmap::abbrPaperName;
    using MFPBitmap::regions;
    using MFPBitmap::updateAttributeImage;
    using MFPBitmap::updateCustomDrawerPaperSize;
    using MFPBitmap::updateDrawerPaperSize;
    using MFPBitmap::updateDrawers;
    using MFPBitmap::updateELCF;
    using MFPBitmap::updateELCFPaperSize;
    using MFPBitmap::updateFinisher;
    using MFPBitmap::updateMFP;
    using MFPBitmap::updatePaperSource;
    using MFPBitmap::updateRegions;
    // The regions as "value@left,top,right,bottom", in hit-test order.
    std::vector<std::string> regionTexts() const {
        std::vector<std::string> out;
        // The order of the list is kept, not sorted, because the tests compare it as the hit-test
        // order.
        for (const Region& r : regions)
            out.push_back(r.value + "@" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
                          std::to_string(r.right) + "," + std::to_string(r.bottom));
        return out;
    }
    // Notes the file before handing the call on, so the note does not depend on what the base
    // class does with it. A later file for the same element replaces the earlier one.
    void setImage(const std::wstring& id, const std::wstring& file) override {
        shown[narrow(id)] = narrow(file);
        MFPBitmap::setImage(id, file);
    }
    // Element id to the last file given. Entries outlive a redraw, and reading an id that was
    // never set through [] gives an empty string, which differs from the "0" some lookups pass as
    // a file.
    std::map<std::string, std::string> shown;
};

class DevicePictures : public QvTesting::UIHostFixture {
protected:
    void SetUp() override {
        UIHostFixture::SetUp();
        // The package is written before setUp(), so that the host is set up with the table in
        // place. A test that wants another table writes its package and calls setUp() again.
        writeBasePackage("", {{"mfpbitmap.xml", kTable}});
        setUp();
    }
    void TearDown() override {
        // The page was built with the host's toolkit, so it is released before the base class
        // tears the host down.
        page = nullptr;
        UIHostFixture::TearDown();
    }
    // The mode is stored in the configuration before setup(), which connects a different set of
    // features for "DocProp" than for "DevProp". Each call builds a new page and drops the
    // fixture's hold on the former one, so label() reads only the page of the latest bind().
    void bind(RecordingPicture& picture, const char* mode = "DevProp") {
        host->getConfig()["UIMode"] = PropertyValue(std::string(mode));
        page = new XUL::GUI(host->getToolkit(), L"page", nullptr);
        page->addDocumentPart(QvTesting::storeWithText(labelsAndMarkers()));
        page->build();
        picture.setup(*host, page);
    }
    // Writes into the property manager directly. The change count in the DrawerSizes test relies
    // on such a write not being announced: it expects 0 where the flag was only written here.
    // Features left out keep their former values.
    void set(const std::map<std::string, std::string>& values) {
        for (const auto& [feature, value] : values)
            host->model()->toPropManager()[feature] = PropertyValue(value);
    }
    void draw(RecordingPicture& picture) {
        // An empty feature name with empty old and new values: the redraw names no single setting
        // as changed and works from what the model holds.
        ModelSelectionChange change(*host->model(), "", PropertyValue(), PropertyValue());
        picture.updateMFP(change);
    }
    // A missing label gives "(none)", so it cannot be mistaken for a label that is there but
    // empty.
    std::wstring label(const char* id) {
        SmartPtr<XUL::Label> l(page->findComponent(widen(id)));
        return l ? l->getLabel() : L"(none)";
    }

    SmartPtr<XUL::GUI> page;
};

TEST_F(DevicePictures, TheMainPictureLabelsAndMarkersComeFromTheTable) {
    RecordingPicture picture;
    bind(picture);
    set({{"ModelSelection", "Mervale"},
         {"MervaleModel", "HIGH2"},
         {"Drawers", "Drawer1_2"},
         {"DrawersInitFlag", "True"},
         {"Drawer1_PaperSize", "A4"},
         {"Drawer2_PaperSize", "Letter"},
         {"Drawer3_PaperSize", "A4"},
         {"Drawer1_PaperType", "Plain"}});
    // DrawersInitFlag is already "True", so this redraw leaves the sizes set above alone instead
    // of putting the culture's default in their place.
    draw(picture);
    // Found under Mervale, then HIGH2, so the variant's own file wins over the family's
    // mervale.bmp.
    EXPECT_EQ(picture.shown["img_MFP"], "mervale_high2.bmp");
    EXPECT_EQ(label("lbl_Drawer1_PaperSize"), L"A4");
    EXPECT_EQ(label("lbl_Drawer2_PaperSize"), L"LTR");
    // DrawerAvailability lists only Drawer1 and Drawer2 for Mervale, HIGH2, Drawer1_2, so Drawer3
    // gets no text although its size is A4. Its paper-type marker becomes red.bmp for the same
    // fitting.
    EXPECT_EQ(label("lbl_Drawer3_PaperSize"), L""); // not available in that fitting
    EXPECT_EQ(picture.shown["img_Drawer1_PaperType"], "plain.bmp");
    EXPECT_EQ(picture.shown["img_Drawer3_PaperType"], "red.bmp");
    EXPECT_EQ(label("lbl_ExternalLCF_PaperSize"), L"");

    set({{"ModelSelection", "EX-ISTREL"}, {"EX-ISTRELModel", "ECO"}, {"ModelNumber", "45"}});
    // ECO has no node of its own in the table: it is looked up as LOW, and the model number then
    // picks the "45" node beneath it.
    draw(picture);
    EXPECT_EQ(picture.shown["img_MFP"], "istrel_low_45.bmp");
    set({{"EX-ISTRELModel", "STD"}});
    // STD has no node under EX-ISTREL, so the family's own file is used. The ModelNumber of 45 is
    // still set and changes nothing here.
    draw(picture);
    EXPECT_EQ(picture.shown["img_MFP"], "istrel.bmp");

    set({{"ModelSelection", "Lomaris"}, {"Drawers", "Drawer1_LCF"}, {"LCF_PaperType", "Plain"}});
    // With Drawer1_LCF fitted the lookup uses the key LCF1_PaperType, while the marker on the page
    // keeps the plain slot name LCF.
    draw(picture);
    EXPECT_EQ(picture.shown["img_LCF_PaperType"], "lcf1_plain.bmp");
}

TEST_F(DevicePictures, UniversalInDocumentPropertiesShowsPlaceholdersAndEmptyLabels) {
    RecordingPicture picture;
    bind(picture, "DocProp");
    set({{"ModelSelection", "Universal"}});
    draw(picture);
    EXPECT_EQ(picture.shown["img_MFP"], ""); // the node was emptied: the placeholder
    for (const char* slot : {"Drawer1", "Drawer2", "Drawer3", "Drawer4", "LCF", "ExternalLCF"}) {
        EXPECT_EQ(label((std::string("lbl_") + slot + "_PaperSize").c_str()), L"") << slot;
        EXPECT_EQ(picture.shown[std::string("img_") + slot + "_PaperType"], "red.bmp") << slot;
    }
    // The same model with a second picture in device properties: only the mode differs, and there
    // the table's file for Universal is shown.
    RecordingPicture device;
    bind(device, "DevProp");
    draw(device);
    EXPECT_EQ(device.shown["img_MFP"], "universal.bmp");
}

TEST_F(DevicePictures, RegionsComeFromTheTableForTheFittedUnits) {
    // Each case: settings; the regions made, in hit-test order.
    struct Case {
        // Settings add up from case to case. The second and third name no finisher, yet still get
        // Tray2 from the Fin1, "True" and "_2Holes" of the first, which lead to Fin1, Inserter,
        // Punch in the table.
        std::map<std::string, std::string> settings;
        // The order is not the table's: ExternalLCF comes before LCF here, though the table lists
        // it after LCF1 and LCF2. The value is the plain "LCF" whichever of the two rows gave the
        // rectangle.
        std::vector<std::string> regions;
    } cases[] = {
        // LCF1 for one fitting; a rectangle of three parts or with a letter makes no region.
        {{{"ModelSelection", "Lomaris"},
          {"Drawers", "Drawer1_LCF"},
          {"ExternalLCF", "None"},
          {"FinisherModel", "Fin1"},
          {"InserterUnit", "True"},
          {"HolePunchUnit", "_2Holes"}},
         {"Drawer1@0,0,10,10", "LCF@10,0,20,10", "Tray2@0,20,10,30"}},
        // LCF2 for the other, and the external LCF once fitted.
        {{{"ModelSelection", "Lomaris"}, {"Drawers", "Drawer1_2_LCF"}, {"ExternalLCF", "ExternalLCF"}},
         {"Drawer1@0,0,10,10", "ExternalLCF@30,0,40,10", "LCF@20,0,30,10", "Tray2@0,20,10,30"}},
        // Drawers the fitting lacks make none.
        {{{"ModelSelection", "Lomaris"}, {"Drawers", "Drawer1"}, {"ExternalLCF", "None"}},
         {"Tray2@0,20,10,30"}},
        // CvX for drawers, no variant for trays; blanks around the numbers are read.
        {{{"ModelSelection", "EX-KELVARN"},
          {"GalwynModel", "False"},
          {"FinisherModel", ""},
          {"InserterUnit", ""}},
         {"Drawer2@1,2,3,4", "Tray4@0,50,10,60"}},
        {{{"ModelSelection", "EX-KELVARN"}, {"GalwynModel", "True"}},
         {"Drawer2@1,2,3,4", "Tray3@0,40,10,50"}},
    };
    // One picture serves all cases, so every update has to replace the old regions; leftovers
    // would show up in the exact comparison below.
    RecordingPicture picture;
    bind(picture, "DocProp");
    for (const Case& c : cases) {
        set(c.settings);
        ModelSelectionChange change(*host->model(), "", PropertyValue(), PropertyValue());
        // Availability decides which drawers get a region. Drawer1_2_LCF and CvX carry "true" on
        // the node itself, which is enough for their drawers, while the fitting "Drawer1" has no
        // node under Lomaris, so even Drawer1 makes none. For trays, GalwynModel "True" leads to
        // the HIGH node and Tray3; "False" leads to Tray4 directly under the family.
        picture.updateRegions(change);
        EXPECT_EQ(picture.regionTexts(), c.regions);
    }
}

TEST_F(DevicePictures, SingleLayersFollowTheirFeatures) {
    RecordingPicture picture;
    bind(picture, "DocProp");
    // Imitates one changed feature: the change carries the new value, the model is given the same
    // value, and only then does the handler run. Handlers are called directly, so one runs even if
    // the value is the one already held.
    auto changed = [&](auto handler, const char* feature, const char* value) {
        ModelSelectionChange change(*host->model(), feature, PropertyValue(),
                                    PropertyValue(std::string(value)));
        set({{feature, value}});
        (picture.*handler)(change);
    };
    set({{"ModelSelection", "Mervale"}, {"MervaleModel", "HIGH2"}, {"Drawers", "Drawer1_2"}});
    changed(&RecordingPicture::updateELCF, "ExternalLCF", "ExternalLCF");
    EXPECT_EQ(picture.shown["img_ELCF"], "elcf.bmp");
    // HIGH2 has no Drawer1_Attribute node, so the file comes from the family level above it.
    changed(&RecordingPicture::updateAttributeImage, "Drawer1_Attribute", "Reuse");
    EXPECT_EQ(picture.shown["img_Drawer1_Attribute"], "reuse.bmp");
    // "None" has no entry, and the marker must go back to red.bmp instead of keeping reuse.bmp.
    changed(&RecordingPicture::updateAttributeImage, "Drawer1_Attribute", "None");
    EXPECT_EQ(picture.shown["img_Drawer1_Attribute"], "red.bmp");
    // The custom-size marker only while the drawer's custom size is unset.
    changed(&RecordingPicture::updateCustomDrawerPaperSize, "CustomDrawer1_PaperSize",
            "NotSetNotSetNotSetNotSetNotSetNotSet");
    EXPECT_EQ(picture.shown["img_Drawer1_Custom"], "custom.bmp");
    changed(&RecordingPicture::updateCustomDrawerPaperSize, "CustomDrawer1_PaperSize", "210x297");
    EXPECT_EQ(picture.shown["img_Drawer1_Custom"], "red.bmp");
    // Drawer1_2 is still fitted from the start of the test, so Drawer2 may show its size.
    changed(&RecordingPicture::updateDrawerPaperSize, "Drawer2_PaperSize", "Letter");
    EXPECT_EQ(label("lbl_Drawer2_PaperSize"), L"LTR");
    changed(&RecordingPicture::updateDrawerPaperSize, "Drawer3_PaperSize", "Letter"); // not fitted
    EXPECT_EQ(label("lbl_Drawer3_PaperSize"), L"");
    // The empty text is particular to "Universal": a size that is merely absent from the table,
    // such as B5, is abbreviated to "0".
    changed(&RecordingPicture::updateELCFPaperSize, "ExternalLCF_PaperSize", "Universal");
    EXPECT_EQ(label("lbl_ExternalLCF_PaperSize"), L"");
    changed(&RecordingPicture::updateELCFPaperSize, "ExternalLCF_PaperSize", "A4");
    EXPECT_EQ(label("lbl_ExternalLCF_PaperSize"), L"A4");
    // The Lomaris LCF as a paper source by its fitting.
    set({{"ModelSelection", "Lomaris"}, {"Drawers", "Drawer1_LCF"}});
    // Drawer1_LCF turns the source LCF into the key LCF1 under PaperSource, Lomaris.
    changed(&RecordingPicture::updatePaperSource, "PaperSource", "LCF");
    EXPECT_EQ(picture.shown["img_PaperSource"], "src_lcf1.bmp");
    set({{"Drawers", "Drawer1"}});
    // PaperSource holds the same value as before; only the fitting differs. Without Drawer1_LCF
    // the key stays LCF.
    changed(&RecordingPicture::updatePaperSource, "PaperSource", "LCF");
    EXPECT_EQ(picture.shown["img_PaperSource"], "src_lcf.bmp");
}

// The finisher, joint unit and drawer bodies by the model's state: the most particular finisher
// path that names a file, the joint unit falling back once, the separator by the model list, and
// the third drawer of a drawer-3 model from its low variant.
TEST_F(DevicePictures, TheFinisherJointUnitAndDrawersFollowTheModelsState) {
    RecordingPicture picture;
    bind(picture);
    struct Case {
        const char* name;
        std::map<std::string, std::string> settings;
        std::map<std::string, std::string> shown; // element: file ("0" for no entry)
    };
    // The base for the EX-ISTREL cases. "Punch2" is looked up as Punch and "True" as Inserter, so
    // Fin2 is found under LOW, Cv3, FinisherModel, Fin2, Punch, Inserter and gives cv3_fin2.bmp.
    const std::map<std::string, std::string> istrel = {
        {"ModelSelection", "EX-ISTREL"}, {"EX-ISTRELModel", "LOW"}, {"EX-ISTRELAge", "Cv3"},
        {"HolePunchUnit", "Punch2"},     {"InserterUnit", "True"},  {"ModelNumber", "EX-ISTREL 4065"},
        {"Drawers", "Drawer1_2_3"}};
    // Takes the base by value, so overriding a feature changes a copy and istrel stays the same
    // for the next case.
    auto with = [](std::map<std::string, std::string> base, const std::map<std::string, std::string>& more) {
        for (const auto& [k, v] : more)
            base[k] = v;
        return base;
    };
    // The order matters, since a case may name only what differs from the one before: "an unlisted
    // one" changes just the model number and keeps Hollet and JobSeparator. A listed number takes
    // the H node, another the L node. In the ECO case the age is still Cv3, yet the "45" node is
    // used. An empty HolePunchUnit is looked up as Punch, "None" as None.
    const Case cases[] = {
        {"all three levels: the age's",
         with(istrel, {{"FinisherModel", "Fin2"}}),
         {{"img_FinPunchUnit", "cv3_fin2.bmp"}, {"img_JointUnit", "low_joint2.bmp"}}},
        {"an age other than Cv3 is none",
         with(istrel, {{"FinisherModel", "Fin2"}, {"EX-ISTRELAge", "Cv2"}}),
         {{"img_FinPunchUnit", "low_fin2.bmp"}}},
        {"ECO is LOW with the model number",
         with(istrel, {{"FinisherModel", "Fin2"}, {"EX-ISTRELModel", "ECO"}, {"ModelNumber", "45"}}),
         {{"img_FinPunchUnit", "eco45_fin2.bmp"}}},
        {"only the second level",
         with(istrel, {{"FinisherModel", "Fin3"}}),
         {{"img_FinPunchUnit", "low_fin3.bmp"}, {"img_JointUnit", "joint3.bmp"}}},
        {"only the third level",
         with(istrel, {{"FinisherModel", "Fin4"}}),
         {{"img_FinPunchUnit", "fin4.bmp"}, {"img_JointUnit", "0"}}},
        {"a listed separator model",
         {{"ModelSelection", "Hollet"},
          {"FinisherModel", "JobSeparator"},
          {"ModelNumber", "Hollet 6095C"},
          {"HolePunchUnit", "None"},
          {"InserterUnit", "False"}},
         {{"img_FinPunchUnit", "separator_high.bmp"}}},
        {"an unlisted one", {{"ModelNumber", "Hollet 6095P"}}, {{"img_FinPunchUnit", "separator_low.bmp"}}},
        {"another finisher has no separator key",
         {{"FinisherModel", "Fin1"}, {"ModelNumber", "Hollet 6095C"}, {"InserterUnit", "True"}},
         {{"img_FinPunchUnit", "fin1_inserter.bmp"}}},
        {"\"true\" stays as it is", {{"InserterUnit", "true"}}, {{"img_FinPunchUnit", "fin1_true.bmp"}}},
        {"\"False\" stays as it is", {{"InserterUnit", "False"}}, {{"img_FinPunchUnit", "fin1_false.bmp"}}},
        {"Mervale HIGH: the finisher's variant, no drawer variant",
         {{"ModelSelection", "Mervale"},
          {"MervaleModel", "HIGH"},
          {"FinisherModel", "Fin1"},
          {"HolePunchUnit", ""},
          {"InserterUnit", "False"},
          {"Drawers", "Drawer1_2"},
          {"ModelNumber", "9080"}},
         {{"img_FinPunchUnit", "mervale_high_fin1.bmp"}, {"img_D1", "mervale_d1.bmp"}}},
        {"Mervale HIGH2 draws its own drawers",
         {{"MervaleModel", "HIGH2"}},
         {{"img_D1", "mervale_high2_d1.bmp"}}},
        {"a drawer-3 model",
         with(istrel, {{"ModelNumber", "EX-ISTREL 3560"}}),
         {{"img_D1", "istrel_d1.bmp"}, {"img_D3", "d3_3560.bmp"}}},
        {"another model's third drawer",
         with(istrel, {{"ModelNumber", "EX-ISTREL 3560S"}}),
         {{"img_D3", "istrel_d3.bmp"}}},
    };
    for (const Case& c : cases) {
        set(c.settings);
        ModelSelectionChange change(*host->model(), "", PropertyValue(), PropertyValue());
        // The finisher update also sets the joint unit. Fin2 has one under LOW, Fin3 only under
        // the family, and Fin4 has none at either level, which gives "0".
        picture.updateFinisher(change);
        // "EX-ISTREL 3560" has its own node under LOW and yields d3_3560.bmp; "EX-ISTREL 3560S"
        // has none and falls to the family's istrel_d3.bmp.
        picture.updateDrawers(change);
        // Only the elements a case lists are compared. Since files stay noted, a lookup that finds
        // nothing must still set "0": without that, the Fin4 case would read joint3.bmp from the
        // case before.
        for (const auto& [element, file] : c.shown)
            EXPECT_EQ(picture.shown[element], file) << c.name << ": " << element;
    }
}

// The drawers' one-time default sizes through the rules: a package declaring the drawer features.
class DrawerSizes : public DevicePictures {
protected:
    // The features the test package declares as free text. They include each feature the test
    // below writes, among them the six sizes and the flag.
    static constexpr const char* kFeatures[] = {
        "ModelSelection",    "ShipmentCulture",      "XMLCustomisation",  "DrawersInitFlag",
        "Drawer1_PaperSize", "Drawer2_PaperSize",    "Drawer3_PaperSize", "Drawer4_PaperSize",
        "LCF_PaperSize",     "ExternalLCF_PaperSize"};
    void SetUp() override {
        // Calls the outer fixture's SetUp and skips the one of DevicePictures, which would write a
        // package without the drawer rules.
        QvTesting::UIHostFixture::SetUp();
        // The rules path in the plugin entry and the name of the written file have to agree. The
        // picture table is written again because this package takes the place of the plain one.
        writeBasePackage(
            QvTesting::pluginEntry("drawers", true, "rules/drawers.db"),
            {{"mfpbitmap.xml", kTable},
             {"rules/drawers.db", QvTesting::rulesBytes("drawers", QvTesting::freeTextRules(kFeatures))}});
        setUp();
    }
};

// Counts the changes of one feature the model announces.
struct ChangeCount : SignalTarget {
    // Only counts; the test reads the resulting values from the model itself.
    void seen(ModelSelectionChange&) { ++count; }
    int count = 0;
};

TEST_F(DrawerSizes, AreSetOnceByCultureAndNeverUnderACustomisation) {
    // Each case: shipment culture, customisation, init flag; the size every drawer then holds and
    // the flag.
    const std::tuple<const char*, const char*, const char*, const char*, const char*> cases[] = {
        {"USA", "false", "False", "Letter", "True"},
        {"Europe", "false", "False", "A4", "True"},
        {"USA", "true", "False", "B5", "False"}, // a customisation sets none
        {"USA", "false", "True", "B5", "True"},  // already set
    };
    for (const auto& [culture, customisation, flag, size, flagAfter] : cases) {
        // Each case starts on a newly set up host, so the sizes and the flag set by one case
        // cannot decide the next.
        setUp();
        RecordingPicture picture;
        bind(picture);
        ChangeCount changes;
        // Connected before the values are written and before the first redraw, so the flag's
        // announcement by that redraw is caught.
        host->model()->onSelectionChange("DrawersInitFlag").connect(&changes, &ChangeCount::seen);
        set({{"ModelSelection", "Mervale"},
             {"ShipmentCulture", culture},
             {"XMLCustomisation", customisation},
             {"DrawersInitFlag", flag}});
        // Every size starts as B5, which is no culture's default here, so B5 afterwards means that
        // the redraw left it untouched.
        for (const char* feature : {"Drawer1_PaperSize", "Drawer2_PaperSize", "Drawer3_PaperSize",
                                    "Drawer4_PaperSize", "LCF_PaperSize", "ExternalLCF_PaperSize"})
            set({{feature, "B5"}});
        draw(picture);
        draw(picture); // a second redraw sets nothing again
        const std::string name = std::string(culture) + " " + customisation + " " + flag;
        for (const char* feature :
             {"Drawer1_PaperSize", "Drawer4_PaperSize", "LCF_PaperSize", "ExternalLCF_PaperSize"})
            EXPECT_EQ(modelValue(feature), size) << name << ": " << feature;
        EXPECT_EQ(modelValue("DrawersInitFlag"), flagAfter) << name;
        // One announcement where the flag goes from "False" to "True", none where it stays. Two
        // redraws were made, so a count of 1 also shows that the second did not set the flag
        // again.
        EXPECT_EQ(changes.count, std::string(flag) != flagAfter ? 1 : 0) << name;
    }
}

TEST_F(DevicePictures, AbbreviatedPaperNames) {
    RecordingPicture picture;
    bind(picture);
    // Each case: family, paper size, shipment culture; the name.
    const std::vector<std::tuple<const char*, const char*, const char*, const wchar_t*>> cases = {
        {"Mervale", "A4", "Europe", L"A4"},       {"Mervale", "undef", "USA", L"Undef-US"},
        {"Mervale", "undef", "Japan", L"0"}, // the culture missing: the cultures' node, without a value
        {"Lomaris", "Statement", "USA", L"ST-L"}, {"Mervale", "Statement", "USA", L"STMT"},
        {"Mervale", "B5", "USA", L"0"},
    };
    // The family is passed as an argument, so ModelSelection need not be set; only the culture is
    // read from the model. A family's own entry goes first: Statement is ST-L for Lomaris but STMT
    // for Mervale.
    for (const auto& [family, size, culture, name] : cases) {
        set({{"ShipmentCulture", culture}});
        EXPECT_EQ(picture.abbrPaperName(family, size), name) << family << " " << size;
    }
}

TEST_F(DevicePictures, ATableThatCannotBeLoadedGivesPlaceholdersAndOneWarning) {
    // Replaces the package written by the fixture with one whose table is no XML, then sets the
    // host up again on it.
    writeBasePackage("", {{"mfpbitmap.xml", "not a table"}});
    setUp();
    // Installed before bind() and draw(), so a warning from either of them is captured.
    SmartPtr<QvTesting::CaptureLogger> warnings = QvTesting::CaptureLogger::install("warning");
    RecordingPicture picture;
    bind(picture);
    set({{"ModelSelection", "Mervale"}, {"DrawersInitFlag", "True"}});
    draw(picture);
    // With no table the lookup gives "0" as the file, where a loaded table would give mervale.bmp.
    EXPECT_EQ(picture.shown["img_MFP"], "0");
    EXPECT_EQ(label("lbl_Drawer1_PaperSize"), L"");
    size_t count = 0;
    // Adds 1 for each line that names the table file. One redraw makes many lookups, so a count of
    // 1 means the failure is reported once and not for each lookup.
    for (const std::string& line : warnings->lines())
        count += line.find("mfpbitmap.xml") != std::string::npos;
    EXPECT_EQ(count, 1u);
    // Takes the capturing logger out again, so later tests do not log into it. The checks above
    // are EXPECTs, which let the test run on to this line even when one fails.
    Services::Logger::setInstance(nullptr);
}

TEST_F(DevicePictures, TheConnectionsFollowTheirOrder) {
    RecordingPicture picture;
    bind(picture, "DocProp");
    const std::vector<std::string>& c = picture.connectedFeatures();
    // An ASSERT, because the iterator arithmetic below needs at least six entries.
    ASSERT_EQ(c.size(), 52u);
    EXPECT_EQ(std::vector<std::string>(c.begin(), c.begin() + 6),
              (std::vector<std::string>{"ModelSelection", "ModelNumber", "FinisherModel", "HolePunchUnit",
                                        "Drawers", "ExternalLCF"}));
    EXPECT_EQ(std::vector<std::string>(c.end() - 2, c.end()),
              (std::vector<std::string>{"Destination", "PaperSource"}));
    // The age is read, never watched: a change of it alone redraws nothing.
    EXPECT_EQ(std::count(c.begin(), c.end(), "EX-ISTRELAge"), 0);
    // In device properties the chosen source and tray are not followed.
    RecordingPicture device;
    bind(device);
    const std::vector<std::string>& d = device.connectedFeatures();
    // 52 less the two features that end the other list, Destination and PaperSource.
    EXPECT_EQ(d.size(), 50u);
    EXPECT_EQ(std::count(d.begin(), d.end(), "PaperSource") + std::count(d.begin(), d.end(), "Destination"),
              0);
}

} // namespace
