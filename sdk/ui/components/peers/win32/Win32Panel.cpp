#include "ui/components/peers/win32/Win32Panel.h"

#include "ui/components/containers/Panel.h"
#include "ui/components/peers/win32/Win32Drawing.h"

#include "wingdi.h"

namespace Qvist::XUL {

Win32Panel::Win32Panel(RawPtr<Panel> panelModel, SmartPtr<Win32Peer> parent) : panel(panelModel) {
    hwnd = createChild(WS_EX_CONTROLPARENT, L"STATIC", WS_CHILD | WS_VISIBLE,
                       parent ? parent->getHWND() : nullptr);
    Win32Peer::setSize(panel->getActualSize());
    setWndProc();
}

RawPtr<Visible> Win32Panel::getComponent() {
    return panel.get();
}

LRESULT Win32Panel::containerDispatch(Win32Peer& peer, UINT msg, WPARAM wparam, LPARAM lparam) {
    LRESULT result = peer.WndProc(msg, wparam, lparam, false);
    return result == kNotHandled ? peer.Win32Peer::SubclassWndProc(msg, wparam, lparam) : result;
}

LRESULT Win32Panel::SubclassWndProc(UINT msg, WPARAM wparam, LPARAM lparam) {
    return containerDispatch(*this, msg, wparam, lparam);
}

LRESULT Win32Panel::WmColour(WPARAM hdc, LPARAM control) {
    Win32Peer* child = getPeerFromHWND(reinterpret_cast<HWND>(control));
    if (!child)
        return 0;
    SetBkMode(reinterpret_cast<HDC>(hdc), TRANSPARENT);
    if (isStacked(child->getComponent()))
        return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    return reinterpret_cast<LRESULT>(backgroundBrush);
}

} // namespace Qvist::XUL
