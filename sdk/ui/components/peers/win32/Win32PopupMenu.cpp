#include "ui/components/peers/win32/Win32PopupMenu.h"

#include "services/logger/Logger.h"
#include "ui/components/lists/PopupMenu.h"
#include "ui/components/peers/win32/Win32Drawing.h"

#include <limits>
#include <string>

namespace Qvist::XUL {

namespace {

constexpr uint64_t kDigit = 100;
// TrackPopupMenu gives the chosen number back in 32 bits.
constexpr uint64_t kLargestNumber = std::numeric_limits<uint32_t>::max();

void warn(const std::string& line) {
    SmartPtr<Services::Logger> logger = Services::Logger::getInstance();
    if (logger && (logger->getLogLevel() & Services::Logger::kWarning))
        logger->print(Services::Logger::kWarning, line);
}

} // namespace

Win32PopupMenu::Win32PopupMenu(RawPtr<PopupMenu> model, SmartPtr<Win32Peer> parent)
    : owner(model), ownerWindow(parent ? parent->getHWND() : nullptr) {}

RawPtr<Visible> Win32PopupMenu::getComponent() {
    return owner.get();
}

void Win32PopupMenu::showMenu(RawPtr<Visible> component, int x, int y) {
    if (!component || !dynamic_cast<Win32Peer*>(component->getPeer().get()))
        return;
    HMENU menu = CreatePopupMenu();
    uint32_t number = 0;
    try {
        addItems(menu);
        number = static_cast<uint32_t>(
            TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY, x, y, 0, ownerWindow, nullptr));
    } catch (...) {
        DestroyMenu(menu);
        throw;
    }
    DestroyMenu(menu);
    if (number == 0)
        return;
    const Point position(static_cast<float>(x), static_cast<float>(y));
    if (auto* v3 = dynamic_cast<PopupMenuV3*>(owner.get())) {
        SmartPtr<PopupMenuV3Data> model = v3->getData();
        if (PopupMenuV3Item* item = model ? decode(*model, number) : nullptr)
            owner->reportChoice(component, position, 0, item);
        return;
    }
    owner->reportChoice(component, position, number - 1, nullptr);
}

void Win32PopupMenu::addItems(HMENU menu) {
    if (auto* v3 = dynamic_cast<PopupMenuV3*>(owner.get())) {
        if (SmartPtr<PopupMenuV3Data> model = v3->getData())
            addLevel(menu, 0, *model);
        return;
    }
    // Numbers follow the model indexes, hidden items left out; check boxes and the enabled flag
    // of these generations are not shown.
    SmartPtr<PopupMenuData> data = owner->getData();
    for (uint64_t i = 0; i < data->size(); ++i) {
        PopupMenuItem& item = data->at(i);
        if (!item.isHidden())
            AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(i + 1),
                        displayedText(*owner, item.getLabel()).c_str());
    }
}

// Item i of a level whose base number is n gets n + i + 1; its sub-menu's base is 100 times that.
// Items that would need a 100th digit, or a number beyond 32 bits, are left out: their numbers
// would decode to other items.
void Win32PopupMenu::addLevel(HMENU menu, uint64_t base, PopupMenuV3Data& model) {
    for (uint64_t i = 0; i < model.size(); ++i) {
        const uint64_t number = base + i + 1;
        if (i >= kMaxLevelItems) {
            warn("Popup menu level of " + std::to_string(model.size()) +
                 " items: the items after the 99th are left out\n");
            return;
        }
        if (number > kLargestNumber) {
            warn("Popup menu nested too deeply: the items from number " + std::to_string(number) +
                 " on are left out\n");
            return;
        }
        PopupMenuV3Item& item = model.itemAt(i);
        if (item.isHidden())
            continue;
        UINT flags = MF_STRING;
        if (item.hasCheckbox() && item.isChecked())
            flags |= MF_CHECKED;
        if (!item.isEnabled())
            flags |= MF_GRAYED;
        // A sub-menu is appended before it is filled, so that it goes with its parent whatever
        // the filling throws.
        HMENU sub = item.hasSubMenu() ? CreateMenu() : nullptr;
        if (sub)
            flags |= MF_POPUP;
        AppendMenuW(menu, flags, sub ? reinterpret_cast<UINT_PTR>(sub) : static_cast<UINT_PTR>(number),
                    displayedText(*owner, item.getLabel()).c_str());
        if (SmartPtr<PopupMenuV3Data> subModel = sub ? item.getSubMenu() : nullptr)
            addLevel(sub, kDigit * number, *subModel);
    }
}

PopupMenuV3Item* Win32PopupMenu::decode(PopupMenuV3Data& model, uint32_t number) {
    uint64_t m = number;
    uint64_t place = kDigit;
    while (place < m)
        place *= kDigit;
    place /= kDigit;
    SmartPtr<PopupMenuV3Data> level(&model);
    while (place > kDigit - 1) {
        const uint64_t digit = m / place;
        if (digit == 0 || digit > level->size())
            return nullptr;
        SmartPtr<PopupMenuV3Data> sub = level->itemAt(digit - 1).getSubMenu();
        if (!sub)
            return nullptr;
        level = sub;
        m %= place;
        place /= kDigit;
    }
    if (m == 0 || m > level->size())
        return nullptr;
    return &level->itemAt(m - 1);
}

} // namespace Qvist::XUL
