// What the device settings plug-in adds to a GUI in each UI mode, and the connections its
// set-up makes, row by row of the tab's connection table.
#include "tests/fixture/DevConfigFixture.h"

#include "core/BackingStore.h"
#include "ui/components/tabs/TabPanel.h"
#include "ui/xul/RootDocument.h"

#include <gtest/gtest.h>

#include <set>

using namespace Qvist;

namespace {

using Rows = std::vector<std::string>;

// The table's rows in order, "<row> <handler>".
const Rows kAllRows = {
    "1 onAccept",
    "2 onCancelClicked",
    "3 onHelpClicked",
    "4 onPageInitialised",
    "5 onPageActivated",
    "6 onTabPanelShown",
    "7 onOptionSelectionChange",
    "8 onOptionSelectionChange",
    "9 onCheckBoxFeatureChange",
    "10 onCheckBoxFeatureChange",
    "11 onCheckBoxFeatureChange",
    "12 onOptionItemEnableChange",
    "13 onOptionListEnableChange",
    "14 onOptionItemEnableChange",
    "15 onOptionListEnableChange",
    "16 onInserterUnitEnableChange",
    "17 onOptionCheckBoxEnableChange",
    "18 onOptionCheckBoxEnableChange",
    "19 onOptionSelectionChange",
    "20 onOptionSelectionChange",
    "21 onOptionSelectionChange",
    "22 onFinisherModelChange",
    "23 onCheckBoxFeatureChange",
    "24 onModelNumberEnableChange",
    "25 onOptionItemEnableChange",
    "26 onOptionItemEnableChange",
    "27 onOptionListEnableChange",
    "28 onUpdateAutomaticallyEnableChange",
    "29 onAccountSettingsEnableChange",
    "30 onUserPaperTypeModelChange",
    "31 onRestoreDefaults",
    "32 onUpdateNowClicked",
    "33 onModelNumberComboChanged",
    "34 onOptionComboChanged",
    "35 onOptionComboChanged",
    "36 onOptionComboChanged",
    "37 onOptionComboChanged",
    "38 onInserterUnitToggled",
    "39 onAutoDuplexingUnitToggled",
    "40 onHarddiskToggled",
    "41 onUpdateAutomaticallyToggled",
    "42 onDrawerSettingsClicked",
    "43 onAccountSettingsClicked",
    "44 onUserPaperTypeSettingsClicked",
    "45 onCustomisationClicked",
    "46 onFennickClicked",
    "47 onVersionClicked",
};

// The configure step's connection, then the table without the rows given.
Rows rowsWithout(std::set<int> absent) {
    // The connection made in the configure step comes first, because the table's connections are
    // made later, during set-up.
    Rows rows{"onGUIBuilt"};
    // std::stoi reads the leading digits and stops at the blank, so "30
    // onUserPaperTypeModelChange" gives 30. A row without a leading number would make it throw.
    for (const std::string& row : kAllRows)
        if (!absent.count(std::stoi(row)))
            rows.push_back(row);
    return rows;
}

// Adds nothing to the fixture and gives these tests a suite name of their own.
class ConfigureUI : public QvTesting::DevConfigFixture {};

// Runs configureUI on a bare GUI for each row and looks at three results: whether the plug-in kept
// the GUI, which connections it made, and whether the built GUI holds the tab. In "PrePrint" the
// GUI is kept although no tab is added, and with CancelJob "True" nothing is connected.
TEST_F(ConfigureUI, EachModeAddsItsDocumentsAndConnectsItsHandlers) {
    struct Case {
        const char* mode;
        // Whether the root part is already in the GUI when the plug-in gets it. The "DevProp" row
        // with false expects the same single page as the row with true.
        bool withHostRoot;
        const char* cancelJob;
        const char* userAuthentication;
        // Whether the GUI gets the tab and keeps it as the plug-in's, and what was connected.
        bool page, stored;
        // Compared as a sequence, so the user authentication prompt has to be connected before the
        // eco prompt, and with the "front" mark.
        Rows connected;
    };
    const Case cases[] = {
        {"DevProp", true, "False", "False", true, true, {"onGUIBuilt"}},
        // The plug-in adds the root part itself, the same the host adds.
        {"DevProp", false, "False", "False", true, true, {"onGUIBuilt"}},
        {"PDC", true, "False", "False", true, true, {"onGUIBuilt"}},
        {"DocProp", true, "False", "True", false, false, {}},
        {"Other", true, "False", "False", false, false, {}},
        {"PrePrint", false, "True", "True", false, true, {}},
        {"PrePrint",
         false,
         "False",
         "True",
         false,
         true,
         {"front promptUserAuthentication", "promptEcoPrinting"}},
        // Only the exact text asks for the user's authentication.
        {"PrePrint", false, "False", "true", false, true, {"promptEcoPrinting"}},
        {"PrePrint", false, "False", "False", false, true, {"promptEcoPrinting"}},
    };
    // One set-up serves all the rows. That works because each row writes the mode and both model
    // values again, so nothing of the row before remains in them.
    setUp();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " CancelJob " + c.cancelJob + " UseUserAuthentication " +
                     c.userAuthentication + (c.withHostRoot ? "" : " without the host's root"));
        host->getConfig()["UIMode"] = c.mode;
        modelValues()["CancelJob"] = c.cancelJob;
        modelValues()["UseUserAuthentication"] = c.userAuthentication;
        SmartPtr<XUL::DeviceSettingsPlugin> plugin = makePlugin();
        // A new GUI for each row, so that parts and pages added in an earlier row cannot be
        // counted here.
        SmartPtr<XUL::GUI> gui(new XUL::GUI(host->getToolkit(), L"root_document", nullptr));
        if (c.withHostRoot)
            gui->addDocumentPart(XUL::rootTabPanelPart());
        plugin->configureUI(gui);
        // Compares the stored pointer with this row's GUI, so a GUI kept from elsewhere would not
        // pass.
        EXPECT_EQ(plugin->m_gui == gui, c.stored);
        EXPECT_EQ(plugin->connections(), c.connected);
        // For "PrePrint" the stored GUI and the connections are the outcome. No root part was
        // added to this GUI, so it is not built.
        if (std::string(c.mode) == "PrePrint")
            continue;
        gui->build();
        EXPECT_EQ(static_cast<bool>(gui->findComponent(L"tab_devicesettings")), c.page);
        if (c.page) {
            // The cast gives null when the root is some other component, and the ASSERT then stops
            // the test before the pointer is used.
            auto* panel = dynamic_cast<XUL::TabPanel*>(gui->getRoot().get());
            ASSERT_TRUE(panel);
            // One page exactly: a tab added twice would show here. It is an ASSERT because the
            // first page is read next.
            ASSERT_EQ(panel->getNumPages(), 1u);
            EXPECT_EQ(panel->getPages()[0]->getId(), L"tab_devicesettings");
        }
    }
}

// The root part is the host's own text, byte for byte, and made once.
TEST_F(ConfigureUI, TheRootPartIsTheHostsBuiltInPart) {
    // Comparing addresses shows that both calls return the same string object, which equal text
    // alone would not prove.
    const std::string& text = XUL::rootTabPanelDocument();
    EXPECT_EQ(&text, &XUL::rootTabPanelDocument());
    EXPECT_NE(text.find("<?xml version=\"1.0\""), std::string::npos);
    EXPECT_NE(text.find("drivertab=\"true\""), std::string::npos);
    EXPECT_NE(text.find("width=\"400\""), std::string::npos);
    EXPECT_NE(text.find("height=\"300\""), std::string::npos);
    SmartPtr<BackingStore> part = XUL::rootTabPanelPart();
    // The buffer takes its length from the part, and the read must fill it completely. The
    // comparison with the text then covers length and content together.
    std::string bytes(part->size(), '\0');
    EXPECT_EQ(part->read(bytes.data(), bytes.size()), bytes.size());
    EXPECT_EQ(bytes, text);
}

// Starts a host for each row and compares the whole list of connections, so a handler connected
// twice, missing or out of order fails as much as one too many.
TEST_F(ConfigureUI, TheSetUpConnectsTheTableInOrderLeavingOutWhatTheProductAndConfigurationLack) {
    struct Case {
        const char* name;
        const char* mode;
        // Changes the host's model or configuration for the row. The plain row leaves it empty.
        std::function<void(UIHost&)> prepare;
        Rows rows;
    };
    // The plain row lacks 30, 44 and 46. Product "PEL" loses 37 to 40 as well, user paper types
    // bring back 30 and 44, and the download service brings back 46. The value "0" counts as off,
    // and in "PDC" row 46 stays out even with "1".
    const Case cases[] = {
        {"plain", "DevProp", {}, rowsWithout({30, 44, 46})},
        {"PEL", "DevProp", [](UIHost& h) { h.model()->toPropManager()["Product"] = "PEL"; },
         rowsWithout({30, 37, 38, 39, 40, 44, 46})},
        {"user paper types", "DevProp",
         [](UIHost& h) { h.getConfig()["orvelle.usertypesetting.support"] = "true"; }, rowsWithout({46})},
        {"download service", "DevProp", [](UIHost& h) { h.getConfig()["orvelle.fennick.download"] = "1"; },
         rowsWithout({30, 44})},
        {"download service off", "DevProp",
         [](UIHost& h) { h.getConfig()["orvelle.fennick.download"] = "0"; }, rowsWithout({30, 44, 46})},
        {"customisation", "PDC", [](UIHost& h) { h.getConfig()["orvelle.fennick.download"] = "1"; },
         rowsWithout({30, 44, 46})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The host is run anew for each row, because the connections depend on the product and
        // configuration present when the plug-in sets itself up.
        runHost(c.mode, c.prepare);
        EXPECT_EQ(plugin->connections(), c.rows);
    }
}

} // namespace
