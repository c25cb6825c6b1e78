// The peer of a scroll panel: a content window with a vertical scroll-bar control beside it (a
// sibling in the parent window) that moves the content's child windows.
#pragma once
#include "ui/components/peers/ScrollPanelPeer.h"
#include "ui/components/peers/win32/Win32Peer.h"

namespace Qvist::XUL {

class ScrollPanel;

class Win32ScrollPanel : public Win32Peer, public ScrollPanelPeer {
public:
    static constexpr int kBarWidth = 20;
    // One line and one page of the bar: the same step.
    static constexpr int kStep = 10;

    Win32ScrollPanel(RawPtr<ScrollPanel> scrollPanel, SmartPtr<Win32Peer> parent);
    ~Win32ScrollPanel() override;

    RawPtr<Visible> getComponent() override;
    // Sizes the content window, places the bar at its right and starts the scroll over at 0.
    void setSize(const Dimension& size) override;
    Dimension getMinimumSize() override;
    LRESULT WmScroll(UINT msg, uint16_t position, uint16_t request) override;

    HWND getScrollBarHWND() const { return scrollBar; }

protected:
    // The bar's range 0 .. overflow with page 10; a content that fits disables the bar.
    void updateScrollInfo();
    // Moves the content by `delta` pixels (positive: down).
    void doScroll(int delta);

    RawPtr<ScrollPanel> scrollPanel;
    HWND scrollBar = nullptr;
    HWND parentWindow = nullptr;
};

} // namespace Qvist::XUL
