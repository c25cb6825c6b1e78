// The peers of the two-state buttons: check boxes, radio buttons and toggle buttons.
#pragma once
#include "resources/Image.h"
#include "ui/components/peers/Peer.h"

#include <string>

namespace Qvist::XUL {

// The common peer of the two-state buttons.
class TogglePeer : public virtual Peer {
public:
    ~TogglePeer() override = default;
    virtual void setLabel(const std::wstring& label) = 0;
    virtual void setImage(SmartPtr<Image> image) = 0;
    virtual void setChecked(bool checked) = 0;
};

// The peer of a check box ("CheckBox").
class CheckBoxPeer : public virtual TogglePeer {
public:
    ~CheckBoxPeer() override = default;
};

// The peer of a radio button ("RadioButton").
class RadioButtonPeer : public virtual TogglePeer {
public:
    ~RadioButtonPeer() override = default;
};

// The peer of a toggle button ("ToggleButton").
class ToggleButtonPeer : public virtual TogglePeer {
public:
    ~ToggleButtonPeer() override = default;
};

} // namespace Qvist::XUL
