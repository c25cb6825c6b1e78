// Driver tab panels: the pages go to the print system's property sheet through its callback (add
// per page, the selected page as start page), nothing without pages or callback, foreign page
// peers passed over, and a sheet the print system runs over the added pages for a scripted user.
#include "model/DriverTabPanel.h"
#include "previews/TabPageDriver.h"
#include "previews/WMPreview.h"
#include "previews/Win32TabPageDriver.h"
#include "previews/Win32WMPreview.h"
#include "sdk/tests/support/SheetOwner.h"
#include "sdk/tests/support/Win32Peers.h"
#include "testing/CaptureLogger.h"
#include "testing/PropSheetCallback.h"
#include "ui/components/peers/win32/Win32TabPage.h"

#include <gtest/gtest.h>

using namespace Qvist;
using namespace Qvist::XUL;
using namespace QvPlatform::Windows;

namespace {

// A page whose peer is a plain control, not a Win32 tab page.
class ForeignPage : public TabPage {
public:
    using TabPage::TabPage;
    void realise() override { peer = constructPeer("Control"); }
};

class DriverTabPanels : public QvTesting::Win32PeerTest {
protected:
    void SetUp() override {
        Win32PeerTest::SetUp();
        log = QvTesting::CaptureLogger::install("warning");
    }
    void TearDown() override {
        sheet.destroyPages();
        panel = nullptr;
        Services::Logger::setInstance(nullptr);
        Win32PeerTest::TearDown();
    }

    // A driver panel of `count` pages "p0", "p1", ..., each holding one control, wired to the
    // recording callback unless `withCallback` is false.
    void makePanel(int count, int selected = 0, bool withCallback = true) {
        panel = new DriverTabPanel(toolkit);
        if (withCallback) {
            panel->setPropSheetHandle(sheet.handle());
            panel->setPropSheetFuntionPtr(&QvTesting::PropSheetCallback::function);
        }
        for (int i = 0; i < count; ++i)
            addPage(SmartPtr<TabPage>(new TabPage(toolkit)), i);
        panel->setSelectedPage(selected);
        owner.listen(*panel);
    }
    void addPage(SmartPtr<TabPage> page, int index) {
        page->setId(L"p" + std::to_wstring(index));
        page->setLabel(L"Page " + std::to_wstring(index));
        page->setActualSize(Dimension(200, 100));
        page->addChild(control("c" + std::to_string(index)));
        panel->addPage(page);
    }
    LPARAM recordOf(int page) {
        return reinterpret_cast<LPARAM>(
            peerOf<Win32TabPage>(*panel->getPages()[static_cast<size_t>(page)]).getPropSheetPtr());
    }
    std::vector<std::string> warnings() {
        std::vector<std::string> out;
        for (const std::string& line : log->lines())
            if (line.find("MSPrintTechTabPanel") != std::string::npos)
                out.push_back(line);
        return out;
    }

    using Calls = std::vector<std::pair<UINT, LPARAM>>;
    QvTesting::PropSheetCallback sheet;
    QvTesting::SheetOwner owner;
    SmartPtr<DriverTabPanel> panel;
    SmartPtr<QvTesting::CaptureLogger> log;
};

TEST_F(DriverTabPanels, EveryPageIsAddedAndTheSelectedOneBecomesTheStartPage) {
    makePanel(3, 1);
    panel->show();
    ASSERT_EQ(sheet.pages.size(), 3u);
    const LPARAM second = reinterpret_cast<LPARAM>(sheet.pages[1]);
    EXPECT_EQ(sheet.calls, (Calls{{1, recordOf(0)}, {1, recordOf(1)}, {7, second}, {1, recordOf(2)}}));
    EXPECT_TRUE(dynamic_cast<MSPrintTechTabPanel*>(panel->getPeer().get()));
    // The panel makes no sheet window of its own.
    EXPECT_EQ(peerOf<Win32Peer>(*panel).getHWND(), nullptr);
    EXPECT_TRUE(warnings().empty());
}

TEST_F(DriverTabPanels, ASelectionOutsideThePagesSetsNoStartPage) {
    for (int selected : {-1, 3}) {
        sheet.calls.clear();
        sheet.destroyPages();
        makePanel(3, selected);
        panel->show();
        EXPECT_EQ(sheet.calls, (Calls{{1, recordOf(0)}, {1, recordOf(1)}, {1, recordOf(2)}})) << selected;
    }
    EXPECT_FALSE(sheet.startPageSet);
}

TEST_F(DriverTabPanels, AFailedAddPassesTheNullHandleOnAsTheStartPage) {
    sheet.failAdds();
    makePanel(2, 0);
    panel->show();
    EXPECT_EQ(sheet.calls, (Calls{{1, recordOf(0)}, {7, 0}, {1, recordOf(1)}}));
}

TEST_F(DriverTabPanels, NoPagesOrNoCallbackAddNothing) {
    makePanel(0);
    panel->show();
    EXPECT_TRUE(sheet.calls.empty());
    EXPECT_TRUE(warnings().empty());

    makePanel(2, 0, false);
    panel->show();
    EXPECT_TRUE(sheet.calls.empty());
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_NE(warnings()[0].find("no property-sheet callback"), std::string::npos);
}

TEST_F(DriverTabPanels, APageWithoutAWin32TabPagePeerIsPassedOver) {
    makePanel(1, 1);
    addPage(SmartPtr<TabPage>(new ForeignPage(toolkit)), 1);
    addPage(SmartPtr<TabPage>(new TabPage(toolkit)), 2);
    panel->show();
    // The foreign page keeps its index: no start page, since page 1 was never added.
    EXPECT_EQ(sheet.calls, (Calls{{1, recordOf(0)}, {1, recordOf(2)}}));
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_NE(warnings()[0].find("page 1 has no Win32 tab page peer"), std::string::npos);
}

TEST_F(DriverTabPanels, ThePrintSystemsSheetRunsThePagesAndTheirAccept) {
    makePanel(2, 1);
    panel->show();
    installUser(Script().then([](const LoopTurn& turn) { pressSheetButton(turn.window, IDOK); }));
    EXPECT_EQ(sheet.run(), 1);
    // The start page is the one the panel selected, and only that page's window was made.
    EXPECT_EQ(owner.seen, (std::vector<std::string>{"initialised p1 with children", "activated p1",
                                                    "preAccept p1", "panel preAccept", "accepted"}));
}

TEST_F(DriverTabPanels, DriverPagesGetTheirOwnPeerKindAndJoinTheSheet) {
    factory->addBuilder(
        "TabPageDriver",
        SmartPtr<PeerBuilder>(new FuncPeerBuilder([](RawPtr<Visible> owner, SmartPtr<Peer> parent) {
            return SmartPtr<Peer>(static_cast<Peer*>(
                new Win32TabPageDriver(dynamic_cast<TabPage*>(owner.get()), SmartPtr<Win32Peer>(parent))));
        })));
    makePanel(0);
    addPage(SmartPtr<TabPage>(new TabPageDriver(toolkit)), 0);
    SmartPtr<WMPreview> preview = new WMPreview(toolkit);
    panel->getPages()[0]->addChild(preview);
    factory->addBuilder(
        "WMPreview",
        SmartPtr<PeerBuilder>(new FuncPeerBuilder([](RawPtr<Visible> owner, SmartPtr<Peer> parent) {
            return SmartPtr<Peer>(static_cast<Peer*>(
                new Win32WMPreview(dynamic_cast<WMPreview*>(owner.get()), SmartPtr<Win32Peer>(parent))));
        })));
    panel->show();
    EXPECT_TRUE(dynamic_cast<Win32TabPageDriver*>(panel->getPages()[0]->getPeer().get()));
    EXPECT_EQ(sheet.calls, (Calls{{1, recordOf(0)}, {7, reinterpret_cast<LPARAM>(sheet.pages[0])}}));
    // The preview inside the page is realised with the page's window, and unrealised with it.
    bool previewPeer = false;
    installUser(Script().then([&](const LoopTurn& turn) {
        previewPeer = dynamic_cast<Win32WMPreview*>(preview->getPeer().get()) != nullptr;
        pressSheetButton(turn.window, IDOK);
    }));
    EXPECT_EQ(sheet.run(), 1);
    EXPECT_TRUE(previewPeer);
    EXPECT_FALSE(preview->isRealised());
}

} // namespace
