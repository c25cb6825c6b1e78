/*
 * Steers OLE's drag loop: Escape is tested before the buttons, and `dropped` is set only on the
 * drop path, so it stays false after a cancel.
 */
#include "ui/components/peers/win32/CIDropSource.h"

#include "winuser.h"

namespace Qvist::XUL {

CIDropSource::CIDropSource() : ComObject(IID_IDropSource, "CIDropSource") {}

HRESULT CIDropSource::QueryContinueDrag(BOOL escapePressed, DWORD keyState) {
    if (escapePressed)
        return DRAGDROP_S_CANCEL;
    if (keyState & (MK_LBUTTON | MK_RBUTTON))
        return S_OK;
    dropped = true;
    return DRAGDROP_S_DROP;
}

HRESULT CIDropSource::GiveFeedback(DWORD) {
    return DRAGDROP_S_USEDEFAULTCURSORS;
}

} // namespace Qvist::XUL
