/*
 * Runs driver property pages inside a print system property sheet and checks what they report
 * back, how they answer for their state, and when they stop using the sheet's record. A test
 * builds a panel with makePanel, calls show() to put its pages on the sheet, installs a script
 * that plays the user, and only then runs the sheet, which carries the script out. The outcome is
 * read from the sheet's results, pairs of page handle and result code, and from the pages
 * themselves.
 */
#include "previews/TabPageDriver.h"

#include "core/Exceptions.h"
#include "model/DriverBuilders.h"
#include "model/DriverTabPanel.h"
#include "model/MSPrintTechTabPanel.h"
#include "previews/Win32TabPageDriver.h"
#include "sdk/tests/support/SheetOwner.h"
#include "sdk/tests/support/Win32Peers.h"
#include "testing/PropSheetCallback.h"

#include <gtest/gtest.h>

using namespace Qvist;
using namespace Qvist::XUL;
using namespace QvPlatform::Windows;

namespace {

class DriverTabPages : public QvTesting::Win32PeerTest {
protected:
    using Behind = PrintSystemSheet::Behind;
    using Results = std::vector<std::pair<HANDLE, LPARAM>>;

    // The base runs first because the builder is added to its factory. Pages made afterwards get
    // their peers from that builder.
    void SetUp() override {
        Win32PeerTest::SetUp();
        factory->addBuilder("TabPageDriver",
                            SmartPtr<PeerBuilder>(new FuncPeerBuilder(&createTabPageDriverPeer)));
    }
    // Undoes the setup in reverse: the pages of both sheets go first, then the panel, and the base
    // last.
    void TearDown() override {
        sheet.destroyPages();
        other.destroyPages();
        panel = nullptr;
        Win32PeerTest::TearDown();
    }

    // A driver panel of pages "p0", "p1", ... each holding one control, on `sheet`.
    void makePanel(int count, HANDLE handle = nullptr) {
        // A second call replaces the panel, which lets one test go through several cases. Without
        // a handle the panel belongs to `sheet`.
        panel = new DriverTabPanel(toolkit);
        panel->setPropSheetHandle(handle ? handle : sheet.handle());
        panel->setPropSheetFuntionPtr(&PrintSystemSheet::function);
        for (int i = 0; i < count; ++i) {
            SmartPtr<TabPageDriver> page(new TabPageDriver(toolkit));
            page->setId(L"p" + std::to_wstring(i));
            page->setLabel(L"Page " + std::to_wstring(i));
            page->setActualSize(Dimension(200, 100));
            page->addChild(control("c" + std::to_string(i)));
            panel->addPage(page);
        }
        // Lets a test refuse the accept through owner.vetoPanel.
        owner.listen(*panel);
    }
    // The user opens the pages listed (the first is open already) and presses OK.
    INT_PTR openAndAccept(std::vector<int> tabs) {
        // The steps do not run here but inside sheet.run(), so the panel must have been shown
        // before this is called.
        installUser(Script().then([tabs](const LoopTurn& turn) {
            for (int tab : tabs)
                selectSheetTab(turn.window, tab);
            pressSheetButton(turn.window, IDOK);
        }));
        // Gives 1 when the sheet closed by OK; a sheet closed by Cancel gives 0.
        return sheet.run();
    }
    // An index past the pages gives null instead of reading beyond the vector.
    HANDLE pageHandle(size_t i) { return sheet.pages.size() > i ? sheet.pages[i] : nullptr; }

    PrintSystemSheet sheet;
    PrintSystemSheet other;
    QvTesting::SheetOwner owner;
    SmartPtr<DriverTabPanel> panel;
};

TEST_F(DriverTabPages, OpenedPagesReportOkToThePrintSystemInPageOrder) {
    makePanel(3);
    panel->show();
    ASSERT_EQ(sheet.pages.size(), 3u);
    const HANDLE first = pageHandle(0), third = pageHandle(2);
    // Tabs 0 and 2 are opened and tab 1 is not, so three pages give two results, and the middle
    // page has none.
    EXPECT_EQ(openAndAccept({2}), 1);
    EXPECT_EQ(sheet.results, (Results{{first, CPSUI_OK}, {third, CPSUI_OK}}));
}

TEST_F(DriverTabPages, ACancelledAcceptReportsNothingAndTheSheetStaysOpen) {
    makePanel(2);
    owner.vetoPanel = true;
    panel->show();
    bool stillOpen = false;
    // The check sits in a second step, so that it looks at the window in a later turn than the
    // press of OK. Cancel then ends the loop, which the refused OK has left running.
    installUser(Script()
                    .then([](const LoopTurn& turn) {
                        selectSheetTab(turn.window, 1);
                        pressSheetButton(turn.window, IDOK);
                    })
                    .then([&](const LoopTurn& turn) {
                        stillOpen = IsWindow(turn.window) && IsWindowVisible(turn.window);
                        pressSheetButton(turn.window, IDCANCEL);
                    }));
    EXPECT_EQ(sheet.run(), 0);
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(sheet.results.empty());
}

TEST_F(DriverTabPages, APageWithoutItsSheetsRecordAcceptsAndReportsNothing) {
    // Each case: what the page finds behind its record, or another sheet's handle on the panel.
    struct Case {
        const char* name;
        Behind behind;
        bool otherSheet;
    } cases[] = {
        {"no record", Behind::Nothing, false},
        {"cbSize 0", Behind::EmptyRecord, false},
        {"another sheet's record", Behind::Record, true},
    };
    for (const Case& c : cases) {
        // The sheet serves all cases, so the pages and results of the previous one must go first.
        sheet.destroyPages();
        sheet.results.clear();
        // Has to come before show(), which makes the pages that this setting applies to.
        sheet.putBehindPages(c.behind);
        makePanel(2, c.otherSheet ? other.handle() : nullptr);
        panel->show();
        if (c.otherSheet) {
            // The pages carry the other sheet's record, while the panel now names this one.
            dynamic_cast<MSPrintTechTabPanel&>(*panel->getPeer()).setPropSheetHandle(sheet.handle());
            // show() put the pages on `other`. Their handles move to `sheet` so that it can run
            // them, and `other` forgets them so that only one of the two sheets destroys them.
            for (HPROPSHEETPAGE page : other.pages)
                sheet.pages.push_back(page);
            other.pages.clear();
        }
        // The accept still succeeds with both pages opened; only the report is left out.
        EXPECT_EQ(openAndAccept({1}), 1) << c.name;
        EXPECT_TRUE(sheet.results.empty()) << c.name;
        EXPECT_TRUE(other.results.empty()) << c.name;
    }
}

TEST_F(DriverTabPages, SelectedFollowsActivationAndOnlyThatName) {
    makePanel(3);
    TabPageDriver& first = dynamic_cast<TabPageDriver&>(*panel->getPages()[0]);
    TabPageDriver& third = dynamic_cast<TabPageDriver&>(*panel->getPages()[2]);
    EXPECT_EQ(first.getAttribute(L"selected"), L"true"); // before any activation
    EXPECT_EQ(third.getAttribute(L"selected"), L"false");
    // Attribute names are matched by exact case, and an unknown name throws instead of answering
    // with an empty text.
    EXPECT_THROW(first.getAttribute(L"Selected"), KeyError);
    EXPECT_THROW(first.getAttribute(L"SELECTED"), KeyError);
    EXPECT_EQ(first.getAttribute(L"enabled"), L"true");
    EXPECT_EQ(first.getAttribute(L"hidden"), L"false");
    EXPECT_EQ(first.getAttribute(L"bgcolour").empty(), false);
    panel->show();
    std::wstring firstThen, thirdThen;
    installUser(Script().then([&](const LoopTurn& turn) {
        selectSheetTab(turn.window, 2);
        // Read inside the step, while the sheet is open and the third page is the active one.
        firstThen = first.getAttribute(L"selected");
        thirdThen = third.getAttribute(L"selected");
        pressSheetButton(turn.window, IDCANCEL);
    }));
    sheet.run();
    EXPECT_EQ(firstThen, L"false");
    EXPECT_EQ(thirdThen, L"true");
    // A page that is no panel's: not selected.
    SmartPtr<TabPageDriver> alone(new TabPageDriver(toolkit));
    EXPECT_EQ(alone->getAttribute(L"selected"), L"false");
}

TEST_F(DriverTabPages, AnActivatedPageTakesItsSizeOrTheCurrentPagesWhileItHasNone) {
    makePanel(2);
    panel->getPages()[1]->setActualSize(Dimension(300, 150));
    panel->show();
    Dimension own, borrowed, current;
    installUser(Script().then([&](const LoopTurn& turn) {
        selectSheetTab(turn.window, 1);
        own = panel->getPages()[1]->getPreferredSize();
        selectSheetTab(turn.window, 0);
        // Tab 0 is current again here, so the client area of its window is the size the second
        // page should borrow.
        const std::vector<HWND> pages = sheetPages(turn.window);
        RECT client{};
        GetClientRect(pages[0], &client);
        current = Dimension(client.right, client.bottom);
        // The second page's window has no size yet when it is activated again.
        panel->getPages()[1]->setActualSize(Dimension(0, 0));
        SetWindowPos(pages[1], nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER);
        // The notification goes straight to the second page's window, so it is activated at size
        // zero while the first page is still the one showing.
        NMHDR header{turn.window, 0, static_cast<UINT>(PSN_SETACTIVE)};
        SendMessageW(pages[1], WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
        borrowed = panel->getPages()[1]->getPreferredSize();
        pressSheetButton(turn.window, IDCANCEL);
    }));
    sheet.run();
    // A lower bound, since the sheet may give the page more room than the 300 it asked for.
    EXPECT_GE(own.width, 300u);
    // Keeps the comparison below from passing with two empty sizes.
    EXPECT_GT(current.width, 0u);
    EXPECT_EQ(borrowed, current);
}

TEST_F(DriverTabPages, TheRecordIsForgottenWithThePageWindow) {
    makePanel(1);
    panel->show();
    EXPECT_EQ(openAndAccept({}), 1);
    ASSERT_EQ(sheet.results.size(), 1u);
    // The sheet and its records are gone; an accept now reads nothing of them.
    sheet.results.clear();
    // Calls the peer directly, because the panel and its peers outlive the sheet's run.
    peerOf<Win32TabPageDriver>(*panel->getPages()[0]).doOnAccept();
    EXPECT_TRUE(sheet.results.empty());
}

TEST_F(DriverTabPages, TheBuildersGiveNoWin32PeerForAParentThatIsNoWin32Peer) {
    SmartPtr<TabPageDriver> page(new TabPageDriver(toolkit));
    EXPECT_FALSE(createTabPageDriverPeer(page.get(), SmartPtr<Peer>()));
}

} // namespace
