#include "core/Exceptions.h"
#include "sdk/tests/support/ListWidgets.h"
#include "ui/components/lists/ListView.h"

#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

using namespace Qvist;
using namespace Qvist::XUL;
using QvTesting::ListEvents;
using Lines = std::vector<std::string>;

namespace {

constexpr uint64_t kNone = DefaultListViewData::kNoSelection;

SmartPtr<DefaultListViewData> rows(const std::vector<std::wstring>& ids) {
    SmartPtr<DefaultListViewData> data(new DefaultListViewData);
    data->addColumn(L"Name");
    data->addColumn(L"Size");
    for (const std::wstring& id : ids)
        data->push_back(DefaultListViewItem(id, nullptr, {L"name " + id, L"size " + id}));
    return data;
}

struct ViewCase {
    const char* name;
    std::vector<std::wstring> ids;
    std::function<void(DefaultListViewData&)> setUp;
    std::function<void(DefaultListViewData&)> act;
    Lines events;
    uint64_t selected;
};

TEST(DefaultListViewData, SelectsAndRemovesByItsOwnRules) {
    const std::vector<ViewCase> cases = {
        {"no selection at start", {L"a", L"b"}, nullptr, [](DefaultListViewData&) {}, {}, kNone},
        {"any index is stored and signalled",
         {L"a", L"b"},
         nullptr,
         [](DefaultListViewData& d) { d.setSelectedIndex(5), d.setSelectedIndex(5); },
         {"sel 5"},
         5},
        {"removing the selected row signals 0 first",
         {L"a", L"b", L"c"},
         [](DefaultListViewData& d) { d.setSelectedIndex(2); },
         [](DefaultListViewData& d) { d.remove(2); },
         {"sel 0", "rem 2"},
         0},
        {"removing the last row leaves no selection silently",
         {L"a"},
         [](DefaultListViewData& d) { d.setSelectedIndex(0); },
         [](DefaultListViewData& d) { d.remove(0); },
         {"sel 0", "rem 0"},
         kNone},
        {"a removal below the selection keeps the same row",
         {L"a", L"b", L"c"},
         [](DefaultListViewData& d) { d.setSelectedIndex(2); },
         [](DefaultListViewData& d) { d.remove(0); },
         {"rem 0"},
         1},
        {"selecting by id",
         {L"a", L"b", L"c"},
         nullptr,
         [](DefaultListViewData& d) { d.setSelected(L"b"), d.setSelected(L"b"); },
         {"sel 1"},
         1},
        {"selecting by item",
         {L"a", L"b"},
         nullptr,
         [](DefaultListViewData& d) { d.setSelected(DefaultListViewItem(L"b", nullptr, {})); },
         {"sel 1"},
         1},
        {"positions beyond the rows append or are ignored",
         {L"a"},
         nullptr,
         [](DefaultListViewData& d) { d.insert(DefaultListViewItem(L"z", nullptr, {}), 9), d.remove(7); },
         {"ins 1"},
         kNone},
    };
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(c.name);
        SmartPtr<DefaultListViewData> data = rows(c.ids);
        if (c.setUp)
            c.setUp(*data);
        ListEvents events(*data);
        c.act(*data);
        EXPECT_EQ(events.take(), c.events);
        EXPECT_EQ(data->selectedIndex(), c.selected);
    }
}

TEST(DefaultListViewData, ReportsUnknownRowsAndClonesWithoutConnections) {
    SmartPtr<DefaultListViewData> data = rows({L"a", L"b", L"c"});
    try {
        data->setSelected(L"x");
        ADD_FAILURE();
    } catch (const KeyError& e) {
        EXPECT_EQ(e.msg(), "Unknown Key: x");
    }
    EXPECT_THROW(data->at(L"x"), KeyError);
    EXPECT_THROW(data->at(3), std::out_of_range);
    EXPECT_THROW(data->setSelected(DefaultListItem(L"b", L"b")), std::bad_cast);
    EXPECT_EQ(data->selectedIndex(), kNone);

    data->setSelectedIndex(1);
    ListEvents events(*data);
    SmartPtr<DefaultListViewData> copy(data->clone());
    EXPECT_EQ(copy->selectedIndex(), 1u);
    EXPECT_EQ(copy->getColumns(), (std::vector<std::wstring>{L"Name", L"Size"}));
    EXPECT_EQ(copy->at(2).getData(), (std::vector<std::wstring>{L"name c", L"size c"}));
    copy->remove(0);
    EXPECT_TRUE(events.take().empty());
    EXPECT_EQ(data->size(), 3u);
    EXPECT_EQ(DefaultListViewItem(L"e", nullptr, {}).getLabel(), L"") << "a row without texts";
}

class ListViews : public QvTesting::ListWidgetTest {
protected:
    SmartPtr<ListView> view(SmartPtr<ListViewData> data) {
        SmartPtr<ListView> w(new ListView(toolkit, data));
        w->setId(L"lv");
        return w;
    }
    Lines rowCalls() {
        Lines out;
        for (const std::string& call : log().of("lv"))
            if (call.rfind("insert", 0) == 0 || call.rfind("remove", 0) == 0 ||
                call.rfind("setSelected", 0) == 0)
                out.push_back(call);
        return out;
    }
};

class Clicks : public SignalTarget {
public:
    void onSelect(EventArg<ListView> arg) { indexes.push_back(arg.getVarData()); }
    std::vector<size_t> indexes;
};

TEST_F(ListViews, MirrorRowsAndSwapModelsThroughThePeer) {
    SmartPtr<ListView> w = view(nullptr);
    EXPECT_EQ(w->getStyle(), ListView::Report);
    EXPECT_EQ(w->getOrientation(), Orientation::Vertical);
    EXPECT_EQ(w->getData()->selectedIndex(), kNone);

    SmartPtr<DefaultListViewData> first = rows({L"a", L"b", L"c"});
    w->setData(first);
    realise(w);
    SmartPtr<DefaultListViewData> second = rows({L"x"});
    log().clear();
    w->setData(second);
    EXPECT_EQ(rowCalls(), (Lines{"remove 0", "remove 0", "remove 0", "insert 0 x name x size x",
                                 "setSelectedIndex 18446744073709551615"}));
    log().clear();
    first->remove(0);
    EXPECT_TRUE(log().calls().empty());

    second->push_back(DefaultListViewItem(L"y", nullptr, {L"name y"}));
    Clicks clicks;
    w->onSelect.connect(&clicks, &Clicks::onSelect);
    peerOf<QvTesting::RecordingListViewPeer>(*w).click(1);
    EXPECT_EQ(clicks.indexes, std::vector<size_t>{1});
    EXPECT_EQ(w->getAttribute(L"selectedItem"), L"y");
    const auto& mirror = peerOf<QvTesting::RecordingListViewPeer>(*w).mirror();
    EXPECT_EQ(mirror.rows().size(), 2u);
    EXPECT_EQ(mirror.selected(), 1u);
}

TEST_F(ListViews, AttributesNameTheRowsTheyMiss) {
    SmartPtr<ListView> w = view(rows({L"a", L"b"}));
    w->setAttribute(L"selected", L"b");
    EXPECT_EQ(w->getAttribute(L"selectedIndex"), L"1");
    EXPECT_EQ(static_cast<ListItem*>(w->getObjectAttribute(L"selected"))->getLabel(), L"name b");
    try {
        w->setAttribute(L"selected", L"x");
        ADD_FAILURE();
    } catch (const KeyError& e) {
        EXPECT_EQ(e.msg(), "Unknown Key: No Such Item x");
    }
    try {
        w->getObjectAttribute(L"x");
        ADD_FAILURE();
    } catch (const KeyError& e) {
        EXPECT_EQ(e.msg(), "Unknown Key: No such item x");
    }
    EXPECT_THROW(view(nullptr)->getAttribute(L"selectedItem"), std::out_of_range);
}

TEST_F(ListViews, RowAddressesSurviveLaterInsertions) {
    SmartPtr<DefaultListViewData> data = rows({L"a", L"b"});
    SmartPtr<ListView> w = view(data);
    auto* b = static_cast<ListViewItem*>(w->getObjectAttribute(L"b"));
    for (int i = 0; i < 100; ++i)
        data->insert(DefaultListViewItem(L"n" + std::to_wstring(i), nullptr, {L"n"}), 0);
    EXPECT_EQ(b->getLabel(), L"name b");
}

} // namespace
