// Property sheets run by the scripted user: pages made when first selected, the notifications and
// the answers pages give in DWLP_MSGRESULT, the buttons, and the page copies in the census.
#include "testing/UiTest.h"

#include "commctrl.h"
#include "winbase.h"

#include <gmock/gmock.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

using namespace QvPlatform::Windows;

namespace {

// A page template in a global block: a visible child dialog of cx x cy units, no items.
HGLOBAL pageTemplate(short cx, short cy) {
    // GPTR memory is fixed and zeroed. The handle is therefore also the address that memcpy writes
    // to, and the zero words behind the header read as no menu, the default class and an empty
    // title.
    HGLOBAL block = GlobalAlloc(GPTR, 64);
    DLGTEMPLATE header{WS_CHILD | WS_VISIBLE | DS_CONTROL | DS_SETFONT | DS_3DLOOK, 0, 0, 0, 0, cx, cy};
    std::memcpy(block, &header, sizeof header);
    return block;
}

// What the pages of a test saw, and what they answer: page index (from lParam) to the
// notification codes, and the DWLP_MSGRESULT each code gets.
struct Pages {
    std::vector<std::pair<int, UINT>> seen;
    // A code without an entry leaves DWLP_MSGRESULT untouched.
    std::map<std::pair<int, UINT>, LONG_PTR> answers;
    std::vector<int> initialised;
};
// A dialog procedure is a plain function with no way to reach the fixture, so SetUp points this at
// the fixture's record and TearDown clears it.
Pages* pages = nullptr;

INT_PTR CALLBACK pageProc(HWND hwnd, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // For a property sheet page, WM_INITDIALOG carries the page's PROPSHEETPAGEW. Its lParam
        // is the page index that run() put there; it is kept in DWLP_USER because later
        // notifications do not bring it along.
        auto* record = reinterpret_cast<const PROPSHEETPAGEW*>(lParam);
        SetWindowLongPtrW(hwnd, DWLP_USER, record->lParam);
        pages->initialised.push_back(static_cast<int>(record->lParam));
        return FALSE;
    }
    if (message != WM_NOTIFY)
        return FALSE;
    auto* notify = reinterpret_cast<const PSHNOTIFY*>(lParam);
    int index = static_cast<int>(GetWindowLongPtrW(hwnd, DWLP_USER));
    pages->seen.emplace_back(index, notify->hdr.code);
    // find() is used because operator[] would add a zero answer for each code that comes in.
    auto answer = pages->answers.find({index, notify->hdr.code});
    if (answer != pages->answers.end())
        SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, answer->second);
    // TRUE tells the sheet that the notification was handled and that DWLP_MSGRESULT holds the
    // answer.
    return TRUE;
}

class PropertySheetTest : public QvTesting::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        pages = &record;
    }
    void TearDown() override {
        // With PSP_DLGINDIRECT a page uses the template in the caller's memory, so the blocks of
        // all runs in a test are kept until here, after their sheets have closed.
        for (HGLOBAL block : blocks)
            GlobalFree(block);
        pages = nullptr;
        UiTest::TearDown();
    }
    // Runs a sheet of `count` pages titled "P0", "P1", ...; page `helpPage` has PSP_HASHELP.
    INT_PTR run(int count, Script script, DWORD flags = 0, UINT start = 0, int helpPage = -1) {
        std::vector<HPROPSHEETPAGE> handles;
        // The titles are all made before the first page record takes a pointer to one. Growing the
        // vector moves its strings, and a short string such as P0 keeps its text inside the
        // object, so pointers taken earlier would dangle.
        titles.clear();
        for (int i = 0; i < count; ++i)
            titles.push_back(L"P" + std::to_wstring(i));
        for (int i = 0; i < count; ++i) {
            // The widths differ by page: 100, 110 and 120 units for three pages.
            blocks.push_back(pageTemplate(static_cast<short>(100 + 10 * i), 60));
            PROPSHEETPAGEW page{};
            page.dwSize = sizeof page;
            // The default helpPage of -1 matches no index, so then no page asks for help.
            page.dwFlags = PSP_DLGINDIRECT | PSP_USETITLE | (i == helpPage ? PSP_HASHELP : 0);
            page.pResource = static_cast<LPCDLGTEMPLATEW>(blocks.back());
            page.pszTitle = titles[static_cast<size_t>(i)].c_str();
            page.pfnDlgProc = pageProc;
            page.lParam = i;
            handles.push_back(CreatePropertySheetPageW(&page));
        }
        PROPSHEETHEADERW header{};
        header.dwSize = sizeof header;
        header.dwFlags = flags;
        header.pszCaption = L"Settings";
        header.nPages = static_cast<UINT>(count);
        header.nStartPage = start;
        // The header has no PSH_PROPSHEETPAGE flag, so phpage is read as an array of page handles
        // and not of page records.
        header.phpage = handles.data();
        // The script has to be in place first: PropertySheetW runs the sheet's own message loop
        // and returns only when the sheet has closed.
        installUser(script);
        return PropertySheetW(&header);
    }
    // One flag for each page of the sheet, in order: false where sheetPages gives a null window
    // because the page has not been made yet.
    static std::vector<bool> made(HWND sheet) {
        std::vector<bool> out;
        for (HWND page : sheetPages(sheet))
            out.push_back(page != nullptr);
        return out;
    }

    // Lives as long as the test and gathers across its runs, so a test that loops over cases
    // resets it at the start of each one.
    Pages record;
    std::vector<HGLOBAL> blocks;
    std::vector<std::wstring> titles;
};

TEST_F(PropertySheetTest, PagesAreMadeWhenFirstSelectedAndOkAppliesEachMadePageInOrder) {
    std::vector<std::vector<bool>> existing;
    std::wstring caption;
    LRESULT tabs = 0;
    INT_PTR result =
        run(3, Script()
                   .then([&](const LoopTurn& turn) {
                       existing.push_back(made(turn.window));
                       wchar_t text[32] = {};
                       GetWindowTextW(turn.window, text, 32);
                       caption = text;
                       HWND tab = reinterpret_cast<HWND>(SendMessageW(turn.window, PSM_GETTABCONTROL, 0, 0));
                       tabs = SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0);
                       // Goes from page 0 straight to page 2, so that page 1 is passed over and
                       // must stay unmade.
                       selectSheetTab(turn.window, 2);
                   })
                   .then([&](const LoopTurn& turn) {
                       existing.push_back(made(turn.window));
                       pressSheetButton(turn.window, IDOK);
                   }));
    EXPECT_EQ(result, 1);
    EXPECT_EQ(caption, L"Settings");
    EXPECT_EQ(tabs, 3);
    EXPECT_EQ(existing, (std::vector<std::vector<bool>>{{true, false, false}, {true, false, true}}));
    EXPECT_EQ(record.initialised, (std::vector<int>{0, 2}));
    using Seen = std::vector<std::pair<int, UINT>>;
    // The list is compared whole, so it also shows that page 1 got nothing on OK and that the
    // pages saw no other notification.
    EXPECT_EQ(record.seen, (Seen{{0, PSN_SETACTIVE}, {2, PSN_SETACTIVE}, {0, PSN_APPLY}, {2, PSN_APPLY}}));
    // The closing census finds the page copies gone with the sheet.
}

// The answer a page leaves after PSN_APPLY, and where the sheet then is.
TEST_F(PropertySheetTest, APageThatRefusesKeepsTheSheetOpen) {
    struct Case {
        LONG_PTR answer;
        int currentAfter; // index of the current page after OK
    };
    // Page 0 refuses while page 1 is the current one. PSNRET_INVALID brings the sheet back to the
    // page that refused, index 0; PSNRET_INVALID_NOCHANGEPAGE leaves it on index 1.
    const Case cases[] = {{PSNRET_INVALID, 0}, {PSNRET_INVALID_NOCHANGEPAGE, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Assigns into the same object, so the pointer that pageProc uses stays good.
        record = Pages{};
        record.answers[{0, PSN_APPLY}] = c.answer;
        int current = -1;
        bool open = false;
        INT_PTR result = run(2, Script()
                                    .then([](const LoopTurn& turn) { selectSheetTab(turn.window, 1); })
                                    .then([](const LoopTurn& turn) { pressSheetButton(turn.window, IDOK); })
                                    .then([&](const LoopTurn& turn) {
                                        open = IsWindowVisible(turn.window) != FALSE;
                                        HWND page = reinterpret_cast<HWND>(
                                            SendMessageW(turn.window, PSM_GETCURRENTPAGEHWND, 0, 0));
                                        // The sheet gives the current page as a window, and
                                        // PSM_HWNDTOINDEX turns that into the index to compare.
                                        current = static_cast<int>(SendMessageW(
                                            turn.window, PSM_HWNDTOINDEX, reinterpret_cast<WPARAM>(page), 0));
                                        // A later OK starts again and goes through.
                                        record.answers.clear();
                                        pressSheetButton(turn.window, IDOK);
                                    }));
        EXPECT_TRUE(open);
        EXPECT_EQ(current, c.currentAfter);
        EXPECT_EQ(result, 1);
    }
}

TEST_F(PropertySheetTest, ApplyNowAppliesWithoutClosingAndCancelAsksTheCurrentPage) {
    // TRUE in answer to PSN_QUERYCANCEL keeps the sheet open.
    record.answers[{0, PSN_QUERYCANCEL}] = TRUE;
    std::vector<LPARAM> applyParams;
    bool openAfterApply = false, openAfterRefusedCancel = false;
    INT_PTR result =
        run(1, Script()
                   .then([](const LoopTurn& turn) { pressSheetButton(turn.window, ID_APPLY_NOW); })
                   .then([&](const LoopTurn& turn) {
                       openAfterApply = IsWindowVisible(turn.window) != FALSE;
                       pressSheetButton(turn.window, IDCANCEL);
                   })
                   .then([&](const LoopTurn& turn) {
                       openAfterRefusedCancel = IsWindowVisible(turn.window) != FALSE;
                       // Without the stored answer the second cancel is no longer refused and ends
                       // the sheet.
                       record.answers.clear();
                       pressSheetButton(turn.window, IDCANCEL);
                   }));
    EXPECT_EQ(result, 1) << "the changes were applied before the cancel";
    EXPECT_TRUE(openAfterApply);
    EXPECT_TRUE(openAfterRefusedCancel);
    using Seen = std::vector<std::pair<int, UINT>>;
    // The first PSN_QUERYCANCEL is the refused one. Only the second is followed by PSN_RESET, so a
    // refused cancel must not tell the page to drop its changes.
    EXPECT_EQ(
        record.seen,
        (Seen{
            {0, PSN_SETACTIVE}, {0, PSN_APPLY}, {0, PSN_QUERYCANCEL}, {0, PSN_QUERYCANCEL}, {0, PSN_RESET}}));
}

// Which buttons a sheet has: Apply Now unless PSH_NOAPPLYNOW, Help only when a page asks for it.
TEST_F(PropertySheetTest, TheButtonsFollowTheFlagsAndThePages) {
    struct Case {
        DWORD flags;
        int helpPage;
        bool apply, help;
    };
    // In the last case page 1 asks for help while page 0 is the current one: the button belongs to
    // the whole sheet.
    const Case cases[] = {{0, -1, true, false}, {PSH_NOAPPLYNOW, -1, false, false}, {0, 1, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags + c.helpPage);
        record = Pages{};
        bool apply = false, help = false;
        const INT_PTR result = run(2, Script().then([&](const LoopTurn& turn) {
            apply = GetDlgItem(turn.window, ID_APPLY_NOW) != nullptr;
            // Help is judged by visibility and Apply Now by existence, because a Help button that
            // no page asks for may be there but hidden.
            help = IsWindowVisible(GetDlgItem(turn.window, IDHELP)) != FALSE;
            // Pressing a hidden button is recorded as a fault, so Help is pressed only where it is
            // expected to show.
            if (c.help)
                pressSheetButton(turn.window, IDHELP);
            pressSheetButton(turn.window, IDCANCEL);
        }),
                                   c.flags, 0, c.helpPage);
        EXPECT_EQ(result, 0) << "a cancel without an apply";
        EXPECT_EQ(apply, c.apply);
        EXPECT_EQ(help, c.help);
        // PSN_HELP goes to the current page, index 0, although page 1 is the one that carries
        // PSP_HASHELP.
        bool helped =
            std::count(record.seen.begin(), record.seen.end(), std::pair<int, UINT>{0, PSN_HELP}) == 1;
        EXPECT_EQ(helped, c.help);
    }
}

TEST_F(PropertySheetTest, TheSheetStartsOnTheStartPageAndPressingAHiddenButtonIsAFault) {
    std::vector<bool> existing;
    run(3, Script().then([&](const LoopTurn& turn) {
        existing = made(turn.window);
        // No page has PSP_HASHELP here, so this press is recorded as a fault. It does not stop the
        // script: the cancel after it still closes the sheet.
        pressSheetButton(turn.window, IDHELP);
        pressSheetButton(turn.window, IDCANCEL);
    }),
        0, 1);
    // Page 0 is not made on the way to the start page.
    EXPECT_EQ(existing, (std::vector<bool>{false, true, false}));
    auto faults = takeFaults();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].kind, "no such button");
}

TEST_F(PropertySheetTest, APageCopyNeverGivenToASheetIsInTheCensusUntilDestroyed) {
    // There is no template and no dialog procedure, since this page is never shown; the title is
    // what the census names it by.
    PROPSHEETPAGEW page{};
    page.dwSize = sizeof page;
    page.pszTitle = L"Lonely";
    HPROPSHEETPAGE handle = CreatePropertySheetPageW(&page);
    EXPECT_THAT(censusReport(), ::testing::HasSubstr("live property sheet page: page \"Lonely\""));
    EXPECT_TRUE(DestroyPropertySheetPage(handle));
    // The first destroy took the copy away, so the same handle is refused the second time.
    EXPECT_FALSE(DestroyPropertySheetPage(handle));
    PROPSHEETPAGEW small{};
    // A dwSize too small for the structure makes the call fail instead of reading a partial
    // record.
    small.dwSize = 40;
    EXPECT_EQ(CreatePropertySheetPageW(&small), nullptr);
}

} // namespace
