// The settings dialog's value boxes and sliders, the step-all and restore-default buttons, and
// the colour-profile lists kept in the profile and read from a real snmpd on loopback.
#include "tests/fixture/SettingsDialogFixture.h"

#include "core/PrinterRegistry.h"
#include "properties/Transition.h"

#include <gtest/gtest.h>

using namespace Qvist;
using QvTesting::Values;
using QvTesting::writeHostFile;

namespace {

const char* const kListObjects[] = {
    "OID_kvtcICCProfileAdvancedRGBSourceProfileList", "OID_kvtcICCProfileAdvancedCMYKSourceProfileList",
    "OID_kvtcICCProfileAdvancedOutputProfileList", "OID_kvtcCustomizedRGBProfileListItems"};
const wchar_t* const kCombos[] = {L"RgbSrcProfile", L"CmykSrcProfile", L"DestinationProfile", L"CustRgbSrcProfile"};

class SettingsDialogValues : public QvTesting::SettingsDialogFixture {
protected:
    void setThroughHost(const char* feature, const char* value) {
        host->doTransition(SmartPtr<State::Transition>(new State::Transition(feature, PropertyValue(value))), false,
                           false);
    }
    // A change of a value box's text as its control reports it.
    void textChanged(const wchar_t* id, const std::wstring& value, bool typing = false) {
        SmartPtr<XUL::TextBox> box = in<XUL::TextBox>(id);
        SmartPtr<XUL::TextChangeEventArg> change(new XUL::TextChangeEventArg(box, value, 0));
        (typing ? box->onInput : box->onChange).emit(change);
    }
    // The ids of a combo box's items: the fixed entries are "none" and "default", the device's
    // names their own ids.
    std::vector<std::wstring> items(const wchar_t* combo) const {
        SmartPtr<XUL::ListData> list = in<XUL::ComboBox>(combo)->getData();
        std::vector<std::wstring> out;
        for (uint64_t i = 0; i < list->size(); ++i)
            out.push_back(list->at(i).getId());
        return out;
    }
    // The stored list as "0=name,1=name,...".
    std::string stored(const Property& profile, const char* node) const {
        if (!profile.exists(node))
            return "(none)";
        std::string out;
        for (const auto& [name, value] : profile[node])
            out += (out.empty() ? "" : ",") + name + "=" + settingText(value);
        return out;
    }
};

TEST_F(SettingsDialogValues, SlidersAndBoxesFollowEachOtherAndTheModel) {
    openHost();
    openDialog(L"General", {[&] {
                   page(L"tab_iqattributes");
                   slide(L"ContrastScroll", 137);
                   EXPECT_EQ(position(L"ContrastScroll"), 125u);
                   EXPECT_EQ(text(L"Contrast"), L"1");
                   EXPECT_EQ(model("Contrast"), "1");
                   slide(L"ContrastScroll", 138);
                   EXPECT_EQ(position(L"ContrastScroll"), 150u);
                   EXPECT_EQ(model("Contrast"), "2");

                   setThroughHost("Brightness", "-4");
                   EXPECT_EQ(position(L"BrightnessScroll"), 0u);
                   EXPECT_EQ(text(L"Brightness"), L"-4");
                   setThroughHost("Brightness", "4");
                   EXPECT_EQ(position(L"BrightnessScroll"), 200u);

                   setThroughHost("Saturation", "-1");
                   EXPECT_EQ(text(L"SaturationText"), L"-1");
                   EXPECT_EQ(position(L"SaturationScroll"), 75u);
                   slide(L"SaturationScroll", 150);
                   EXPECT_EQ(model("Saturation"), "2") << "the saturation box's value is \"Saturation\"";
               },
               [&] {
                   page(L"tab_iqbalance");
                   textChanged(L"CyanText", L"3");
                   Values cyan;
                   for (const char* f : {"CyanText", "CyanLow", "CyanMid", "CyanHigh"})
                       cyan[f] = model(f);
                   EXPECT_EQ(cyan, (Values{{"CyanText", "3"}, {"CyanLow", "3"}, {"CyanMid", "3"}, {"CyanHigh", "3"}}));
                   EXPECT_EQ(position(L"CyanScroll"), 175u);
                   for (const wchar_t* partial : {L"", L"-"}) {
                       textChanged(L"MagentaText", partial, true);
                       textChanged(L"MagentaText", partial);
                   }
                   EXPECT_EQ(model("MagentaText"), "0") << "an empty text or a lone sign applies nothing";
                   EXPECT_EQ(model("MagentaLow"), "0");
                   pressSheet(IDCANCEL);
               }});
}

TEST_F(SettingsDialogValues, StepAllMovesEveryColourOrOnlyBlack) {
    const struct {
        const char* colour;
        const char* button;
        Values expected;
    } cases[] = {
        {"Color", "IncrementAll",
         {{"CyanText", "2"}, {"MagentaText", "2"}, {"YellowText", "2"}, {"BlackText", "2"}, {"CyanLow", "2"},
          {"BlackHigh", "2"}}},
        {"Color", "DecrementAll",
         {{"CyanText", "0"}, {"MagentaText", "0"}, {"YellowText", "0"}, {"BlackText", "0"}, {"CyanLow", "0"},
          {"BlackHigh", "0"}}},
        {"Black-White", "IncrementAll",
         {{"CyanText", "1"}, {"MagentaText", "1"}, {"YellowText", "1"}, {"BlackText", "2"}, {"CyanLow", "0"},
          {"BlackHigh", "2"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.colour) + " " + c.button);
        openHost({{"Color", c.colour}});
        for (const char* colour : {"Cyan", "Magenta", "Yellow", "Black"})
            plugin->profileNode(L"General_BW")[std::string(colour) + "Text"] =
                plugin->profileNode(L"General")[std::string(colour) + "Text"] = "1";
        Values seen;
        openDialog(L"General", {[&] {
                       page(L"tab_iqbalance");
                       click(widen(std::string(c.button)).c_str());
                       for (const auto& [feature, value] : c.expected)
                           seen[feature] = model(feature.c_str());
                       pressSheet(IDCANCEL);
                   }});
        EXPECT_EQ(seen, c.expected);
    }
}

// The defaults of the profile's type from the package, with the printer's defaults file over
// them; the type stays the one the dialog opened with.
TEST_F(SettingsDialogValues, RestoreButtonsTakeThePackageDefaultsUnderThePrintersFile) {
    openHost();
    writeHostFile(L"C:\\defaults\\mine.xml", QvTesting::defaultsFile({{"YellowText", "3"}, {"Contrast", "-2"}}));
    PrinterRegistry(L"Office", L"Profile_Path").setValue(std::wstring(L"C:\\defaults\\mine.xml"));
    plugin->profileNode(L"Photograph")["CyanText"] = "4";
    plugin->profileNode(L"Photograph")["ColourBalanceDetail"] = "True";
    plugin->profileNode(L"Photograph")["Brightness"] = "4";
    openDialog(L"Photograph", {[&] {
                                   EXPECT_EQ(model("CyanText"), "4");
                                   page(L"tab_iqbalance");
                                   EXPECT_TRUE(checked(L"ColourBalanceDetail"));
                                   click(L"RestoreDefaultBalance");
                                   EXPECT_FALSE(checked(L"ColourBalanceDetail"));
                                   EXPECT_EQ(model("ColourBalanceDetail"), "False");
                                   EXPECT_EQ(model("CyanText"), "0");
                                   EXPECT_EQ(model("YellowText"), "3");
                                   EXPECT_EQ(state(L"CyanScroll"), "E");
                                   EXPECT_EQ(model("Brightness"), "4") << "another group";
                               },
                               [&] {
                                   page(L"tab_iqattributes");
                                   click(L"RestoreDefaultAttributes");
                                   EXPECT_EQ(model("Brightness"), "0");
                                   EXPECT_EQ(model("Contrast"), "-2");
                               },
                               [&] {
                                   page(L"tab_iqbasic");
                                   click(L"SaveSettings");
                                   choose(L"ImageQualityType", L"LineArt");
                                   EXPECT_EQ(model("ImageQualityType"), "LineArt");
                                   click(L"RestoreDefaultBasic");
                                   EXPECT_EQ(model("ImageQualityType"), "Photograph");
                                   pressSheet(IDCANCEL);
                               }});
}

// A stored list is read in the order of its positions; names that are no position are left
// out. Later changes of the list are mirrored into the profile, never its fixed entries.
TEST_F(SettingsDialogValues, StoredListsFillTheBoxesInPositionOrder) {
    openHost();
    Property& advanced = plugin->profileNode(L"Advanced");
    for (int i = 0; i <= 10; ++i)
        advanced["RgbSrcProfiles"][std::to_string(i)] = "rgb" + std::to_string(i);
    advanced["RgbSrcProfiles"]["name"] = "not a position";
    advanced["CmykSrcProfiles"]["0"] = "cmyk0";
    std::vector<std::wstring> rgb, cmyk;
    openDialog(L"Advanced", {[&] {
                   rgb = items(L"RgbSrcProfile");
                   cmyk = items(L"CmykSrcProfile");
                   SmartPtr<XUL::DefaultListData> items = in<XUL::ComboBox>(L"CmykSrcProfile")->getData();
                   items->insert(XUL::DefaultListItem(L"added", L"added"), 3);
                   items->remove(0);
                   pressSheet(IDCANCEL);
               }});
    ASSERT_EQ(rgb.size(), 12u);
    EXPECT_EQ(rgb[1], L"rgb0");
    EXPECT_EQ(rgb[10], L"rgb9");
    EXPECT_EQ(rgb[11], L"rgb10");
    EXPECT_EQ(cmyk, (std::vector<std::wstring>{L"default", L"none", L"cmyk0"}));
    EXPECT_EQ(stored(advanced, "CmykSrcProfiles"), "0=cmyk0,1=added") << "a fixed entry removed is not stored";
}

// "btn_AdvUpdate" against the device: the four lists after their fixed entries, stored in the
// profile, and the device's default choices.
TEST_F(SettingsDialogValues, UpdateReadsTheFourListsAndTheirDefaultsFromTheDevice) {
    openHost({{"OutputPDL", "PS"}});
    startDevice();
    std::vector<std::string> rgbNames;
    for (int i = 0; i < 11; ++i)
        rgbNames.push_back("sRGB " + std::to_string(i));
    agent->setColumn(kListObjects[0], rgbNames);
    agent->setColumn(kListObjects[1], {"Coated", "Uncoated", "Newsprint"});
    agent->setColumn(kListObjects[2], {"Printer A", "Printer B"});
    agent->setColumn(kListObjects[3], {"Custom 1", "Custom 2"});
    agent->setIntegerColumn("OID_kvtcICCProfileAdvancedDefaultSettings", {2, 0, 1, 1});
    agent->setInteger("OID_kvtcCustomizedRGBDefaultProfileSetting", 2);
    Property& advanced = plugin->profileNode(L"Advanced");
    advanced["DestinationProfiles"]["0"] = "stale";
    std::map<std::wstring, std::vector<std::wstring>> shown;
    openDialog(L"Advanced", {[&] {
                   page(L"tab_iqadvanced");
                   click(L"btn_AdvUpdate");
                   for (const wchar_t* combo : kCombos)
                       shown[combo] = items(combo);
                   EXPECT_EQ(model("RgbSrcProfile"), "3");
                   EXPECT_EQ(model("CmykSrcProfile"), "2");
                   EXPECT_EQ(model("DestinationProfile"), "2");
                   EXPECT_EQ(model("RenderingIntent"), "RelativeColorimetric");
                   EXPECT_EQ(model("CustRgbSrcProfile"), "2");
                   EXPECT_EQ(selectedId(L"RgbSrcProfile"), L"sRGB 2");
                   EXPECT_EQ(selectedId(L"RenderingIntent"), L"RelativeColorimetric");
                   pressSheet(IDCANCEL);
               }});
    ASSERT_EQ(shown[L"RgbSrcProfile"].size(), 12u);
    EXPECT_EQ(shown[L"RgbSrcProfile"][0], L"none");
    EXPECT_EQ(shown[L"RgbSrcProfile"][11], L"sRGB 10");
    EXPECT_EQ(shown[L"CmykSrcProfile"], (std::vector<std::wstring>{L"default", L"none", L"Coated", L"Uncoated", L"Newsprint"}));
    EXPECT_EQ(shown[L"DestinationProfile"], (std::vector<std::wstring>{L"none", L"Printer A", L"Printer B"}));
    EXPECT_EQ(shown[L"CustRgbSrcProfile"], (std::vector<std::wstring>{L"none", L"Custom 1", L"Custom 2"}));
    EXPECT_EQ(stored(advanced, "CmykSrcProfiles"), "0=Coated,1=Uncoated,2=Newsprint");
    EXPECT_EQ(stored(advanced, "DestinationProfiles"), "0=Printer A,1=Printer B");
    EXPECT_EQ(stored(advanced, "CustRgbSrcProfiles"), "0=Custom 1,1=Custom 2");
    ASSERT_TRUE(advanced.exists("RgbSrcProfiles"));
    EXPECT_EQ(settingText(advanced["RgbSrcProfiles"]["9"]), "sRGB 9");
    EXPECT_EQ(settingText(advanced["RgbSrcProfiles"]["10"]), "sRGB 10");
    EXPECT_EQ(advanced["RgbSrcProfiles"].size(), 11u);
}

TEST_F(SettingsDialogValues, ADeviceThatDoesNotAnswerOrIsNotAskedChangesNothing) {
    const struct {
        const char* name;
        Values model;
        bool responsive;
    } cases[] = {
        {"an unresponsive device", {}, false},
        {"no SNMP for the job", {{"JobSNMPCommunication", "None"}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openHost(c.model);
        startDevice();
        agent->setColumn(kListObjects[0], {"sRGB"});
        host->getMFPStatus()->setResponsive(c.responsive);
        // Lists the profile lacks for the choices it holds would be read at opening.
        setModel("RgbSrcProfile", "2");
        const int before = agent->requests();
        std::vector<std::wstring> rgb;
        openDialog(L"Advanced", {[&] {
                       page(L"tab_iqadvanced");
                       click(L"btn_AdvUpdate");
                       rgb = items(L"RgbSrcProfile");
                       pressSheet(IDCANCEL);
                   }});
        EXPECT_EQ(agent->requests(), before);
        EXPECT_EQ(rgb, (std::vector<std::wstring>{L"none"}));
        EXPECT_FALSE(plugin->profileNode(L"Advanced").exists("RgbSrcProfiles"));
    }
}

// At opening, a choice beyond the fixed entries without its stored list reads the lists (the
// profile's own choices then follow when the dialog runs).
TEST_F(SettingsDialogValues, OpeningWithoutTheStoredListsReadsThemFromTheDevice) {
    openHost({{"OutputPDL", "PS"}});
    startDevice();
    agent->setColumn(kListObjects[1], {"Coated"});
    agent->setIntegerColumn("OID_kvtcICCProfileAdvancedDefaultSettings", {0, 0, 0, 3});
    setModel("CmykSrcProfile", "2");
    std::vector<std::wstring> cmyk;
    openDialog(L"Advanced", {[&] {
                   cmyk = items(L"CmykSrcProfile");
                   pressSheet(IDCANCEL);
               }});
    EXPECT_EQ(cmyk, (std::vector<std::wstring>{L"default", L"none", L"Coated"}));
    EXPECT_EQ(stored(plugin->profileNode(L"Advanced"), "CmykSrcProfiles"), "0=Coated");
}

} // namespace
