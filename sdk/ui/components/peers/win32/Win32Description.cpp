#include "ui/components/peers/win32/Win32Description.h"

#include "ui/components/statics/Description.h"

namespace Qvist::XUL {

Win32Description::Win32Description(RawPtr<Description> model, SmartPtr<Win32Peer> parent)
    : Win32Label(model.get(), parent, SS_EDITCONTROL) {}

void Win32Description::setLabel(const std::wstring& text) {
    std::wstring shown = expandShortKey(text);
    SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(shown.c_str()));
    // Measured in the control's own font.
    const std::wstring stripped = stripShortKey(text);
    HDC hdc = GetDC(hwnd);
    auto font = reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0));
    HGDIOBJ old = font ? SelectObject(hdc, font) : nullptr;
    SIZE extent{0, 0};
    GetTextExtentPoint32W(hdc, stripped.c_str(), static_cast<int>(stripped.size()), &extent);
    if (old)
        SelectObject(hdc, old);
    ReleaseDC(hwnd, hdc);
    minimumSize = Dimension(static_cast<uint32_t>(extent.cx), static_cast<uint32_t>(extent.cy));
}

Dimension Win32Description::getMinimumSize() {
    return Dimension(0, 0);
}

Dimension Win32Description::getPreferredSize() {
    if (preferredSize.width && preferredSize.height)
        return preferredSize;
    const uint32_t tw = minimumSize.width, th = minimumSize.height;
    Dimension model = owner->Visible::getMinimumSize();
    uint32_t mw = model.width, mh = model.height;
    if (mh == 0) {
        if (mw == 0)
            return Dimension(tw, th);
        mh = 1;
    }
    if (mw == 0)
        mw = 1;
    if ((mh <= th || mw <= tw) && th != 0) {
        uint32_t lines = std::max<uint32_t>(mh / th, 1);
        if (mw <= (tw - 22) / lines) {
            const float step = static_cast<float>(th) * (static_cast<float>(mw) / static_cast<float>(mh));
            float w = static_cast<float>(mw);
            uint32_t h = mh;
            uint32_t width;
            do {
                ++lines;
                h += th + 8;
                w = static_cast<float>(static_cast<uint32_t>(w + step));
                width = static_cast<uint32_t>(w);
            } while (width <= tw / lines);
            preferredSize = Dimension(width, h);
            return preferredSize;
        }
    }
    return Dimension(mw, mh);
}

} // namespace Qvist::XUL
