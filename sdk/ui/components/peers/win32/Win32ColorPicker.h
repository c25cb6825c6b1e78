// The peer of a colour picker: a push button whose palette is the system colour chooser; a
// confirmed colour goes into the widget, which then raises onChange. The chooser's custom
// colours are one row shared by every picker of the process.
#pragma once
#include "ui/components/peers/ButtonPeer.h"
#include "ui/components/peers/win32/Win32Button.h"

#include <array>

namespace Qvist::XUL {

class ColorPicker;

class Win32ColorPicker : public Win32Button, public ColorPickerPeer {
public:
    Win32ColorPicker(RawPtr<ColorPicker> model, SmartPtr<Win32Peer> parent);

    void showPalette() override;

    // The custom colours every chooser is offered and may change, all 0 at start.
    static std::array<COLORREF, 16>& customColours();

private:
    RawPtr<ColorPicker> picker;
    HWND parentWindow = nullptr;
};

} // namespace Qvist::XUL
