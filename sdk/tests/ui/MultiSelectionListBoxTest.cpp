/*
 * Checks a multi-selection list model first alone, by turning its events into short strings, and
 * then behind a list box whose recording peer notes the calls it gets. Rows travel from the model
 * through its content events to the peer, and a user's choice travels back from the peer to the
 * model and the widget's listeners. Row numbers passed to the peer are model indexes, which still
 * count hidden rows. A seeded random run compares the peer's rows with the model's after each
 * step.
 */
#include "core/Exceptions.h"
#include "sdk/tests/support/ListWidgets.h"
#include "ui/components/lists/MultiSelectionListBox.h"

#include <gtest/gtest.h>

#include <random>

using namespace Qvist;
using namespace Qvist::XUL;
using Indexes = std::vector<uint64_t>;
using Lines = std::vector<std::string>;

namespace {

// Notes each event as "<kind> <indexes>".
class MultiEvents : public SignalTarget {
public:
    explicit MultiEvents(MultiSelectListData& data) {
        data.onSelectionChange.connect(this, &MultiEvents::note);
        data.onContentChange.connect(this, &MultiEvents::note);
    }
    // Move-constructing the result empties events_, so a call returns just the events noted since
    // the previous take.
    Lines take() { return std::move(events_); }

private:
    void note(MultiListDataEventArg arg) {
        std::string text = std::to_string(arg.type);
        for (uint64_t i : arg.indices)
            text += " " + std::to_string(i);
        events_.push_back(text);
    }
    Lines events_;
};

SmartPtr<DefaultMultiSelectListData> multiOf(const std::vector<std::wstring>& ids) {
    SmartPtr<DefaultMultiSelectListData> data(new DefaultMultiSelectListData);
    for (const std::wstring& id : ids)
        data->push_back(id);
    return data;
}

// The leading number of an event line tells its kind: 0 for an insert, 1 for a removal, 3 after
// setSelected, 4 after addSelected or when a selected row is removed.
TEST(DefaultMultiSelectListData, KeepsItsSelectionAsAVectorOfIndexes) {
    SmartPtr<DefaultMultiSelectListData> data(new DefaultMultiSelectListData);
    EXPECT_EQ(data->selected(), Indexes{0}) << "row 0 counts as selected before any row exists";
    MultiEvents events(*data);
    // The model has no rows yet, but index 2 is accepted, and a second time as well; each event
    // carries the whole selection.
    data->addSelected(2);
    data->addSelected(2);
    EXPECT_EQ(data->selected(), (Indexes{0, 2, 2}));
    EXPECT_EQ(events.take(), (Lines{"4 0 2", "4 0 2 2"}));

    data = multiOf({L"A", L"B", L"C"});
    data->setSelected({0, 1});
    // Connected after setSelected, so that call's own event is not among the lines checked below.
    MultiEvents removal(*data);
    data->remove(1);
    EXPECT_EQ(removal.take(), (Lines{"4 0", "1 1"}));
    data->remove(5);
    EXPECT_TRUE(removal.take().empty());

    data->setSelected({0, 1});
    // The selection event comes before the removal event and still carries the old index 1; by the
    // time remove returns, that 1 has become 0.
    data->remove(0);
    EXPECT_EQ(data->selected(), Indexes{0}) << "the higher index moved down with its row";
    EXPECT_EQ(removal.take(), (Lines{"3 0 1", "4 1", "1 0"}));

    // Position 10 is past the single row left, so the item is appended at index 1, as the event
    // shows.
    data->insert(DefaultListItem(L"z", L"Z"), 10);
    EXPECT_EQ(removal.take(), Lines{"0 1"});
    data->resetSelected(7);
    EXPECT_EQ(data->selected(), Indexes{7});
    SmartPtr<MultiSelectListData> copy(data->clone());
    EXPECT_EQ(copy->size(), 0u) << "a clone starts empty";
    EXPECT_EQ(copy->selected(), Indexes{0});
    EXPECT_THROW(data->at(9), std::out_of_range);
    EXPECT_THROW(data->at(L"Q"), KeyError);
}

class MultiListBoxes : public QvTesting::ListWidgetTest {
protected:
    SmartPtr<MultiSelectionListBox> multi() {
        SmartPtr<MultiSelectionListBox> w(new MultiSelectionListBox(toolkit));
        w->setId(L"ml");
        return w;
    }
};

TEST_F(MultiListBoxes, PassModelIndexesSoHiddenRowsDoNotShiftLaterEvents) {
    SmartPtr<DefaultMultiSelectListData> data = multiOf({L"A", L"B", L"C"});
    dynamic_cast<DefaultListItem&>(data->at(1)).setState(StateHidden);
    SmartPtr<MultiSelectionListBox> w = multi();
    w->setData(data);
    realise(w);
    auto& peer = peerOf<QvTesting::RecordingMultiListBoxPeer>(*w);
    Lines realised = log().of("ml");
    // The first logged call is skipped. C keeps its model index 2 although it is the second row
    // shown.
    EXPECT_EQ(Lines(realised.begin() + 1, realised.begin() + 4),
              (Lines{"insert 0 A", "insert 2 C", "setSelected 0"}))
        << "model indexes, the hidden row left out";
    EXPECT_EQ(peer.shown().rows(), QvTesting::shownRowsOf(*data));

    // Seeded inserts, removals and updates, the updates raised as a derived model would.
    std::mt19937 random(7);
    // Both ends are included: below(3) yields 0 to 3, so 2 and 3 both mean an update, and below(n)
    // can name the slot after the last row, which appends on insert and removes nothing on remove.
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
        default:
            // With no rows, n - 1 would wrap to the largest uint64_t and at() would be asked for a
            // row that does not exist.
            if (n == 0)
                break;
            const uint64_t i = below(n - 1);
            dynamic_cast<DefaultListItem&>(data->at(i)).setState(static_cast<ListItemState>(below(3)));
            data->onContentChange.emit(
                MultiListDataEventArg(*data, {i}, DefaultMultiSelectListData::kUpdated));
        }
        ASSERT_EQ(peer.shown().rows(), QvTesting::shownRowsOf(*data)) << "step " << step;
    }

    // A later setData inserts every row, hidden ones too, and lets the updates hide them.
    SmartPtr<DefaultMultiSelectListData> next = multiOf({L"X", L"Y"});
    dynamic_cast<DefaultListItem&>(next->at(0)).setState(StateHidden);
    log().clear();
    w->setData(next);
    Lines calls = log().of("ml");
    EXPECT_EQ(Lines(calls.end() - 5, calls.end()),
              (Lines{"insert 0 X", "update 0", "insert 1 Y", "update 1", "setSelected 0"}));
    EXPECT_EQ(peer.shown().rows(), QvTesting::shownRowsOf(*next));
}

TEST_F(MultiListBoxes, TheUsersSelectionReachesModelAndListeners) {
    SmartPtr<MultiSelectionListBox> w = multi();
    SmartPtr<DefaultMultiSelectListData> data = multiOf({L"A", L"B", L"C"});
    w->setData(data);
    realise(w);
    struct Listener : SignalTarget {
        void onSelect(MultiSelectionListBoxEventArg arg) { seen = arg.selected(); }
        Indexes seen;
    } listener;
    w->onSelect.connect(&listener, &Listener::onSelect);
    // Plays the user's part at the peer; this one call has to reach the model, the listener and
    // the peer's own selection.
    peerOf<QvTesting::RecordingMultiListBoxPeer>(*w).select({0, 2});
    EXPECT_EQ(data->selected(), (Indexes{0, 2}));
    EXPECT_EQ(listener.seen, (Indexes{0, 2}));
    EXPECT_EQ(peerOf<QvTesting::RecordingMultiListBoxPeer>(*w).selection(), (Indexes{0, 2}));
    // A null model leaves the box with an empty one, so getData can still be dereferenced.
    w->setData(nullptr);
    EXPECT_EQ(w->getData()->size(), 0u);
}

TEST_F(MultiListBoxes, AskForScrollBarRoomWhenNarrowerThanTheirRows) {
    SmartPtr<MultiSelectionListBox> w = multi();
    w->setPreferredSize(100, 40);
    log().setSizes("ml", {}, {140, 40});
    realise(w);
    // The peer wants 140 for its rows but the width is set to 100, so 23 is added to the height of
    // 40. In vertical orientation the height stays 40.
    EXPECT_EQ(w->getPreferredSize().height, 63u);
    w->setOrientation(Orientation::Vertical);
    EXPECT_EQ(w->getPreferredSize().height, 40u);
}

} // namespace
