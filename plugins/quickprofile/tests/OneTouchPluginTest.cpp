// The one-touch plug-in as the host meets it: loaded from its package by the factory, made by the
// library's export for its exact name only, asking for the print-time choice, converting its
// feature in print tickets and showing help for its own page.
#include "tests/fixture/OneTouchFixture.h"

#include "dom/Node.h"
#include "sdk/tests/support/StoreText.h"
#include "properties/SettingText.h"
#include "qvplatform/HtmlHelp.h"
#include "ticket/PTLevel.h"
#include "ui/components/tabs/TabPage.h"
#include "ui/components/tabs/TabPanel.h"

#include <gtest/gtest.h>

#include <utility>

using namespace Qvist;

namespace {

class OneTouchPluginTest : public QvTesting::OneTouchFixture {};

TEST_F(OneTouchPluginTest, TheFactoryLoadsThePluginFromItsPackageWithItsTab) {
    runHost("DocProp");
    EXPECT_EQ(plugin->getName(), "onetouch");
    EXPECT_TRUE(plugin->isEnabled());
    EXPECT_EQ(plugin->gui.get(), host->getGUI().get());
    // The host reaches the ticket side through a checked cast.
    EXPECT_NE(dynamic_cast<PTPlugin*>(static_cast<IPlugin*>(plugin.get())), nullptr);
    SmartPtr<XUL::Visible> tab = control(L"tab_onetouch");
    ASSERT_TRUE(tab);
    EXPECT_TRUE(dynamic_cast<XUL::TabPage*>(tab.get()));
    for (const wchar_t* id : {L"tmpl_buttons", L"ePTKWJobTemplateDialog", L"but_TmpltEdt",
                              L"chk_TmpltNumOfCopies", L"edt_TmpltNumOfCopies", L"txt_MinMax"})
        EXPECT_TRUE(control(id)) << narrow(id);
    // The package's rules declare the print-time switch.
    EXPECT_EQ(modelValue("OneTouchShowDlg"), "False");
    EXPECT_EQ(log->count("quickprofile"), 0u) << log->text();
}

TEST_F(OneTouchPluginTest, OnlyTheExactNameBuildsThePlugin) {
    const std::pair<const char*, bool> cases[] = {
        {"onetouch", true}, {"OneTouch", false}, {"onetouch ", false}, {"one", false}, {"", false},
    };
    setUp();
    SmartPtr<Services::Library> library = package();
    for (const auto& [name, builds] : cases) {
        SCOPED_TRACE(std::string("\"") + name + "\"");
        const uint64_t before = library->getRefCount();
        IPlugin* made = createPlugin(*host, PropertyManager(), name, "1.0", library);
        if (!builds) {
            EXPECT_EQ(made, nullptr);
            EXPECT_EQ(library->getRefCount(), before);
            continue;
        }
        ASSERT_NE(made, nullptr);
        SmartPtr<IPlugin> owned(made);
        owned->dropSelfReference();
        auto* oneTouch = dynamic_cast<OneTouchPlugin*>(made);
        ASSERT_NE(oneTouch, nullptr);
        EXPECT_EQ(oneTouch->lastTemplateCopies, 1);
        EXPECT_EQ(oneTouch->monoPictureNames.size(), 78u);
        EXPECT_FALSE(oneTouch->gui);
        EXPECT_TRUE(oneTouch->tabButtonsByKey.empty());
        EXPECT_TRUE(oneTouch->editedTemplates.empty());
        EXPECT_FALSE(oneTouch->deleteConfirmed);
        owned = nullptr;
        EXPECT_EQ(library->getRefCount(), before);
    }
}

TEST_F(OneTouchPluginTest, ThePrintTimeChoiceIsAskedForOnlyWhenEnabledAndExactlyTrue) {
    struct Case {
        bool enabled;
        const char* value; // null: the model holds no value
        bool asks;
    };
    const Case cases[] = {
        {true, "True", true},   {true, "true", false},  {true, "", false},      {true, "False", false},
        {true, nullptr, false}, {false, "True", false}, {false, "true", false},
    };
    setUp();
    SmartPtr<OneTouchPlugin> made = makePlugin();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value ? c.value : "(none)") + (c.enabled ? " enabled" : " disabled"));
        made->setEnabled(c.enabled);
        if (c.value)
            modelValues()["OneTouchShowDlg"] = c.value;
        else
            modelValues().remove("OneTouchShowDlg");
        EXPECT_EQ(made->rootlessActivation(), c.asks);
    }
}

TEST_F(OneTouchPluginTest, TicketsCarryThePrintTimeSwitchBothWays) {
    setUp();
    SmartPtr<OneTouchPlugin> made = makePlugin();
    for (const char* value : {"True", "False"}) {
        SCOPED_TRACE(value);
        Property settings;
        settings["OneTouchShowDlg"] = value;
        SmartPtr<Dom::INode> ticket = made->convertPMtoPT(settings, PTLevelJob);
        ASSERT_TRUE(ticket);
        EXPECT_EQ(ticket->getName(), "PrintTicket");
        EXPECT_EQ(ticket->getNamespace(), "psk");
        EXPECT_EQ(ticket->getNamespacePrefix(), "psk");
        ASSERT_EQ(ticket->getNumChildren(), 1u);
        Property read;
        made->convertPTtoPM(ticket, read);
        EXPECT_EQ(settingText(read["OneTouchShowDlg"]), value);
    }
    // Settings the fragment does not map add nothing, and the node is there all the same.
    Property unrelated;
    unrelated["Copies"] = "3";
    SmartPtr<Dom::INode> empty = made->convertPMtoPT(unrelated, PTLevelJob);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->getName(), "PrintTicket");
    EXPECT_EQ(empty->getNamespace(), "psk");
    EXPECT_EQ(empty->getNumChildren(), 0u);
    Property untouched;
    made->convertPTtoPM(empty, untouched);
    EXPECT_EQ(untouched.size(), 0u);
}

TEST_F(OneTouchPluginTest, HelpIsShownForTheOneTouchPageOnly) {
    runHost("DocProp");
    SmartPtr<XUL::TabPanel> panel = host->getGUI()->getRoot();
    ASSERT_TRUE(panel);
    const std::vector<SmartPtr<XUL::TabPage>>& pages = std::as_const(*panel).getPages();
    ASSERT_GT(pages.size(), 1u);
    for (int page = 0; page < static_cast<int>(pages.size()); ++page) {
        panel->setSelectedPage(page);
        const size_t before = QvPlatform::HtmlHelp::calls().size();
        plugin->onHelp(EventArg<XUL::TabPanel>(panel));
        const bool ours = pages[static_cast<size_t>(page)]->getId() == L"tab_onetouch";
        ASSERT_EQ(QvPlatform::HtmlHelp::calls().size() > before, ours)
            << narrow(pages[static_cast<size_t>(page)]->getId());
        if (ours) {
            // The package's own help section.
            EXPECT_EQ(QvPlatform::HtmlHelp::contextOf(QvPlatform::HtmlHelp::windows().back()), 0x50u);
        }
    }
    // A root that is no tab panel: nothing.
    SmartPtr<OneTouchPlugin> other = makePlugin();
    other->gui = SmartPtr<XUL::GUI>(new XUL::GUI(host->getToolkit(), L"none", nullptr));
    other->gui->addDocumentPart(QvTesting::storeWithText("<vbox id=\"plain\"/>"));
    other->gui->build();
    const size_t before = QvPlatform::HtmlHelp::calls().size();
    other->onHelp(EventArg<XUL::TabPanel>(panel));
    EXPECT_EQ(QvPlatform::HtmlHelp::calls().size(), before);
}

} // namespace
