// The drop target of a window: OLE's callbacks become the owner widget's drag signals, whose
// slots choose the effect. The widget is not held: the peer that made the target detaches it
// before the widget can go (a held widget would keep its own peer, and so the target, alive).
#pragma once
#include "ui/components/base/Visible.h"
#include "ui/components/peers/win32/ComObject.h"

#include <vector>

namespace Qvist::XUL {

class CIDropTarget : public ComObject<IDropTarget> {
public:
    CIDropTarget(HWND window, RawPtr<Visible> owner);

    void AddSupportedFormat(const FORMATETC& format);
    // The widget is gone: later callbacks raise nothing.
    void detach() { owner = nullptr; }

    HRESULT DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;
    HRESULT DragOver(DWORD keyState, POINTL point, DWORD* effect) override;
    HRESULT DragLeave() override;
    HRESULT Drop(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;

private:
    // An argument for the owner with the callback's effects, point and keys, and the framework
    // payload and index when `data` is a framework data object.
    SmartPtr<DragEventArg> argument(DWORD allowed, DWORD effect, POINTL point, DWORD keyState,
                                    IDataObject* data);
    // Emits the argument and takes the effect its slots chose; 0 ends the drag's acceptance.
    void offer(Signal<SmartPtr<DragEventArg>> Visible::*signal, SmartPtr<DragEventArg> arg, DWORD* effect);

    bool allowDrop = false;
    std::vector<FORMATETC> supportedFormats;
    const FORMATETC* matchedFormat = nullptr;
    RawPtr<Visible> owner;
    [[maybe_unused]] HWND window; // the window registered as the target, kept as given
};

} // namespace Qvist::XUL
