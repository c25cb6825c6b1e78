// A button that holds a colour. Its click opens the platform's palette through the peer; the
// peer stores a confirmed colour with setColor and raises onChange.
#pragma once
#include "core/Colour.h"
#include "core/SignalTarget.h"
#include "ui/components/buttons/Button.h"

namespace Qvist::XUL {

class ColorPicker : public Button, public SignalTarget {
public:
    Signal<EventArg<ColorPicker>> onChange;

    explicit ColorPicker(SmartPtr<Toolkit> toolkit);

    // Only a picker with a parent gets a peer; with it, its click opens the palette, after the
    // onClick slots connected before this call.
    void realise() override;

    const Colour& getColor() const { return colour; }
    // Stores only: neither the peer nor onChange hears of it.
    void setColor(const Colour& value) { colour = value; }

protected:
    void onColorSelect(EventArg<Button> arg);

    Colour colour;
};

} // namespace Qvist::XUL
