#include "ui/components/buttons/ColorPicker.h"

#include "ui/components/peers/ButtonPeer.h"

namespace Qvist::XUL {

ColorPicker::ColorPicker(SmartPtr<Toolkit> toolkit) : Button(toolkit) {}

void ColorPicker::realise() {
    if (!parent)
        return;
    peer = constructPeer("ColorPicker");
    setLabel(label);
    setImage(image);
    onClick.connect(this, &ColorPicker::onColorSelect);
}

void ColorPicker::onColorSelect(EventArg<Button>) {
    if (SmartPtr<ColorPickerPeer> pickerPeer = peer)
        pickerPeer->showPalette();
}

} // namespace Qvist::XUL
