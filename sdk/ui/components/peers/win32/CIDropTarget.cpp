/*
 * Filters OLE drags by the registered formats and turns the accepted ones into signals of the
 * owner. DragEnter decides acceptance and keeps it in `allowDrop` and `matchedFormat`; DragOver
 * and Drop rely on that state, and DragLeave and Drop clear it. The owner may be detached between
 * callbacks, so it is tested before signals are raised.
 */
#include "ui/components/peers/win32/CIDropTarget.h"

#include "ui/components/peers/win32/CIDataObject.h"

namespace Qvist::XUL {

CIDropTarget::CIDropTarget(HWND target, RawPtr<Visible> widget)
    : ComObject(IID_IDropTarget, "CIDropTarget"), owner(widget), window(target) {}

void CIDropTarget::AddSupportedFormat(const FORMATETC& format) {
    supportedFormats.push_back(format);
}

SmartPtr<DragEventArg> CIDropTarget::argument(DWORD allowed, DWORD effect, POINTL point, DWORD keyState,
                                              IDataObject* data) {
    SmartPtr<DragEventArg> arg(new DragEventArg(SmartPtr<Visible>(owner.get())));
    arg->allowedEffects = allowed;
    arg->effect = effect;
    arg->x = point.x;
    arg->y = point.y;
    arg->keyState = keyState;
    if (data)
        frameworkDragData(data, arg->payload, arg->sourceIndex);
    return arg;
}

void CIDropTarget::offer(Signal<SmartPtr<DragEventArg>> Visible::*signal, SmartPtr<DragEventArg> arg,
                         DWORD* effect) {
    ((*owner).*signal).emit(arg);
    *effect = arg->effect;
    // With acceptance gone, DragOver answers DROPEFFECT_NONE and Drop raises nothing until another
    // DragEnter.
    if (arg->effect == 0)
        allowDrop = false;
}

HRESULT CIDropTarget::DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) {
    if (!data || !effect)
        return E_INVALIDARG;
    matchedFormat = nullptr;
    // The first registered format the data offers wins. `matchedFormat` points into the vector, so
    // the list must not grow during a drag.
    for (FORMATETC& format : supportedFormats)
        if (data->QueryGetData(&format) == S_OK) {
            matchedFormat = &format;
            break;
        }
    allowDrop = matchedFormat && owner;
    if (!allowDrop) {
        *effect = DROPEFFECT_NONE;
        return S_OK;
    }
    // The incoming mask is both the allowed set and the starting effect: with copy and move
    // offered (3), slots that change nothing leave 3 as the answer.
    offer(&Visible::dragEnter, argument(*effect, *effect, point, keyState, data), effect);
    return S_OK;
}

HRESULT CIDropTarget::DragOver(DWORD keyState, POINTL point, DWORD* effect) {
    if (!effect)
        return E_INVALIDARG;
    if (!allowDrop || !owner) {
        *effect = DROPEFFECT_NONE;
        return S_OK;
    }
    // OLE passes no data object here, so the argument carries no payload.
    offer(&Visible::dragOver, argument(*effect, *effect, point, keyState, nullptr), effect);
    return S_OK;
}

HRESULT CIDropTarget::DragLeave() {
    if (allowDrop && owner)
        owner->dragLeave.emit(SmartPtr<DragEventArg>(new DragEventArg(SmartPtr<Visible>(owner.get()))));
    allowDrop = false;
    matchedFormat = nullptr;
    return S_OK;
}

HRESULT CIDropTarget::Drop(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) {
    if (!data || !effect)
        return E_INVALIDARG;
    if (allowDrop && matchedFormat && owner) {
        owner->drop.emit(argument(*effect, 0, point, keyState, data));
        // A slot of `drop` may have detached the owner, hence the second test.
        if (owner)
            owner->dragEnd.emit(argument(0, 0, point, keyState, data));
    }
    *effect = DROPEFFECT_NONE;
    allowDrop = false;
    matchedFormat = nullptr;
    return S_OK;
}

} // namespace Qvist::XUL
