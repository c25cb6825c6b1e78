// The list view peer on the window manager: its columns and their widths, rows with and without
// pictures, clicks and selections reaching the widget, and a row the control refuses.
#include "core/Exception.h"
#include "qvplatform/Controls.h"
#include "qvplatform/Gdi.h"
#include "sdk/tests/support/PeerPictures.h"
#include "sdk/tests/support/Win32Peers.h"
#include "ui/components/lists/ListView.h"
#include "ui/components/lists/ListViewData.h"

#include "commctrl.h"

#include <string>
#include <vector>

using namespace Qvist;
using namespace Qvist::XUL;
using namespace QvPlatform::Windows;

namespace {

struct Selections : SignalTarget {
    std::vector<uint64_t> seen;
    std::vector<size_t> selectedRows; // rows selected in the control when each onSelect came
    HWND control = nullptr;
    void onSelect(EventArg<ListView> arg) {
        seen.push_back(arg.getVarData());
        size_t n = 0;
        for (const ListViewRow& r : listViewRows(control))
            n += (r.state & LVIS_SELECTED) ? 1 : 0;
        selectedRows.push_back(n);
    }
};

class Win32List : public QvTesting::Win32PeerTest {
protected:
    void SetUp() override {
        QvTesting::Win32PeerTest::SetUp();
        data = new DefaultListViewData;
        data->addColumn(L"Name");
        data->addColumn(L"Size");
        QvPlatform::Gdi::setMeasureTable({{L"Name", SIZE{40, 13}}, {L"Size", SIZE{30, 13}}});
    }
    void TearDown() override {
        // The widget and its peer go before the census is read.
        view = nullptr;
        data = nullptr;
        QvTesting::Win32PeerTest::TearDown();
        QvPlatform::Gdi::reset();
    }
    static DefaultListViewItem row(const std::wstring& name, SmartPtr<Image> picture = nullptr) {
        return DefaultListViewItem(name, picture, {name, L"1 KB"});
    }
    HWND realise() {
        view = new ListView(toolkit, SmartPtr<ListViewData>(data.get()));
        QvTesting::TestBox& h = keep(host());
        h.addChild(view);
        QvTesting::realise(h);
        selections.control = hwndOf(*view);
        view->onSelect.connect(&selections, &Selections::onSelect);
        return hwndOf(*view);
    }

    SmartPtr<DefaultListViewData> data;
    SmartPtr<ListView> view;
    Selections selections;
};

TEST_F(Win32List, ColumnsTakeTheirTitleWidthAndShareOutSpareRoom) {
    HWND control = realise();
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE)), 0x5081000Du);
    EXPECT_EQ(SendMessageW(control, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0), LVS_EX_FULLROWSELECT);
    EXPECT_EQ(listViewColumnWidths(control), (std::vector<int>{58, 48}));
    // S = 106: 100 pixels beyond S + 25 widen each column by 50.
    view->getPeer()->setSize(Dimension(231, 100));
    EXPECT_EQ(listViewColumnWidths(control), (std::vector<int>{108, 98}));
    // Too narrow: the widths stay.
    view->getPeer()->setSize(Dimension(120, 100));
    EXPECT_EQ(listViewColumnWidths(control), (std::vector<int>{108, 98}));
}

TEST_F(Win32List, EachRowKeepsItsOwnPicture) {
    data->push_back(row(L"red", QvTesting::solidPicture(8, 8, 255, 0, 0, "red")));
    data->push_back(
        DefaultListViewItem(L"blank", QvTesting::solidPicture(8, 8, 9, 9, 9, "grey"), {L"", L"x"}));
    data->push_back(row(L"plain"));
    data->push_back(row(L"blue", QvTesting::solidPicture(8, 8, 0, 0, 255, "blue")));
    HWND control = realise();
    std::vector<ListViewRow> rows = listViewRows(control);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].image, 0);
    EXPECT_TRUE(rows[1].texts[0].empty()) << "an empty first text: no text";
    EXPECT_EQ(rows[1].image, -1) << "and no picture";
    EXPECT_EQ(rows[2].image, -1);
    EXPECT_EQ(rows[3].image, 1);

    auto list = reinterpret_cast<HIMAGELIST>(SendMessageW(control, LVM_GETIMAGELIST, LVSIL_SMALL, 0));
    ASSERT_NE(list, nullptr);
    data->remove(0);
    data->setSelectedIndex(2);
    rows = listViewRows(control);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(imageListPicture(list, rows[2].image).at(0, 0), 0x0000FFu) << "blue keeps its picture";
    // An update takes the row again without adding its picture again.
    dynamic_cast<ListViewPeer&>(*view->getPeer()).update(2);
    EXPECT_EQ(imageListCount(list), 2);
    EXPECT_EQ(listViewRows(control)[2].image, 1);
}

TEST_F(Win32List, ShowingAppliesTheModelsSelection) {
    data->push_back(row(L"one"));
    data->push_back(row(L"two"));
    data->setSelectedIndex(1);
    HWND control = realise();
    std::vector<ListViewRow> rows = listViewRows(control);
    EXPECT_EQ(rows[0].state & LVIS_SELECTED, 0u);
    EXPECT_EQ(rows[1].state & LVIS_SELECTED, static_cast<UINT>(LVIS_SELECTED));
    EXPECT_EQ(data->selectedIndex(), 1u);
}

TEST_F(Win32List, AClickOnEmptySpaceLeavesNoRowSelected) {
    data->push_back(row(L"one"));
    data->push_back(row(L"two"));
    HWND control = realise();
    clickListViewRow(control, 1);
    pump();
    EXPECT_EQ(data->selectedIndex(), 1u);
    selections.seen.clear();
    selections.selectedRows.clear();

    clickListViewRow(control, -1);
    pump();
    EXPECT_EQ(data->selectedIndex(), DefaultListViewData::kNoSelection);
    EXPECT_EQ(selections.seen, (std::vector<uint64_t>{~uint64_t(0)}));
    EXPECT_EQ(selections.selectedRows, (std::vector<size_t>{0})) << "no selection selects no row";
    for (const ListViewRow& r : listViewRows(control))
        EXPECT_EQ(r.state & LVIS_SELECTED, 0u);
}

TEST_F(Win32List, ARowTheControlRefusesThrows) {
    realise();
    failListViewInserts();
    try {
        data->push_back(row(L"one"));
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.name(), "Win32");
        EXPECT_EQ(e.msg(), "ListView_InsertItem failed");
    }
}

} // namespace
