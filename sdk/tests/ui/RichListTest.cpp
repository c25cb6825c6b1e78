/*
 * Checks that a rich list keeps its peer's rows in step with the list model, through single edits
 * and through a change of model. Rows are named by their model index, so hidden entries leave gaps
 * in the numbering, and painting and clicking use those same indexes. Painting passes through
 * onRenderItem, where a slot may change the colours. A click sets the model's selection and then
 * raises onSelect with the index.
 */
#include "core/Exceptions.h"
#include "sdk/tests/support/ListWidgets.h"
#include "ui/components/lists/RichList.h"

#include <gtest/gtest.h>

#include <random>

using namespace Qvist;
using namespace Qvist::XUL;
using QvTesting::listOf;
using QvTesting::RecordingRichListPeer;

namespace {

class RichLists : public QvTesting::ListWidgetTest {
protected:
    // Returns the list unrealised, so a test can still connect slots before the peer is created.
    SmartPtr<RichList> rich(SmartPtr<ListData> data) {
        SmartPtr<RichList> w(new RichList(toolkit, data));
        w->setId(L"rl");
        return w;
    }
};

TEST_F(RichLists, ShowEveryRowButExactlyHiddenOnesAndFollowSeededEdits) {
    SmartPtr<DefaultListData> data = listOf({L"A", L"B", L"C", L"D"});
    data->setState(1, StateHidden);
    // Only the plain hidden state removes a row. An entry that is both hidden and disabled stays
    // visible, which is why D is inserted below and B is not.
    data->setState(3, StateHiddenDisabled);
    SmartPtr<RichList> w = rich(data);
    EXPECT_EQ(w->getOrientation(), Orientation::Vertical);
    realise(w);
    Lines calls = log().of("rl");
    // Skips the first logged call and compares the next four. The indexes 0, 2 and 3 are those of
    // the model, with a gap where B is hidden.
    EXPECT_EQ(Lines(calls.begin() + 1, calls.begin() + 5),
              (Lines{"insert 0 A", "insert 2 C", "insert 3 D", "setSelectedIndex 0"}))
        << "state 3 is shown";
    auto& peer = peerOf<RecordingRichListPeer>(*w);

    // A fixed seed repeats the same edits on each run, so a failing step number can be reproduced
    // with the same standard library.
    std::mt19937 random(11);
    // The upper bound is included: below(3) yields 0 to 3, and below(n) may yield n itself, one
    // past the last entry. For insert that means appending; for the other edits it is an index
    // that must be tolerated, also when the list is empty.
    auto below = [&](uint64_t n) { return std::uniform_int_distribution<uint64_t>(0, n)(random); };
    for (int step = 0; step < 2000; ++step) {
        const uint64_t n = data->size();
        switch (below(3)) {
        case 0:
            data->insert(DefaultListItem(L"n", L"N" + std::to_wstring(step)), below(n));
            break;
        case 1:
            data->remove(below(n));
            break;
        case 2:
            data->setState(below(n), static_cast<ListItemState>(below(3)));
            break;
        default:
            data->setLabel(below(n), L"L" + std::to_wstring(step));
        }
        // Checked after every edit and stopping at the first mismatch, so the reported step is the
        // one that broke the match.
        ASSERT_EQ(peer.shown().rows(), QvTesting::shownRowsOf(*data)) << "step " << step;
    }
}

TEST_F(RichLists, SetDataRebuildsThePeersRowsFromTheNewModel) {
    SmartPtr<DefaultListData> old = listOf({L"A", L"B"});
    SmartPtr<RichList> w = rich(old);
    realise(w);
    SmartPtr<DefaultListData> next = listOf({L"X", L"Y", L"Z"});
    next->setHidden(1, true);
    w->setData(next);
    // The test's own reference is dropped, so anything in the peer that still pointed into the old
    // model would now be reading freed entries.
    old = nullptr; // the old model and its entries are gone
    auto& peer = peerOf<RecordingRichListPeer>(*w);
    EXPECT_EQ(peer.shown().rows(), QvTesting::shownRowsOf(*next));
    // Drawing goes through each row's entry, not just its index. Y is hidden, so the last row
    // painted is Z.
    for (const auto& row : peer.shown().rows())
        peer.draw(row.index); // every row names an entry of the new model (ASan)
    EXPECT_EQ(log().of("rl").back(), "paint Z #FFFFFFFF #FF000000");
}

// Paints the row with id "B" in red on yellow.
class Recolour : public SignalTarget {
public:
    void onRender(RichListItemRenderAttrib& attrib) {
        if (attrib.item->getId() == L"B") {
            // The attributes come by reference, so what is set here is what the peer paints. The
            // arguments are red, green, blue and alpha, while the log prints alpha first: this
            // yellow appears as #FFFFFF00.
            attrib.background = Colour(255, 255, 0, 255);
            attrib.foreground = Colour(255, 0, 0, 255);
        }
    }
};

TEST_F(RichLists, ARenderSlotChangesWhatThePeerPaintsAndClicksReportModelIndexes) {
    SmartPtr<DefaultListData> data = listOf({L"A", L"B", L"C"});
    data->setHidden(0, true);
    SmartPtr<RichList> w = rich(data);
    Recolour recolour;
    w->onRenderItem.connect(&recolour, &Recolour::onRender);
    realise(w);
    auto& peer = peerOf<RecordingRichListPeer>(*w);
    // Drawn by model index: with A hidden, 1 is still B and 2 is C.
    peer.draw(1);
    peer.draw(2);
    Lines calls = log().of("rl");
    EXPECT_EQ(Lines(calls.end() - 2, calls.end()),
              (Lines{"paint B #FFFFFF00 #FFFF0000", "paint C #FFFFFFFF #FF000000"}));

    struct Chosen : SignalTarget {
        void onSelect(EventArg<RichList> arg) { indexes.push_back(arg.getVarData()); }
        std::vector<size_t> indexes;
    } chosen;
    w->onSelect.connect(&chosen, &Chosen::onSelect);
    peer.click(2);
    // The click attribute carries no index. It reports the current selection, which the click
    // before it set to 2, hence the second 2 below.
    w->setAttribute(L"click", L"");
    EXPECT_EQ(chosen.indexes, (std::vector<size_t>{2, 2}));
    EXPECT_EQ(data->selectedIndex(), 2u);
    try {
        // Rows are selected by id, and an id that is not in the model raises KeyError with the id
        // in its message.
        w->setAttribute(L"selected", L"x");
        ADD_FAILURE();
    } catch (const KeyError& e) {
        EXPECT_EQ(e.msg(), "Unknown Key: No Such Item x");
    }
}

} // namespace
