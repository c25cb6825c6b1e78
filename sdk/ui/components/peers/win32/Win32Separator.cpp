#include "ui/components/peers/win32/Win32Separator.h"

#include "ui/components/statics/Separator.h"

namespace Qvist::XUL {

Win32Separator::Win32Separator(RawPtr<Separator> model, SmartPtr<Win32Peer> parent) : owner(model) {
    hwnd = createChild(0, L"STATIC", WS_CHILD | WS_VISIBLE | SS_SUNKEN | SS_BLACKFRAME,
                       parent ? parent->getHWND() : nullptr);
    setWndProc();
}

RawPtr<Visible> Win32Separator::getComponent() {
    return owner.get();
}

Dimension Win32Separator::getMinimumSize() {
    return Dimension(1, 1);
}

} // namespace Qvist::XUL
