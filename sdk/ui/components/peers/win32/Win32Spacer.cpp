#include "ui/components/peers/win32/Win32Spacer.h"

#include "ui/components/statics/Spacer.h"

#include "wingdi.h"

namespace Qvist::XUL {

Win32Spacer::Win32Spacer(RawPtr<Spacer> model, SmartPtr<Win32Peer> parent) : owner(model) {
    hwnd = createChild(0, L"STATIC", WS_CHILD | WS_VISIBLE | SS_NOTIFY, parent ? parent->getHWND() : nullptr);
    setWndProc();
}

RawPtr<Visible> Win32Spacer::getComponent() {
    return owner.get();
}

LRESULT Win32Spacer::WmColour(WPARAM hdc, LPARAM) {
    if (!opaque)
        return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    if (!backgroundBrush)
        return 0;
    SetBkMode(reinterpret_cast<HDC>(hdc), TRANSPARENT);
    return reinterpret_cast<LRESULT>(backgroundBrush);
}

} // namespace Qvist::XUL
