// The stand-in's image lists, extended combo box and list view: what a list keeps of a bitmap,
// the combo box's notifications reaching the parent from the outer control, its own first-letter
// search, capture, closed painting and the mouse on a closed list, the list view's notifications for the
// user's and the messages' changes and its painted rows, and the common controls library's version.
#include "qvplatform/Clock.h"
#include "qvplatform/Controls.h"
#include "qvplatform/Gdi.h"
#include "qvplatform/Libraries.h"
#include "testing/UiTest.h"

#include "commctrl.h"
#include "libloaderapi.h"
#include "wingdi.h"

#include <string>
#include <vector>

using namespace QvPlatform::Windows;

namespace {

class ListControls : public QvTesting::UiTest {
protected:
    struct Heard {
        WORD code;
        HWND from;
    };
    void SetUp() override {
        UiTest::SetUp();
        top = makeTopLevel(L"Top", [this](HWND, UINT m, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
            if (m == WM_COMMAND)
                commands.push_back({HIWORD(w), reinterpret_cast<HWND>(l)});
            if (m == WM_NOTIFY) {
                auto* header = reinterpret_cast<NMHDR*>(l);
                if (header->code == LVN_ITEMCHANGED) {
                    auto* change = reinterpret_cast<NMLISTVIEW*>(l);
                    notes.push_back("changed " + std::to_string(change->iItem) + " " +
                                    std::to_string(change->uNewState));
                }
                if (header->code == NM_CLICK)
                    notes.push_back("click " + std::to_string(reinterpret_cast<NMITEMACTIVATE*>(l)->iItem));
                return 0;
            }
            return std::nullopt;
        });
    }
    void TearDown() override {
        DestroyWindow(top);
        QvPlatform::Libraries::reset();
        UiTest::TearDown();
    }
    HWND control(const wchar_t* cls, DWORD style) {
        return CreateWindowExW(0, cls, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 200, 100, top,
                               reinterpret_cast<HMENU>(7), nullptr, nullptr);
    }
    static HBITMAP solid(int width, int height, COLORREF colour) {
        HDC screen = GetDC(nullptr);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
        HDC dc = CreateCompatibleDC(screen);
        HGDIOBJ old = SelectObject(dc, bitmap);
        RECT all{0, 0, width, height};
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        SelectObject(dc, old);
        DeleteDC(dc);
        ReleaseDC(nullptr, screen);
        return bitmap;
    }
    // A system colour as the pictures hold it.
    static uint32_t sysRgb(int colour) { return QvPlatform::Gdi::pixelOf(GetSysColor(colour)); }
    void insertRows(HWND combo, const std::vector<std::wstring>& texts) {
        for (size_t i = 0; i < texts.size(); ++i) {
            std::wstring text = texts[i];
            COMBOBOXEXITEMW item{};
            item.mask = CBEIF_TEXT | CBEIF_IMAGE;
            item.iItem = static_cast<INT_PTR>(i);
            item.pszText = text.data();
            item.iImage = static_cast<int>(i);
            SendMessageW(combo, CBEM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        }
    }
    void insertListRow(HWND list, int at, const wchar_t* text) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = at;
        item.pszText = const_cast<wchar_t*>(text);
        ASSERT_EQ(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)), at);
    }

    HWND top = nullptr;
    std::vector<Heard> commands;
    std::vector<std::string> notes;
};

TEST_F(ListControls, AnImageListKeepsItsOwnCopyAndEmptiesWhenItsSizeChanges) {
    HIMAGELIST list = ImageList_Create(4, 4, ILC_COLOR32 | ILC_MASK, 2, 3);
    HBITMAP red = solid(4, 4, RGB(255, 0, 0));
    HBITMAP keyed = solid(4, 4, RGB(0, 255, 0));
    EXPECT_EQ(ImageList_Add(list, red, nullptr), 0);
    EXPECT_EQ(ImageList_AddMasked(list, keyed, RGB(0, 255, 0)), 1);
    DeleteObject(red);
    DeleteObject(keyed);
    ASSERT_EQ(imageListCount(list), 2);
    EXPECT_EQ(imageListPicture(list, 0).at(3, 3), 0xFF0000u) << "the copy outlives the bitmap";
    EXPECT_EQ(imageListPicture(list, 1).at(0, 0), kTransparentPixel);

    ASSERT_TRUE(ImageList_SetIconSize(list, 8, 8));
    int cx = 0, cy = 0;
    ASSERT_TRUE(ImageList_GetIconSize(list, &cx, &cy));
    EXPECT_EQ(cx, 8);
    EXPECT_EQ(cy, 8);
    EXPECT_EQ(imageListCount(list), 0);

    bool inCensus = false;
    for (auto& o : liveObjects())
        inCensus = inCensus || o.kind == "image list";
    EXPECT_TRUE(inCensus);
    EXPECT_TRUE(ImageList_Destroy(list));
    EXPECT_FALSE(ImageList_Destroy(list));
    EXPECT_EQ(takeFaults().size(), 1u) << "a destroyed list used again is a fault";
}

TEST_F(ListControls, TheExtendedComboBoxPassesItsInnerControlsChoiceOnAsItsOwn) {
    HWND combo = control(WC_COMBOBOXEXW, CBS_DROPDOWNLIST);
    auto inner = reinterpret_cast<HWND>(SendMessageW(combo, CBEM_GETCOMBOCONTROL, 0, 0));
    ASSERT_NE(inner, nullptr);
    insertRows(combo, {L"Apple", L"banana", L"Berry"});
    ASSERT_EQ(comboRows(combo).size(), 3u);
    EXPECT_EQ(comboRows(combo)[2].image, 2);

    size_t before = commands.size();
    chooseComboRow(combo, 1);
    pump();
    ASSERT_EQ(commands.size() - before, 4u);
    std::vector<WORD> codes;
    for (size_t i = before; i < commands.size(); ++i) {
        codes.push_back(commands[i].code);
        EXPECT_EQ(commands[i].from, combo) << "the outer control is the sender";
    }
    EXPECT_EQ(codes, (std::vector<WORD>{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(GetCapture(), nullptr) << "the capture ends when the list closes";

    // Dropped open by a press, the inner control holds the mouse.
    SendMessageW(inner, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    EXPECT_EQ(GetCapture(), inner);
    SendMessageW(inner, CB_SHOWDROPDOWN, FALSE, 0);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ListControls, TheInnerComboBoxSearchesByFirstLetterAfterItsSelection) {
    HWND combo = control(WC_COMBOBOXEXW, CBS_DROPDOWNLIST);
    auto inner = reinterpret_cast<HWND>(SendMessageW(combo, CBEM_GETCOMBOCONTROL, 0, 0));
    insertRows(combo, {L"Apple", L"banana", L"Berry"});
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    for (LRESULT expected : {1, 2, 1}) {
        SendMessageW(inner, WM_CHAR, L'b', 0);
        EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), expected);
    }
    EXPECT_EQ(commands.size(), 3u) << "one CBN_SELCHANGE per letter";

    // A row taken out before the selection moves it along with its row.
    SendMessageW(combo, CB_DELETESTRING, 0, 0);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(comboRows(combo).size(), 2u);
}

// Closed, the drop-down list paints its selection field alone: the rest of its window's height
// is room for the open list and must not cover the controls below.
TEST_F(ListControls, AClosedComboBoxPaintsItsFieldAndLeavesTheRoomOfItsListToWhatIsBelow) {
    HWND combo = control(WC_COMBOBOXEXW, CBS_DROPDOWNLIST);
    auto inner = reinterpret_cast<HWND>(SendMessageW(combo, CBEM_GETCOMBOCONTROL, 0, 0));
    insertRows(combo, {L"Letter", L"Legal"});
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    pump();
    const uint32_t faceRgb = sysRgb(COLOR_BTNFACE);
    auto below = [&] {
        const QvPlatform::Gdi::Picture picture = QvPlatform::Gdi::renderWindow(top);
        RECT r{};
        GetWindowRect(inner, &r);
        POINT at{(r.left + r.right) / 2, r.bottom - 10};
        RECT frame{};
        GetWindowRect(top, &frame);
        return picture.at(at.x - frame.left, at.y - frame.top);
    };
    EXPECT_EQ(below(), faceRgb);
    SendMessageW(inner, CB_SHOWDROPDOWN, TRUE, 0);
    EXPECT_NE(below(), faceRgb) << "the open list takes the room";
    SendMessageW(inner, CB_SHOWDROPDOWN, FALSE, 0);
}

TEST_F(ListControls, AClosedComboBoxTakesTheMouseOnItsFieldAloneAndAnOpenOneOnItsWholeRoom) {
    // A button in the room of the list below the field, as a page lays controls out.
    HWND combo = control(WC_COMBOBOXEXW, CBS_DROPDOWNLIST);
    auto inner = reinterpret_cast<HWND>(SendMessageW(combo, CBEM_GETCOMBOCONTROL, 0, 0));
    HWND button = CreateWindowExW(0, L"BUTTON", L"Below", WS_CHILD | WS_VISIBLE, 0, 60, 200, 20, top,
                                  reinterpret_cast<HMENU>(8), nullptr, nullptr);
    RECT r{};
    GetWindowRect(button, &r);
    const POINT onButton{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    GetWindowRect(combo, &r);
    const POINT onField{r.left + 10, r.top + 5};
    EXPECT_EQ(WindowFromPoint(onButton), button);
    EXPECT_EQ(WindowFromPoint(onField), inner);
    SendMessageW(inner, CB_SHOWDROPDOWN, TRUE, 0);
    EXPECT_EQ(WindowFromPoint(onButton), inner) << "the open list covers the button";
    SendMessageW(inner, CB_SHOWDROPDOWN, FALSE, 0);
    EXPECT_EQ(WindowFromPoint(onButton), button);
    // A click on the button reaches it, not the closed list.
    click(button);
    pump();
    EXPECT_EQ(commands.back().from, button);
    EXPECT_EQ(commands.back().code, BN_CLICKED);
    DestroyWindow(button);
}

TEST_F(ListControls, TheListViewReportsClicksAndEveryStateChange) {
    HWND list = control(WC_LISTVIEWW, LVS_REPORT | LVS_SINGLESEL);
    insertListRow(list, 0, L"one");
    insertListRow(list, 1, L"two");

    clickListViewRow(list, 1);
    pump();
    EXPECT_EQ(notes, (std::vector<std::string>{"changed 1 3", "click 1"}));
    notes.clear();
    clickListViewRow(list, -1);
    pump();
    EXPECT_EQ(notes, (std::vector<std::string>{"changed 1 0", "click -1"})) << "empty space clears";
    notes.clear();

    // A change made by message is told too; a single selection moves off the other row.
    LVITEMW state{};
    state.state = state.stateMask = LVIS_SELECTED;
    SendMessageW(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
    SendMessageW(list, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&state));
    EXPECT_EQ(notes, (std::vector<std::string>{"changed 0 2", "changed 0 0", "changed 1 2"}));
    notes.clear();
    // Row -1 stands for every row.
    state.state = 0;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
    EXPECT_EQ(notes, (std::vector<std::string>{"changed 1 0"}));

    failListViewInserts();
    LVITEMW row{};
    row.iItem = 2;
    EXPECT_EQ(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&row)), -1);
    EXPECT_EQ(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&row)), 2);
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 3);
}

// A report view paints every column's text of a row under its column, and the selected row's
// texts on the highlight colour (no box of the window colour behind them).
TEST_F(ListControls, TheListViewPaintsEachColumnsTextAndTheSelectedRowOnTheHighlight) {
    HWND list = control(WC_LISTVIEWW, LVS_REPORT | LVS_SINGLESEL);
    for (int at : {0, 1}) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = 100;
        column.pszText = const_cast<wchar_t*>(at == 0 ? L"Job" : L"Pages");
        SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&column));
    }
    insertListRow(list, 0, L"Report");
    insertListRow(list, 1, L"Letter");
    for (WPARAM row : {0, 1}) {
        LVITEMW pages{};
        pages.iSubItem = 1;
        pages.pszText = const_cast<wchar_t*>(L"12");
        SendMessageW(list, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&pages));
    }
    clickListViewRow(list, 1);
    pump();

    const QvPlatform::Gdi::Picture picture = QvPlatform::Gdi::renderWindow(list);
    ASSERT_EQ(picture.width, 200);
    // Rows are 17 pixels high under a 20-pixel header; the second column starts at x = 102.
    auto inked = [&](int left, int top, uint32_t ground) {
        for (int y = top; y < top + 17; ++y)
            for (int x = left; x < left + 90; ++x)
                if (picture.at(x, y) != ground)
                    return true;
        return false;
    };
    EXPECT_TRUE(inked(102, 20, sysRgb(COLOR_WINDOW))) << "the first row's second column shows its text";
    EXPECT_TRUE(inked(102, 37, sysRgb(COLOR_HIGHLIGHT))) << "so does the selected row's";
    // The line above the glyphs: a text drawn on its own background would show it there.
    for (int x = 2; x < 198; ++x)
        ASSERT_EQ(picture.at(x, 37), sysRgb(COLOR_HIGHLIGHT)) << "x " << x;
}

// A text wider than its column ends in an ellipsis inside the column: the next column's cell,
// empty here, stays clear.
TEST_F(ListControls, AListViewCellTooLongForItsColumnStaysInsideIt) {
    HWND list = control(WC_LISTVIEWW, LVS_REPORT);
    for (int at : {0, 1}) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = at == 0 ? 60 : 120;
        column.pszText = const_cast<wchar_t*>(L"");
        SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&column));
    }
    insertListRow(list, 0, L"A printer of a very long name");
    pump();
    const QvPlatform::Gdi::Picture picture = QvPlatform::Gdi::renderWindow(list);
    bool firstInked = false;
    for (int y = 20; y < 37; ++y) {
        for (int x = 2; x < 62; ++x)
            firstInked = firstInked || picture.at(x, y) != sysRgb(COLOR_WINDOW);
        for (int x = 62; x < 180; ++x)
            ASSERT_EQ(picture.at(x, y), sysRgb(COLOR_WINDOW)) << "x " << x << " y " << y;
    }
    EXPECT_TRUE(firstInked);
}

TEST_F(ListControls, TheCommonControlsLibraryGivesItsVersion) {
    struct Case {
        DWORD version;
        bool missing;
        DWORD expected; // 0: the library cannot be loaded
    } cases[] = {{6, false, 6}, {5, false, 5}, {6, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        QvPlatform::Libraries::reset();
        setCommonControlsVersion(c.version);
        if (c.missing)
            QvPlatform::Libraries::setMissing(L"COMCTL32.DLL");
        HMODULE library = LoadLibraryW(L"COMCTL32.DLL");
        ASSERT_EQ(library == nullptr, c.expected == 0);
        if (!library)
            continue;
        auto ask = reinterpret_cast<DLLGETVERSIONPROC>(GetProcAddress(library, "DllGetVersion"));
        ASSERT_NE(ask, nullptr);
        DLLVERSIONINFO info{};
        info.cbSize = sizeof info;
        EXPECT_EQ(ask(&info), S_OK);
        EXPECT_EQ(info.dwMajorVersion, c.expected);
        FreeLibrary(library);
    }
}

} // namespace
