// What the Basic tab adds to a GUI in each UI mode, and which handler it connects to the build.
#include "tests/fixture/StdPanelsFixture.h"

#include "ui/components/tabs/TabPanel.h"
#include "ui/xul/RootDocument.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace Qvist;

namespace {

class BasicConfigureUI : public QvTesting::StdPanelsFixture {};

TEST_F(BasicConfigureUI, EachModeAddsItsDocumentsAndConnectsItsHandler) {
    using Setups = std::vector<std::string>;
    struct Case {
        const char* mode;
        bool enabled;
        std::optional<const char*> cancelJob;
        // Whether the GUI gets the Basic page, and keeps it as the plug-in's.
        bool page, stored;
        // The left box's set-ups once the GUI is built: the tab's or the print-time prompt's.
        Setups setups;
    };
    const Case cases[] = {
        {"DocProp", true, std::nullopt, true, true, {"basic_common_leftbox"}},
        {"DocProp", false, std::nullopt, false, false, {}},
        {"PDC", false, std::nullopt, true, true, {"basic_common_leftbox"}},
        {"PDC", true, std::nullopt, true, true, {"basic_common_leftbox"}},
        {"PrePrint", true, "True", false, true, {}},
        {"PrePrint", true, "False", false, true, {""}},
        {"PrePrint", true, std::nullopt, false, true, {""}},
        {"DevProp", true, std::nullopt, false, true, {}},
    };
    setUp();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + (c.enabled ? " enabled" : " disabled") + " CancelJob " +
                     c.cancelJob.value_or("(absent)"));
        host->getConfig()["UIMode"] = c.mode;
        modelValues().remove("CancelJob");
        if (c.cancelJob)
            modelValues()["CancelJob"] = *c.cancelJob;
        leftBoxes.record.setups.clear();
        SmartPtr<BasicPlugin> basic = makeBasic();
        basic->setEnabled(c.enabled);
        // The GUI as the host makes it: with its root part in every mode but "PrePrint".
        SmartPtr<XUL::GUI> gui(new XUL::GUI(host->getToolkit(), L"root_document", nullptr));
        if (std::string(c.mode) != "PrePrint")
            gui->addDocumentPart(XUL::rootTabPanelPart());
        basic->configureUI(gui);
        EXPECT_EQ(basic->gui == gui, c.stored);
        gui->build();
        EXPECT_EQ(static_cast<bool>(gui->findComponent(L"tab_basic")), c.page);
        EXPECT_EQ(leftBoxes.record.setups, c.setups);
    }
}

// Without the host's root part the tab adds it itself.
TEST_F(BasicConfigureUI, TheTabAddsTheRootPanelWhenTheGuiHasNone) {
    setUp();
    host->getConfig()["UIMode"] = "DocProp";
    SmartPtr<BasicPlugin> basic = makeBasic();
    basic->setEnabled(true);
    SmartPtr<XUL::GUI> gui(new XUL::GUI(host->getToolkit(), L"root_document", nullptr));
    basic->configureUI(gui);
    gui->build();
    ASSERT_TRUE(gui->getRoot());
    EXPECT_TRUE(dynamic_cast<XUL::TabPanel*>(gui->getRoot().get()));
    EXPECT_TRUE(gui->findComponent(L"tab_basic"));
}

} // namespace
