// The Win32 tab panel and tab page peers: tab panels run as property sheets by the scripted user,
// the accept counted across the pages that were opened, vetoes, Apply Now, the sheet growing to a
// page's content, the button texts, and a sheet looked at as a picture.
#include "core/SignalTarget.h"
#include "qvplatform/Gdi.h"
#include "qvplatform/Paths.h"
#include "sdk/tests/support/SheetOwner.h"
#include "sdk/tests/support/StoreText.h"
#include "sdk/tests/support/Win32Peers.h"
#include "ui/components/containers/GroupBox.h"
#include "ui/components/peers/win32/Win32TabPage.h"
#include "ui/components/peers/win32/Win32TabPanel.h"
#include "ui/components/tabs/TabPanel.h"

#include <gmock/gmock.h>

#include <filesystem>

using namespace Qvist;
using namespace Qvist::XUL;
using namespace QvPlatform::Windows;

namespace {

// The pages whose accept went through, in the order doOnAccept ran.
std::vector<std::wstring>* acceptedPages = nullptr;

// A page peer of the kind a driver derives, noting doOnAccept.
class NotingPage : public Win32TabPage {
public:
    using Win32TabPage::Win32TabPage;
    void doOnAccept() override {
        if (acceptedPages)
            acceptedPages->push_back(getComponent()->getId());
    }
};

class Win32TabPanels : public QvTesting::Win32PeerTest {
protected:
    void SetUp() override {
        Win32PeerTest::SetUp();
        factory->addBuilder("TabPage", SmartPtr<PeerBuilder>(new FuncPeerBuilder(&makePage)));
        acceptedPages = &accepts;
    }
    void TearDown() override {
        acceptedPages = nullptr;
        panel = nullptr;
        Win32PeerTest::TearDown();
    }

    // A panel of `count` pages "p0", "p1", ... of `size`, each holding a control of `content`.
    void makePanel(int count, Dimension size = Dimension(200, 100), Dimension content = Dimension(200, 100)) {
        panel = new TabPanel(toolkit);
        panel->setTitle(L"Settings");
        for (int i = 0; i < count; ++i) {
            SmartPtr<TabPage> page(new TabPage(toolkit));
            page->setId(L"p" + std::to_wstring(i));
            page->setLabel(L"Page " + std::to_wstring(i));
            page->setActualSize(size);
            SmartPtr<QvTesting::TestLeaf> leaf = control("c" + std::to_string(i));
            leaf->setPreferredSize(content);
            page->addChild(leaf);
            panel->addPage(page);
        }
        owner.listen(*panel);
    }
    // Shows the panel: the sheet runs the script and the call returns when it closes.
    void run(Script script) {
        installUser(script);
        panel->show();
    }
    using Step = std::function<void(const LoopTurn&)>;
    void loadEntities() { toolkit->getLocalise().load(QvTesting::storeWithText("<!ENTITY ok \"Fine\">\n")); }
    static Step press(int id) {
        return [id](const LoopTurn& turn) { pressSheetButton(turn.window, id); };
    }
    static Step select(int index) {
        return [index](const LoopTurn& turn) { selectSheetTab(turn.window, index); };
    }

    SmartPtr<TabPanel> panel;
    QvTesting::SheetOwner owner;
    std::vector<std::wstring> accepts;

private:
    static SmartPtr<Peer> makePage(RawPtr<Visible> owner, SmartPtr<Peer> parent) {
        return SmartPtr<Peer>(static_cast<Peer*>(
            new NotingPage(dynamic_cast<TabPage*>(owner.get()), SmartPtr<Win32Peer>(parent))));
    }
};

using Names = std::vector<std::wstring>;
using Lines = std::vector<std::string>;

TEST_F(Win32TabPanels, OkAcceptsThroughThePagesTheUserOpened) {
    makePanel(3);
    std::vector<bool> made;
    run(Script().then(select(2)).then([&](const LoopTurn& turn) {
        for (HWND page : sheetPages(turn.window))
            made.push_back(page != nullptr);
        pressSheetButton(turn.window, IDOK);
    }));
    EXPECT_EQ(made, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(owner.seen,
              (Lines{"initialised p0 with children", "activated p0", "initialised p2 with children",
                     "activated p2", "preAccept p0", "preAccept p2", "panel preAccept", "accepted"}));
    EXPECT_EQ(accepts, (Names{L"p0", L"p2"}));
    EXPECT_EQ(panel->getSelectedPage(), 2);
}

TEST_F(Win32TabPanels, CancelAndHelpRaiseTheirSignals) {
    makePanel(2);
    run(Script().then(press(IDHELP)).then(press(IDCANCEL)));
    EXPECT_EQ(owner.seen, (Lines{"initialised p0 with children", "activated p0", "help", "cancelling"}));
}

// A page's veto keeps the sheet on that page, the panel is not asked, and the next OK counts
// its approvals from 0 again.
TEST_F(Win32TabPanels, APageVetoKeepsTheSheetOnThatPageAndTheNextOkStartsAgain) {
    makePanel(3);
    owner.vetoPage = "p1";
    int currentAfterVeto = -1;
    run(Script().then(select(1)).then(select(2)).then(press(IDOK)).then([&](const LoopTurn& turn) {
        HWND page = reinterpret_cast<HWND>(SendMessageW(turn.window, PSM_GETCURRENTPAGEHWND, 0, 0));
        currentAfterVeto =
            static_cast<int>(SendMessageW(turn.window, PSM_HWNDTOINDEX, reinterpret_cast<WPARAM>(page), 0));
        owner.vetoPage.clear();
        owner.seen.clear();
        pressSheetButton(turn.window, IDOK);
    }));
    EXPECT_EQ(currentAfterVeto, 1);
    EXPECT_EQ(owner.seen,
              (Lines{"preAccept p0", "preAccept p1", "preAccept p2", "panel preAccept", "accepted"}));
}

TEST_F(Win32TabPanels, APanelVetoMarksEveryPageAndAcceptsNothing) {
    makePanel(3);
    owner.vetoPanel = true;
    std::vector<LONG_PTR> results;
    run(Script().then(select(2)).then(press(IDOK)).then([&](const LoopTurn& turn) {
        for (HWND page : sheetPages(turn.window))
            results.push_back(page ? GetWindowLongPtrW(page, DWLP_MSGRESULT) : -1);
        owner.seen.push_back("cancel");
        pressSheetButton(turn.window, IDCANCEL);
    }));
    EXPECT_EQ(results, (std::vector<LONG_PTR>{PSNRET_INVALID, -1, PSNRET_INVALID_NOCHANGEPAGE}));
    const Lines tail(owner.seen.end() - 5, owner.seen.end());
    EXPECT_EQ(tail, (Lines{"preAccept p0", "preAccept p2", "panel preAccept", "cancel", "cancelling"}));
    EXPECT_TRUE(accepts.empty());
}

TEST_F(Win32TabPanels, ApplyNowIsToldApartFromOk) {
    makePanel(1);
    bool panelFlagAfterApply = false;
    run(Script().then(press(ID_APPLY_NOW)).then([&](const LoopTurn& turn) {
        panelFlagAfterApply = panel->isApplyButtonTabPanel();
        pressSheetButton(turn.window, IDOK);
    }));
    EXPECT_TRUE(panelFlagAfterApply);
    EXPECT_FALSE(panel->isApplyButtonTabPanel());
    EXPECT_EQ(owner.seen, (Lines{"initialised p0 with children", "activated p0", "preAccept p0 apply",
                                 "panel preAccept apply", "accepted apply", "preAccept p0", "panel preAccept",
                                 "accepted"}));
}

// Where the sheet's parts lie: the page, the sheet and its tab control (sizes), the sheet's left
// edge and the OK button (in the sheet's client area).
struct Layout {
    SIZE page, sheet, tabs;
    LONG sheetLeft, okLeft;
    Dimension pageModel;
};

Layout layoutOf(HWND sheet) {
    auto sizeOf = [](HWND w) {
        RECT r{};
        GetWindowRect(w, &r);
        return SIZE{r.right - r.left, r.bottom - r.top};
    };
    RECT outer{}, ok{};
    GetWindowRect(sheet, &outer);
    GetWindowRect(GetDlgItem(sheet, IDOK), &ok);
    MapWindowPoints(nullptr, sheet, reinterpret_cast<POINT*>(&ok), 2);
    return Layout{sizeOf(sheetPages(sheet)[0]),
                  sizeOf(sheet),
                  sizeOf(reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0))),
                  outer.left,
                  ok.left,
                  {}};
}

// A page whose content needs 20 pixels more than its window grows the page, the sheet and the
// tab control by 20; the sheet moves 20 left and the buttons 20 right. A page that fits takes its
// client size and moves nothing.
TEST_F(Win32TabPanels, ThePageGrowsTheSheetToItsContent) {
    makePanel(1, Dimension(200, 100), Dimension(200, 100));
    Layout fits{};
    run(Script().then([&](const LoopTurn& turn) {
        fits = layoutOf(turn.window);
        pressSheetButton(turn.window, IDCANCEL);
    }));
    fits.pageModel = panel->getPages()[0]->getActualSize();
    EXPECT_EQ(fits.page.cx, 200);
    EXPECT_EQ(fits.pageModel, Dimension(200, 100));

    makePanel(1, Dimension(200, 100), Dimension(220, 100));
    Layout grown{};
    run(Script().then([&](const LoopTurn& turn) {
        grown = layoutOf(turn.window);
        pressSheetButton(turn.window, IDCANCEL);
    }));
    EXPECT_EQ(grown.page.cx, fits.page.cx + 20);
    EXPECT_EQ(grown.page.cy, fits.page.cy);
    EXPECT_EQ(grown.sheet.cx, fits.sheet.cx + 20);
    EXPECT_EQ(grown.tabs.cx, fits.tabs.cx + 20);
    EXPECT_EQ(grown.sheetLeft, fits.sheetLeft - 20);
    EXPECT_EQ(grown.okLeft, fits.okLeft + 20);
    EXPECT_EQ(panel->getPages()[0]->getActualSize(), Dimension(220, 100));
}

TEST_F(Win32TabPanels, AHiddenApplyNowButtonIsNotMadeAndTheButtonTextsComeOncePerPage) {
    loadEntities();
    makePanel(2);
    panel->hideApplyNowButton(true);
    panel->setOk(L"$ok;");
    bool applyMade = true;
    std::wstring okText;
    size_t textsAfterFirst = 0, textsAfterSecond = 0;
    std::unique_ptr<Spy> spy;
    run(Script()
            .then([&](const LoopTurn& turn) {
                applyMade = GetDlgItem(turn.window, ID_APPLY_NOW) != nullptr;
                spy = std::make_unique<Spy>(GetDlgItem(turn.window, IDOK));
                selectSheetTab(turn.window, 1);
                textsAfterFirst = spy->messages({WM_SETTEXT}).size();
                panel->setSelectedPage(1);
                textsAfterSecond = spy->messages({WM_SETTEXT}).size();
                wchar_t text[16] = {};
                GetWindowTextW(GetDlgItem(turn.window, IDOK), text, 16);
                okText = text;
            })
            .then(press(IDCANCEL)));
    spy.reset();
    EXPECT_FALSE(applyMade);
    EXPECT_EQ(textsAfterFirst, 1u);
    EXPECT_EQ(textsAfterSecond, 1u);
    EXPECT_EQ(okText, L"Fine");
}

// The print system's sheet may outlive the panel's peer: a panel peer whose window is a page of
// that sheet goes without taking the page or its peer link with it.
TEST_F(Win32TabPanels, APanelPeerLeavesItsPageWindowToThePagePeer) {
    makePanel(1);
    // Realised without being shown: the test runs the sheet, as the print system would.
    panel->setVisible(false);
    QvTesting::realise(*panel);
    auto& page = dynamic_cast<Win32TabPage&>(*panel->getPages()[0]->getPeer());
    HPROPSHEETPAGE handle = CreatePropertySheetPageW(page.getPropSheetPtr());
    PROPSHEETHEADERW header{};
    header.dwSize = sizeof header;
    header.nPages = 1;
    header.phpage = &handle;
    bool alive = false, linked = false;
    installUser(Script().then([&](const LoopTurn& turn) {
        HWND window = sheetPages(turn.window)[0];
        SmartPtr<Win32TabPanel> other(new Win32TabPanel(panel.get(), nullptr));
        other->setHWND(window);
        other = nullptr;
        alive = IsWindow(window) != FALSE;
        linked = Win32Peer::getPeerFromHWND(window) == &page;
        pressSheetButton(turn.window, IDCANCEL);
    }));
    PropertySheetW(&header);
    EXPECT_TRUE(alive);
    EXPECT_TRUE(linked);
    EXPECT_EQ(page.getHWND(), nullptr) << "the page forgot its window when the sheet closed";
}

TEST_F(Win32TabPanels, ASheetOfGroupBoxesIsDrawnWithItsTabsButtonsAndCurrentPage) {
    panel = new TabPanel(toolkit);
    panel->setTitle(L"Printer");
    panel->setOk(L"OK");
    panel->setCancel(L"Cancel");
    panel->setApply(L"Apply");
    panel->setHelp(L"Help");
    for (const wchar_t* caption : {L"Paper", L"Finishing"}) {
        SmartPtr<TabPage> page(new TabPage(toolkit));
        page->setLabel(caption);
        page->setActualSize(Dimension(240, 120));
        SmartPtr<GroupBox> group(new GroupBox(toolkit));
        group->setLabel(caption);
        group->setPreferredSize(Dimension(220, 100));
        page->addChild(group);
        panel->addPage(page);
    }
    const std::string path = QvPlatform::Paths::toHost(L"C:\\sheet.png");
    bool saved = false;
    QvPlatform::Gdi::Picture picture;
    run(Script().then(select(1)).then([&](const LoopTurn& turn) {
        pump();
        picture = QvPlatform::Gdi::renderWindow(turn.window);
        saved = QvPlatform::Gdi::savePng(picture, path);
        pressSheetButton(turn.window, IDOK);
    }));
    EXPECT_TRUE(saved);
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    // Something other than the face colour was drawn: the tabs, the frames and their captions.
    const uint32_t first = picture.pixels.empty() ? 0 : picture.pixels[0];
    EXPECT_GT(
        std::count_if(picture.pixels.begin(), picture.pixels.end(), [&](uint32_t p) { return p != first; }),
        100);
}

} // namespace
