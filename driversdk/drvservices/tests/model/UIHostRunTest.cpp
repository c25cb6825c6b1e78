// Running a UI host's sheet: the plug-ins' pages reach the print system's sheet through its
// callback, a choice on a page changes the model and tells the sheet, and before the root is shown
// each mode merges credentials, replays the features and chooses the first tab as it should.
#include "tests/model/UIHostFixture.h"

#include "model/DriverTabPanel.h"
#include "previews/TabPageDriver.h"
#include "previews/HeadlessWMPreview.h"
#include "previews/WMPreview.h"
#include "previews/Win32TabPageDriver.h"
#include "pwdutils/PWdUtilHelper.h"
#include "qvplatform/Controls.h"
#include "qvplatform/Identity.h"
#include "qvplatform/Registry.h"
#include "qvplatform/Spooler.h"
#include "qvplatform/StateFile.h"
#include "qvplatform/Windows.h"
#include "sdk/tests/support/StoreText.h"
#include "testing/PlatformRoot.h"
#include "testing/PropSheetCallback.h"
#include "testing/RecordingPWdUtilHelper.h"
#include "tests/support/ModelListener.h"
#include "ui/builders/ContainerBuilders.h"
#include "ui/components/peers/win32/Win32Peer.h"
#include "ui/components/peers/win32/Win32TabPage.h"
#include "ui/components/tabs/TabPanel.h"
#include "ticket/PTPlugin.h"
#include "ui/xul/GUI.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <typeinfo>

using namespace Qvist;
using namespace QvPlatform::Windows;

namespace {

using Names = std::vector<std::string>;

// The package's texts of the sheet's buttons.
const char* const kButtonTexts = "<!ENTITY IDS_DLGOK \"Fine\">\n<!ENTITY IDS_DLGCANCEL \"Stop\">\n"
                                 "<!ENTITY IDS_OS_DEFAULT_APPLY \"Use\">\n<!ENTITY IDS_BTN_HELP \"Aid\">\n";

// A page of the "featuretabs" library: its id is the plug-in's name, one combo box per feature.
std::string pageEntry(const std::string& name, const std::string& label, const std::string& features) {
    return "<Plugin name=\"" + name +
           "\" version=\"1.0\" alwayson=\"true\"><Library name=\"featuretabs.dll\"/>" +
           "<Property name=\"label\" value=\"" + label + "\"/><Property name=\"features\" value=\"" +
           features + "\"/></Plugin>";
}

class UIHostRuns : public QvTesting::UIHostFixture {
protected:
    void SetUp() override {
        UIHostFixture::SetUp();
        QvPlatform::Windows::reset();
        std::filesystem::copy_file(QvTesting::binDir() + "/featuretabs.dll",
                                   QvTesting::hostPath(L"C:\\drivers\\Qd6ufeaturetabs.dll"));
        writeBasePackage(pageEntry("paperpage", "Paper", "PaperSize") + pageEntry("layout", "Layout", "") +
                             pageEntry("extras", "Extras", ""),
                         {{"en-us/strings.dtd", kButtonTexts}});
    }
    void TearDown() override {
        sheet.destroyPages();
        listener.reset();
        UIHostFixture::TearDown();
        const std::string report = censusReport();
        if (!report.empty())
            ADD_FAILURE() << "The window manager's census at the end of the test:\n" << report;
        QvPlatform::Windows::reset();
    }

    // A new host in `mode`, wired to the recording sheet, with "DefMenuSettings" in the model
    // when given and its configuration as `configure` leaves it; run until its pages are added.
    void runHost(const std::string& mode, std::optional<std::string> defaultTab = std::nullopt,
                 const std::function<void(PropertyManager&)>& configure = {}) {
        sheet.destroyPages();
        sheet.calls.clear();
        listener.reset();
        setUp();
        host->getConfig()["UIMode"] = mode;
        if (configure)
            configure(host->getConfig());
        if (defaultTab)
            host->model()->toPropManager()["DefMenuSettings"] = *defaultTab;
        journal.clear();
        listener = std::make_unique<QvTesting::Listener>("replay", journal);
        host->model()
            ->onSelectionChange("PaperSize")
            .connect(listener.get(), &QvTesting::Listener::onSelection);
        host->setPropSheetHandle(sheet.handle());
        host->setPropSheetFuntionPtr(&QvTesting::PropSheetCallback::function);
        host->run();
    }

    SmartPtr<XUL::TabPanel> rootPanel() {
        return host->getGUI() ? SmartPtr<XUL::TabPanel>(host->getGUI()->getRoot()) : nullptr;
    }
    Names pageOrder() {
        Names ids;
        if (SmartPtr<XUL::TabPanel> panel = rootPanel())
            for (const SmartPtr<XUL::TabPage>& page : panel->getPages())
                ids.push_back(narrow(page->getId()));
        return ids;
    }
    // The pages in the order the print system was given them.
    Names addedOrder() {
        Names ids;
        for (const auto& [code, record] : sheet.calls)
            if (code == QvTesting::PropSheetCallback::kAddPage)
                for (const SmartPtr<XUL::TabPage>& page : rootPanel()->getPages())
                    if (auto* peer = dynamic_cast<XUL::Win32TabPage*>(page->getPeer().get()))
                        if (reinterpret_cast<LPARAM>(peer->getPropSheetPtr()) == record)
                            ids.push_back(narrow(page->getId()));
        return ids;
    }
    HWND windowOf(const std::wstring& id) {
        SmartPtr<XUL::Visible> widget = host->getGUI()->findComponent(id);
        auto* peer = widget ? dynamic_cast<XUL::Win32Peer*>(widget->getPeer().get()) : nullptr;
        return peer ? peer->getHWND() : nullptr;
    }

    QvTesting::PropSheetCallback sheet;
    std::vector<std::string> journal;
    std::unique_ptr<QvTesting::Listener> listener;
};

TEST_F(UIHostRuns, TheDocumentSheetShowsThePluginPagesAndAChoiceReachesTheModel) {
    runHost("DocProp");
    ASSERT_TRUE(dynamic_cast<XUL::DriverTabPanel*>(rootPanel().get()));
    EXPECT_EQ(pageOrder(), (Names{"paperpage", "layout", "extras"}));
    // Without a "schema" in their manifest entries the feature tabs have no print-ticket side.
    for (const SmartPtr<IPlugin>& plugin : host->getPluginList())
        EXPECT_EQ(dynamic_cast<PTPlugin*>(plugin.get()), nullptr) << plugin->getName();
    for (const SmartPtr<XUL::TabPage>& page : rootPanel()->getPages()) {
        EXPECT_TRUE(dynamic_cast<XUL::TabPageDriver*>(page.get()));
        EXPECT_TRUE(dynamic_cast<XUL::Win32TabPageDriver*>(page->getPeer().get()));
        EXPECT_EQ(page->getActualSize(), XUL::Dimension(400, 300));
    }
    // The buttons' texts come from the package's strings.dtd.
    EXPECT_EQ(rootPanel()->getLabelok(), L"Fine");
    EXPECT_EQ(rootPanel()->getLabelcancel(), L"Stop");
    EXPECT_EQ(rootPanel()->getLabelapply(), L"Use");
    EXPECT_EQ(rootPanel()->getLabelhelp(), L"Aid");
    // Every page added, the first (selected) one as start page right after its add.
    ASSERT_EQ(sheet.calls.size(), 4u);
    EXPECT_EQ(sheet.calls[1], std::make_pair(UINT{7}, reinterpret_cast<LPARAM>(sheet.pages[0])));
    EXPECT_EQ(addedOrder(), (Names{"paperpage", "layout", "extras"}));

    HWND sheetWindow = nullptr;
    HWND pageWindow = nullptr;
    Spy spy;
    spy.watchAll();
    installScriptedUser(Script()
                            .then([&](const LoopTurn& turn) {
                                sheetWindow = turn.window;
                                pageWindow = sheetPages(turn.window).at(0);
                                // The box shows the model's value before the user changes it.
                                EXPECT_EQ(SendMessageW(windowOf(L"PaperSize"), CB_GETCURSEL, 0, 0), 0);
                                chooseComboRow(windowOf(L"PaperSize"), 1);
                            })
                            .then([](const LoopTurn& turn) { pressSheetButton(turn.window, IDOK); }));
    EXPECT_EQ(sheet.run(), 1);

    EXPECT_EQ(modelValue("PaperSize"), "Letter");
    const std::vector<SpyRecord> changed = spy.records({PSM_CHANGED});
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].hwnd, sheetWindow);
    EXPECT_EQ(changed[0].wParam, reinterpret_cast<WPARAM>(pageWindow));
    EXPECT_NE(pageWindow, nullptr);

    // Once the sheet has closed, a change through the host tells no sheet: its windows are gone,
    // and nothing is sent to them.
    host->doTransition(QvTesting::transition({{"Copies", "2"}}), false, true);
    EXPECT_EQ(modelValue("Copies"), "2");
    EXPECT_EQ(spy.records({PSM_CHANGED}).size(), 1u);
    EXPECT_TRUE(faults().empty());
}

TEST_F(UIHostRuns, EachModeMergesCredentialsReplaysFeaturesAndChoosesTheFirstTabAsItShould) {
    struct Case {
        const char* mode;
        std::optional<PropertyValue> secureSupport;
        int made, pastrelCalls;
        bool replayed;
        Names pages;
    };
    const Names chosen{"extras", "paperpage", "layout"};
    const Case cases[] = {
        {"DocProp", PropertyValue(1), 1, 1, true, chosen},
        {"DocProp", PropertyValue("2"), 1, 1, true, chosen},
        {"DocProp", PropertyValue(0), 1, 0, true, chosen},
        {"DocProp", PropertyValue("3"), 1, 0, true, chosen},
        {"DocProp", PropertyValue(""), 1, 0, true, chosen},
        {"DocProp", PropertyValue(), 1, 0, true, chosen},
        {"DocProp", std::nullopt, 1, 0, true, chosen},
        {"DevProp", PropertyValue(1), 0, 0, true, chosen},
        {"PrePrint", PropertyValue(1), 0, 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " +
                     (c.secureSupport ? settingText(*c.secureSupport) : "(absent)"));
        QvTesting::RecordingPWdUtilScope credentials;
        runHost(c.mode, "cmb_DefMenSet_extras", [&](PropertyManager& config) {
            config.remove("orvelle.supportss.enable");
            if (c.secureSupport)
                config["orvelle.supportss.enable"] = *c.secureSupport;
        });
        EXPECT_EQ(credentials.record.made, c.made);
        EXPECT_EQ(credentials.record.merges, c.made);
        EXPECT_EQ(credentials.record.pastrelCalls, c.pastrelCalls);
        if (c.made) {
            EXPECT_EQ(credentials.record.printerName, L"Office");
            EXPECT_EQ(credentials.record.userFolder, widen(config("orvelle.user.path")));
        }
        EXPECT_EQ(journal, c.replayed ? Names{"replay PaperSize: A4 -> A4"} : Names{});
        EXPECT_EQ(pageOrder(), c.pages);
        EXPECT_EQ(addedOrder(), c.pages);
    }
}

TEST_F(UIHostRuns, ADocPropRunWithTheNicknameInTheFileMergesTheWindowsUserNameAndStoresIt) {
    QvPlatform::Identity::setUserName(L"jdoe");
    runHost("DocProp", std::nullopt,
            [&](PropertyManager&) { host->getInitialDevSettings()["NickNameInFile"] = "True"; });
    EXPECT_EQ(modelValue("NickName"), "jdoe");
    const File userFolder(widen(config("orvelle.user.path")));
    EXPECT_TRUE((userFolder / getUsrPwdFolderName(Printer(L"Office")) / L"wlk.xml").exists());
    EXPECT_EQ(getNickNameFile(Printer(L"Office"), userFolder), L"jdoe");
}

TEST_F(UIHostRuns, TheDefaultTabIsThePageDefMenuSettingsNames) {
    const Names unchanged{"paperpage", "layout", "extras"};
    const std::pair<std::optional<std::string>, Names> cases[] = {
        {"cmb_DefMenSet_extras", {"extras", "paperpage", "layout"}},
        {"layout", {"layout", "paperpage", "extras"}},
        {"cmb_DefMenSet_paperpage", unchanged},
        // Nothing left once the prefix is gone, or a page of that name there is not.
        {"cmb_DefMenSet_", unchanged},
        {"cmb_DefMenSet_nothing", unchanged},
        {std::nullopt, unchanged},
    };
    for (const auto& [value, pages] : cases) {
        SCOPED_TRACE(value.value_or("(absent)"));
        runHost("DevProp", value);
        EXPECT_EQ(pageOrder(), pages);
        EXPECT_EQ(addedOrder(), pages);
        // The setting itself is only read.
        EXPECT_EQ(host->model()->toPropManager().exists("DefMenuSettings"), value.has_value());
    }
}

TEST_F(UIHostRuns, ARootThatIsNoDriverTabPanelIsShownWithoutTheSheetsCallback) {
    setUp();
    // The toolkit's own tab panel in place of the driver's: the panel runs a sheet of its own.
    host->getToolkit()->getElementBuilder().addElementType(
        "tabpanel", new Services::FreeFuncBuilder(&XUL::buildTabPanel));
    host->getConfig()["UIMode"] = "DocProp";
    host->setPropSheetHandle(sheet.handle());
    host->setPropSheetFuntionPtr(&QvTesting::PropSheetCallback::function);
    bool ownSheet = false;
    installScriptedUser(Script().then([&](const LoopTurn& turn) {
        ownSheet = turn.loop == "PropertySheet";
        pressSheetButton(turn.window, IDOK);
    }));
    host->run();
    EXPECT_TRUE(ownSheet);
    EXPECT_TRUE(sheet.calls.empty());
    EXPECT_EQ(typeid(*rootPanel()), typeid(XUL::TabPanel));
}

TEST_F(UIHostRuns, TheHostsToolkitBuildsTheDriversOwnElements) {
    setUp();
    SmartPtr<XUL::GUI> gui(new XUL::GUI(host->getToolkit(), L"preview", nullptr));
    gui->addDocumentPart(QvTesting::storeWithText(
        R"(<tabpagedriver id="page"><preview id="mark" width="40"/></tabpagedriver>)"));
    gui->build();
    EXPECT_TRUE(dynamic_cast<XUL::TabPageDriver*>(gui->getRoot().get()));
    SmartPtr<XUL::WMPreview> preview = gui->findComponent(L"mark");
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->getMinimumSize(), XUL::Dimension(40, 0));
}

TEST_F(UIHostRuns, APreviewKeepsItsLimitsOnAWindowlessHostAndGetsTheWindowlessPeer) {
    host = std::make_unique<UIHost>(log, true);
    initqvist(host.get(), Printer(L"Office"));
    SmartPtr<XUL::GUI> gui(new XUL::GUI(host->getToolkit(), L"preview", nullptr));
    gui->addDocumentPart(QvTesting::storeWithText(
        R"(<tabpagedriver id="page"><preview id="mark" fontsize="10" textopacity="50" textvalue=")" +
        std::string(80, 'w') + R"("/></tabpagedriver>)"));
    gui->build();
    SmartPtr<XUL::WMPreview> preview = gui->findComponent(L"mark");
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->getText(), std::wstring(67, L'w'));
    EXPECT_EQ(preview->getFontSize(), 20.0);
    EXPECT_EQ(preview->getOpacity(), 50.0);
    EXPECT_EQ(preview->getTextPos(), XUL::CC);
    preview->realise();
    EXPECT_TRUE(dynamic_cast<XUL::HeadlessWMPreview*>(preview->getPeer().get()));
}

TEST_F(UIHostRuns, AColdSetUpWithTheHeadlessSheetMakesEachStateFileItChangesDurableOnce) {
    // The set-up stores the user's log levels in the registry and the printer's in its data, one
    // value a call, besides the printer's identity, its plug-in list and the SNMP settings file.
    QvPlatform::StateFile::resetDurableReplaces();
    host = std::make_unique<UIHost>(log, true);
    initqvist(host.get(), Printer(L"Office"));
    host->getConfig()["UIMode"] = "DocProp";
    host->run();
    EXPECT_EQ(pageOrder(), (Names{"paperpage", "layout", "extras"}));

    const std::map<std::string, int> replaces = QvPlatform::StateFile::durableReplaces();
    EXPECT_EQ(replaces.count(QvPlatform::Registry::hiveFile(HKEY_CURRENT_USER)), 1u);
    EXPECT_EQ(replaces.count(QvPlatform::Spooler::stateFile()), 1u);
    for (const auto& [file, count] : replaces)
        EXPECT_EQ(count, 1) << file;
    // The hive and the spooler state are made durable with their good copies: each pair holds the
    // same version.
    for (const std::string& file :
         {QvPlatform::Registry::hiveFile(HKEY_CURRENT_USER), QvPlatform::Spooler::stateFile()})
        EXPECT_EQ(QvTesting::readFile(QvPlatform::StateFile::goodCopyOf(file)), QvTesting::readFile(file))
            << file;
}

TEST_F(UIHostRuns, SavepointsRollBackThroughTheEngineOrCommit) {
    setUp();
    host->modelSavepoint();
    host->doTransition(QvTesting::transition({{"PaperSize", "Letter"}}), false, false);
    host->modelRollback();
    EXPECT_EQ(modelValue("PaperSize"), "A4");
    host->modelSavepoint();
    host->doTransition(QvTesting::transition({{"PaperSize", "Letter"}}), false, false);
    host->modelCommit();
    host->modelRollback();
    EXPECT_EQ(modelValue("PaperSize"), "Letter");
}

TEST_F(UIHostRuns, LoadingSettingsNestAndResetBuildsANewEngine) {
    setUp();
    host->isLoadingSettings(true);
    host->isLoadingSettings(true);
    host->isLoadingSettings(false);
    EXPECT_TRUE(host->isLoadingSettings());
    host->isLoadingSettings(false);
    EXPECT_FALSE(host->isLoadingSettings());

    SmartPtr<State::Engine> first = host->engine();
    EXPECT_FALSE(host->init());
    EXPECT_EQ(host->engine().get(), first.get());
    host->reset();
    EXPECT_FALSE(host->engine());
    host->init();
    ASSERT_TRUE(host->engine());
    EXPECT_NE(host->engine().get(), first.get());
    EXPECT_EQ(host->engine()->getOptions("PaperSize"), (std::list<std::string>{"A4", "Letter"}));
}

} // namespace
