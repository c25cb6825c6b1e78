// Menus and popup menus: the tree a program builds, TrackPopupMenu answered by the scripted user
// (the chosen number, a dismissal, the owner's WM_COMMAND), and menus in the census until
// destroyed with their sub-menus.
#include "qvplatform/Menus.h"
#include "testing/UiTest.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace QvPlatform::Windows;
namespace Menus = QvPlatform::Menus;

namespace {

class MenuTest : public QvTesting::UiTest {
protected:
    // Reads the census of live menus; the tests compare it before and after DestroyMenu to show
    // that nothing stays behind.
    static size_t liveMenus() { return QvTesting::liveCount("menu"); }
    // "Open" (7), "Recent" (sub-menu: "a.xml" 0x80000001, "b.xml" greyed 8) and "Checked" (9).
    static HMENU fileMenu() {
        // The sub-menu is built first because its handle is the value the "Recent" item carries.
        // Once appended it belongs to the parent, so a caller destroys just the handle returned
        // here.
        HMENU recent = CreateMenu();
        // This id has its top bit set, so it shows up any narrowing or sign trouble: read as a
        // BOOL, 0x80000001 is a negative number.
        AppendMenuW(recent, MF_STRING, 0x80000001u, L"a.xml");
        AppendMenuW(recent, MF_STRING | MF_GRAYED, 8, L"b.xml");
        HMENU menu = CreatePopupMenu();
        AppendMenuW(menu, MF_STRING, 7, L"Open");
        AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(recent), L"Recent");
        AppendMenuW(menu, MF_STRING | MF_CHECKED, 9, L"Checked");
        return menu;
    }
};

TEST_F(MenuTest, TheTreeReadsBackAsAppended) {
    HMENU menu = fileMenu();
    std::vector<Menus::Entry> tree = Menus::tree(menu);
    ASSERT_EQ(tree.size(), 3u);
    EXPECT_EQ(tree[0].text, L"Open");
    EXPECT_EQ(tree[0].id, 7u);
    EXPECT_EQ(tree[1].flags, static_cast<UINT>(MF_POPUP));
    // The popup item was appended with a handle where an id usually goes; the tree reports 0 for
    // it and puts the content in sub.
    EXPECT_EQ(tree[1].id, 0u);
    ASSERT_EQ(tree[1].sub.size(), 2u);
    EXPECT_EQ(tree[1].sub[1].flags, static_cast<UINT>(MF_GRAYED));
    EXPECT_EQ(tree[2].flags, static_cast<UINT>(MF_CHECKED));
    // Two menus are alive, the popup and "Recent", though only the popup is destroyed below.
    EXPECT_EQ(liveMenus(), 2u);
    EXPECT_TRUE(DestroyMenu(menu));
    EXPECT_EQ(liveMenus(), 0u) << "the sub-menu goes with its parent";
}

TEST_F(MenuTest, TrackingReturnsWhatTheUserDid) {
    struct Case {
        const char* what;
        std::function<bool()> answer;
        bool answered;
        BOOL result;
    };
    const Case cases[] = {
        {"by id, all 32 bits", [] { return Menus::chooseId(0x80000001u); }, true,
         static_cast<BOOL>(0x80000001u)},
        {"by path", [] { return Menus::choosePath({L"Open"}); }, true, 7},
        {"by path into a sub-menu",
         [] {
             return Menus::choosePath({L"Recent", L"a.xml"});
         },
         true, static_cast<BOOL>(0x80000001u)},
        {"a greyed item",
         [] {
             return Menus::choosePath({L"Recent", L"b.xml"});
         },
         false, 0},
        {"a greyed item by id", [] { return Menus::chooseId(8); }, false, 0},
        {"a sub-menu", [] { return Menus::choosePath({L"Recent"}); }, false, 0},
        {"no such text", [] { return Menus::choosePath({L"Close"}); }, false, 0},
        {"no such id", [] { return Menus::chooseId(1234); }, false, 0},
    };
    HWND owner = makeTopLevel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HMENU menu = fileMenu();
        // Starts as the opposite of the expected value, so the check fails if the scripted user
        // never gets a turn.
        bool answered = !c.answered;
        POINT at{};
        // The callback runs inside TrackPopupMenu, the one time a menu is being tracked, so the
        // position has to be copied out here and compared after the call.
        installUser([&](const LoopTurn&) {
            at = Menus::trackedAt();
            answered = c.answer();
            // A refused choice leaves the menu up. Dismissing it lets the call end, and that is
            // where the 0 of the refused cases comes from.
            if (!answered)
                Menus::dismiss();
        });
        // With TPM_RETURNCMD the result is the chosen id, not a success flag. An id with the top
        // bit set comes back negative, so a caller should compare with 0 and not test for a
        // positive value.
        EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY, 12, 34, 0, owner, nullptr), c.result);
        EXPECT_EQ(answered, c.answered);
        EXPECT_EQ(at.x, 12);
        EXPECT_EQ(at.y, 34);
        EXPECT_TRUE(Menus::tracked().empty()) << "nothing tracked after the call";
        DestroyMenu(menu);
    }
    DestroyWindow(owner);
}

TEST_F(MenuTest, WithoutReturnCmdTheOwnerHearsTheChoiceUnlessNoNotify) {
    std::vector<WPARAM> commands;
    HWND owner = makeTopLevel(L"Owner", [&](HWND, UINT msg, WPARAM wparam, LPARAM) -> std::optional<LRESULT> {
        if (msg == WM_COMMAND)
            commands.push_back(wparam);
        return std::nullopt;
    });
    HMENU menu = fileMenu();
    installUser([](const LoopTurn&) { Menus::chooseId(9); });
    // Without TPM_RETURNCMD the result says just that something was chosen: TRUE, not 9. The id
    // travels in WM_COMMAND.
    EXPECT_EQ(TrackPopupMenu(menu, 0, 0, 0, 0, owner, nullptr), TRUE);
    EXPECT_EQ(TrackPopupMenu(menu, TPM_NONOTIFY, 0, 0, 0, owner, nullptr), TRUE);
    // Delivers whatever both calls left queued, so a single recorded command shows that
    // TPM_NONOTIFY kept the second choice from the owner and that it is not merely late.
    pump();
    EXPECT_EQ(commands, (std::vector<WPARAM>{9}));
    installUser([](const LoopTurn&) { Menus::dismiss(); });
    EXPECT_EQ(TrackPopupMenu(menu, 0, 0, 0, 0, owner, nullptr), FALSE);
    installUser({});
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, owner, nullptr), 0) << "nobody there: dismissed";
    pump();
    // The count is still the one from the first choice: neither dismissal told the owner anything.
    EXPECT_EQ(commands.size(), 1u);
    DestroyMenu(menu);
    DestroyWindow(owner);
}

TEST_F(MenuTest, ADestroyedMenuIsAStaleHandle) {
    HMENU menu = CreatePopupMenu();
    ASSERT_TRUE(DestroyMenu(menu));
    EXPECT_FALSE(AppendMenuW(menu, MF_STRING, 1, L"x"));
    EXPECT_FALSE(DestroyMenu(menu));
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, nullptr, nullptr), 0);
    // Taking the faults also empties the list, which is why the check after the null handle sees
    // only what came later. Append, destroy and track on the dead handle make the three.
    std::vector<Fault> stale = takeFaults();
    ASSERT_EQ(stale.size(), 3u);
    for (const Fault& f : stale)
        EXPECT_EQ(f.kind, "stale menu");
    EXPECT_FALSE(DestroyMenu(nullptr));
    EXPECT_TRUE(takeFaults().empty()) << "a null handle is no stale one";
}

} // namespace
