// The popup menu peer on the window manager: the native menu it builds for each generation, the
// choice reported back, a dismissal, and no menu left behind.
#include "qvplatform/Menus.h"
#include "sdk/tests/support/Win32Peers.h"
#include "testing/CaptureLogger.h"
#include "ui/components/lists/PopupMenu.h"
#include "ui/components/peers/win32/Win32PopupMenu.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Qvist;
using namespace Qvist::XUL;
using namespace QvPlatform::Windows;
namespace Menus = QvPlatform::Menus;

namespace {

using Style = DefaultPopupMenuV3ItemStyle;

// onMenu and onSelect write to the same list, so a test that has to tell their signals apart uses
// two objects. Labels are stored as copies and stay readable after the menu is gone.
struct Chosen : SignalTarget {
    std::vector<uint64_t> indexes;
    std::vector<std::wstring> items;
    std::vector<Point> positions;
    void onMenu(PopupMenuDataEventArg arg) { indexes.push_back(arg.index); }
    void onItem(PopupMenuV3EventArg& arg) {
        items.push_back(arg.item.getLabel());
        positions.push_back(arg.position);
    }
    void onSelect(PopupMenuDataEventArgV2& arg) { indexes.push_back(arg.index); }
};

bool menuLive() {
    return QvTesting::liveCount("menu") > 0;
}

// A third-generation level of plain items named by `labels`.
SmartPtr<DefaultPopupMenuV3Data> level(const std::vector<std::wstring>& labels) {
    SmartPtr<DefaultPopupMenuV3Data> data(new DefaultPopupMenuV3Data);
    for (const std::wstring& label : labels)
        data->push_back(label, label, Style::Plain);
    return data;
}

class Win32Menu : public QvTesting::Win32PeerTest {
protected:
    void TearDown() override {
        // Reset here and not in the tests, so that a capturing logger is removed even when an
        // ASSERT ends a test early.
        Services::Logger::setInstance(nullptr);
        QvTesting::Win32PeerTest::TearDown();
    }
    // `menu` realised next to a control it belongs to; the control is the target of `show`.
    template <class M> M& attach(SmartPtr<M> menu) {
        QvTesting::TestBox& h = keep(host());
        SmartPtr<QvTesting::TestLeaf> leaf = control("target");
        // Control and menu both join the host before realise, so one call covers them.
        h.addChild(leaf);
        target = leaf.get();
        h.addChild(SmartPtr<Visible>(menu.get()));
        QvTesting::realise(h);
        // Ties the menu to the control, which is what lets a right click on the control open it.
        target->setPopupMenu(menu.get());
        // Connected for each attached menu, whatever its generation, so a test can also check that
        // this signal stayed silent.
        target->popupMenuSelected.connect(&chosen, &Chosen::onMenu);
        return *menu;
    }
    // Shows the menu for the target; the user's turn sees the tracked menu and then answers. No
    // menu outlives the call.
    void show(PopupMenu& menu, std::function<void()> answer) {
        // showMenu does not return until the menu is closed, so the menu can only be inspected
        // from this callback. The entries are copied into seen before answer() ends the tracking,
        // because the menus no longer exist afterwards.
        installUser([this, answer](const LoopTurn&) {
            seen = Menus::tracked();
            trackedAt = Menus::trackedAt();
            EXPECT_TRUE(menuLive());
            answer();
        });
        menu.showMenu(target, 40, 50);
        // Removes the callback, which refers to the fixture and often to locals of the calling
        // test.
        installUser({});
        EXPECT_FALSE(menuLive()) << "every menu is destroyed after showMenu";
    }

    // Null until attach() has run, so attach() has to come before show().
    Visible* target = nullptr;
    std::vector<Menus::Entry> seen;
    POINT trackedAt{};
    Chosen chosen;
};

// Items "One", "Two" (hidden, disabled) and "Three" (disabled), the second selected.
SmartPtr<DefaultPopupMenuData> firstGeneration() {
    SmartPtr<DefaultPopupMenuData> data(new DefaultPopupMenuData);
    data->push_back(DefaultPopupMenuItem(L"One", L"1"));
    data->push_back(DefaultPopupMenuItem(L"Two", true, false, L"2"));
    data->push_back(DefaultPopupMenuItem(L"$short_key;Three", true, false, L"3"));
    data->setHidden(1, true);
    // The starting selection is the hidden item, index 1. A dismissal has to leave 1, while
    // choosing Three gives 2, so the two outcomes cannot be confused.
    data->setSelectedIndex(1);
    return data;
}

TEST_F(Win32Menu, ARightClickShowsAFirstGenerationMenuNumberedByModelIndex) {
    SmartPtr<DefaultPopupMenuData> data = firstGeneration();
    attach(SmartPtr<PopupMenu>(new PopupMenu(toolkit, SmartPtr<PopupMenuData>(data.get()))));
    // Gives the control a known place and a size that is not empty, so that the click has a centre
    // to land on.
    peerOf<Win32Peer>(*target).setPosition(Position(10, 10));
    peerOf<Win32Peer>(*target).setSize(Dimension(80, 30));
    // show() is not used here because the menu has to open through the click and not through a
    // direct showMenu call.
    installUser([this](const LoopTurn&) {
        seen = Menus::tracked();
        trackedAt = Menus::trackedAt();
        Menus::choosePath({L"Three"});
    });
    rightClick(hwndOf(*target));
    pump();
    installUser({});
    // The hidden item is left out but keeps its number; a disabled item and a check box of this
    // generation are shown as a plain item; the access-key marker is gone.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].text, L"One");
    // An entry's number is its model index plus one: One is index 0 and gets 1, Three is index 2
    // and gets 3. The gap at 2 belongs to the hidden item.
    EXPECT_EQ(seen[0].id, 1u);
    EXPECT_EQ(seen[1].text, L"Three");
    EXPECT_EQ(seen[1].id, 3u);
    // MF_STRING is 0, so equality here rules out a check mark, greying and every other flag.
    EXPECT_EQ(seen[1].flags, static_cast<UINT>(MF_STRING));
    RECT window{};
    GetWindowRect(hwndOf(*target), &window);
    EXPECT_EQ(trackedAt.x, (window.left + window.right) / 2) << "opened where the user clicked";
    EXPECT_EQ(data->selectedIndex(), 2u);
    EXPECT_EQ(chosen.indexes, (std::vector<uint64_t>{2}));
    EXPECT_FALSE(menuLive());
}

TEST_F(Win32Menu, DismissingReportsNothingAndChangesNothing) {
    SmartPtr<DefaultPopupMenuData> data = firstGeneration();
    PopupMenu& menu =
        attach(SmartPtr<PopupMenu>(new PopupMenu(toolkit, SmartPtr<PopupMenuData>(data.get()))));
    show(menu, [] { Menus::dismiss(); });
    // Shows that the menu really was open, so the silence checked below is due to the dismissal.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(data->selectedIndex(), 1u);
    EXPECT_TRUE(chosen.indexes.empty());
}

TEST_F(Win32Menu, WithoutAScriptedUserTheMenuIsDismissed) {
    SmartPtr<DefaultPopupMenuData> data = firstGeneration();
    PopupMenu& menu =
        attach(SmartPtr<PopupMenu>(new PopupMenu(toolkit, SmartPtr<PopupMenuData>(data.get()))));
    // Called directly with no callback installed; the call has to come back by itself and leave
    // the selection at 1.
    menu.showMenu(target, 1, 2);
    EXPECT_EQ(data->selectedIndex(), 1u);
    EXPECT_TRUE(chosen.indexes.empty());
    EXPECT_FALSE(menuLive());
}

TEST_F(Win32Menu, ASecondGenerationMenuReportsTheIndexThroughItsOwnSignal) {
    SmartPtr<DefaultPopupMenuData> data = firstGeneration();
    auto& menu = attach(SmartPtr<PopupMenuV2>(new PopupMenuV2(toolkit, SmartPtr<PopupMenuData>(data.get()))));
    // A second receiver keeps this menu's own signal apart from the component's signal, which
    // attach() connects to chosen.
    Chosen own;
    menu.onSelect.connect(&own, &Chosen::onSelect);
    // Number 3 is model index 2, and the index is what gets reported.
    show(menu, [] { Menus::chooseId(3); });
    EXPECT_EQ(own.indexes, (std::vector<uint64_t>{2}));
    EXPECT_TRUE(chosen.indexes.empty()) << "the component's signal is the first generation's";
    // Unlike the first generation, this one reports the choice without storing it in the model.
    EXPECT_EQ(data->selectedIndex(), 1u);
}

// Top: T0, T1 (sub-menu: M0, M1 disabled, M2 (sub-menu: Deep, checked), M3 hidden, M4 checked
// and disabled).
struct ThirdGeneration {
    // The order of insertion fixes the indexes that the expected numbers rest on: M0 to M4 are 0
    // to 4, under T1 at index 1.
    SmartPtr<DefaultPopupMenuV3Data> top = level({L"T0"});
    SmartPtr<DefaultPopupMenuV3Data> middle = level({L"M0"});
    SmartPtr<DefaultPopupMenuV3Data> deepest = new DefaultPopupMenuV3Data;
    ThirdGeneration() {
        deepest->push_back(L"Deep", L"d", Style::Checked);
        middle->push_back(L"M1", L"m1", Style::Disabled);
        middle->push_back(withSub(L"M2", deepest));
        middle->push_back(L"M3", L"m3", Style::Hidden);
        middle->push_back(L"M4", L"m4", Style::Checked | Style::Disabled);
        top->push_back(withSub(L"T1", middle));
    }
    static DefaultPopupMenuV3Item withSub(const std::wstring& label, SmartPtr<DefaultPopupMenuV3Data> sub) {
        DefaultPopupMenuV3Item item(label, label, Style::Plain);
        item.setSubMenu(sub);
        return item;
    }
};

TEST_F(Win32Menu, AThirdGenerationMenuShowsItsTreeWithPathNumbersAndFlags) {
    ThirdGeneration model;
    auto& menu =
        attach(SmartPtr<PopupMenuV3>(new PopupMenuV3(toolkit, SmartPtr<PopupMenuData>(model.top.get()))));
    menu.onItemSelect.connect(&chosen, &Chosen::onItem);
    show(menu, [] { Menus::choosePath({L"T1", L"M2", L"Deep"}); });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].id, 1u);
    EXPECT_EQ(seen[1].flags, static_cast<UINT>(MF_POPUP));
    const std::vector<Menus::Entry>& middle = seen[1].sub;
    ASSERT_EQ(middle.size(), 4u) << "the hidden item is left out";
    // Each level adds two decimal digits holding index plus one. M4 is index 4 under T1 at index
    // 1, so 2 * 100 + 5 = 205, and the hidden M3 uses up 204. An entry that opens a sub-menu is
    // expected with id 0.
    const struct {
        const wchar_t* text;
        UINT flags;
        UINT_PTR id;
    } expected[] = {
        {L"M0", MF_STRING, 201},
        {L"M1", MF_GRAYED, 202},
        {L"M2", MF_POPUP, 0},
        {L"M4", MF_CHECKED | MF_GRAYED, 205},
    };
    for (size_t i = 0; i < middle.size(); ++i) {
        EXPECT_EQ(middle[i].text, expected[i].text);
        EXPECT_EQ(middle[i].flags, expected[i].flags) << "item " << i;
        EXPECT_EQ(middle[i].id, expected[i].id) << "item " << i;
    }
    ASSERT_EQ(middle[2].sub.size(), 1u);
    EXPECT_EQ(middle[2].sub[0].id, 20301u);
    EXPECT_EQ(middle[2].sub[0].flags, static_cast<UINT>(MF_CHECKED)) << "a checked item shows its mark";
    // 20301 is item 0 of the sub-menu of item 2 of the sub-menu of item 1; its mark is inverted.
    EXPECT_EQ(chosen.items, (std::vector<std::wstring>{L"Deep"}));
    EXPECT_FALSE(model.deepest->itemAt(0).isChecked()) << "reported unchecked";
    ASSERT_EQ(chosen.positions.size(), 1u);
    // The event carries the coordinates that show() passed to showMenu.
    EXPECT_EQ(chosen.positions[0], Point(40, 50));
    EXPECT_EQ(trackedAt.x, 40);
    EXPECT_EQ(trackedAt.y, 50);
}

TEST_F(Win32Menu, AGreyedItemCannotBeChosen) {
    ThirdGeneration model;
    auto& menu =
        attach(SmartPtr<PopupMenuV3>(new PopupMenuV3(toolkit, SmartPtr<PopupMenuData>(model.top.get()))));
    menu.onItemSelect.connect(&chosen, &Chosen::onItem);
    // Both start as true, so a false result can only come from the calls in the callback and not
    // from a callback that did not run.
    bool byPath = true, byId = true;
    show(menu, [&] {
        byPath = Menus::choosePath({L"T1", L"M1"});
        // 205 is M4, which is both checked and disabled, so this tries a greyed item by number
        // after trying M1 by path.
        byId = Menus::chooseId(205);
        Menus::dismiss();
    });
    EXPECT_FALSE(byPath);
    EXPECT_FALSE(byId);
    EXPECT_TRUE(chosen.items.empty());
    // Choosing a checked item inverts its mark, as with Deep in the test above, so a mark still
    // set shows that M4 was not acted on.
    EXPECT_TRUE(model.middle->itemAt(4).isChecked());
}

TEST_F(Win32Menu, NumbersDecodeToTheirItemsAndOthersToNone) {
    ThirdGeneration model;
    const struct {
        uint32_t number;
        const wchar_t* label; // null: no item
    } cases[] = {
        {1, L"T0"},       {2, L"T1"},       {201, L"M0"}, {203, L"M2"},
        {205, L"M4"},     {20301, L"Deep"}, {3, nullptr}, // past the top level
        {101, nullptr},                                   // item 0 has no sub-menu
        {206, nullptr},                                   // past the middle level
        {20302, nullptr},                                 // past the deepest level
        {100, nullptr},                                   // a 100th item
        {20001, nullptr},                                 // a zero digit
    };
    // decode() works on the model alone, so no menu is shown. It splits the number into pairs from
    // the right: 20301 is 2, 03, 01, which leads to T1, M2 and Deep. A number that stops early
    // yields the item that owns the sub-menu, so 2 gives T1.
    for (const auto& c : cases) {
        PopupMenuV3Item* item = Win32PopupMenu::decode(*model.top, c.number);
        if (c.label) {
            ASSERT_NE(item, nullptr) << c.number;
            EXPECT_EQ(item->getLabel(), c.label) << c.number;
        } else {
            EXPECT_EQ(item, nullptr) << c.number;
        }
    }
}

// Two digits per level cannot express a 100th item: 100 would read as the pair 1 followed by 00.
TEST_F(Win32Menu, AThirdGenerationLevelHoldsAtMostNinetyNineItems) {
    std::vector<std::wstring> labels;
    for (int i = 0; i < 120; ++i)
        labels.push_back(L"I" + std::to_wstring(i));
    SmartPtr<DefaultPopupMenuV3Data> top = level(labels);
    // Installed before the menu is shown, because the warning is written while the levels are
    // built.
    SmartPtr<QvTesting::CaptureLogger> log = QvTesting::CaptureLogger::install("warning");
    auto& menu = attach(SmartPtr<PopupMenuV3>(new PopupMenuV3(toolkit, SmartPtr<PopupMenuData>(top.get()))));
    menu.onItemSelect.connect(&chosen, &Chosen::onItem);
    show(menu, [] { Menus::chooseId(99); });
    ASSERT_EQ(seen.size(), 99u);
    // I98 is index 98 and gets number 99, the last that fits; I99 to I119 are dropped.
    EXPECT_EQ(seen.back().text, L"I98");
    EXPECT_EQ(seen.back().id, 99u);
    EXPECT_EQ(chosen.items, (std::vector<std::wstring>{L"I98"}));
    // One warning for the whole level, not one for each of the 21 items left out.
    EXPECT_EQ(log->count("Popup menu level of 120 items: the items after the 99th are left out"), 1u)
        << log->text();
}

TEST_F(Win32Menu, AnItemWhoseNumberNeedsMoreThanThirtyTwoBitsIsLeftOut) {
    // Item 50 of the top level, then item 0 four levels down: 5101010101 does not fit.
    std::vector<std::wstring> labels(51, L"t");
    SmartPtr<DefaultPopupMenuV3Data> top = level(labels);
    SmartPtr<DefaultPopupMenuV3Data> parent = top;
    // Builds the chain 51, 5101, 510101, 51010101, 5101010101. The limit is 4294967295, so the
    // fourth number still fits and the fifth does not.
    for (int depth = 0; depth < 4; ++depth) {
        SmartPtr<DefaultPopupMenuV3Data> sub = level({L"s"});
        // The last item is index 50 on the first pass and the single item of the level on later
        // ones. A cast to a reference throws if the type is wrong instead of giving null.
        dynamic_cast<DefaultPopupMenuV3Item&>(parent->itemAt(parent->size() - 1)).setSubMenu(sub);
        parent = sub;
    }
    SmartPtr<QvTesting::CaptureLogger> log = QvTesting::CaptureLogger::install("warning");
    auto& menu = attach(SmartPtr<PopupMenuV3>(new PopupMenuV3(toolkit, SmartPtr<PopupMenuData>(top.get()))));
    show(menu, [] { Menus::dismiss(); });
    ASSERT_EQ(seen.size(), 51u);
    // Starts at the entry numbered 51; three steps down lead to 51010101, the deepest item that
    // still has a number.
    const Menus::Entry* fourth = &seen[50];
    for (int depth = 0; depth < 3; ++depth) {
        ASSERT_EQ(fourth->sub.size(), 1u) << depth;
        fourth = &fourth->sub[0];
    }
    // The fourth item keeps its sub-menu entry even though nothing could be put into that
    // sub-menu.
    EXPECT_EQ(fourth->flags, static_cast<UINT>(MF_POPUP));
    EXPECT_TRUE(fourth->sub.empty()) << "the fifth level's item is left out";
    EXPECT_EQ(log->count("Popup menu nested too deeply: the items from number 5101010101 on are left out"),
              1u)
        << log->text();
}

// A model whose size says one item more than it holds, as one changed while it was read.
struct Shrunk : DefaultPopupMenuV3Data {
    // A loop up to size() reads one index past the end, which the test below expects to surface as
    // std::out_of_range.
    uint64_t size() const override { return items.size() + 1; }
};

TEST_F(Win32Menu, AModelErrorWhileBuildingPropagatesAndLeavesNoMenu) {
    // Holds one real item, so building gets past index 0 and fails at index 1, when the sub-menu
    // is already partly filled.
    SmartPtr<DefaultPopupMenuV3Data> sub(new Shrunk);
    sub->push_back(L"S0", L"s0", Style::Plain);
    SmartPtr<DefaultPopupMenuV3Data> top = level({L"T0"});
    DefaultPopupMenuV3Item withSub(L"T1", L"t1", Style::Plain);
    withSub.setSubMenu(sub);
    // T0 comes first, so the failure strikes while the top menu has an entry and its sub-menu is
    // under construction. Both have to be destroyed on the way out.
    top->push_back(withSub);
    auto& menu = attach(SmartPtr<PopupMenuV3>(new PopupMenuV3(toolkit, SmartPtr<PopupMenuData>(top.get()))));
    bool tracked = false;
    // Would set the flag if tracking began; the exception has to come earlier, while the menu is
    // being built.
    installUser([&](const LoopTurn&) { tracked = true; });
    // Not called through show(), where the exception would skip the line that removes the
    // callback.
    EXPECT_THROW(menu.showMenu(target, 0, 0), std::out_of_range);
    installUser({});
    EXPECT_FALSE(tracked);
    EXPECT_FALSE(menuLive()) << "the menu and its sub-menu are destroyed";
}

TEST_F(Win32Menu, AnEmptyLabelIsStillATextEntry) {
    SmartPtr<DefaultPopupMenuV3Data> top = level({L"", L"B"});
    auto& menu = attach(SmartPtr<PopupMenuV3>(new PopupMenuV3(toolkit, SmartPtr<PopupMenuData>(top.get()))));
    show(menu, [] { Menus::dismiss(); });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].text, L"");
    // MF_STRING alone means that the blank entry is neither a separator nor greyed, and it still
    // takes number 1 like any first item.
    EXPECT_EQ(seen[0].flags, static_cast<UINT>(MF_STRING));
    EXPECT_EQ(seen[0].id, 1u);
}

TEST_F(Win32Menu, AComponentWithoutAWin32PeerGetsNoMenu) {
    SmartPtr<DefaultPopupMenuData> data = firstGeneration();
    PopupMenu& menu =
        attach(SmartPtr<PopupMenu>(new PopupMenu(toolkit, SmartPtr<PopupMenuData>(data.get()))));
    bool asked = false;
    installUser([&](const LoopTurn&) { asked = true; });
    // Not added to the host, so it is not realised and has no peer to own a menu.
    SmartPtr<QvTesting::TestLeaf> unrealised = control("lonely");
    menu.showMenu(unrealised.get(), 0, 0);
    // A null component is treated like one without a peer: the call returns without throwing or
    // opening a menu.
    menu.showMenu(nullptr, 0, 0);
    EXPECT_FALSE(asked);
    EXPECT_FALSE(menuLive());
}

} // namespace
