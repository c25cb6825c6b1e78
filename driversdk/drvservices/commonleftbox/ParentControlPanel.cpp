#include "commonleftbox/ParentControlPanel.h"

#include "host/Host.h"
#include "ui/components/base/Visible.h"
#include "ui/components/peers/win32/Win32Peer.h"
#include "ui/xul/GUI.h"

#include <windows.h>

#include <tokenapi.h>

namespace Qvist {

namespace {

// A member of the Administrators group.
bool userIsAdministrator() {
    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    PSID administrators = nullptr;
    if (!AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0,
                                  0, &administrators))
        return false;
    BOOL member = FALSE;
    const bool answered = CheckTokenMembership(nullptr, administrators, &member) != FALSE;
    FreeSid(administrators);
    return answered && member;
}

bool underStubWindow(XUL::Visible& control) {
    auto* peer = dynamic_cast<XUL::Win32Peer*>(control.getPeer().get());
    HWND top = peer ? peer->getHWND() : nullptr;
    if (!top)
        return false;
    // Up through parents and owners: a sheet opened from the Control Panel is owned by its stub.
    while (HWND parent = GetParent(top))
        top = parent;
    wchar_t name[256] = {};
    const int length = GetClassNameW(top, name, 255);
    return length > 0 &&
           std::wstring(name, static_cast<size_t>(length)).find(L"StubWindow") != std::wstring::npos;
}

} // namespace

bool isParentControlPanel(SmartPtr<XUL::Visible> control, bool administratorOnly) {
    if (!control || !underStubWindow(*control))
        return false;
    return !administratorOnly || userIsAdministrator();
}

bool isParentControlPanel(Host& host, const std::wstring& id) {
    SmartPtr<XUL::GUI> gui = host.getGUI();
    return gui && isParentControlPanel(gui->findComponent(id), true);
}

} // namespace Qvist
