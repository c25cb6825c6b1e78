#include "qvplatform/Gdi.h"
#include "sdk/tests/support/PeerPictures.h"
#include "sdk/tests/support/StoreText.h"
#include "sdk/tests/support/TextWidgets.h"
#include "sdk/tests/support/Win32Peers.h"
#include "ui/components/lists/DefaultListData.h"
#include "ui/components/lists/ListBox.h"
#include "ui/components/peers/win32/Win32ListBox.h"
#include "ui/components/statics/StaticImage.h"

#include "commctrl.h"
#include "wingdi.h"

#include <string>
#include <vector>

using namespace Qvist;
using namespace Qvist::XUL;
using QvTesting::Hook;
namespace Gdi = QvPlatform::Gdi;
namespace Win = QvPlatform::Windows;

namespace {

class Win32ListBoxes : public QvTesting::Win32PeerTest {
protected:
    // A list box over `data`, realised and placed 100 x 100.
    template <class L = ListBox>
    L& list(SmartPtr<DefaultListData> data, Orientation orientation = Orientation::Vertical) {
        SmartPtr<L> box(new L(toolkit, SmartPtr<ListData>(data)));
        box->setOrientation(orientation);
        selections.listen(box->onSelect);
        L& shown = placed(box, Dimension(100, 100));
        return shown;
    }
    static SmartPtr<DefaultListData> entries(std::initializer_list<const wchar_t*> labels) {
        SmartPtr<DefaultListData> data(new DefaultListData());
        for (const wchar_t* label : labels)
            data->push_back(std::wstring(label));
        return data;
    }
    static std::wstring rowText(HWND list, int row) {
        wchar_t text[64] = {};
        SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text));
        return text;
    }
    static std::vector<std::wstring> rows(HWND list) {
        std::vector<std::wstring> out;
        for (LRESULT r = 0; r < SendMessageW(list, LB_GETCOUNT, 0, 0); ++r)
            out.push_back(rowText(list, static_cast<int>(r)));
        return out;
    }

    std::vector<int> selected;
    Hook<ListBoxEventArg> selections{
        [this](ListBoxEventArg arg) { selected.push_back(arg.selectedIndex()); }};
};

TEST_F(Win32ListBoxes, RowsFollowTheShownEntriesThroughHidingShowingAndRemoving) {
    SmartPtr<DefaultListData> data = entries({L"A", L"B", L"C"});
    data->setHidden(1, true);
    ListBox& box = list(data);
    HWND h = hwndOf(box);
    auto& peer = peerOf<Win32ListBox>(box);
    EXPECT_EQ(rows(h), (std::vector<std::wstring>{L"A", L"C"}));
    EXPECT_EQ(GetWindowLongW(h, GWL_STYLE), 0x50810101);

    Win::clickListRow(h, 1);
    Win::pump();
    EXPECT_EQ(data->selectedIndex(), 2u);
    EXPECT_EQ(selected, std::vector<int>{2});

    data->setHidden(0, true);
    EXPECT_EQ(rows(h), std::vector<std::wstring>{L"C"});
    EXPECT_EQ(peer.getShownIndices(), std::vector<uint64_t>{2});
    data->setHidden(0, false);
    EXPECT_EQ(rows(h), (std::vector<std::wstring>{L"A", L"C"}));
    data->remove(1);
    EXPECT_EQ(peer.getShownIndices(), (std::vector<uint64_t>{0, 1}));
    EXPECT_EQ(rows(h), (std::vector<std::wstring>{L"A", L"C"}));
    // A changed label shows at once, and the selection stays on its row.
    data->setLabel(1, L"C2");
    EXPECT_EQ(rows(h), (std::vector<std::wstring>{L"A", L"C2"}));
    EXPECT_EQ(SendMessageW(h, LB_GETCURSEL, 0, 0), 1);
}

TEST_F(Win32ListBoxes, ADisabledEntryCannotBeChosen) {
    SmartPtr<DefaultListData> data = entries({L"A", L"B", L"C"});
    data->setState(1, StateDisabled);
    ListBox& box = list(data);
    HWND h = hwndOf(box);
    Win::clickListRow(h, 0);
    Win::pump();
    selected.clear();
    Win::clickListRow(h, 1);
    Win::pump();
    EXPECT_EQ(SendMessageW(h, LB_GETCURSEL, 0, 0), 0);
    EXPECT_TRUE(selected.empty());
    // A selection change the control reports anyway is put back.
    SendMessageW(h, LB_SETCURSEL, 1, 0);
    SendMessageW(GetParent(h), WM_COMMAND, MAKEWPARAM(GetWindowLongPtrW(h, GWLP_ID), LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(h));
    EXPECT_EQ(SendMessageW(h, LB_GETCURSEL, 0, 0), 0);
    EXPECT_TRUE(selected.empty());
    EXPECT_EQ(data->selectedIndex(), 0u);
}

TEST_F(Win32ListBoxes, APictureAnywhereAtCreationMakesAPictureListAndTheSizesFollowThePictures) {
    SmartPtr<DefaultListData> empty(new DefaultListData());
    EXPECT_EQ(list(empty).getPeer()->getMinimumSize(), Dimension(23, 23));

    SmartPtr<DefaultListData> data = entries({L"a", L"b"});
    data->push_back(DefaultListItem(L"c", QvTesting::solidPicture(20, 30, 1, 2, 3), L"c"));
    ListBox& pictures = list(data);
    auto& peer = peerOf<Win32ListBox>(pictures);
    EXPECT_TRUE(peer.getHasImages());
    EXPECT_EQ(GetWindowLongW(hwndOf(pictures), GWL_STYLE) & 0x30, LBS_OWNERDRAWVARIABLE);
    Gdi::setMeasureTable({{L"a", SIZE{8, 16}}, {L"b", SIZE{8, 16}}});
    // (largest width + 23, sum of heights + 2): (30 + 23, 16 + 16 + 40 + 2).
    EXPECT_EQ(peer.getMinimumSize(), Dimension(53, 74));
    QvPlatform::Windows::Spy spy(hwndOf(pictures));
    peer.setSize(Dimension(100, 100));
    std::vector<LPARAM> heights;
    for (const auto& record : spy.records({LB_SETITEMHEIGHT}))
        heights.push_back(record.lParam);
    EXPECT_EQ(heights, (std::vector<LPARAM>{16, 16, 40}));

    SmartPtr<DefaultListData> later = entries({L"x"});
    ListBox& text = list(later);
    later->setImage(0, QvTesting::solidPicture(4, 4, 1, 1, 1));
    EXPECT_FALSE(peerOf<Win32ListBox>(text).getHasImages());
}

TEST_F(Win32ListBoxes, APictureListPaintsItsRowsSelectedAndDisabled) {
    SmartPtr<DefaultListData> data(new DefaultListData());
    for (int i = 0; i < 2; ++i)
        data->push_back(QvTesting::solidPicture(10, 10, 0, 0, 255));
    data->setState(1, StateDisabled);
    ListBox& box = list(data);
    peerOf<Win32ListBox>(box).setSize(Dimension(100, 100));
    data->setSelectedIndex(0);
    Gdi::Picture picture = Gdi::renderWindow(hwndOf(box));
    // Rows are 20 high; the picture fills each row less 5 pixels on every side.
    auto pixel = [&](int x, int y) { return picture.at(x + 1, y + 1); };
    COLORREF hl = GetSysColor(COLOR_HIGHLIGHT), win = GetSysColor(COLOR_WINDOW);
    EXPECT_EQ(pixel(2, 2), (uint32_t(GetRValue(hl)) << 16) | (GetGValue(hl) << 8) | GetBValue(hl));
    EXPECT_EQ(pixel(10, 10), 0x0000FFu);
    EXPECT_EQ(pixel(2, 22), (uint32_t(GetRValue(win)) << 16) | (GetGValue(win) << 8) | GetBValue(win));
    // Grey of blue: int(0.114 * 255) = 29.
    EXPECT_EQ(pixel(10, 30), 0x1D1D1Du);
}

TEST_F(Win32ListBoxes, DraggingARowsPictureOntoAPictureDeliversItsModelPosition) {
    SmartPtr<DefaultListData> data(new DefaultListData());
    data->push_back(QvTesting::solidPicture(10, 10, 0, 0, 255));
    data->insert(DefaultListItem(L"hidden", QvTesting::solidPicture(10, 10, 0, 255, 0), L"h"), 1);
    data->setHidden(1, true);
    data->push_back(QvTesting::solidPicture(10, 10, 255, 0, 0));
    QvTesting::TestBox& h = keep(host());
    SmartPtr<ListBox> box(new ListBox(toolkit, SmartPtr<ListData>(data)));
    box->setOrientation(Orientation::Vertical);
    box->setIsDragSource(true);
    SmartPtr<StaticImage> target(new StaticImage(toolkit));
    target->setIsDragTarget(true);
    h.addChild(box);
    h.addChild(target);
    QvTesting::realise(h);
    peerOf<Win32Peer>(*box).setSize(Dimension(100, 100));
    peerOf<Win32Peer>(*target).setPosition(Position(200, 10));
    std::vector<int> delivered;
    Hook<SmartPtr<DragEventArg>> dropped(
        [&](SmartPtr<DragEventArg> arg) { delivered.push_back(arg->sourceIndex); });
    dropped.listen(target->drop);
    POINT onTarget{5, 5};
    ClientToScreen(hwndOf(*target), &onTarget);
    Win::setDragPath({{onTarget, MK_LBUTTON}, {onTarget, 0}});
    RECT second{};
    SendMessageW(hwndOf(*box), LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
    LPARAM at = MAKELPARAM((second.left + second.right) / 2, (second.top + second.bottom) / 2);
    SendMessageW(hwndOf(*box), WM_LBUTTONDOWN, MK_LBUTTON, at);
    EXPECT_EQ(SendMessageW(hwndOf(*box), WM_MOUSEMOVE, MK_LBUTTON, at), 1);
    SendMessageW(hwndOf(*box), WM_LBUTTONUP, 0, at);
    EXPECT_EQ(delivered, std::vector<int>{2});
    EXPECT_EQ(data->selectedIndex(), 2u);
}

TEST_F(Win32ListBoxes, AListWithTheTooltipFlagHasOneTooltipPerRowAfterAScroll) {
    toolkit->getLocalise().load(QvTesting::storeWithText("<!ENTITY one \"First\">"));
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        SmartPtr<DefaultListData> data = entries({L"$short_key;$one;", L"two"});
        auto& box = list<ListBoxV2>(data);
        box.createTooltip(on);
        HWND h = hwndOf(box);
        SendMessageW(h, WM_VSCROLL, SB_LINEDOWN, 0);
        auto tips = Win::tooltipsOf(h);
        std::vector<std::wstring> texts;
        for (auto& [tip, tools] : tips) {
            ASSERT_EQ(tools.size(), 1u);
            EXPECT_EQ(tools[0].flags, static_cast<UINT>(TTF_SUBCLASS));
            texts.push_back(tools[0].text);
        }
        EXPECT_EQ(texts, on ? (std::vector<std::wstring>{L"First", L"two"}) : std::vector<std::wstring>{});
        if (on) {
            data->setLabel(1, L"deux");
            EXPECT_EQ(Win::tooltipsOf(h).back().second[0].text, L"deux");
        }
        held.clear();
    }
}

} // namespace
