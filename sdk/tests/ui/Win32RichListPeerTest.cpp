#include "qvplatform/Gdi.h"
#include "sdk/tests/support/PeerPictures.h"
#include "sdk/tests/support/StoreText.h"
#include "sdk/tests/support/TextWidgets.h"
#include "sdk/tests/support/Win32Peers.h"
#include "ui/components/lists/DefaultListData.h"
#include "ui/components/lists/RichList.h"
#include "ui/components/peers/win32/Win32RichList.h"

#include "wingdi.h"

#include <string>
#include <vector>

using namespace Qvist;
using namespace Qvist::XUL;
using QvTesting::Hook;
namespace Gdi = QvPlatform::Gdi;
namespace Win = QvPlatform::Windows;

namespace {

using Indexes = std::vector<uint64_t>;

uint32_t rgbOf(COLORREF c) {
    return (uint32_t(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

class Win32RichLists : public QvTesting::Win32PeerTest {
protected:
    // The rows' pictures own bitmaps: they go before the census is read.
    void TearDown() override {
        data = nullptr;
        Win32PeerTest::TearDown();
    }
    // A rich list over `rows`, realised and placed with `size`.
    RichList& list(SmartPtr<DefaultListData> rows, Dimension size = Dimension(120, 100)) {
        data = rows;
        SmartPtr<RichList> box(new RichList(toolkit, SmartPtr<ListData>(data)));
        selections.listen(box->onSelect);
        RichList& shown = placed(box, size);
        h = hwndOf(shown);
        return shown;
    }
    static SmartPtr<DefaultListData>
    labelled(std::initializer_list<std::pair<const wchar_t*, ListItemState>> rows) {
        SmartPtr<DefaultListData> out(new DefaultListData());
        for (auto [label, state] : rows) {
            out->push_back(std::wstring(label));
            out->setState(out->size() - 1, state);
        }
        return out;
    }
    // `count` rows, each with a 32 x 32 picture.
    static SmartPtr<DefaultListData> pictures(int count) {
        SmartPtr<DefaultListData> out(new DefaultListData());
        for (int i = 0; i < count; ++i)
            out->push_back(DefaultListItem(L"row", QvTesting::solidPicture(32, 32, 0, 0, 255), L"r"));
        return out;
    }
    Win32RichList& peer(RichList& box) { return peerOf<Win32RichList>(box); }
    LRESULT cursel() const { return SendMessageW(h, LB_GETCURSEL, 0, 0); }
    LRESULT top() const { return SendMessageW(h, LB_GETTOPINDEX, 0, 0); }

    SmartPtr<DefaultListData> data;
    HWND h = nullptr;
    std::vector<size_t> chosen;
    Hook<EventArg<RichList>> selections{
        [this](EventArg<RichList> arg) { chosen.push_back(arg.getVarData()); }};
};

TEST_F(Win32RichLists, HiddenRowsHaveNoControlRowAndComeAndGoWithTheirState) {
    RichList& box = list(labelled({{L"A", StateNormal}, {L"B", StateHidden}, {L"C", StateNormal}}));
    EXPECT_EQ(GetWindowLongW(h, GWL_STYLE), 0x50A10051);
    EXPECT_EQ(peer(box).getShownIndices(), (Indexes{0, 2}));
    EXPECT_EQ(SendMessageW(h, LB_GETCOUNT, 0, 0), 2);
    ASSERT_EQ(cursel(), 0);
    peer(box).setSelectedIndex(1);
    EXPECT_EQ(cursel(), 0);
    peer(box).setSelectedIndex(2);
    EXPECT_EQ(cursel(), 1);
    EXPECT_EQ(peer(box).mapDataIndexToWin(2), 1);
    EXPECT_EQ(peer(box).mapDataIndexToWin(1), -1);

    data->setState(1, StateNormal);
    EXPECT_EQ(peer(box).getShownIndices(), (Indexes{0, 1, 2}));
    EXPECT_EQ(SendMessageW(h, LB_GETCOUNT, 0, 0), 3);
    data->setState(1, StateHidden);
    EXPECT_EQ(peer(box).getShownIndices(), (Indexes{0, 2}));
    // A removed entry takes the later shown entries up with it.
    data->remove(0);
    EXPECT_EQ(peer(box).getShownIndices(), Indexes{1});
}

TEST_F(Win32RichLists, MovingOntoADisabledRowStepsOverItInTheDirectionOfTheMove) {
    list(labelled({{L"A", StateNormal}, {L"B", StateDisabled}, {L"C", StateNormal}}));
    ASSERT_EQ(cursel(), 0);
    SetFocus(h);
    Win::pressKey(VK_DOWN);
    Win::pump();
    EXPECT_EQ(data->selectedIndex(), 2u);
    EXPECT_EQ(cursel(), 2);
    Win::pressKey(VK_UP);
    Win::pump();
    EXPECT_EQ(data->selectedIndex(), 0u);
    EXPECT_EQ(cursel(), 0);
    EXPECT_EQ(chosen, (std::vector<size_t>{2, 0}));
}

TEST_F(Win32RichLists, AClickOnADisabledRowIsSwallowed) {
    list(labelled({{L"A", StateNormal}, {L"B", StateDisabled}}));
    ASSERT_EQ(cursel(), 0);
    Win::clickListRow(h, 1);
    Win::pump();
    EXPECT_EQ(cursel(), 0);
    EXPECT_TRUE(chosen.empty());
    // With nothing normal beyond it, a move onto the disabled row goes back.
    SetFocus(h);
    Win::pressKey(VK_DOWN);
    Win::pump();
    EXPECT_EQ(cursel(), 0);
    EXPECT_TRUE(chosen.empty());
}

TEST_F(Win32RichLists, RowsAreSizedFromTheLargestPictureAndTheSelectionIsKeptInView) {
    RichList& box = list(pictures(8), Dimension(120, 210));
    EXPECT_EQ(SendMessageW(h, LB_GETITEMHEIGHT, 0, 0), 42);
    EXPECT_EQ(box.getPeer()->getMinimumSize(), Dimension(23, 42));
    EXPECT_EQ(peer(box).getPageRows(), 4u);
    peer(box).setSelectedIndex(6);
    EXPECT_EQ(top(), 3);
    peer(box).setSelectedIndex(4);
    EXPECT_EQ(top(), 3);
    peer(box).setSelectedIndex(1);
    EXPECT_EQ(top(), 1);
}

TEST_F(Win32RichLists, TheTextWidthIsMeasuredFromTheLabelTheUserReads) {
    toolkit->getLocalise().load(QvTesting::storeWithText("<!ENTITY n \"Eleven text\">"));
    RichList& box = list(labelled({{L"$n;", StateNormal}, {L"$short_key;ab", StateNormal}}));
    HDC dc = GetDC(h);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    ReleaseDC(h, dc);
    const uint32_t tallest = static_cast<uint32_t>(metrics.tmHeight);
    EXPECT_EQ(box.getPeer()->getPreferredSize(),
              Dimension(11 * static_cast<uint32_t>(metrics.tmAveCharWidth) + 10, 3 * tallest + 33));
}

TEST_F(Win32RichLists, ARenderSlotRecoloursEveryRowSelectedOrNot) {
    SmartPtr<DefaultListData> rows = pictures(2);
    RichList& box = list(rows);
    Hook<RichListItemRenderAttrib&> red(
        [](RichListItemRenderAttrib& attrib) { attrib.background = Colour(255, 0, 0); });
    red.listen(box.onRenderItem);
    data->setSelectedIndex(0);
    Gdi::Picture picture = Gdi::renderWindow(h);
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        RECT r{};
        SendMessageW(h, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        EXPECT_EQ(picture.at(r.left + 3, r.top + 3), 0xFF0000u);
        // The picture is drawn over the row's background.
        EXPECT_EQ(picture.at(r.left + 1 + 20, r.top + 1 + 20), 0x0000FFu);
    }
}

TEST_F(Win32RichLists, ADisabledRowDrawsItsPictureInGreyWithAGreyKeyColour) {
    SmartPtr<DefaultListData> rows(new DefaultListData());
    // Left half the key colour (green), right half blue.
    auto halves = QvTesting::rawPicture(32, 32, RGB, [](int32_t x, int32_t) {
        return x < 16 ? std::vector<uint8_t>{0, 255, 0} : std::vector<uint8_t>{0, 0, 255};
    });
    DefaultListItem item(L"row", halves, L"r");
    item.setMask(Colour(0, 255, 0));
    rows->push_back(item);
    rows->push_back(item);
    rows->setState(1, StateDisabled);
    list(rows);
    Gdi::Picture picture = Gdi::renderWindow(h);
    const uint32_t window = rgbOf(GetSysColor(COLOR_WINDOW)), highlight = rgbOf(GetSysColor(COLOR_HIGHLIGHT));
    ASSERT_EQ(data->selectedIndex(), 0u);
    struct Case {
        int row;
        uint32_t key, blue;
    };
    // The key colour shows the row's background; grey of blue: int(0.114 * 255) = 29.
    const Case cases[] = {{0, highlight, 0x0000FFu}, {1, window, 0x1D1D1Du}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        RECT r{};
        SendMessageW(h, LB_GETITEMRECT, static_cast<WPARAM>(c.row), reinterpret_cast<LPARAM>(&r));
        EXPECT_EQ(picture.at(r.left + 1 + 5 + 4, r.top + 1 + 5 + 4), c.key);
        EXPECT_EQ(picture.at(r.left + 1 + 5 + 24, r.top + 1 + 5 + 4), c.blue);
    }
}

} // namespace
