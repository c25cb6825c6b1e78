#include "core/Exceptions.h"
#include "sdk/tests/support/ListWidgets.h"
#include "ui/components/lists/ComboBox.h"

#include <gtest/gtest.h>

using namespace Qvist;
using namespace Qvist::XUL;
using QvTesting::listOf;
using QvTesting::RecordingComboBoxPeer;

namespace {

class Choices : public SignalTarget {
public:
    void onSelect(EventArg<ComboBox> arg) { indexes.push_back(arg.getVarData()); }
    std::vector<size_t> indexes;
};

class ComboBoxes : public QvTesting::ListWidgetTest {
protected:
    SmartPtr<ComboBox> combo(SmartPtr<ListData> data) {
        SmartPtr<ComboBox> w(new ComboBox(toolkit, data));
        w->setId(L"cb");
        return w;
    }
    Lines calls() {
        Lines out;
        for (const std::string& call : log().of("cb"))
            if (call != "show" && call != "enable" && call.rfind("setFont", 0) != 0 &&
                call.rfind("create", 0) != 0)
                out.push_back(call);
        return out;
    }
};

TEST_F(ComboBoxes, RealisingInsertsAndUpdatesEachEntrySoThePeerCanTakeHiddenOnesOut) {
    SmartPtr<DefaultListData> data = listOf({L"A", L"B", L"C"});
    data->setHidden(1, true);
    SmartPtr<ComboBox> w = combo(data);
    realise(w);
    EXPECT_EQ(calls(), (Lines{"insert 0 A", "update 0", "insert 1 B", "update 1", "insert 2 C", "update 2",
                              "setSelectedIndex 0"}));
    EXPECT_EQ(peerOf<RecordingComboBoxPeer>(*w).mirror().shownIds(), (std::vector<std::wstring>{L"A", L"C"}));
}

TEST_F(ComboBoxes, HandsTheDroppedHeightOverAtRealiseAndTheDroppedSizeOnlyLater) {
    struct Case {
        int rows;
        bool sent;
    } cases[] = {{0, false}, {-3, false}, {5, true}};
    for (const Case& c : cases) {
        log().clear();
        SmartPtr<ComboBox> w = combo(listOf({L"A"}));
        w->setDroppedHeight(c.rows);
        w->setDroppedSize(Dimension(120, 200));
        EXPECT_TRUE(log().calls().empty());
        realise(w);
        Lines sent = calls();
        EXPECT_EQ(sent.back() == "setDroppedHeight " + std::to_string(c.rows), c.sent) << c.rows;
        for (const std::string& call : sent)
            EXPECT_NE(call.rfind("setDroppedSize", 0), 0u) << "the size waits for a later call";
        w->setDroppedSize(Dimension(90, 60));
        w->setDroppedHeight(7);
        Lines later = calls();
        EXPECT_EQ(Lines(later.end() - 2, later.end()), (Lines{"setDroppedSize 90x60", "setDroppedHeight 7"}));
        EXPECT_EQ(w->getDroppedSize(), Dimension(90, 60));
    }
}

TEST_F(ComboBoxes, SetDataRemovesEachOldRowThenInsertsAndUpdatesTheNewOnes) {
    SmartPtr<DefaultListData> old = listOf({L"A", L"B", L"C", L"D"});
    SmartPtr<ComboBox> w = combo(old);
    realise(w);
    log().clear();
    w->setData(listOf({L"X", L"Y"}));
    EXPECT_EQ(calls(), (Lines{"remove 0", "remove 0", "remove 0", "remove 0", "insert 0 X", "update 0",
                              "insert 1 Y", "update 1", "setSelectedIndex 0"}));
    log().clear();
    old->setSelectedIndex(3);
    old->remove(0);
    EXPECT_TRUE(log().calls().empty());
    w->setData(nullptr);
    EXPECT_EQ(w->getAttribute(L"size"), L"0");
    EXPECT_TRUE(peerOf<RecordingComboBoxPeer>(*w).mirror().rows().empty());
}

TEST_F(ComboBoxes, AttributesAndPicksWorkAsTheListBoxes) {
    SmartPtr<ComboBox> w(new ComboBox(toolkit, {{L"A4", L"a4 paper"}, {L"LT", L"Letter"}}));
    w->setId(L"cb");
    Choices choices;
    w->onSelect.connect(&choices, &Choices::onSelect);
    w->setAttribute(L"click", L"");
    w->setAttribute(L"selectedItem", L"LT");
    EXPECT_EQ(w->getAttribute(L"selectedIndex"), L"1");
    w->setAttribute(L"selectedIndex", L"-1");
    EXPECT_EQ(w->getAttribute(L"selectedItem"), L"LT");
    EXPECT_EQ(static_cast<ListItem*>(w->getObjectAttribute(L"A4"))->getLabel(), L"a4 paper");
    try {
        w->setAttribute(L"selected", L"B5");
        ADD_FAILURE();
    } catch (const KeyError& e) {
        EXPECT_EQ(e.msg(), "Unknown Key: No Such Item B5");
    }
    EXPECT_THROW(w->setAttribute(L"hide", L"A4"), KeyError) << "hiding is the list box's";

    realise(w);
    peerOf<RecordingComboBoxPeer>(*w).pick(0);
    EXPECT_EQ(choices.indexes, (std::vector<size_t>{0, 0}));
    EXPECT_EQ(calls().back(), "setSelectedIndex 0");
    EXPECT_FALSE(w->hasAutoComplete());
}

} // namespace
