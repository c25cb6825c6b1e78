// Recording peers of the buttons, toggles and static widgets, with the user actions their
// platform peers report: a click, arrow keys on a radio button, a colour chosen in the palette
// and an object dropped on a picture.
#pragma once
#include "core/Colour.h"
#include "testing/RecordingPeers.h"
#include "ui/components/peers/ButtonPeer.h"
#include "ui/components/peers/ImagePeer.h"
#include "ui/components/peers/LabelPeer.h"
#include "ui/components/peers/SeparatorPeer.h"
#include "ui/components/peers/SpacerPeer.h"
#include "ui/components/peers/TogglePeer.h"

#include <optional>

namespace QvTesting {

class RecordingButtonPeer : public RecordingPeer, public virtual Qvist::XUL::ButtonPeer {
public:
    using RecordingPeer::RecordingPeer;
    void setLabel(const std::wstring& label) override;
    void setImage(Qvist::SmartPtr<Qvist::Image> image) override;
    void DisabledButtonImageColor(bool colour) override;

    // The click notification: mouseClick, then onClick.
    void userClick();
};

class RecordingColorPickerPeer : public RecordingButtonPeer, public Qvist::XUL::ColorPickerPeer {
public:
    using RecordingButtonPeer::RecordingButtonPeer;
    // The palette confirms the answer set last (storing it in the model and raising onChange),
    // or is cancelled when none is set.
    void showPalette() override;
    void answerWith(std::optional<Qvist::Colour> colour) { answer_ = colour; }

private:
    std::optional<Qvist::Colour> answer_;
};

class RecordingTogglePeer : public RecordingPeer, public virtual Qvist::XUL::TogglePeer {
public:
    using RecordingPeer::RecordingPeer;
    void setLabel(const std::wstring& label) override;
    void setImage(Qvist::SmartPtr<Qvist::Image> image) override;
    void setChecked(bool checked) override;

    // The click notification: the state inverted, then onChange and onClick.
    virtual void userClick();
};

class RecordingCheckBoxPeer : public RecordingTogglePeer, public Qvist::XUL::CheckBoxPeer {
public:
    using RecordingTogglePeer::RecordingTogglePeer;
};

class RecordingToggleButtonPeer : public RecordingTogglePeer, public Qvist::XUL::ToggleButtonPeer {
public:
    using RecordingTogglePeer::RecordingTogglePeer;
};

class RecordingRadioButtonPeer : public RecordingTogglePeer, public Qvist::XUL::RadioButtonPeer {
public:
    using RecordingTogglePeer::RecordingTogglePeer;
    // Checks an unchecked button (raising onChange and onClick); a checked one stays as it is.
    void userClick() override;
    // Right or down arrow (`forward`), left or up: within a RadioGroupV2 the member reached
    // raises onChange and onClick and takes the focus (recorded as "focus" on its peer).
    void pressArrow(bool forward);
};

class RecordingLabelPeer : public RecordingPeer, public virtual Qvist::XUL::LabelPeer {
public:
    using RecordingPeer::RecordingPeer;
    void setLabel(const std::wstring& label) override;
    void setHref(bool href) override;
};

class RecordingDescriptionPeer : public RecordingLabelPeer, public Qvist::XUL::DescriptionPeer {
public:
    using RecordingLabelPeer::RecordingLabelPeer;
};

class RecordingImagePeer : public RecordingPeer, public Qvist::XUL::ImagePeer {
public:
    using RecordingPeer::RecordingPeer;
    void setImage(Qvist::SmartPtr<Qvist::Image> image, Qvist::SmartPtr<Qvist::Image> previous) override;
    // An object dragged from elsewhere and dropped on the picture.
    void userDrop(Qvist::SmartPtr<Qvist::RefCount> object);
};

class RecordingSeparatorPeer : public RecordingPeer, public Qvist::XUL::SeparatorPeer {
public:
    using RecordingPeer::RecordingPeer;
};

class RecordingSpacerPeer : public RecordingPeer, public Qvist::XUL::SpacerPeer {
public:
    using RecordingPeer::RecordingPeer;
};

// Registers the kinds above with the factory.
void addButtonKinds(RecordingPeerFactory& factory);
} // namespace QvTesting
