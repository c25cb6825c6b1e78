#include "ui/components/peers/win32/Win32ImageList.h"

#include "ui/components/peers/win32/Win32Drawing.h"

namespace Qvist::XUL {

int addPictureOf(HIMAGELIST list, const ListItem& entry, HWND window) {
    SmartPtr<RawImage> raw = rawImageOf(entry.getImage());
    if (!raw)
        return -1;
    // The raw image owns its bitmap; the list keeps a copy of the pixels.
    HBITMAP bitmap = raw->convertToHBITMAP(window);
    if (!bitmap)
        return -1;
    if (!entry.hasMask())
        return ImageList_Add(list, bitmap, nullptr);
    auto copy = static_cast<HBITMAP>(CopyImage(bitmap, IMAGE_BITMAP, 0, 0, 0));
    int index = ImageList_AddMasked(list, copy, maskColourRef(entry.getMask()));
    DeleteObject(copy);
    return index;
}

} // namespace Qvist::XUL
