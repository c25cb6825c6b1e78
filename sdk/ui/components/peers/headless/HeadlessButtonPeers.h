// The headless peers of push buttons, the colour picker and the two-state buttons.
#pragma once
#include "ui/components/peers/ButtonPeer.h"
#include "ui/components/peers/TogglePeer.h"
#include "ui/components/peers/headless/HeadlessPeer.h"

namespace Qvist::XUL {

class Button;
class ColorPicker;
class Toggle;
class CheckBox;
class RadioButton;
class ToggleButton;

class HeadlessButton : public HeadlessPeer, public virtual ButtonPeer {
public:
    HeadlessButton(RawPtr<Button> owner, SmartPtr<HeadlessPeer> parent);
    ~HeadlessButton() override;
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

class HeadlessToggle : public HeadlessPeer, public virtual TogglePeer {
public:
    HeadlessToggle(RawPtr<Toggle> owner, SmartPtr<HeadlessPeer> parent);
    ~HeadlessToggle() override;
    void setLabel(const std::wstring& label) override;
    void setImage(SmartPtr<Image> image) override;
    void setChecked(bool checked) override;
};

class HeadlessCheckBox : public HeadlessToggle, public CheckBoxPeer {
public:
    HeadlessCheckBox(RawPtr<CheckBox> owner, SmartPtr<HeadlessPeer> parent);
    ~HeadlessCheckBox() override;
};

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
