#include "ui/components/peers/win32/Win32ScrollPanel.h"

#include "ui/components/containers/ScrollPanel.h"

#include "wingdi.h"

namespace Qvist::XUL {

Win32ScrollPanel::Win32ScrollPanel(RawPtr<ScrollPanel> model, SmartPtr<Win32Peer> parent)
    : scrollPanel(model) {
    parentWindow = parent ? parent->getHWND() : nullptr;
    DWORD style = WS_CHILD | WS_VISIBLE;
    auto* bordered = dynamic_cast<ScrollPanelV2*>(scrollPanel.get());
    if (bordered && bordered->getBorderSetting())
        style |= WS_BORDER;
    hwnd = createChild(WS_EX_CONTROLPARENT, L"STATIC", style, parentWindow);
    scrollBar = createChild(0, L"SCROLLBAR", WS_CHILD | WS_VISIBLE | SBS_VERT, parentWindow);
    // The parent's dispatch finds this peer for the bar's scroll messages.
    markWindow(scrollBar, this);
    // The content window dispatches its children's notifications like a class window of ours.
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Win32Peer::StaticWndProc));
    setWndProc();
}

Win32ScrollPanel::~Win32ScrollPanel() {
    markWindow(scrollBar, nullptr);
    // The bar is the parent's child, not the content's: it goes with the peer.
    if (IsWindow(scrollBar))
        DestroyWindow(scrollBar);
}

RawPtr<Visible> Win32ScrollPanel::getComponent() {
    return scrollPanel.get();
}

Dimension Win32ScrollPanel::getMinimumSize() {
    return Dimension(kBarWidth, 60);
}

void Win32ScrollPanel::setSize(const Dimension& d) {
    int width = static_cast<int>(d.width);
    int height = static_cast<int>(d.height);
    int contentWidth = width > kBarWidth ? width - kBarWidth : 0;
    SetWindowPos(hwnd, nullptr, 0, 0, contentWidth, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT content{};
    GetWindowRect(hwnd, &content);
    POINT corner{content.left, content.top};
    ScreenToClient(parentWindow, &corner);
    SetWindowPos(scrollBar, nullptr, corner.x + contentWidth, corner.y, kBarWidth, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    updateScrollInfo();
}

void Win32ScrollPanel::updateScrollInfo() {
    uint32_t preferred = scrollPanel->getPreferredSize().height;
    uint32_t actual = scrollPanel->getActualSize().height;
    // Content that fits has nothing to scroll: never a wrapped unsigned range.
    int overflow = preferred > actual ? static_cast<int>(preferred - actual) : 0;
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, overflow + kStep - 1, kStep, 0, 0};
    SetScrollInfo(scrollBar, SB_CTL, &info, TRUE);
    EnableWindow(scrollBar, overflow > 0);
}

void Win32ScrollPanel::doScroll(int delta) {
    RECT client{};
    GetClientRect(hwnd, &client);
    ScrollWindowEx(hwnd, 0, delta, &client, &client, nullptr, nullptr, SW_SCROLLCHILDREN);
    InvalidateRgn(hwnd, nullptr, TRUE);
}

LRESULT Win32ScrollPanel::WmScroll(UINT, uint16_t position, uint16_t request) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS, 0, 0, 0, 0, 0};
    GetScrollInfo(scrollBar, SB_CTL, &info);
    const int page = static_cast<int>(info.nPage);
    const int last = info.nMax - page + 1;
    switch (request) {
    case SB_LINEUP:
    case SB_PAGEUP:
        if (info.nPos >= page) {
            doScroll(page);
            info.nPos -= page;
        } else if (info.nPos > info.nMin) {
            doScroll(info.nPos - info.nMin);
            info.nPos = info.nMin;
        }
        break;
    case SB_LINEDOWN:
    case SB_PAGEDOWN:
        if (info.nPos + page < last) {
            doScroll(-page);
            info.nPos += page;
        } else if (info.nPos < last) {
            doScroll(info.nPos - last);
            info.nPos = last;
        }
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        if (position != info.nPos) {
            doScroll(info.nPos - position);
            info.nPos = info.nTrackPos;
        }
        break;
    default:
        break;
    }
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    SetScrollInfo(scrollBar, SB_CTL, &info, TRUE);
    return 0;
}

} // namespace Qvist::XUL
