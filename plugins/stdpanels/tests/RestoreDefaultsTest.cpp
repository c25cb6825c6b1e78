// Restore defaults on the "basic" box over the rules fixture: the names restored on every click,
// the duplex, paper and restriction rules, the printer's defaults file, the locked watermark, the
// one transition applied and the keyboard focus.
#include "tests/fixture/LeftBoxFixture.h"

#include "core/PrinterRegistry.h"
#include "ui/components/peers/win32/Win32Peer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace Qvist;

namespace {

// Counts the transitions that change the duplex or the watermark.
struct ChangeSpy : SignalTarget {
    // Names are appended as the signals arrive and repeats are kept, so one spy connected to
    // several features shows their order too.
    void onChange(ModelSelectionChange& change) { features.push_back(change.feature); }
    std::vector<std::string> features;
};

// Each test puts the model into a state that differs from the expected result, clicks, and reads
// the model back. transit() goes through the rules, values() does not.
class RestoreDefaults : public QvTesting::LeftBoxFixture {
protected:
    void SetUp() override {
        LeftBoxFixture::SetUp();
        buildPage(true);
        // The printer's defaults of the features the rules fixture restores.
        PropertyManager defaults;
        // The defaults are chosen so that their origin can be recognised: "Thick1" for the paper
        // type, for instance, is neither the "Plain" that a rule sets nor the "Tab" a test starts
        // from.
        for (const auto& [name, value] : std::map<std::string, std::string>{{"PrintJob", "Normal"},
                                                                            {"PrivatePrintPassword", ""},
                                                                            {"stowageBoxName", ""},
                                                                            {"SchedulePrintDateTime", ""},
                                                                            {"WatermarkSel", ""},
                                                                            {"_2SidePrinting", "None"},
                                                                            {"OriginalPaperSize", "A4"},
                                                                            {"InserterUnitPaperSize", "A4"},
                                                                            {"PaperType", "Thick1"},
                                                                            {"Color", "Black-White"},
                                                                            {"Nin1", "None"}})
            defaults[name] = value;
        host->setDefaultModel(defaults);
    }
    // Calls the handler directly with no button behind the event. Box 0 is the Basic tab's.
    void click(size_t box = 0) { boxes[box]->onUserClickRestoreDefaults(EventArg<XUL::Button>(nullptr)); }
    // Sets every value straight into the model.
    void values(const std::map<std::string, std::string>& settings) {
        // No rules run for these, so combinations can be set up that the rules might otherwise
        // correct.
        for (const auto& [name, value] : settings)
            modelValues()[name] = value;
    }
};

TEST_F(RestoreDefaults, EveryClickRestoresTheAnnotatedFeaturesAndTheJobCredentials) {
    // The second round dirties the same values again, so a restore that worked only once would be
    // caught.
    for (int clickNo = 1; clickNo <= 2; ++clickNo) {
        SCOPED_TRACE(clickNo);
        values(
            {{"PrivatePrintPassword", "x1"}, {"stowageBoxName", "Sales"}, {"SchedulePrintDateTime", "77"}});
        transit("PrintJob", "Stowage");
        click();
        EXPECT_EQ(modelValue("PrintJob"), "Normal");
        EXPECT_EQ(modelValue("PrivatePrintPassword"), "");
        EXPECT_EQ(modelValue("stowageBoxName"), "");
    }
}

// A feature of the other tab must keep what the user chose: the Basic button leaves "_2in1" alone,
// and the Finishing button leaves "A3".
TEST_F(RestoreDefaults, EachTabRestoresItsOwnFeaturesAndTheSharedOnes) {
    // Which of three features a tab's button puts back: the paper is the Basic tab's, the n-up
    // the Finishing tab's, the duplex every tab's.
    const struct {
        size_t box;
        const char* paper;
        const char* nup;
        const char* duplex;
    } cases[] = {{0, "A4", "_2in1", "None"}, {1, "A3", "None", "None"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        // Another region with a simplex device makes "None" the expected duplex, so "LongEdge"
        // below is sure to be changed by the click.
        values({{"MFPRegion", "japan"}, {"DefaultDuplexMode", "Simplex"}});
        transit("OriginalPaperSize", "A3");
        transit("Nin1", "_2in1");
        transit("_2SidePrinting", "LongEdge");
        click(c.box);
        EXPECT_EQ(modelValue("OriginalPaperSize"), c.paper);
        EXPECT_EQ(modelValue("Nin1"), c.nup);
        EXPECT_EQ(modelValue("_2SidePrinting"), c.duplex);
    }
}

TEST_F(RestoreDefaults, TheColourIsTheOneTheRulesResolveElseTheCurrentOne) {
    // The printer's default colour is "Black-White"; closing the gate disables it, and the rules resolve
    // the request to their first enabled option.
    for (const auto& [gate, colour] : {std::pair{"Open", "Black-White"}, std::pair{"Closed", "Auto"}}) {
        SCOPED_TRACE(gate);
        // Opened first, so that "Color" is chosen while the feature is enabled, also in the second
        // round.
        transit("GateColour", "Open");
        transit("Color", "Color");
        // With "Closed" the result is "Auto", neither the default that was asked for nor the
        // "Color" that was current.
        transit("GateColour", gate);
        click();
        EXPECT_EQ(modelValue("Color"), colour);
    }
}

// The device's own duplex mode decides first: "Simplex" gives "None" even in Europe. Without one
// the region decides, and "another region" turns from "None" to "LongEdge" when there is no device
// status at all.
TEST_F(RestoreDefaults, TheDuplexFollowsTheDeviceAndTheRegion) {
    struct Case {
        const char* name;
        const char* region;
        const char* deviceDefault;
        bool longEdgeEnabled;
        bool device;
        const char* duplex;
    };
    // The two rows with "LongEdge" disabled belong together: "Booklet" shows that "LongEdge" was
    // requested and then corrected, "None" that it was never requested.
    const Case cases[] = {
        {"simplex device in europe", "europe", "Simplex", true, true, "None"},
        // "LongEdge" is asked for even though the rules disabled it; they then fix it to their
        // first enabled option by name, "Booklet" (a restore that had set "None" would keep it).
        {"duplex device, LongEdge disabled", "japan", "Duplex", false, true, "Booklet"},
        {"europe", "europe", "", true, true, "LongEdge"},
        {"invalid region", "invalid", "", true, true, "LongEdge"},
        {"no region", "", "", true, true, "LongEdge"},
        {"another region", "japan", "", true, true, "None"},
        {"another region without a device", "japan", "", true, false, "LongEdge"},
        {"another region, LongEdge disabled", "japan", "", false, true, "None"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A null status stands for a printer with no device behind it. It is set for every row, so
        // the row without a device does not affect the next one.
        host->setMFPStatus(
            c.device ? SmartPtr<MFPStatus>(new MFPStatus("127.0.0.1", "", host->getConfig(), nullptr))
                     : nullptr);
        transit("GateDuplex", c.longEdgeEnabled ? "Open" : "Closed");
        values({{"MFPRegion", c.region}, {"DefaultDuplexMode", c.deviceDefault}});
        // Removes the result of the row before, so a "LongEdge" after the click was set by this
        // click.
        transit("_2SidePrinting", "None");
        click();
        EXPECT_EQ(modelValue("_2SidePrinting"), c.duplex);
    }
}

TEST_F(RestoreDefaults, TheUSAGetsLetterAndPlainUnlessTheSettingsWereCustomised) {
    for (bool customised : {false, true}) {
        SCOPED_TRACE(customised);
        // Set in both rounds, since the configuration is shared between them.
        host->getConfig()["orvelle.pdc.modified"] = customised;
        values({{"ShipmentCulture", "USA"},
                {"MFPRegion", "japan"},
                {"DefaultDuplexMode", "Duplex"},
                {"HoldPrintRestriction", "True"}});
        // Both sizes start at "A4", which is also the printer's default, so "Letter" can only come
        // from the rule for the USA.
        transit("OriginalPaperSize", "A4");
        transit("InserterUnitPaperSize", "A4");
        transit("PaperType", "Tab");
        transit("_2SidePrinting", "LongEdge");
        click();
        const std::string letter = customised ? "A4" : "Letter";
        EXPECT_EQ(modelValue("OriginalPaperSize"), letter);
        EXPECT_EQ(modelValue("InserterUnitPaperSize"), letter);
        // Customised: the printer's defaults as they stand.
        EXPECT_EQ(modelValue("PaperType"), customised ? "Thick1" : "Plain");
        // Once customised, the duplex is the default "None" although the device asks for "Duplex":
        // the duplex rule is skipped along with the paper rule.
        EXPECT_EQ(modelValue("_2SidePrinting"), customised ? "None" : "LongEdge");
        EXPECT_EQ(modelValue("PrintJob"), "Hold") << "the restrictions still apply";
    }
}

TEST_F(RestoreDefaults, PrivatePrintRestrictionWinsOverHold) {
    const struct {
        const char* privateRestriction;
        const char* holdRestriction;
        const char* jobType;
    } cases[] = {{"True", "True", "Private"},
                 {"False", "True", "Hold"},
                 {"True", "False", "Private"},
                 {"False", "False", "Normal"}};
    // The rows run on one page without a reset. The last one therefore starts from "Private" and
    // has to find its own way back to "Normal".
    for (const auto& c : cases) {
        values(
            {{"PrivatePrintRestriction", c.privateRestriction}, {"HoldPrintRestriction", c.holdRestriction}});
        click();
        EXPECT_EQ(modelValue("PrintJob"), c.jobType) << c.privateRestriction << " " << c.holdRestriction;
    }
}

TEST_F(RestoreDefaults, TheProfilePathFileOverridesTheRulesAndAMalformedOneAddsNothing) {
    // By themselves these two give "None", as in the first row of the duplex table, so "LongEdge"
    // must come from the file.
    values({{"MFPRegion", "europe"}, {"DefaultDuplexMode", "Simplex"}});
    QvTesting::writeHostFile(L"C:\\profiles\\office.xml",
                             QvTesting::defaultsFile({{"_2SidePrinting", "LongEdge"}}));
    // The registry holds the path, not the settings; the file is found through it at the click.
    PrinterRegistry(L"Office", L"Profile_Path").setValue(std::wstring(L"C:\\profiles\\office.xml"));
    click();
    EXPECT_EQ(modelValue("_2SidePrinting"), "LongEdge");
    EXPECT_EQ(config("defprofile.modified.duplex"), "true");

    // The text breaks off inside a tag, so it cannot be parsed. The registry still points to the
    // file.
    QvTesting::writeHostFile(L"C:\\profiles\\office.xml", "<Properties><Property name=\"_2SidePrinting\"");
    // The mark of the first click would otherwise still be there and look like one made by the
    // second.
    host->getConfig().remove("defprofile.modified.duplex");
    click();
    // Back to what the rules give, with no trace of the value the file supplied before.
    EXPECT_EQ(modelValue("_2SidePrinting"), "None");
    EXPECT_EQ(config("defprofile.modified.duplex"), "(absent)");
}

TEST_F(RestoreDefaults, ALockedWatermarkSurvivesInPDCInASecondTransition) {
    ChangeSpy spy;
    // One spy listens to both features, so their changes land in a single sequence.
    host->model()->onSelectionChange("WatermarkSel").connect(&spy, &ChangeSpy::onChange);
    host->model()->onSelectionChange("PrintJob").connect(&spy, &ChangeSpy::onChange);
    for (const char* mode : {"DocProp", "PDC"}) {
        SCOPED_TRACE(mode);
        host->getConfig()["UIMode"] = mode;
        transit("PrintJob", "Stowage");
        transit("WatermarkSel", "Confidential");
        // The two transitions above were recorded as well; what follows must be the work of the
        // click alone.
        spy.features.clear();
        click();
        const bool locked = std::string(mode) == "PDC";
        EXPECT_EQ(modelValue("WatermarkSel"), locked ? "Confidential" : "");
        // In "PDC" the restore first clears the watermark like everything else, and a second
        // transition puts "Confidential" back, hence the name twice. In "DocProp" the cleared
        // value stands and there is one entry.
        const std::vector<std::string> expected =
            locked ? std::vector<std::string>{"PrintJob", "WatermarkSel", "WatermarkSel"}
                   : std::vector<std::string>{"PrintJob", "WatermarkSel"};
        EXPECT_EQ(spy.features, expected);
    }
}

TEST_F(RestoreDefaults, TheFocusGoesBackToAWindowThatStillExists) {
    // A real window is needed, since the test asks the system for the focus and not a component.
    HWND other =
        CreateWindowExW(0, L"BUTTON", L"other", WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    SetFocus(other);
    click();
    EXPECT_EQ(GetFocus(), other);
    DestroyWindow(other);
    // The handle now belongs to no window. The click has to cope with that, and the handle is used
    // below for comparison only.
    click();
    EXPECT_NE(GetFocus(), other);
}

} // namespace
