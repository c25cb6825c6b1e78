#include "ui/components/peers/win32/Win32Image.h"

#include "ui/components/peers/win32/CIDropTarget.h"
#include "ui/components/peers/win32/Win32Drawing.h"
#include "ui/components/statics/StaticImage.h"

#include "ole2.h"
#include "wingdi.h"

namespace Qvist::XUL {

namespace {

constexpr int kSide = 64;

} // namespace

Win32Image::Win32Image(RawPtr<StaticImage> model, SmartPtr<Win32Peer> parent)
    : owner(model), parentWindow(parent ? parent->getHWND() : nullptr) {
    DWORD style = WS_CHILD | WS_VISIBLE | SS_OWNERDRAW;
    if (model->getIsDragSource() || model->getIsDragTarget())
        style |= SS_NOTIFY;
    hwnd = createChild(0, L"STATIC", style, parentWindow);
    SetWindowPos(hwnd, nullptr, 0, 0, kSide, kSide, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    setWndProc();
}

Win32Image::~Win32Image() {
    revokeDropTarget();
    if (IsWindow(hwnd))
        SendMessageW(hwnd, STM_SETIMAGE, IMAGE_BITMAP, 0);
}

RawPtr<Visible> Win32Image::getComponent() {
    return owner.get();
}

bool Win32Image::present(SmartPtr<Image> image, bool unlessSame) {
    SmartPtr<RawImage> raw = rawImageOf(image);
    if (raw && !owner->isEnabled())
        // A picture without a grey form stays in colour.
        if (SmartPtr<RawImage> grey = raw->changeFormat(GrayAlpha))
            raw = grey;
    if (unlessSame && raw && raw == shownImage_)
        return false;
    HBITMAP bitmap = raw ? raw->convertToHBITMAP(hwnd) : nullptr;
    SendMessageW(hwnd, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
    shownImage_ = bitmap ? raw : nullptr;
    return true;
}

void Win32Image::setImage(SmartPtr<Image> image, SmartPtr<Image> previous) {
    if (!present(image, previous != nullptr) || !shownImage_)
        return;
    InvalidateRect(parentWindow, nullptr, FALSE);
    UpdateWindow(parentWindow);
}

void Win32Image::enable() {
    Win32Peer::enable();
    present(owner->getImage(), false);
    UpdateWindow(hwnd);
}

void Win32Image::disable() {
    Win32Peer::disable();
    present(owner->getImage(), false);
    UpdateWindow(hwnd);
}

void Win32Image::revokeDropTarget() {
    if (!target_)
        return;
    target_->detach();
    RevokeDragDrop(hwnd);
    target_->Release();
    target_ = nullptr;
}

void Win32Image::windowDestroyed() {
    // The registration is the window's: it goes while the handle still names it.
    revokeDropTarget();
    Win32Peer::windowDestroyed();
}

bool Win32Image::makeDropTarget() {
    if (target_)
        return false;
    target_ = new CIDropTarget(hwnd, owner.get());
    target_->AddRef();
    FORMATETC bitmap{CF_BITMAP, nullptr, DVASPECT_CONTENT, -1, TYMED_GDI};
    target_->AddSupportedFormat(bitmap);
    RegisterDragDrop(hwnd, target_);
    return true;
}

LRESULT Win32Image::WmCommand(WPARAM wparam, LPARAM) {
    SmartPtr<Visible> sender(owner.get());
    switch (HIWORD(wparam)) {
    case STN_CLICKED:
        owner->mouseClick.emit(MouseEventArg(sender));
        return 1;
    case STN_DBLCLK:
        owner->mouseDoubleClick.emit(MouseEventArg(sender));
        return 1;
    default:
        return 0;
    }
}

LRESULT Win32Image::WmDrawItem(DRAWITEMSTRUCT* item) {
    SmartPtr<Image> image = owner->getImage();
    SmartPtr<RawImage> raw = rawImageOf(image);
    if (!raw)
        return 1;
    const RECT& r = item->rcItem;
    const bool greyed = !owner->isEnabled();
    if (raw->getComponents() == 4) {
        if (greyed)
            if (SmartPtr<RawImage> grey = raw->changeFormat(GrayAlpha))
                raw = grey;
        COLORREF ground = GetSysColor((item->itemState & ODS_SELECTED) ? COLOR_HIGHLIGHT : COLOR_WINDOW);
        SmartPtr<RawImage> blended =
            raw->premultiplyAlpha(Colour(GetRValue(ground), GetGValue(ground), GetBValue(ground)));
        // The blended image owns its bitmap and deletes it when it goes.
        HDC memory = CreateCompatibleDC(item->hDC);
        HGDIOBJ old = SelectObject(memory, blended->convertToHBITMAP(hwnd));
        BitBlt(item->hDC, r.left, r.top, r.right - r.left, r.bottom - r.top, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
        return 1;
    }
    if (ImageForDrawing picture = imageForDrawing(image, owner->getMaskColour(), greyed))
        blitTransparent(item->hDC, hwnd, *picture.image, r.left, r.top, picture.transparent);
    return 1;
}

} // namespace Qvist::XUL
