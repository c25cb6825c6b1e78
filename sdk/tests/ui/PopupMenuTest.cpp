/*
 * Exercises three generations of popup menu against a recording peer that is told beforehand which
 * item the user will pick. A test builds a model, realises the menu, scripts a choice with
 * willChoose and calls showMenu, which reports through a signal before it returns. The first
 * generation signals on the owner widget, the second and third on the menu itself. The slots of
 * Reports flatten each signal into one text line, so a single comparison checks both which signals
 * came and in what order. The last two tests need no toolkit and check the item style flags and
 * the selection rules of the list model.
 */
#include "sdk/tests/support/ListWidgets.h"
#include "ui/components/lists/PopupMenu.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qvist;
using namespace Qvist::XUL;
using QvTesting::RecordingPopupMenuPeer;
using Lines = std::vector<std::string>;
using Style = DefaultPopupMenuV3ItemStyle;

namespace {

// Notes every report of a choice, whichever way it comes.
class Reports : public SignalTarget {
public:
    void onOwner(PopupMenuDataEventArg arg) {
        lines.push_back("owner " + std::to_string(arg.index) + " type " + std::to_string(int(arg.type)));
    }
    // The component noted here is the widget the menu was shown for, so its id reads "owner" in
    // these tests, not "menu".
    void onV2(PopupMenuDataEventArgV2& arg) {
        lines.push_back("v2 " + std::to_string(arg.index) + " " + narrow(arg.component->getId()) + " at " +
                        std::to_string(int(arg.position.x)) + "," + std::to_string(int(arg.position.y)));
    }
    void onV3(PopupMenuV3EventArg& arg) {
        // Runs before the item is read, so a test can grow the model in the middle of the signal
        // and then see whether arg.item still holds.
        if (addItems)
            addItems();
        lines.push_back("v3 " + narrow(arg.item.getValue()) + " checked " +
                        std::to_string(arg.item.isChecked()) + " at " + std::to_string(int(arg.position.x)));
    }
    Lines lines;
    std::function<void()> addItems;
};

class PopupMenus : public QvTesting::ListWidgetTest {
protected:
    // The id has to be set before realising, because the tests look up the peer's calls under
    // "menu". The returned peer belongs to the realised menu, so the caller must keep the menu
    // alive while using it.
    template <class M> RecordingPopupMenuPeer& shown(SmartPtr<M> menu) {
        menu->setId(L"menu");
        realise(menu);
        return peerOf<RecordingPopupMenuPeer>(*menu);
    }
    SmartPtr<QvTesting::TestLeaf> owner = leaf("owner");
    Reports reports;
};

TEST_F(PopupMenus, TheFirstGenerationSelectsInTheModelAndTellsTheOwner) {
    SmartPtr<PopupMenu> menu(new PopupMenu(toolkit, {{L"a", L"Apple"}, {L"b", L"Banana"}}));
    owner->popupMenuSelected.connect(&reports, &Reports::onOwner);
    RecordingPopupMenuPeer& peer = shown(menu);
    // A choice is a path of item indexes and serves one showMenu; here {1} means Banana.
    peer.willChoose({1});
    menu->showMenu(owner.get(), 30, 40);
    EXPECT_EQ(menu->getData()->selectedIndex(), 1u);
    EXPECT_EQ(reports.lines, Lines{"owner 1 type 2"});
    EXPECT_EQ(log().of("menu").back(), "showMenu owner 30,40");
    // No choice is scripted for this second call, so nothing is selected and the report count
    // stays at 1.
    menu->showMenu(owner.get(), 1, 1); // dismissed
    EXPECT_EQ(reports.lines.size(), 1u);
}

TEST_F(PopupMenus, TheSecondGenerationReportsComponentAndPositionAndLeavesTheModel) {
    SmartPtr<DefaultPopupMenuData> data(new DefaultPopupMenuData);
    data->push_back(L"Apple", L"a");
    data->push_back(L"Banana", L"b");
    SmartPtr<PopupMenuV2> menu(new PopupMenuV2(toolkit, data));
    menu->onSelect.connect(&reports, &Reports::onV2);
    // Connected only to prove silence: if this generation also signalled on the owner, an "owner"
    // line would join the expected single "v2" line.
    owner->popupMenuSelected.connect(&reports, &Reports::onOwner);
    shown(menu).willChoose({1});
    menu->showMenu(owner.get(), 12, 34);
    EXPECT_EQ(reports.lines, Lines{"v2 1 owner at 12,34"});
    // Item 1 was chosen, yet the model still says 0: a slot that wants the choice kept in the
    // model has to store it itself.
    EXPECT_EQ(data->selectedIndex(), 0u);
}

TEST_F(PopupMenus, TheThirdGenerationTogglesCheckMarksFirstAndReportsSubMenuItems) {
    SmartPtr<DefaultPopupMenuV3Data> sub(new DefaultPopupMenuV3Data);
    sub->push_back(L"Deep", L"deep", Style::Plain);
    SmartPtr<DefaultPopupMenuV3Data> data(new DefaultPopupMenuV3Data);
    data->push_back(L"Check", L"check", Style::Checked);
    DefaultPopupMenuV3Item more(L"More", L"more", Style::Plain);
    // The sub-menu is set on the item before it is pushed, so the entry in the model already
    // carries it.
    more.setSubMenu(sub);
    data->push_back(more);
    SmartPtr<PopupMenuV3> menu(new PopupMenuV3(toolkit, data));
    menu->onItemSelect.connect(&reports, &Reports::onV3);
    RecordingPopupMenuPeer& peer = shown(menu);
    peer.willChoose({0});
    menu->showMenu(owner.get(), 5, 6);
    // A longer path walks into sub-menus: 1 is More in the main menu, 0 is Deep in its sub-menu.
    // The report then names Deep and not More.
    peer.willChoose({1, 0});
    menu->showMenu(owner.get(), 7, 8);
    // Check was built as checked, so "checked 0" shows that the mark is toggled before the signal
    // goes out. A slot therefore sees the new state, the same one the model holds afterwards.
    EXPECT_EQ(reports.lines, (Lines{"v3 check checked 0 at 5", "v3 deep checked 0 at 7"}));
    EXPECT_FALSE(data->itemAt(0).isChecked());
}

TEST_F(PopupMenus, ASlotThatAddsItemsCanStillReadTheChosenItem) {
    SmartPtr<DefaultPopupMenuV3Data> data(new DefaultPopupMenuV3Data);
    data->push_back(L"First", L"first", Style::Unchecked);
    SmartPtr<PopupMenuV3> menu(new PopupMenuV3(toolkit, data));
    // A hundred additions are enough to make a growing array move its elements, so a bare
    // reference into the model's storage would be left dangling by the time the slot reads the
    // item.
    reports.addItems = [&] {
        for (int i = 0; i < 100; ++i)
            data->push_back(L"Added", L"added", Style::Plain);
    };
    menu->onItemSelect.connect(&reports, &Reports::onV3);
    shown(menu).willChoose({0});
    menu->showMenu(owner.get(), 0, 0);
    // First began unchecked and reads 1 here, so the item seen after the additions is still the
    // chosen one, with its mark already toggled.
    EXPECT_EQ(reports.lines, Lines{"v3 first checked 1 at 0"});
}

TEST_F(PopupMenus, AnUnrealisedMenuShowsNothingAndReportsNothing) {
    SmartPtr<PopupMenu> menu(new PopupMenu(toolkit, {{L"a", L"Apple"}}));
    owner->popupMenuSelected.connect(&reports, &Reports::onOwner);
    // The menu was never realised and has no peer to show, so the call must return quietly, with
    // neither a signal nor a logged peer call.
    menu->showMenu(owner.get(), 1, 2);
    EXPECT_TRUE(reports.lines.empty());
    EXPECT_TRUE(log().calls().empty());
    // The model is handed over as the older type. The constructor accepts it, but getData then
    // gives null, so code that passes in a general list model has to check the result.
    SmartPtr<PopupMenuV3> v3(new PopupMenuV3(toolkit, menu->getData()));
    EXPECT_TRUE(v3->getData().isNull()) << "a first-generation model is no third-generation one";
}

TEST(DefaultPopupMenuV3Item, StyleFlagsSetCheckBoxCheckMarkEnabledAndHidden) {
    struct Case {
        Style style;
        bool checkbox, checked, enabled, hidden;
    } cases[] = {
        {Style::Plain, false, false, true, false},
        {Style::Checked, true, true, true, false},
        {Style::Unchecked, true, false, true, false},
        {Style::Checked | Style::Disabled, true, true, false, false},
        {Style::Checked | Style::Unchecked, true, false, true, false}, // applied in order
        {Style::Hidden, false, false, true, true},
    };
    // The combined rows show that the flags are independent where they can be: Disabled leaves the
    // check mark alone, and Hidden leaves the item enabled.
    for (const Case& c : cases) {
        DefaultPopupMenuV3Item item(L"l", L"v", c.style);
        SCOPED_TRACE(int(c.style));
        EXPECT_EQ(item.hasCheckbox(), c.checkbox);
        EXPECT_EQ(item.isChecked(), c.checked);
        EXPECT_EQ(item.isEnabled(), c.enabled);
        EXPECT_EQ(item.isHidden(), c.hidden);
    }
}

TEST(DefaultPopupMenuData, ClampsItsSelectionToZero) {
    DefaultPopupMenuData data({{L"a", L"Apple"}, {L"b", L"Banana"}, {L"c", L"Cherry"}});
    EXPECT_EQ(data.at(0).getValue(), L"a");
    EXPECT_EQ(data.at(0).getLabel(), L"Apple");
    // Index 7 is past the three entries and falls back to 0, not to the nearest valid index, 2.
    data.setSelectedIndex(7);
    EXPECT_EQ(data.selectedIndex(), 0u);
    data.setSelectedIndex(2);
    // An index outside the list is ignored when hiding, and the selection at 2 is left alone.
    data.setHidden(9, true);
    EXPECT_EQ(data.selectedIndex(), 2u);
    // Hiding the selected entry moves the selection to 0, but the entry keeps its place in the
    // model, as at(2) shows below.
    data.setHidden(2, true);
    EXPECT_EQ(data.selectedIndex(), 0u);
    EXPECT_TRUE(data.at(2).isHidden());
    data.setSelectedIndex(1);
    // Removing the selected entry also resets the selection. Two entries remain, so index 2 is now
    // out of range, and at throws where the setters above tolerate a bad index.
    data.remove(1);
    EXPECT_EQ(data.selectedIndex(), 0u);
    EXPECT_EQ(data.size(), 2u);
    EXPECT_THROW(data.at(2), std::out_of_range);
}

} // namespace
