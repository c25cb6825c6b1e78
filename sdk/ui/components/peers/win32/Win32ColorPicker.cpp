/*
 * Adds the system colour chooser to the button peer: showPalette opens it modally on the model's
 * current colour and writes an accepted choice back.
 */
#include "ui/components/peers/win32/Win32ColorPicker.h"

#include "ui/components/buttons/ColorPicker.h"

#include "commdlg.h"

namespace Qvist::XUL {

Win32ColorPicker::Win32ColorPicker(RawPtr<ColorPicker> model, SmartPtr<Win32Peer> parent)
    : Win32Button(model.get(), parent, 0), picker(model), parentWindow(parent ? parent->getHWND() : nullptr) {
}

std::array<COLORREF, 16>& Win32ColorPicker::customColours() {
    // Shared by the pickers of the user-interface thread, as the chooser's row is.
    static std::array<COLORREF, 16> colours{};
    return colours;
}

void Win32ColorPicker::showPalette() {
    const Colour current = picker->getColor();
    CHOOSECOLORW choose{};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = parentWindow;
    choose.lpCustColors = customColours().data();
    choose.rgbResult = RGB(current.red(), current.green(), current.blue());
    // CC_RGBINIT makes the chooser start from `rgbResult`; without it the current colour set above
    // would be ignored.
    choose.Flags = CC_RGBINIT | CC_FULLOPEN;
    // Cancelling or a failure leaves the model untouched and raises no signal.
    if (ChooseColorW(&choose) != TRUE)
        return;
    // Set before `onChange`, so its slots already read the new colour.
    picker->setColor(
        Colour(GetRValue(choose.rgbResult), GetGValue(choose.rgbResult), GetBValue(choose.rgbResult)));
    picker->onChange.emit(EventArg<ColorPicker>(SmartPtr<ColorPicker>(picker.get()), 0));
}

} // namespace Qvist::XUL
