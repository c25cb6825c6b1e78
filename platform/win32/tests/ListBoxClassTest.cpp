// The "LISTBOX" class: rows and their rectangles, the selection the user makes (reported) against
// the one a program sets (not reported), rows found by point, owner-drawn measuring and drawing,
// and tooltips with their tools.
#include "qvplatform/Gdi.h"
#include "platform/win32/tests/ControlClassTest.h"

#include "commctrl.h"
#include "wingdi.h"

#include <vector>

using namespace QvPlatform::Windows;

namespace {

class ListBoxClass : public QvTesting::ControlClassTest {
protected:
    // Each row measured is noted and made 10 + its number high.
    ListBoxClass() {
        onMeasure = [this](MEASUREITEMSTRUCT& item) {
            measured.push_back(item.itemID);
            item.itemHeight = 10 + item.itemID;
        };
    }
    static HWND list(HWND parent, DWORD style) {
        return CreateWindowExW(0, L"LISTBOX", L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 100, 60, parent,
                               reinterpret_cast<HMENU>(5), nullptr, nullptr);
    }
    static void add(HWND l, std::initializer_list<const wchar_t*> texts) {
        for (const wchar_t* t : texts)
            SendMessageW(l, LB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(t));
    }

    std::vector<UINT> measured;
};

TEST_F(ListBoxClass, OnlyTheUsersSelectionIsReported) {
    HWND top = parent();
    HWND l = list(top, LBS_NOTIFY);
    add(l, {L"a", L"b", L"c"});
    EXPECT_EQ(SendMessageW(l, LB_SETCURSEL, 2, 0), 2);
    EXPECT_EQ(SendMessageW(l, LB_GETCURSEL, 0, 0), 2);
    EXPECT_TRUE(codes.empty());
    clickListRow(l, 1);
    pump();
    EXPECT_EQ(SendMessageW(l, LB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(codes, std::vector<WORD>{LBN_SELCHANGE});
    // Deleting a row before the selection keeps the selected row.
    SendMessageW(l, LB_DELETESTRING, 0, 0);
    EXPECT_EQ(SendMessageW(l, LB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(SendMessageW(l, LB_SETCURSEL, 9, 0), LB_ERR);
    EXPECT_EQ(SendMessageW(l, LB_GETCURSEL, 0, 0), LB_ERR);
    DestroyWindow(top);
}

TEST_F(ListBoxClass, RowsAreFoundByPointWithTheOutsideFlag) {
    HWND top = parent();
    HWND l = list(top, 0);
    add(l, {L"a", L"b"});
    RECT second{};
    SendMessageW(l, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
    EXPECT_EQ(second.top, 16);
    EXPECT_EQ(second.bottom, 32);
    EXPECT_EQ(SendMessageW(l, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 20)), MAKELONG(1, 0));
    EXPECT_EQ(SendMessageW(l, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 50)), MAKELONG(1, 1));
    SendMessageW(l, LB_SETTOPINDEX, 1, 0);
    EXPECT_EQ(SendMessageW(l, LB_GETTOPINDEX, 0, 0), 1);
    EXPECT_EQ(SendMessageW(l, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 5)), MAKELONG(1, 0));
    DestroyWindow(top);
}

TEST_F(ListBoxClass, OwnerDrawnRowsAreMeasuredAndDrawnByTheParent) {
    HWND top = parent();
    // Fixed rows are measured once, when the list is made.
    HWND fixed = list(top, LBS_OWNERDRAWFIXED);
    EXPECT_EQ(measured, std::vector<UINT>{0});
    EXPECT_EQ(SendMessageW(fixed, LB_GETITEMHEIGHT, 0, 0), 10);
    measured.clear();
    HWND variable = list(top, LBS_OWNERDRAWVARIABLE);
    SetFocus(variable);
    QvPlatform::Gdi::renderWindow(variable);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].itemID, static_cast<UINT>(-1)) << "an empty list draws its focus";
    EXPECT_EQ(draws[0].itemState & ODS_FOCUS, static_cast<UINT>(ODS_FOCUS));
    draws.clear();
    SendMessageW(variable, LB_INSERTSTRING, 0, 0x1234);
    SendMessageW(variable, LB_INSERTSTRING, 1, 0x5678);
    EXPECT_EQ(measured, (std::vector<UINT>{0, 1}));
    EXPECT_EQ(SendMessageW(variable, LB_GETITEMHEIGHT, 1, 0), 11);
    SendMessageW(variable, LB_SETCURSEL, 1, 0);
    EnableWindow(variable, FALSE);
    QvPlatform::Gdi::renderWindow(variable);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].itemData, 0x1234u);
    EXPECT_EQ(draws[1].rcItem.top, 10);
    EXPECT_EQ(draws[1].itemState, static_cast<UINT>(ODS_SELECTED | ODS_DISABLED));
    DestroyWindow(top);
}

TEST_F(ListBoxClass, ATooltipKeepsTheToolsAddedToIt) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES};
    ASSERT_TRUE(InitCommonControlsEx(&controls));
    HWND top = parent();
    HWND l = list(top, 0);
    HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, top, nullptr, nullptr, nullptr);
    ASSERT_NE(tip, nullptr);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = l;
    tool.rect = RECT{0, 0, 10, 10};
    wchar_t text[] = L"row";
    tool.lpszText = text;
    EXPECT_EQ(SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)), TRUE);
    auto tips = tooltipsOf(l);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].first, tip);
    EXPECT_EQ(tips[0].second[0].text, L"row");
    EXPECT_EQ(tips[0].second[0].rect.right, 10);
    SendMessageW(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    EXPECT_TRUE(tooltipsOf(l).empty());
    tool.cbSize = 40;
    EXPECT_EQ(SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)), FALSE);
    DestroyWindow(tip);
    DestroyWindow(top);
}

} // namespace
