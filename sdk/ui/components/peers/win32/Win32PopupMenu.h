// The peer of a popup menu: each time it is asked it builds a native popup menu from the
// widget's model, tracks it at the given screen position, destroys it again and reports the
// chosen item the way the widget's generation asks. It has no window of its own.
#pragma once
#include "ui/components/peers/PopupMenuPeer.h"
#include "ui/components/peers/win32/Win32Peer.h"

#include <cstdint>
#include <string>

namespace Qvist::XUL {

class PopupMenu;
class PopupMenuV3Data;
class PopupMenuV3Item;

class Win32PopupMenu : public Win32Peer, public PopupMenuPeer {
public:
    // Third-generation item numbers are paths of base-100 digits, one per menu level, each the
    // item's index plus 1: a level holds at most 99 items.
    static constexpr uint64_t kMaxLevelItems = 99;

    Win32PopupMenu(RawPtr<PopupMenu> owner, SmartPtr<Win32Peer> parent);

    RawPtr<Visible> getComponent() override;
    void showMenu(RawPtr<Visible> component, int x, int y) override;

    // The item of a third-generation model that `number` stands for; null for a number that
    // names no item.
    static PopupMenuV3Item* decode(PopupMenuV3Data& model, uint32_t number);

private:
    void addItems(HMENU menu);
    void addLevel(HMENU menu, uint64_t base, PopupMenuV3Data& model);

    RawPtr<PopupMenu> owner;
    HWND ownerWindow = nullptr;
};

} // namespace Qvist::XUL
