// The headless peers of push buttons, the colour picker and the two-state buttons.
#pragma once
#include "ui/components/peers/ButtonPeer.h"
#include "ui/components/peers/TogglePeer.h"
#include "ui/components/peers/headless/HeadlessKind.h"

namespace Qvist::XUL {

class Button;
class ColorPicker;
class Toggle;
class CheckBox;
class RadioButton;
class ToggleButton;

namespace HeadlessNames {
// Passed to HeadlessKind by reference as a template argument, so it needs static storage; inline
// gives it one address, and so one HeadlessButton base type, across all translation units.
inline constexpr HeadlessPeer::LifeNames kButton{"Qvist::XUL::HeadlessButton::HeadlessButton",
                                                 "Qvist::XUL::HeadlessButton::~HeadlessButton"};
inline constexpr HeadlessPeer::LifeNames kToggle{"Qvist::XUL::HeadlessToggle::HeadlessToggle",
                                                 "Qvist::XUL::HeadlessToggle::~HeadlessToggle"};
} // namespace HeadlessNames

class HeadlessButton : public HeadlessKind<ButtonPeer, Button, HeadlessNames::kButton> {
public:
    using HeadlessKind::HeadlessKind;
    void setLabel(const std::wstring& label) override;
    void setImage(SmartPtr<Image> image) override;
    void DisabledButtonImageColor(bool greyed) override;
};

// Chooses no colour: the palette is never shown.
class HeadlessColorPicker : public HeadlessButton, public virtual ColorPickerPeer {
public:
    HeadlessColorPicker(RawPtr<ColorPicker> owner, SmartPtr<HeadlessPeer> parent);
    void showPalette() override;
};

class HeadlessToggle : public HeadlessKind<TogglePeer, Toggle, HeadlessNames::kToggle> {
public:
    using HeadlessKind::HeadlessKind;
    void setLabel(const std::wstring& label) override;
    void setImage(SmartPtr<Image> image) override;
    void setChecked(bool checked) override;
};

// HeadlessToggle's overrides also satisfy CheckBoxPeer because both share one virtual TogglePeer;
// without that sharing the setters of CheckBoxPeer would stay pure.
class HeadlessCheckBox : public HeadlessToggle, public CheckBoxPeer {
public:
    HeadlessCheckBox(RawPtr<CheckBox> owner, SmartPtr<HeadlessPeer> parent);
    ~HeadlessCheckBox() override;
};

// HeadlessToggle is a virtual base here, so a class derived from this one must initialise
// HeadlessToggle itself.
class HeadlessRadioButton : public virtual HeadlessToggle, public virtual RadioButtonPeer {
public:
    HeadlessRadioButton(RawPtr<RadioButton> owner, SmartPtr<HeadlessPeer> parent);
    ~HeadlessRadioButton() override;
};

class HeadlessToggleButton : public HeadlessToggle, public ToggleButtonPeer {
public:
    HeadlessToggleButton(RawPtr<ToggleButton> owner, SmartPtr<HeadlessPeer> parent);
    ~HeadlessToggleButton() override;
};

} // namespace Qvist::XUL
