#include "ui/components/peers/win32/Win32Drawing.h"

#include "ui/components/Toolkit.h"
#include "ui/components/base/Container.h"
#include "ui/components/layout/StackLayout.h"
#include "ui/components/peers/win32/Win32Peer.h"

#include "wingdi.h"

namespace Qvist::XUL {

bool isStacked(RawPtr<Visible> widget) {
    for (RawPtr<Visible> at = widget ? widget->getParent() : nullptr; at; at = at->getParent()) {
        auto* container = dynamic_cast<Container*>(at.get());
        if (!container)
            break;
        if (dynamic_cast<StackLayout*>(container->getLayout().get()))
            return true;
    }
    return false;
}

std::wstring localisedText(Visible& widget, const std::wstring& text) {
    SmartPtr<Toolkit> toolkit = widget.getToolkit();
    return toolkit ? toolkit->getLocalise().localiseString(text) : text;
}

std::wstring displayedText(Visible& widget, const std::wstring& text) {
    return Win32Peer::stripShortKey(localisedText(widget, text));
}

SmartPtr<RawImage> rawImageOf(SmartPtr<Image> image) {
    if (!image)
        return nullptr;
    return SmartPtr<RawImage>(image->getRawImage());
}

COLORREF maskColourRef(const Colour& mask) {
    return RGB(mask.red(), mask.green(), mask.blue());
}

unsigned char greyOf(const Colour& c) {
    return static_cast<unsigned char>(0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue());
}

ImageForDrawing imageForDrawing(SmartPtr<Image> image, const Colour& mask, bool greyed) {
    ImageForDrawing out;
    out.image = rawImageOf(image);
    if (!out.image)
        return out;
    out.transparent = maskColourRef(mask);
    if (greyed) {
        if (SmartPtr<RawImage> grey = out.image->changeFormat(Gray)) {
            out.image = grey;
            unsigned char level = greyOf(mask);
            out.transparent = RGB(level, level, level);
        }
    }
    return out;
}

void blitTransparent(HDC hdc, HWND window, RawImage& image, int x, int y, COLORREF transparent) {
    HBITMAP bitmap = image.convertToHBITMAP(window);
    if (!bitmap)
        return;
    HDC memory = CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    TransparentBlt(hdc, x, y, image.getWidth(), image.getHeight(), memory, 0, 0, image.getWidth(),
                   image.getHeight(), transparent);
    SelectObject(memory, old);
    DeleteDC(memory);
}

} // namespace Qvist::XUL
