// The peers of the two-state widgets, each a "BUTTON" control: a click sets the model's new state
// and raises its onChange and onClick. Check boxes and toggle buttons differ only in the style.
#pragma once
#include "resources/RawImage.h"
#include "ui/components/peers/TogglePeer.h"
#include "ui/components/peers/win32/Win32Peer.h"

namespace Qvist::XUL {

class CheckBox;
class Toggle;
class ToggleButton;

class Win32Toggle : public Win32Peer, public virtual TogglePeer {
public:
    Win32Toggle(RawPtr<Toggle> model, SmartPtr<Win32Peer> parent, DWORD style);
    ~Win32Toggle() override;

    RawPtr<Visible> getComponent() override;
    LRESULT WmCommand(WPARAM wparam, LPARAM lparam) override;
    Dimension getMinimumSize() override;
    void setLabel(const std::wstring& label) override;
    void setImage(SmartPtr<Image> image) override;
    void setChecked(bool checked) override;

protected:
    void calculateMinSize();

    RawPtr<Toggle> owner;
    Dimension minimumSize{0, 0};

private:
    // The raw image whose bitmap the control shows: it owns that bitmap.
    SmartPtr<RawImage> shownImage_;
};

class Win32CheckBox : public Win32Toggle, public CheckBoxPeer {
public:
    Win32CheckBox(RawPtr<CheckBox> model, SmartPtr<Win32Peer> parent);
};

class Win32ToggleButton : public Win32Toggle, public ToggleButtonPeer {
public:
    Win32ToggleButton(RawPtr<ToggleButton> model, SmartPtr<Win32Peer> parent);
};

} // namespace Qvist::XUL
