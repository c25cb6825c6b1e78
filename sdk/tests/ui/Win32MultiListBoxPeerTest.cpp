#include "qvplatform/Gdi.h"
#include "sdk/tests/support/TextWidgets.h"
#include "sdk/tests/support/Win32Peers.h"
#include "ui/components/lists/DefaultListItem.h"
#include "ui/components/lists/MultiSelectListData.h"
#include "ui/components/lists/MultiSelectionListBox.h"
#include "ui/components/peers/win32/Win32MultiListBox.h"

#include <string>
#include <vector>

using namespace Qvist;
using namespace Qvist::XUL;
using QvTesting::Hook;
namespace Gdi = QvPlatform::Gdi;
namespace Win = QvPlatform::Windows;

namespace {

using Indexes = std::vector<uint64_t>;

class Win32MultiListBoxes : public QvTesting::Win32PeerTest {
protected:
    // A multi-selection list over rows with `labels` (a label starting with "~" is hidden),
    // realised and placed 100 x 100.
    MultiSelectionListBox& list(std::initializer_list<const wchar_t*> labels,
                                Orientation orientation = Orientation::Horizontal) {
        data = new DefaultMultiSelectListData();
        for (const wchar_t* label : labels) {
            DefaultListItem item(label, label);
            if (label[0] == L'~')
                item.setState(StateHidden);
            data->push_back(item);
        }
        data->setSelected({});
        SmartPtr<MultiSelectionListBox> box(new MultiSelectionListBox(toolkit));
        box->setData(data);
        box->setOrientation(orientation);
        selections.listen(box->onSelect);
        MultiSelectionListBox& shown = placed(box, Dimension(100, 100));
        h = hwndOf(shown);
        return shown;
    }
    // The control rows that are selected.
    Indexes selectedRows() const {
        Indexes rows;
        for (LRESULT r = 0; r < SendMessageW(h, LB_GETCOUNT, 0, 0); ++r)
            if (SendMessageW(h, LB_GETSEL, static_cast<WPARAM>(r), 0) > 0)
                rows.push_back(static_cast<uint64_t>(r));
        return rows;
    }
    void click(int row, unsigned modifiers = Win::None) {
        Win::clickListRow(h, row, modifiers);
        Win::pump();
    }

    SmartPtr<DefaultMultiSelectListData> data;
    HWND h = nullptr;
    std::vector<Indexes> reported;
    Hook<MultiSelectionListBoxEventArg> selections{
        [this](MultiSelectionListBoxEventArg arg) { reported.push_back(arg.selected()); }};
};

TEST_F(Win32MultiListBoxes, TheUsersSelectionGoesIntoTheModelWithoutEchoToTheControl) {
    list({L"a", L"b", L"c", L"d", L"e"});
    EXPECT_EQ(GetWindowLongW(h, GWL_STYLE), 0x50B10901);
    click(1);
    Win::Spy spy(h);
    click(3, Win::Control);
    EXPECT_EQ(data->selected(), (Indexes{1, 3}));
    // One report per action, the last with both rows.
    EXPECT_EQ(reported, (std::vector<Indexes>{{1}, {1, 3}}));
    EXPECT_TRUE(spy.records({LB_SETSEL}).empty());

    // Shift+click selects the range from the last row clicked; a plain click starts again.
    click(1, Win::Shift);
    EXPECT_EQ(data->selected(), (Indexes{1, 2, 3}));
    click(4);
    EXPECT_EQ(data->selected(), Indexes{4});
    EXPECT_EQ(reported.size(), 4u);
}

TEST_F(Win32MultiListBoxes, ASelectionSetInCodeSelectsExactlyThoseRows) {
    list({L"a", L"b", L"c", L"d"});
    click(3);
    data->setSelected({0, 2});
    EXPECT_EQ(selectedRows(), (Indexes{0, 2}));
    data->setSelected({});
    EXPECT_EQ(selectedRows(), Indexes{});
    EXPECT_EQ(reported.size(), 1u);
}

TEST_F(Win32MultiListBoxes, RowsAndModelPositionsAreMappedPastHiddenRows) {
    MultiSelectionListBox& box = list({L"A", L"~B", L"C"});
    EXPECT_EQ(peerOf<Win32MultiListBox>(box).getShownIndices(), (Indexes{0, 2}));
    click(1);
    EXPECT_EQ(data->selected(), Indexes{2});
    EXPECT_EQ(reported, std::vector<Indexes>{{2}});
    data->setSelected({0, 2});
    EXPECT_EQ(selectedRows(), (Indexes{0, 1}));
    // A row inserted above moves the shown entries down the model.
    data->insert(DefaultListItem(L"Z", L"Z"), 0);
    EXPECT_EQ(peerOf<Win32MultiListBox>(box).getShownIndices(), (Indexes{0, 1, 3}));
    click(2);
    EXPECT_EQ(data->selected(), Indexes{3});
}

TEST_F(Win32MultiListBoxes, DeselectingTheLastSelectedRowReportsTheEmptySelection) {
    list({L"a", L"b", L"c"});
    click(2);
    click(2, Win::Control);
    EXPECT_EQ(data->selected(), Indexes{});
    EXPECT_EQ(reported, (std::vector<Indexes>{{2}, {}}));
}

TEST_F(Win32MultiListBoxes, TheArrowKeysMoveAndShiftExtendTheSelection) {
    list({L"a", L"b", L"c", L"d"});
    click(1);
    Win::pressKey(VK_DOWN);
    Win::pump();
    EXPECT_EQ(data->selected(), Indexes{2});
    Win::pressKey(VK_UP, Win::Shift);
    Win::pressKey(VK_UP, Win::Shift);
    Win::pump();
    EXPECT_EQ(data->selected(), (Indexes{0, 1, 2}));
    EXPECT_EQ(reported.size(), 4u);
}

TEST_F(Win32MultiListBoxes, SizesComeFromTheRowLabels) {
    EXPECT_EQ(list({}).getPeer()->getMinimumSize(), Dimension(23, 23));
    Gdi::setMeasureTable({{L"a", SIZE{40, 16}}, {L"b", SIZE{50, 16}}, {L"c", SIZE{30, 16}}});
    struct Case {
        Orientation orientation;
        Dimension minimum;
        LRESULT extent;
    };
    // Across, the rows stand side by side; down, the widest row sets the extent.
    const Case cases[] = {{Orientation::Horizontal, Dimension(42, 16), 120},
                          {Orientation::Vertical, Dimension(40, 18), 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.orientation));
        MultiSelectionListBox& box = list({L"a", L"b", L"c"}, c.orientation);
        EXPECT_EQ(box.getPeer()->getMinimumSize(), c.minimum);
        Win::Spy spy(h);
        peerOf<Win32Peer>(box).setSize(Dimension(100, 20));
        EXPECT_EQ(SendMessageW(h, LB_GETHORIZONTALEXTENT, 0, 0), c.extent);
        auto widths = spy.records({LB_SETCOLUMNWIDTH});
        ASSERT_EQ(widths.size(), 1u);
        EXPECT_GE(widths[0].wParam, 50u);
        EXPECT_EQ(spy.records({LB_SETITEMHEIGHT}).size(), 3u);
    }
}

} // namespace
