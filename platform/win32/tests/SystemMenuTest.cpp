// The window menu: the window's own copy, item states, the reset by revert, and greyed commands
// that the user cannot choose.
#include "testing/UiTest.h"

#include <gmock/gmock.h>

using namespace QvPlatform::Windows;

namespace {

class SystemMenuTest : public QvTesting::UiTest {};

TEST_F(SystemMenuTest, TheCopyKeepsItsItemStatesUntilRevertDropsIt) {
    HWND top = makeTopLevel();
    HMENU menu = GetSystemMenu(top, FALSE);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetSystemMenu(top, FALSE), menu);
    // The call returns the state from before the change, so only the second call reports the item
    // as greyed.
    EXPECT_EQ(EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED), MF_GRAYED);
    EXPECT_EQ(systemMenuItemState(top, SC_CLOSE), MF_GRAYED);
    EXPECT_EQ(systemMenuItemState(top, SC_MINIMIZE), MF_ENABLED);
    EXPECT_EQ(EnableMenuItem(menu, 0x1234, MF_GRAYED), -1) << "no such item";

    // Reverting returns no menu and drops the window's copy. The handle fetched earlier is dead
    // from here on, and the window shows the default states again.
    EXPECT_EQ(GetSystemMenu(top, TRUE), nullptr);
    EXPECT_EQ(systemMenuItemState(top, SC_CLOSE), MF_ENABLED);
    EXPECT_EQ(EnableMenuItem(menu, SC_CLOSE, MF_GRAYED), -1) << "the dropped copy is gone";
    EXPECT_EQ(EnableMenuItem(nullptr, SC_CLOSE, MF_GRAYED), -1);
    DestroyWindow(top);
}

TEST_F(SystemMenuTest, AGreyedCommandIsNotCarriedOut) {
    struct Case {
        UINT command;
        bool greyed;
        bool closed;
    };
    // Greying Close keeps the window open, while greying Minimise has no effect on closing it.
    const Case cases[] = {{SC_CLOSE, true, false}, {SC_CLOSE, false, true}, {SC_MINIMIZE, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        HWND top = makeTopLevel();
        if (c.greyed)
            EnableMenuItem(GetSystemMenu(top, FALSE), c.command, MF_GRAYED);
        close(top);
        pump();
        EXPECT_EQ(!IsWindow(top), c.closed);
        // A window that refused to close is still alive and has to be destroyed before the next
        // case.
        if (IsWindow(top))
            DestroyWindow(top);
    }
}

TEST_F(SystemMenuTest, AWindowWithoutAWindowMenuHasNoItems) {
    HWND plain = makeWindow(nullptr, WS_POPUP, RECT{0, 0, 10, 10});
    // The -1 for a missing item differs from MF_ENABLED, which is 0, so "no item" cannot be
    // mistaken for "enabled".
    EXPECT_EQ(systemMenuItemState(plain, SC_CLOSE), -1);
    DestroyWindow(plain);
}

} // namespace
