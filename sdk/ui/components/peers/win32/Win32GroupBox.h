// The peer of a group box: a framed box with a caption window of its own over the frame's top
// edge. Like a panel, it passes its child controls' notifications on to their peers.
#pragma once
#include "ui/components/peers/GroupBoxPeer.h"
#include "ui/components/peers/win32/Win32Peer.h"

namespace Qvist::XUL {

class GroupBox;

class Win32GroupBox : public Win32Peer, public GroupBoxPeer {
public:
    // Where the caption sits in the frame, and the room the frame takes around the children.
    static constexpr int kCaptionLeft = 9;

    Win32GroupBox(RawPtr<GroupBox> groupBox, SmartPtr<Win32Peer> parent);
    ~Win32GroupBox() override;

    RawPtr<Visible> getComponent() override;
    void setLabel(const std::wstring& text) override;
    void show() override;
    void hide() override;
    void enable() override;
    void disable() override;
    void setPosition(const Position& position) override;
    void setSize(const Dimension& size) override;
    Dimension getMinimumSize() override;
    void setFont(SmartPtr<Font> font) override;
    LRESULT SubclassWndProc(UINT msg, WPARAM wparam, LPARAM lparam) override;

    // The caption's colours: transparent, the foreground brush's colour, the background brush or
    // the null brush.
    LRESULT WmLabelColour(WPARAM hdc, LPARAM control);
    static LRESULT CALLBACK SubclassLabelWndProc(HWND window, UINT msg, WPARAM wparam, LPARAM lparam);

    HWND getLabelHWND() const { return labelWindow; }

protected:
    RawPtr<GroupBox> groupBox;
    Dimension captionMinimum;
    HWND labelWindow = nullptr;
    WNDPROC labelWndProc = nullptr;
    Dimension labelSize;
};

} // namespace Qvist::XUL
