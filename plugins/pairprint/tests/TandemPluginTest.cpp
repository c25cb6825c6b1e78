// The tandem plug-in as the host meets it: loaded from its package, made for its exact name only,
// wired by "UIMode", and its features in print tickets.
#include "support/TandemFixture.h"

#include "dom/Node.h"
#include "properties/SettingText.h"
#include "ticket/PTLevel.h"
#include "ticket/PTtoProperty.h"
#include "ui/components/buttons/Button.h"
#include "ui/components/tabs/TabPage.h"

using namespace Qvist;

namespace QvTesting {
namespace {

using TandemPlugin = TandemFixture;

TEST_F(TandemPlugin, TheFactoryLoadsThePluginFromItsPackage) {
    runHost("DocProp");
    EXPECT_EQ(plugin->getName(), "tandemprint");
    EXPECT_TRUE(plugin->isEnabled());
    EXPECT_EQ(plugin->gui.get(), host->getGUI().get());
    EXPECT_NE(dynamic_cast<PTPlugin*>(static_cast<IPlugin*>(plugin.get())), nullptr);
    // The Others tab's button, disabled by its own plug-in, is the partner dialog's now.
    SmartPtr<XUL::Button> button(host->getGUI()->findComponent(L"but_selectOutMfp"));
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isEnabled());
}

TEST_F(TandemPlugin, OnlyTheExactNameBuildsThePlugin) {
    setUp();
    SmartPtr<Services::Library> library = package();
    for (const auto& [name, builds] : {std::pair{"tandemprint", true}, {"TandemPrint", false},
                                       {"tandemprint ", false}, {"tandem", false}, {"", false}}) {
        SCOPED_TRACE(std::string("\"") + name + "\"");
        const uint64_t before = library->getRefCount();
        IPlugin* made = createPlugin(*host, PropertyManager(), name, "1.0", library);
        EXPECT_EQ(made != nullptr, builds);
        if (made) {
            SmartPtr<IPlugin> owned(made);
            owned->dropSelfReference();
            EXPECT_TRUE(dynamic_cast<TandemPrintPlugin*>(made));
            EXPECT_FALSE(dynamic_cast<TandemPrintPlugin*>(made)->defaultsRestored);
        }
        EXPECT_EQ(library->getRefCount(), before);
    }
}

TEST_F(TandemPlugin, ConfigureUIWiresTheButtonAndTheOthersTabByMode) {
    setUp();
    const struct {
        const char* mode;
        bool enabled;
        bool kept, wired;
    } cases[] = {
        {"DocProp", true, true, true}, {"DocProp", false, false, false}, {"PDC", false, true, true},
        {"PDC", true, true, true},     {"PrePrint", true, true, false},  {"docprop", true, true, false},
        {"", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + (c.enabled ? " enabled" : " disabled"));
        host->getConfig()["UIMode"] = c.mode;
        SmartPtr<TandemPrintPlugin> made = makePlugin();
        made->setEnabled(c.enabled);
        SmartPtr<XUL::GUI> tree(new XUL::GUI(host->getToolkit(), L"tree", nullptr));
        SmartPtr<XUL::Button> button(new XUL::Button(host->getToolkit()));
        button->setEnabled(false);
        SmartPtr<XUL::TabPage> others(new XUL::TabPage(host->getToolkit()));
        tree->addId(L"but_selectOutMfp", button.get());
        tree->addId(L"tab_others", others.get());
        made->configureUI(tree);
        EXPECT_EQ(made->gui == tree, c.kept);
        tree->built.emit(tree);
        EXPECT_EQ(button->isEnabled(), c.wired);
        EXPECT_EQ(button->onClick.size(), c.wired ? 1u : 0u);
        EXPECT_EQ(others->preAccept.size(), c.wired ? 1u : 0u);
    }
}

TEST_F(TandemPlugin, TheSettingsFileReachesATicketOnlyWhileTandemPrintingIsOn) {
    // A base package of plug-ins without tickets: the host's ticket is the tandem plug-in's.
    writeBasePackage();
    setUp();
    host->createPlugins();
    SmartPtr<TandemPrintPlugin> made = makePlugin();
    const struct {
        const char* on; // null: no "TandemPrintOn"
        bool carried;
    } cases[] = {{"True", true}, {"False", false}, {nullptr, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.on ? c.on : "(none)");
        Property settings;
        if (c.on)
            settings["TandemPrintOn"] = c.on;
        settings["TandemConfigFile"] = "C:\\Users\\user\\tcp1A.tmp";
        SmartPtr<Dom::INode> ticket = made->convertPMtoPT(settings, PTLevelJob);
        ASSERT_TRUE(ticket);
        EXPECT_EQ(ticket->getName(), "PrintTicket");
        EXPECT_EQ(ticket->getNamespace(), "psk");
        // The caller's tree keeps the path either way.
        EXPECT_EQ(settingText(settings["TandemConfigFile"]), "C:\\Users\\user\\tcp1A.tmp");
        Property read;
        made->convertPTtoPM(ticket, read);
        // The fragment's parameter is always written; off, it holds no path.
        EXPECT_EQ(settingText(read["TandemConfigFile"]), c.carried ? "C:\\Users\\user\\tcp1A.tmp" : "");
        EXPECT_EQ(settingText(read["TandemPrintOn"]), c.on ? c.on : "False");
        // Through the host's conversion, which drops an initialiser no option refers to unless
        // its parameter is mandatory.
        Property all = settings;
        Property readAll;
        PTtoProperty(*host).convertPTtoPM(PTtoProperty(*host).convertPMtoPT(all, PTLevelJob), readAll);
        EXPECT_EQ(settingText(readAll["TandemConfigFile"]), c.carried ? "C:\\Users\\user\\tcp1A.tmp" : "");
    }
    // A ticket without the plug-in's features switches tandem printing off.
    Property read;
    made->convertPTtoPM(SmartPtr<Dom::INode>(new Dom::Node("PrintTicket", "psk", "psk")), read);
    EXPECT_EQ(settingText(read["TandemPrintOn"]), "False");
}

} // namespace
} // namespace QvTesting
