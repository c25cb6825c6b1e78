// The "LISTBOX" class with extended selection and with the arrow keys: what each user action
// selects, one LBN_SELCHANGE per action, the selection a program sets, and the first row shown
// following the selection.
#include "testing/UiTest.h"

#include <vector>

using namespace QvPlatform::Windows;

namespace {

class ListBoxSelection : public QvTesting::UiTest {
protected:
    // A list of `rows` rows 10 high in a client area `height` high (by default three whole rows).
    HWND list(DWORD style, int rows, int height = 30) {
        HWND top = makeTopLevel(L"Top", [this](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
            if (m == WM_COMMAND && HIWORD(w) == LBN_SELCHANGE)
                ++changes;
            return std::nullopt;
        });
        tops.push_back(top);
        HWND l = CreateWindowExW(0, L"LISTBOX", L"", WS_CHILD | WS_VISIBLE | LBS_NOTIFY | style, 0, 0, 100,
                                 height, top, reinterpret_cast<HMENU>(5), nullptr, nullptr);
        SendMessageW(l, LB_SETITEMHEIGHT, 0, 10);
        for (int r = 0; r < rows; ++r)
            SendMessageW(l, LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"row"));
        return l;
    }
    void TearDown() override {
        for (HWND top : tops)
            DestroyWindow(top);
        UiTest::TearDown();
    }
    static std::vector<int> selection(HWND l) {
        const LRESULT count = SendMessageW(l, LB_GETSELCOUNT, 0, 0);
        std::vector<int> rows(static_cast<size_t>(count) + 1);
        LRESULT got = SendMessageW(l, LB_GETSELITEMS, static_cast<WPARAM>(count),
                                   reinterpret_cast<LPARAM>(rows.data()));
        EXPECT_EQ(got, count);
        rows.resize(static_cast<size_t>(count));
        return rows;
    }

    int changes = 0;
    std::vector<HWND> tops;
};

TEST_F(ListBoxSelection, ClicksWithShiftAndControlSelectRangesAndToggleRows) {
    HWND l = list(LBS_EXTENDEDSEL, 6, 60);
    struct Step {
        int row;
        unsigned modifiers;
        std::vector<int> selected;
    };
    const Step steps[] = {
        {1, None, {1}},          // a click selects one row
        {3, Shift, {1, 2, 3}},   // Shift+click: the range from the last row clicked
        {0, Shift, {0, 1}},      // the range is taken again from the same anchor
        {4, Control, {0, 1, 4}}, // Control+click adds a row...
        {0, Control, {1, 4}},    // ...and takes one away
        {2, None, {2}},          // a plain click starts again
    };
    int expectedChanges = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.row);
        clickListRow(l, s.row, s.modifiers);
        pump();
        EXPECT_EQ(selection(l), s.selected);
        EXPECT_EQ(changes, ++expectedChanges);
    }
    // Clicking the only selected row again changes nothing and reports nothing.
    clickListRow(l, 2);
    pump();
    EXPECT_EQ(changes, expectedChanges);
}

TEST_F(ListBoxSelection, AProgramSetsAndClearsRowsWithoutAReport) {
    HWND l = list(LBS_EXTENDEDSEL, 4);
    EXPECT_EQ(SendMessageW(l, LB_SETSEL, TRUE, 2), 0);
    EXPECT_EQ(SendMessageW(l, LB_SETSEL, TRUE, 0), 0);
    EXPECT_EQ(selection(l), (std::vector<int>{0, 2}));
    EXPECT_EQ(SendMessageW(l, LB_GETSEL, 2, 0), 1);
    int two[2] = {};
    EXPECT_EQ(SendMessageW(l, LB_GETSELITEMS, 1, reinterpret_cast<LPARAM>(two)), 1);
    EXPECT_EQ(two[0], 0);
    EXPECT_EQ(SendMessageW(l, LB_SETSEL, FALSE, -1), 0);
    EXPECT_TRUE(selection(l).empty());
    EXPECT_EQ(SendMessageW(l, LB_SETSEL, TRUE, 9), LB_ERR);
    // There is no single selection to set in such a list.
    EXPECT_EQ(SendMessageW(l, LB_SETCURSEL, 1, 0), LB_ERR);
    EXPECT_EQ(changes, 0);

    HWND single = list(0, 3);
    EXPECT_EQ(SendMessageW(single, LB_SETSEL, TRUE, 1), LB_ERR);
    EXPECT_EQ(SendMessageW(single, LB_GETSELCOUNT, 0, 0), LB_ERR);
}

TEST_F(ListBoxSelection, TheArrowKeysMoveTheSelectionAndTheRowsFollowIt) {
    HWND l = list(0, 6);
    SendMessageW(l, LB_SETCURSEL, 0, 0);
    SetFocus(l);
    for (int i = 0; i < 4; ++i)
        pressKey(VK_DOWN);
    pump();
    EXPECT_EQ(SendMessageW(l, LB_GETCURSEL, 0, 0), 4);
    EXPECT_EQ(changes, 4);
    // Row 4 is the last whole row shown.
    EXPECT_EQ(SendMessageW(l, LB_GETTOPINDEX, 0, 0), 2);
    for (int i = 0; i < 4; ++i)
        pressKey(VK_UP);
    pressKey(VK_UP);
    pump();
    EXPECT_EQ(SendMessageW(l, LB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(SendMessageW(l, LB_GETTOPINDEX, 0, 0), 0);
    // Up on the first row is no change.
    EXPECT_EQ(changes, 8);
    // A selection set below the rows shown is brought into view too.
    SendMessageW(l, LB_SETCURSEL, 5, 0);
    EXPECT_EQ(SendMessageW(l, LB_GETTOPINDEX, 0, 0), 3);
}

} // namespace
