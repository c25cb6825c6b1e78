/*
 * Puts list models through single changes and checks the events they raise, the selection they end
 * with and the entries they keep. The main test is a table: listOf makes a model, the row prepares
 * it, a ListEvents listener is attached, the action runs, and the outcome is compared. The other
 * tests cover merged states, lookup errors, cloning, stable addresses and slots that throw. They
 * rely on listOf giving entry "B" the label "b".
 */
#include "core/Exceptions.h"
#include "sdk/tests/support/ListWidgets.h"
#include "resources/RawImage.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace Qvist;
using namespace Qvist::XUL;
using QvTesting::ListEvents;
using QvTesting::listOf;
using Lines = std::vector<std::string>;

namespace {

// One row of the event table. A row that leaves setUp null starts from the model as listOf made
// it, with entry 0 selected; act has no null check in the loop, so a row must supply one.
struct EventCase {
    const char* name;
    std::vector<std::wstring> ids;
    std::function<void(DefaultListData&)> setUp; // before listening
    std::function<void(DefaultListData&)> act;
    // Each line is a kind and the index that is valid at that moment. Removing the selected entry
    // 0 of A, B, C gives "sel 1" while A is still there, then "rem 0", after which the same entry
    // B stands at index 0.
    Lines events;
    uint64_t selected;
    // An empty vector switches the id check off; it does not demand an empty model.
    std::vector<std::wstring> after; // ids after the action
};

// Every change to a model, the events it raises in order, and where the selection ends.
TEST(DefaultListData, RaisesItsEventsInOrderAndMovesTheSelectionByItsRules) {
    // Two rules for a new selection meet in these rows. When the selected entry is hidden or
    // disabled, the first normal entry from the start is taken, and 0 if there is none. When it is
    // removed, the next entry is taken, or an earlier one at the end of the list, and disabled
    // entries count as well. Either way the selection event comes before the update or removal
    // event.
    const std::vector<EventCase> cases = {
        {"disabling the selected entry selects the first normal one first",
         {L"A", L"B", L"C"},
         [](DefaultListData& d) { d.setSelectedIndex(1); },
         [](DefaultListData& d) { d.setState(1, StateDisabled); },
         {"sel 0", "upd 1"},
         0,
         {}},
        {"with no normal entry left the selection becomes 0 anyway",
         {L"A", L"B"},
         [](DefaultListData& d) { d.setHidden(0, true), d.setSelectedIndex(1); },
         [](DefaultListData& d) { d.setState(1, StateDisabled); },
         {"sel 0", "upd 1"},
         0,
         {}},
        {"hiding the selected entry moves the selection",
         {L"A", L"B", L"C"},
         [](DefaultListData& d) { d.setState(1, StateDisabled); },
         [](DefaultListData& d) { d.setHidden(0, true); },
         {"sel 2", "upd 0"},
         2,
         {}},
        {"showing an entry raises only the update",
         {L"A", L"B"},
         [](DefaultListData& d) { d.setHidden(1, true); },
         [](DefaultListData& d) { d.setHidden(1, false); },
         {"upd 1"},
         0,
         {}},
        {"a state change away from the selection moves nothing",
         {L"A", L"B"},
         nullptr,
         [](DefaultListData& d) { d.setState(1, StateHidden); },
         {"upd 1"},
         0,
         {}},
        {"removing the selected first entry selects the next before it goes",
         {L"A", L"B", L"C"},
         nullptr,
         [](DefaultListData& d) { d.remove(0); },
         {"sel 1", "rem 0"},
         0,
         {L"B", L"C"}},
        {"a removal before the selection keeps the same entry, silently",
         {L"A", L"B", L"C"},
         [](DefaultListData& d) { d.setSelectedIndex(2); },
         [](DefaultListData& d) { d.remove(0); },
         {"rem 0"},
         1,
         {L"B", L"C"}},
        {"a removed selection skips hidden entries but takes disabled ones",
         {L"A", L"B", L"C"},
         [](DefaultListData& d) {
             // By the rules above, hiding A moves the selection to B and disabling B moves it on
             // to C, so the last call only states the wanted start. When C goes, A is hidden and B
             // merely disabled, so B is taken.
             d.setHidden(0, true), d.setState(1, StateDisabled), d.setSelectedIndex(2);
         },
         [](DefaultListData& d) { d.remove(2); },
         {"sel 1", "rem 2"},
         1,
         {L"A", L"B"}},
        {"removing the only entry leaves 0",
         {L"A"},
         nullptr,
         [](DefaultListData& d) { d.remove(0); },
         {"sel 0", "rem 0"},
         0,
         {}},
        {"removing beyond the size does nothing",
         {L"A"},
         nullptr,
         [](DefaultListData& d) { d.remove(1); },
         {},
         0,
         {L"A"}},
        {"insert at 99 appends",
         {L"A", L"B", L"C"},
         nullptr,
         [](DefaultListData& d) { d.insert(DefaultListItem(L"x", L"X"), 99); },
         {"ins 3"},
         0,
         {L"A", L"B", L"C", L"X"}},
        {"an insertion at the selected entry moves the selection with it",
         {L"A", L"B"},
         [](DefaultListData& d) { d.setSelectedIndex(1); },
         [](DefaultListData& d) { d.insert(DefaultListItem(L"x", L"X"), 1); },
         {"ins 1"},
         2,
         {L"A", L"X", L"B"}},
        {"an insertion after the selection leaves it",
         {L"A", L"B"},
         nullptr,
         [](DefaultListData& d) { d.insert(DefaultListItem(L"x", L"X"), 1); },
         {"ins 1"},
         0,
         {L"A", L"X", L"B"}},
        {"the first entry of an empty list is the selected one",
         {},
         nullptr,
         [](DefaultListData& d) { d.insert(DefaultListItem(L"x", L"X"), 0); },
         {"ins 0"},
         0,
         {L"X"}},
        {"selecting the current index or one beyond the end raises nothing",
         {L"A", L"B"},
         nullptr,
         [](DefaultListData& d) { d.setSelectedIndex(0), d.setSelectedIndex(2); },
         {},
         0,
         {}},
        {"hidden entries can be selected by program",
         {L"A", L"B"},
         [](DefaultListData& d) { d.setHidden(1, true); },
         [](DefaultListData& d) { d.setSelectedIndex(1); },
         {"sel 1"},
         1,
         {}},
        {"selecting by the id of the selected entry raises nothing",
         {L"A", L"B"},
         nullptr,
         [](DefaultListData& d) { d.setSelected(L"A"), d.setSelected(L"B"); },
         {"sel 1"},
         1,
         {}},
        {"changes beyond the size are ignored",
         {L"A"},
         nullptr,
         [](DefaultListData& d) {
             // Index 1 is the first one past the end. Setters by index drop such a change
             // silently, whereas setters by id throw for an unknown id.
             d.setLabel(1, L"x"), d.setImage(1, nullptr), d.setState(1, StateHidden), d.setHidden(1, true);
         },
         {},
         0,
         {}},
        {"push_back of a text makes the id and the label",
         {L"A"},
         nullptr,
         [](DefaultListData& d) { d.push_back(std::wstring(L"T")); },
         {"ins 1"},
         0,
         {L"A", L"T"}},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.name);
        SmartPtr<DefaultListData> data = listOf(c.ids);
        if (c.setUp)
            c.setUp(*data);
        ListEvents events(*data);
        c.act(*data);
        EXPECT_EQ(events.take(), c.events);
        EXPECT_EQ(data->selectedIndex(), c.selected);
        if (!c.after.empty()) {
            EXPECT_EQ(QvTesting::idsOf(*data), c.after);
        }
    }
}

// Hidden and disabled behave as two independent bits. setState with one of them adds it to what is
// set, so hidden plus StateDisabled gives StateHiddenDisabled; setState with StateNormal clears
// both; setHidden touches the hidden bit alone and therefore brings StateHiddenDisabled back to
// StateDisabled.
TEST(DefaultListData, MergesStatesAndKeepsTheDisabledBitWhenShowing) {
    struct Case {
        ListItemState start;
        std::function<void(DefaultListData&)> change;
        ListItemState result;
    } cases[] = {
        {StateHidden, [](DefaultListData& d) { d.setState(0, StateDisabled); }, StateHiddenDisabled},
        {StateDisabled, [](DefaultListData& d) { d.setState(0, StateHidden); }, StateHiddenDisabled},
        {StateHiddenDisabled, [](DefaultListData& d) { d.setHidden(0, false); }, StateDisabled},
        {StateDisabled, [](DefaultListData& d) { d.setHidden(0, true); }, StateHiddenDisabled},
        {StateHiddenDisabled, [](DefaultListData& d) { d.setState(0, StateNormal); }, StateNormal},
        {StateHidden, [](DefaultListData& d) { d.setState(0, StateHidden); }, StateHidden},
        {StateNormal, [](DefaultListData& d) { d.setState(0, StateDisabled); }, StateDisabled},
    };
    for (const Case& c : cases) {
        SmartPtr<DefaultListData> data = listOf({L"A"});
        data->setState(0, c.start);
        c.change(*data);
        ListItemState state;
        // ASSERT, not EXPECT: a false return would leave state unset, and the next line would read
        // it.
        ASSERT_TRUE(data->getState(0, state));
        EXPECT_EQ(state, c.result) << "from " << c.start;
    }
    ListItemState untouched = StateHidden;
    EXPECT_FALSE(listOf({L"A"})->getState(1, untouched));
    EXPECT_EQ(untouched, StateHidden);
}

// isEnabled is not the opposite of disabled: a merely hidden item answers false as well. hasMask
// goes by the colour value, so four zero channels mean no mask.
TEST(DefaultListData, IsEnabledOnlyWhenFullyNormal) {
    DefaultListItem item(L"x", L"X");
    EXPECT_TRUE(item.isEnabled());
    item.setState(StateHidden);
    EXPECT_FALSE(item.isEnabled()) << "hidden counts as not enabled";
    EXPECT_TRUE(item.isHidden());
    item.setHidden(false);
    EXPECT_EQ(item.getState(), StateNormal);
    item.setMask(Colour(0, 0, 0, 0));
    EXPECT_FALSE(item.hasMask()) << "black with alpha 0 is no mask";
    item.setMask(Colour(0, 0, 0, 1));
    EXPECT_TRUE(item.hasMask());
}

// Mind the order: the item constructor takes the label before the id, while a pair given to the
// list holds the id first. Both are wide strings, so swapped arguments still compile.
TEST(DefaultListData, ConstructorsTakeIdAndLabelInTheirOwnOrders) {
    DefaultListItem item(L"Letter", L"A4");
    EXPECT_EQ(item.getLabel(), L"Letter");
    EXPECT_EQ(item.getId(), L"A4");
    DefaultListData fromPairs(std::vector<std::pair<std::wstring, std::wstring>>{{L"A4", L"Letter"}});
    EXPECT_EQ(fromPairs.at(L"A4").getLabel(), L"Letter");

    SmartPtr<Image> picture(new RawImage("chrome://pics/tray.png", size_t{0}));
    // From a picture the model takes the address as label and leaves the id empty. The same Image
    // object is kept, as the pointer comparison below shows.
    DefaultListData fromImages(std::vector<SmartPtr<Image>>{picture});
    ASSERT_EQ(fromImages.size(), 1u);
    EXPECT_EQ(fromImages.at(uint64_t(0)).getLabel(), L"chrome://pics/tray.png");
    EXPECT_EQ(fromImages.at(uint64_t(0)).getId(), L"");
    EXPECT_EQ(fromImages.at(uint64_t(0)).getImage().get(), picture.get());
}

TEST(DefaultListData, ReportsUnknownIdsAndIndexesWithTheirOwnErrors) {
    SmartPtr<DefaultListData> empty(new DefaultListData);
    EXPECT_EQ(empty->selectedIndex(), 0u);
    try {
        empty->setSelected(L"Letter");
        FAIL() << "no KeyError";
    } catch (const KeyError& e) {
        EXPECT_EQ(e.msg(), "Unknown Key: Letter");
    }
    try {
        // selectedIndex answers 0 for an empty model, the same as when the first entry is
        // selected. Fetching the item then throws, so the size has to be checked first.
        empty->selectedItem();
        FAIL() << "no out_of_range";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "invalid vector<T> subscript");
    }

    SmartPtr<DefaultListData> data = listOf({L"A", L"B"});
    ListEvents events(*data);
    EXPECT_THROW(data->at(2), std::out_of_range);
    // The first lookup uses "a", which is the label of entry A and differs from its id in case;
    // neither counts as a match. The listener must stay silent for the failing setters too.
    for (const std::function<void()>& byId : std::vector<std::function<void()>>{
             [&] { data->at(L"a"); }, [&] { data->getIndex(L"Z"); }, [&] { data->setSelected(L"Z"); },
             [&] { data->setLabel(L"Z", L"z"); }, [&] { data->setImage(L"Z", nullptr); },
             [&] { data->setState(L"Z", StateHidden); }, [&] { data->setHidden(L"Z", true); }})
        EXPECT_THROW(byId(), KeyError);
    EXPECT_TRUE(events.take().empty());
    data->setLabel(L"B", L"bee");
    EXPECT_EQ((*data)[L"B"].getLabel(), L"bee");
    EXPECT_EQ(events.take(), Lines{"upd 1"});
}

// Changes to the copy must neither reach the listener of the original nor alter its entries, so
// entries are copied and not shared.
TEST(DefaultListData, CloneCopiesEntriesAndSelectionButNoConnection) {
    SmartPtr<DefaultListData> data = listOf({L"A", L"B", L"C"});
    data->setSelectedIndex(2);
    data->setHidden(1, true);
    ListEvents events(*data);
    SmartPtr<DefaultListData> copy(data->clone());
    EXPECT_EQ(QvTesting::idsOf(*copy), QvTesting::idsOf(*data));
    EXPECT_EQ(copy->selectedIndex(), 2u);
    EXPECT_TRUE(copy->at(1).isHidden());
    copy->setLabel(0, L"changed");
    copy->push_back(std::wstring(L"D"));
    EXPECT_TRUE(events.take().empty());
    EXPECT_EQ(data->at(uint64_t(0)).getLabel(), L"a");
    EXPECT_EQ(data->size(), 3u);
}

TEST(DefaultListData, EntriesKeepTheirAddressesUntilRemoved) {
    SmartPtr<DefaultListData> data = listOf({L"A", L"B"});
    // The raw pointer has to survive 200 insertions at the front, which push B from index 1 to
    // 201, and one removal, which brings it back to 200. Entries held by value in a growing vector
    // would move and leave it dangling.
    ListItem* b = &data->at(L"B");
    for (int i = 0; i < 200; ++i)
        data->insert(DefaultListItem(L"x", L"X" + std::to_wstring(i)), 0);
    data->remove(0);
    EXPECT_EQ(b->getLabel(), L"b");
    EXPECT_EQ(b, &data->at(L"B"));
}

// An entry is still there while the removal's slots run, and a slot's error ends the operation
// with what it had changed so far.
class RemovalWatcher : public SignalTarget {
public:
    explicit RemovalWatcher(DefaultListData& d) : data(d) {
        d.onContentChange.connect(this, &RemovalWatcher::onContent);
    }
    void onContent(ListDataEventArg arg) {
        seen = data.at(arg.index).getId();
        if (fail)
            throw Exception("Test", "slot failed");
    }
    DefaultListData& data;
    std::wstring seen;
    bool fail = false;
};

// The first removal takes the last entry, B, whose index would be invalid in the slot if the entry
// had gone already. In the second the slot throws: the exception comes out of remove(), and A is
// still in the model.
TEST(DefaultListData, RemovalSlotsSeeTheEntryAndTheirErrorsStopTheRemoval) {
    SmartPtr<DefaultListData> data = listOf({L"A", L"B"});
    RemovalWatcher watcher(*data);
    data->remove(1);
    EXPECT_EQ(watcher.seen, L"B");
    watcher.fail = true;
    EXPECT_THROW(data->remove(0), Exception);
    EXPECT_EQ(data->size(), 1u) << "the entry stays when a slot fails";
}

} // namespace
