#include "previews/Win32WMPreview.h"

namespace Qvist::XUL {

Win32WMPreview::Win32WMPreview(RawPtr<WMPreview> preview, SmartPtr<Win32Peer> parent) : owner(preview) {
    hwnd = createChild(0, L"STATIC", WS_CHILD | WS_VISIBLE, parent ? parent->getHWND() : nullptr);
    setWndProc();
}

RawPtr<Visible> Win32WMPreview::getComponent() {
    return owner.get();
}

} // namespace Qvist::XUL
