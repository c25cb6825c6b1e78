// The peers of push buttons and of the colour picker derived from them.
#pragma once
#include "resources/Image.h"
#include "ui/components/peers/Peer.h"

#include <string>

namespace Qvist::XUL {

// The peer of a push button ("Button").
class ButtonPeer : public virtual Peer {
public:
    ~ButtonPeer() override = default;
    virtual void setLabel(const std::wstring& label) = 0;
    virtual void setImage(SmartPtr<Image> image) = 0;
    virtual void DisabledButtonImageColor(bool greyed) = 0;
};

// The peer of a colour picker ("ColorPicker"): a button that opens a palette.
class ColorPickerPeer : public virtual ButtonPeer {
public:
    ~ColorPickerPeer() override = default;
    virtual void showPalette() = 0;
};

} // namespace Qvist::XUL
