#include "core/Exceptions.h"
#include "sdk/tests/support/ListWidgets.h"
#include "ui/components/lists/ListBox.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qvist;
using namespace Qvist::XUL;
using QvTesting::listOf;
using QvTesting::RecordingListBoxPeer;

namespace {

// Remembers what each onSelect carried.
class Picks : public SignalTarget {
public:
    void onSelect(ListBoxEventArg arg) {
        indexes.push_back(arg.selectedIndex());
        varData.push_back(arg.getVarData());
    }
    std::vector<int> indexes;
    std::vector<size_t> varData;
};

// A model of another kind than DefaultListData: a fixed list of entries.
class FixedListData : public ListData {
public:
    explicit FixedListData(std::vector<DefaultListItem> items) : items_(std::move(items)) {}
    ListItem& at(const std::wstring& id) override {
        for (auto& item : items_)
            if (item.getId() == id)
                return item;
        throw KeyError(narrow(id));
    }
    ListItem& at(uint64_t index) override { return items_.at(index); }
    uint64_t size() const override { return items_.size(); }
    uint64_t selectedIndex() const override { return 0; }
    void setSelectedIndex(uint64_t) override {}
    void setSelected(const std::wstring&) override {}
    void setSelected(const ListItem&) override {}

private:
    std::vector<DefaultListItem> items_;
};

class ListBoxes : public QvTesting::ListWidgetTest {
protected:
    SmartPtr<ListBoxV2> listBox(SmartPtr<ListData> data) {
        SmartPtr<ListBoxV2> w(new ListBoxV2(toolkit, data));
        w->setId(L"lb");
        return w;
    }
    Lines rowCalls() {
        Lines out;
        for (const std::string& call : log().of("lb"))
            if (call.rfind("insert", 0) == 0 || call.rfind("remove", 0) == 0 ||
                call.rfind("update", 0) == 0 || call.rfind("setSelectedIndex", 0) == 0)
                out.push_back(call);
        return out;
    }
};

TEST_F(ListBoxes, RealisingShowsEveryEntryAndTheSelectionThenFollowsTheModel) {
    SmartPtr<DefaultListData> data(new DefaultListData);
    SmartPtr<ListBoxV2> w = listBox(data);
    data->push_back(std::wstring(L"A"));
    data->push_back(std::wstring(L"B"));
    EXPECT_TRUE(log().calls().empty()) << "an unrealised list tells no peer";
    data->setSelectedIndex(1);
    realise(w);
    EXPECT_EQ(rowCalls(), (Lines{"insert 0 A", "insert 1 B", "setSelectedIndex 1"}));

    log().clear();
    data->push_back(std::wstring(L"C"));
    data->setLabel(0, L"first");
    data->remove(1);
    EXPECT_EQ(rowCalls(), (Lines{"insert 2 C", "update 0", "setSelectedIndex 0", "remove 1"}));
    auto& peer = peerOf<RecordingListBoxPeer>(*w);
    EXPECT_EQ(peer.mirror().rows()[0].label, L"first");
    EXPECT_EQ(peer.mirror().selected(), 0u);
}

TEST_F(ListBoxes, SetDataEmptiesThePeerAndFillsItFromTheNewModelOnly) {
    SmartPtr<DefaultListData> old = listOf({L"A", L"B", L"C"});
    SmartPtr<ListBoxV2> w = listBox(old);
    realise(w);
    SmartPtr<DefaultListData> next = listOf({L"X", L"Y"});
    next->setSelectedIndex(1);
    log().clear();
    w->setData(next);
    EXPECT_EQ(rowCalls(), (Lines{"remove 0", "remove 0", "remove 0", "insert 0 X", "update 0", "insert 1 Y",
                                 "update 1", "setSelectedIndex 1"}));

    log().clear();
    old->push_back(std::wstring(L"D"));
    old->remove(0);
    old->setLabel(0, L"zz");
    EXPECT_TRUE(log().calls().empty()) << "the model given up reaches nothing";
    EXPECT_EQ(peerOf<RecordingListBoxPeer>(*w).mirror().rows().size(), 2u);
}

TEST_F(ListBoxes, ANullModelBecomesAWorkingEmptyList) {
    SmartPtr<ListBoxV2> w = listBox(listOf({L"A"}));
    realise(w);
    w->setData(nullptr);
    ASSERT_TRUE(w->getData());
    EXPECT_EQ(w->getAttribute(L"size"), L"0");
    dynamic_cast<DefaultListData&>(*w->getData()).push_back(std::wstring(L"N"));
    EXPECT_EQ(peerOf<RecordingListBoxPeer>(*w).mirror().shownIds(), std::vector<std::wstring>{L"N"});
    SmartPtr<ListBoxV2> fromNull = listBox(nullptr);
    EXPECT_EQ(fromNull->getAttribute(L"size"), L"0");
}

TEST_F(ListBoxes, ObjectAttributesStayValidAfterLaterInsertions) {
    SmartPtr<DefaultListData> data = listOf({L"A", L"B"});
    SmartPtr<ListBoxV2> w = listBox(data);
    auto* b = static_cast<ListItem*>(w->getObjectAttribute(L"B"));
    auto* selected = static_cast<ListItem*>(w->getObjectAttribute(L"selected"));
    for (int i = 0; i < 100; ++i)
        data->push_back(std::wstring(L"more") + std::to_wstring(i));
    EXPECT_EQ(b->getLabel(), L"b");
    EXPECT_EQ(selected->getId(), L"A");
}

TEST_F(ListBoxes, AttributesReadAndSelectThroughTheModel) {
    SmartPtr<DefaultListData> data = listOf({L"A", L"B", L"C"});
    SmartPtr<ListBoxV2> w = listBox(data);
    realise(w);
    QvTesting::ListEvents events(*data);
    for (const wchar_t* ignored : {L"-1", L"3", L"0"})
        w->setAttribute(L"selectedIndex", ignored);
    EXPECT_TRUE(events.take().empty()) << "negative, too large and current indexes change nothing";
    w->setAttribute(L"selectedIndex", L"2");
    EXPECT_EQ(w->getAttribute(L"selectedIndex"), L"2");
    w->setAttribute(L"selectedItem", L"B");
    EXPECT_EQ(w->getAttribute(L"selectedItem"), L"B");
    w->setAttribute(L"selected", L"A");
    EXPECT_EQ(w->getAttribute(L"selectedIndex"), L"0");
    EXPECT_EQ(w->getAttribute(L"size"), L"3");
    EXPECT_EQ(w->getAttribute(L"enabled"), L"true") << "other keys reach the widget base";
    EXPECT_EQ(events.take(), (Lines{"sel 2", "sel 1", "sel 0"}));

    // Hiding the selected entry moves the selection, and the peer shows it.
    w->setAttribute(L"hide", L"A");
    EXPECT_EQ(data->selectedIndex(), 1u);
    auto& peer = peerOf<RecordingListBoxPeer>(*w);
    EXPECT_EQ(peer.mirror().selected(), 1u);
    EXPECT_EQ(peer.mirror().shownIds(), (std::vector<std::wstring>{L"B", L"C"}));
    w->setAttribute(L"show", L"A");
    EXPECT_EQ(peer.mirror().shownIds(), (std::vector<std::wstring>{L"A", L"B", L"C"}));
}

TEST_F(ListBoxes, ErrorsNameTheKeyTheyMissed) {
    SmartPtr<ListBoxV2> w = listBox(listOf({L"A"}));
    SmartPtr<ListBoxV2> fixed = listBox(new FixedListData({DefaultListItem(L"a", L"A")}));
    struct Case {
        std::function<void()> act;
        const char* message;
    } cases[] = {
        {[&] { w->setAttribute(L"selectedItem", L"Z"); }, "Unknown Key: No Such Item Z"},
        {[&] { w->setAttribute(L"selected", L"Z"); }, "Unknown Key: No Such Item Z"},
        {[&] { w->getObjectAttribute(L"Z"); }, "Unknown Key: No such item Z"},
        {[&] { fixed->setAttribute(L"hide", L"A"); }, "Unknown Key: Cannot set hidden for A"},
        {[&] { fixed->setAttribute(L"show", L"A"); }, "Unknown Key: Cannot set hidden for A"},
        {[&] { w->setAttribute(L"hide", L"Z"); }, "Unknown Key: Z"},
        {[&] { w->setAttribute(L"colour", L"x"); }, "Unknown Key: colour"},
    };
    for (const Case& c : cases) {
        try {
            c.act();
            ADD_FAILURE() << "no KeyError for " << c.message;
        } catch (const KeyError& e) {
            EXPECT_EQ(e.msg(), c.message);
        }
    }
    EXPECT_EQ(w->getAttribute(L"selectedIndex"), L"0");
    EXPECT_THROW(listBox(nullptr)->getAttribute(L"selectedItem"), std::out_of_range);
}

TEST_F(ListBoxes, ClickAndTheUsersPickRaiseOnSelect) {
    SmartPtr<DefaultListData> data = listOf({L"A", L"B", L"C"});
    SmartPtr<ListBoxV2> w = listBox(data);
    Picks picks;
    w->onSelect.connect(&picks, &Picks::onSelect);
    data->setSelectedIndex(1);
    w->setAttribute(L"click", L"");
    realise(w);
    log().clear();
    peerOf<RecordingListBoxPeer>(*w).pick(2);
    EXPECT_EQ(picks.indexes, (std::vector<int>{1, 2}));
    EXPECT_EQ(picks.varData, (std::vector<size_t>{1, 2}));
    EXPECT_EQ(data->selectedIndex(), 2u);
    EXPECT_EQ(rowCalls(), Lines{"setSelectedIndex 2"}) << "the model's selection comes first";
}

TEST_F(ListBoxes, EventArgumentKeepsTheSignOfItsIndex) {
    SmartPtr<ListBoxV2> w = listBox(nullptr);
    ListBoxEventArg arg(w, -1);
    EXPECT_EQ(arg.selectedIndex(), -1);
    EXPECT_EQ(arg.getVarData(), ~size_t(0));
}

TEST_F(ListBoxes, AskForRoomForAScrollBarOnlyWhenHorizontalAndNarrowerThanTheirEntries) {
    struct Case {
        Orientation orientation;
        uint32_t explicitWidth; // 0: none
        uint32_t peerWidth;
        bool realised;
        uint32_t height;
    } cases[] = {
        {Orientation::Horizontal, 50, 80, true, 63},  // narrower: 23 more
        {Orientation::Horizontal, 80, 80, true, 40},  // as wide as its entries
        {Orientation::Horizontal, 0, 80, true, 40},   // no explicit width
        {Orientation::Vertical, 50, 80, true, 40},    // vertical lists never
        {Orientation::Horizontal, 50, 80, false, 40}, // not realised: the explicit size
    };
    for (const Case& c : cases) {
        SmartPtr<ListBoxV2> w = listBox(nullptr);
        w->setOrientation(c.orientation);
        w->setPreferredSize(c.explicitWidth, 40);
        log().setSizes("lb", {}, {c.peerWidth, 40});
        if (c.realised)
            realise(w);
        EXPECT_EQ(w->getPreferredSize().height, c.height)
            << "width " << c.explicitWidth << " orientation " << int(c.orientation);
    }
}

TEST_F(ListBoxes, PeerQueriesAndTooltipsWaitForThePeer) {
    SmartPtr<ListBoxV2> w = listBox(listOf({L"A"}));
    EXPECT_EQ(w->itemAt(3, 7), 0u);
    w->createTooltip(true);
    EXPECT_TRUE(w->getTooltip());
    EXPECT_TRUE(log().calls().empty());
    realise(w);
    EXPECT_EQ(w->itemAt(3, 7), 7u);
    w->createTooltip(false);
    EXPECT_EQ(log().of("lb").back(), "createTooltip false");
}

} // namespace
