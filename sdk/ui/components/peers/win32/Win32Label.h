// The peer of a label: a "STATIC" control with an ellipsis. A link label reports clicks, shows
// the hot-light colour and an underlined font while enabled and the hand over it. A hidden label
// holds an empty text until it is shown again.
#pragma once
#include "ui/components/peers/LabelPeer.h"
#include "ui/components/peers/win32/Win32Peer.h"

namespace Qvist::XUL {

class Label;

class Win32Label : public Win32Peer, public virtual LabelPeer {
public:
    Win32Label(RawPtr<Label> model, SmartPtr<Win32Peer> parent, DWORD style = 0);
    ~Win32Label() override;

    RawPtr<Visible> getComponent() override;
    LRESULT WmCommand(WPARAM wparam, LPARAM lparam) override;
    LRESULT WmColour(WPARAM hdc, LPARAM control) override;
    LRESULT SubclassWndProc(UINT msg, WPARAM wparam, LPARAM lparam) override;

    void show() override;
    void hide() override;
    void enable() override;
    void disable() override;
    Dimension getMinimumSize() override;
    Dimension getPreferredSize() override;
    void setFont(SmartPtr<Font> font) override;
    void setLabel(const std::wstring& text) override;
    void setHref(bool value) override;

protected:
    // The underlined copy of the model's font, made on first use.
    HFONT getHrefFont();

    RawPtr<Label> owner;
    Dimension minimumSize{0, 0};
    Dimension preferredSize{0, 0};
    HFONT hrefFont = nullptr;
    HCURSOR handCursor = nullptr;
    HWND parentWindow = nullptr;
    bool href = false;

private:
    void takeLocale();
    void redraw();
};

} // namespace Qvist::XUL
