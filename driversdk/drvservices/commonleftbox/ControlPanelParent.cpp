/*
 * Climbs from a widget's native window to the outermost one and tests that window's class name.
 * The shorter overloads resolve their arguments and end in the one with the flag, so its early
 * refusals hold for them too.
 */
#include "commonleftbox/ControlPanelParent.h"

#include "host/Host.h"
#include "pwdutils/SystemInfo.h"
#include "ui/components/peers/win32/Win32Peer.h"
#include "ui/xul/GUI.h"

#include <windows.h>

namespace Qvist {

bool isParentControlPanel(SmartPtr<XUL::Visible> widget, bool adminRequired) {
    if (adminRequired && !hasUserAdminPriv())
        return false;
    if (!widget)
        return false;
    SmartPtr<XUL::Peer> peer = widget->getPeer();
    // A missing peer or one of another kind leaves no window to climb from, which gives false.
    auto* win32 = peer ? dynamic_cast<XUL::Win32Peer*>(peer.get()) : nullptr;
    HWND top = win32 ? win32->getHWND() : nullptr;
    if (!top)
        return false;
    // GetParent gives a child's parent and a pop-up's owner: the sheet's owner is reached too.
    while (HWND parent = GetParent(top))
        top = parent;
    wchar_t className[256] = {};
    // The buffer starts zeroed, so a failed call leaves an empty name and the answer is false.
    GetClassNameW(top, className, 255);
    return std::wstring(className).find(L"StubWindow") != std::wstring::npos;
}

bool isParentControlPanel(SmartPtr<XUL::Visible> widget) {
    return isParentControlPanel(std::move(widget), true);
}

bool isParentControlPanel(Host& host, std::wstring id) {
    SmartPtr<XUL::GUI> gui = host.getGUI();
    if (!gui)
        return false;
    return isParentControlPanel(gui->findComponent(id));
}

} // namespace Qvist
