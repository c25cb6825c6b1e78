#include "ui/components/peers/win32/Win32Peer.h"

#include "core/Exception.h"
#include "services/logger/Logger.h"
#include "ui/components/Font.h"
#include "ui/components/Toolkit.h"
#include "ui/components/base/Container.h"
#include "ui/components/lists/PopupMenu.h"

#include "objbase.h"
#include "wingdi.h"

#include <cassert>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace Qvist::XUL {

namespace {

constexpr int kErrorLevel = 0x1;
const wchar_t kShortKey[] = L"$short_key;";
// Classes of the shell whose windows carry user data of their own.
const wchar_t* const kForeignClasses[] = {L"DirectUIHWND", L"NetUIHWND", L"Breadcrumb Parent",
                                          L"_SearchEditBoxFakeWindo"};
constexpr int kClassBuffer = 24;

// The windows the framework marked with their peer, and the peers that exist. Windows belong to
// one thread, but peers of several user-interface threads may come and go at once.
struct Registry {
    std::mutex lock;
    std::unordered_map<HWND, Win32Peer*> windows;
    std::unordered_set<const void*> peers;
};

Registry& registry() {
    static Registry* r = new Registry();
    return *r;
}

std::wstring replaceAll(const std::wstring& text, const std::wstring& from, const std::wstring& to) {
    std::wstring out;
    size_t at = 0;
    for (size_t hit; (hit = text.find(from, at)) != std::wstring::npos; at = hit + from.size())
        out.append(text, at, hit - at).append(to);
    return out.append(text, at, std::wstring::npos);
}

int16_t signedLow(LPARAM value) {
    return static_cast<int16_t>(value & 0xFFFF);
}

int16_t signedHigh(LPARAM value) {
    return static_cast<int16_t>((value >> 16) & 0xFFFF);
}

} // namespace

Win32Peer::Win32Peer() {
    oleInitialised = SUCCEEDED(OleInitialize(nullptr));
    std::lock_guard<std::mutex> hold(registry().lock);
    registry().peers.insert(this);
}

Win32Peer::~Win32Peer() {
    {
        std::lock_guard<std::mutex> hold(registry().lock);
        registry().peers.erase(this);
    }
    // A peer dies on its window's thread: workers never hold the last reference.
    assert(!IsWindow(hwnd) || GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId());
    markWindow(hwnd, nullptr);
    if (backgroundBrush)
        DeleteObject(backgroundBrush);
    if (foregroundBrush)
        DeleteObject(foregroundBrush);
    if (hwnd && IsWindow(hwnd))
        DestroyWindow(hwnd);
    hwnd = nullptr;
    if (oleInitialised)
        OleUninitialize();
    // The holders still queued go with the list, unrun.
}

// ---- Windows and peers --------------------------------------------------------------------

void Win32Peer::markWindow(HWND window, Win32Peer* peer) {
    if (!window)
        return;
    {
        std::lock_guard<std::mutex> hold(registry().lock);
        if (peer)
            registry().windows[window] = peer;
        else
            registry().windows.erase(window);
    }
    if (IsWindow(window))
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(peer));
}

bool Win32Peer::isLivePeer(const void* candidate) {
    std::lock_guard<std::mutex> hold(registry().lock);
    return registry().peers.count(candidate) != 0;
}

Win32Peer* Win32Peer::getPeerFromHWND(HWND window) {
    if (!window || !IsWindow(window))
        return nullptr;
    wchar_t name[kClassBuffer] = {};
    GetClassNameW(window, name, kClassBuffer);
    for (const wchar_t* foreign : kForeignClasses)
        if (std::wstring(name) == foreign)
            return nullptr;
    auto data = reinterpret_cast<Win32Peer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!data)
        return nullptr;
    std::lock_guard<std::mutex> hold(registry().lock);
    auto it = registry().windows.find(window);
    return it != registry().windows.end() && it->second == data ? data : nullptr;
}

HWND Win32Peer::createChild(DWORD exStyle, const wchar_t* className, DWORD style, HWND parent) {
    auto instance = parent ? reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)) : nullptr;
    return CreateWindowExW(exStyle, className, L"", style, 0, 0, 0, 0, parent, nullptr, instance, nullptr);
}

void Win32Peer::setWndProc() {
    windowGone_ = false;
    previousWndProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Win32Peer::StaticSubclassWndProc)));
    markWindow(hwnd, this);
    // Work queued from another thread before the window existed runs now that it does.
    pendingLock.lock();
    for (size_t i = 0; i < pendingEvents.size(); ++i)
        PostMessageW(hwnd, kRunLaterMessage, 0, 0);
    pendingLock.unlock();
}

void Win32Peer::logProcException(const char* file, const char* function, const char* message) {
    SmartPtr<Services::Logger> logger = Services::Logger::getInstance();
    if (!logger || !(logger->getLogLevel() & kErrorLevel))
        return;
    if (message)
        logger->printf(kErrorLevel, "Exception %s %s: %s\n", file, function, message);
    else
        logger->printf(kErrorLevel, "Unhandled exception caught in %s\n", function);
}

namespace {

// A static procedure: the window's peer gets the message through `handler`; a window without
// a peer gets default processing; an exception is logged and gives 0.
template <class Handler>
LRESULT toPeer(const char* function, HWND window, UINT msg, WPARAM wparam, LPARAM lparam, Handler handler) {
    return Win32Peer::guardedProc(
        "Win32Peer.cpp", function,
        [&]() -> LRESULT {
            Win32Peer* peer = IsWindow(window) ? Win32Peer::getPeerFromHWND(window) : nullptr;
            return peer ? handler(*peer) : DefWindowProcW(window, msg, wparam, lparam);
        },
        []() -> LRESULT { return 0; });
}

} // namespace

LRESULT CALLBACK Win32Peer::StaticSubclassWndProc(HWND window, UINT msg, WPARAM wparam, LPARAM lparam) {
    return toPeer("Qvist::XUL::Win32Peer::StaticSubclassWndProc", window, msg, wparam, lparam,
                  [&](Win32Peer& peer) {
                      return peer.handled(window, msg, peer.SubclassWndProc(msg, wparam, lparam));
                  });
}

LRESULT CALLBACK Win32Peer::StaticWndProc(HWND window, UINT msg, WPARAM wparam, LPARAM lparam) {
    return toPeer("Qvist::XUL::Win32Peer::StaticWndProc", window, msg, wparam, lparam, [&](Win32Peer& peer) {
        return peer.handled(window, msg, peer.WndProc(msg, wparam, lparam, true));
    });
}

// ---- Windows that die ----------------------------------------------------------------------

LRESULT Win32Peer::handled(HWND window, UINT msg, LRESULT result) {
    // A window can reach the static procedures twice (a class window of the framework that is
    // also subclassed): the first return ends the hold, the second finds the handle forgotten.
    if (msg == WM_NCDESTROY && window == hwnd)
        windowDestroyed();
    return result;
}

void Win32Peer::windowDestroyed() {
    markWindow(hwnd, nullptr);
    hwnd = nullptr;
    windowGone_ = true;
    if (RawPtr<Visible> owner = getComponent())
        retireDeadPeersBelow(*owner);
}

void Win32Peer::retireDeadPeersBelow(Visible& widget) {
    auto* container = dynamic_cast<Container*>(&widget);
    if (!container)
        return;
    // Children's windows die before their parent's, and a child's window may lie under another
    // window than its parent widget's: the whole tree below is looked at.
    for (const SmartPtr<Visible>& child : container->getChildren()) {
        retireDeadPeersBelow(*child);
        SmartPtr<Peer> childPeer = child->getPeer();
        auto* windowed = dynamic_cast<Win32Peer*>(childPeer.get());
        if (!windowed || !windowed->windowGone_ || windowed->windowlessBetweenUses())
            continue;
        retired_.push_back(childPeer);
        child->setPeer(nullptr);
    }
}

void Win32Peer::realiseChildren() {
    releaseRetiredPeers();
    if (auto* container = dynamic_cast<Container*>(getComponent().get()))
        container->Container::realise();
}

void Win32Peer::releaseRetiredPeers() {
    // Moved out first: a peer that goes may release others in turn.
    std::vector<SmartPtr<Peer>> going;
    going.swap(retired_);
}

// ---- Dispatch ------------------------------------------------------------------------------

LRESULT Win32Peer::SubclassWndProc(UINT msg, WPARAM wparam, LPARAM lparam) {
    LRESULT handled = 0;
    switch (msg) {
    case WM_QUERYENDSESSION:
        return 1;
    case WM_ENDSESSION:
        return 0;
    case WM_UPDATEUISTATE: {
        RawPtr<Visible> owner = getComponent();
        for (RawPtr<Visible> at = owner ? owner->getParent() : nullptr; at; at = at->getParent()) {
            auto* container = dynamic_cast<Container*>(at.get());
            if (!container)
                break;
            if (container->getLayout())
                return 1;
        }
        break;
    }
    case WM_MOUSEMOVE:
        handled = WmMouseMove(msg, wparam, lparam);
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        handled = WmMouseDown(msg, wparam, lparam);
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        handled = WmMouseUp(msg, wparam, lparam);
        break;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
        handled = WmMouseDblClick(msg, wparam, lparam);
        break;
    case WM_MOUSELEAVE:
        handled = WmMouseLeave();
        break;
    case kRunLaterMessage:
        runOneLater();
        return 1;
    default:
        break;
    }
    if (handled)
        return 1;
    return CallWindowProcW(previousWndProc, hwnd, msg, wparam, lparam);
}

LRESULT Win32Peer::WndProc(UINT msg, WPARAM wparam, LPARAM lparam, bool callDefault) {
    switch (msg) {
    case WM_SIZE:
        return WmSize(wparam, static_cast<uint16_t>(lparam & 0xFFFF), static_cast<uint16_t>(lparam >> 16));
    case WM_DRAWITEM: {
        auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lparam);
        if (!item || (item->itemData & 0xFFFFFFFFu) == 0xFFFFFFFFu)
            break;
        auto* drawer = reinterpret_cast<Win32Peer*>(item->itemData);
        if (item->itemData && isLivePeer(drawer))
            return drawer->WmDrawItem(item);
        if (Win32Peer* child = getPeerFromHWND(item->hwndItem))
            return child->WmDrawItem(item);
        break;
    }
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
        auto* measurer = item ? reinterpret_cast<Win32Peer*>(item->itemData) : nullptr;
        if (measurer && isLivePeer(measurer))
            return measurer->WmMeasureItem(item);
        return 0;
    }
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lparam);
        if (!header)
            break;
        Win32Peer* sender = getPeerFromHWND(header->hwndFrom);
        return (sender ? sender : this)->WmNotify(wparam, lparam);
    }
    case WM_CONTEXTMENU:
        return WmContextMenu(wparam, lparam);
    case WM_COMMAND:
        if (Win32Peer* child = getPeerFromHWND(reinterpret_cast<HWND>(lparam)))
            return child->WmCommand(wparam, lparam);
        break;
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (!lparam)
            break;
        if (Win32Peer* bar = getPeerFromHWND(reinterpret_cast<HWND>(lparam)))
            return bar->WmScroll(msg, static_cast<uint16_t>((wparam >> 16) & 0xFFFF),
                                 static_cast<uint16_t>(wparam & 0xFFFF));
        break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        if (Win32Peer* child = getPeerFromHWND(reinterpret_cast<HWND>(lparam)))
            if (LRESULT brush = child->WmColour(wparam, lparam))
                return brush;
        break;
    case WM_CTLCOLORDLG:
        if (backgroundBrush)
            return reinterpret_cast<LRESULT>(backgroundBrush);
        break;
    case kRunLaterMessage:
        runOneLater();
        return 1;
    default:
        break;
    }
    return callDefault ? DefWindowProcW(hwnd, msg, wparam, lparam) : kNotHandled;
}

void Win32Peer::runLater(SmartPtr<EventHolder> holder) {
    pendingLock.lock();
    pendingEvents.push_back(holder);
    // Without a window yet the holder waits for setWndProc.
    if (hwnd)
        PostMessageW(hwnd, kRunLaterMessage, 0, 0);
    pendingLock.unlock();
}

void Win32Peer::runOneLater() {
    pendingLock.lock();
    if (pendingEvents.empty()) {
        pendingLock.unlock();
        return;
    }
    SmartPtr<EventHolder> next = pendingEvents.front();
    pendingEvents.pop_front();
    pendingLock.unlock();
    next->run();
}

// ---- Handlers ------------------------------------------------------------------------------

LRESULT Win32Peer::WmCommand(WPARAM, LPARAM) {
    return 0;
}
LRESULT Win32Peer::WmNotify(WPARAM, LPARAM) {
    return 0;
}
LRESULT Win32Peer::WmKillFocus() {
    return 0;
}
LRESULT Win32Peer::WmSetFocus() {
    return 0;
}
LRESULT Win32Peer::WmDrawItem(DRAWITEMSTRUCT*) {
    return 0;
}
LRESULT Win32Peer::WmMeasureItem(MEASUREITEMSTRUCT*) {
    return 0;
}
LRESULT Win32Peer::WmSize(WPARAM, uint16_t, uint16_t) {
    return 0;
}
LRESULT Win32Peer::WmScroll(UINT, uint16_t, uint16_t) {
    return 0;
}

MouseButton Win32Peer::getMouseBtnType(WPARAM wparam) {
    if (wparam & MK_LBUTTON)
        return MouseButton::Left;
    if (wparam & MK_RBUTTON)
        return MouseButton::Right;
    if (wparam & MK_MBUTTON)
        return MouseButton::Middle;
    return MouseButton::None;
}

LRESULT Win32Peer::emitMouse(Signal<MouseEventArg> Visible::*signal, LPARAM lparam, WPARAM wparam,
                             bool pressed, bool withPoint) {
    RawPtr<Visible> owner = getComponent();
    if (!owner)
        return 0;
    MouseEventArg arg{SmartPtr<Visible>(owner.get())};
    if (withPoint) {
        arg.x = signedLow(lparam);
        arg.y = signedHigh(lparam);
        arg.reservedX = 0;
        arg.reservedY = 0;
        arg.button = getMouseBtnType(wparam);
    } else {
        arg.button = MouseButton::None;
    }
    arg.pressed = pressed;
    ((*owner).*signal).emit(arg);
    return 0;
}

LRESULT Win32Peer::WmMouseDown(UINT, WPARAM wparam, LPARAM lparam) {
    return emitMouse(&Visible::mouseDown, lparam, wparam, true, true);
}
LRESULT Win32Peer::WmMouseDblClick(UINT, WPARAM wparam, LPARAM lparam) {
    return emitMouse(&Visible::mouseDoubleClick, lparam, wparam, true, true);
}
LRESULT Win32Peer::WmMouseUp(UINT, WPARAM wparam, LPARAM lparam) {
    return emitMouse(&Visible::mouseUp, lparam, wparam, false, true);
}
LRESULT Win32Peer::WmMouseMove(UINT, WPARAM wparam, LPARAM lparam) {
    return emitMouse(&Visible::mouseMove, lparam, wparam, false, true);
}
LRESULT Win32Peer::WmMouseLeave() {
    return emitMouse(&Visible::mouseLeave, 0, 0, false, false);
}

LRESULT Win32Peer::WmColour(WPARAM hdc, LPARAM) {
    if (!backgroundBrush)
        return 0;
    SetBkMode(reinterpret_cast<HDC>(hdc), TRANSPARENT);
    return reinterpret_cast<LRESULT>(backgroundBrush);
}

LRESULT Win32Peer::WmContextMenu(WPARAM window, LPARAM screenPoint) {
    Win32Peer* clicked = getPeerFromHWND(reinterpret_cast<HWND>(window));
    RawPtr<Visible> owner = clicked ? clicked->getComponent() : nullptr;
    auto* menu = owner ? dynamic_cast<PopupMenu*>(owner->getPopupMenu().get()) : nullptr;
    if (!menu)
        return 0;
    int x = signedLow(screenPoint);
    int y = signedHigh(screenPoint);
    // From the keyboard there is no point: the menu opens at the window's top left corner.
    if (static_cast<int32_t>(screenPoint) == -1) {
        POINT corner{0, 0};
        ClientToScreen(clicked->getHWND(), &corner);
        x = corner.x;
        y = corner.y;
    }
    menu->showMenu(owner, x, y);
    return 0;
}

// ---- Peer operations -----------------------------------------------------------------------

void Win32Peer::show() {
    ShowWindow(hwnd, SW_SHOW);
    RawPtr<Visible> owner = getComponent();
    if (!dropTarget && owner && owner->getIsDragTarget())
        dropTarget = makeDropTarget();
}

void Win32Peer::hide() {
    ShowWindow(hwnd, SW_HIDE);
}

void Win32Peer::enable() {
    EnableWindow(hwnd, TRUE);
}

Win32Peer* Win32Peer::layoutRootPeer() {
    RawPtr<Visible> at = getComponent();
    while (at && at->getParent() && !at->isLayoutRoot())
        at = at->getParent();
    if (!at)
        return nullptr;
    return dynamic_cast<Win32Peer*>(at->getPeer().get());
}

void Win32Peer::disable() {
    Win32Peer* root = layoutRootPeer();
    if (root && GetFocus() == hwnd)
        SendMessageW(root->getHWND(), WM_NEXTDLGCTL, 0, 0);
    EnableWindow(hwnd, FALSE);
}

void Win32Peer::setFocus() {
    Win32Peer* root = layoutRootPeer();
    if (root && root->getDefaultButtonID() != 0)
        SendMessageW(root->getHWND(), DM_SETDEFID, static_cast<WPARAM>(GetWindowLongPtrW(hwnd, GWLP_ID)), 0);
    SetFocus(hwnd);
}

void Win32Peer::setTabAfter(RawPtr<Visible> other) {
    auto* peer = other ? dynamic_cast<Win32Peer*>(other->getPeer().get()) : nullptr;
    if (peer)
        SetWindowPos(hwnd, peer->getHWND(), 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
}

void Win32Peer::setPosition(const Position& p) {
    SetWindowPos(hwnd, nullptr, static_cast<int>(p.x), static_cast<int>(p.y), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Peer::setSize(const Dimension& d) {
    SetWindowPos(hwnd, nullptr, 0, 0, static_cast<int>(d.width), static_cast<int>(d.height),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

Dimension Win32Peer::getMinimumSize() {
    return Dimension(0, 0);
}

Dimension Win32Peer::getPreferredSize() {
    return getMinimumSize();
}

namespace {

void replaceBrush(HBRUSH& brush, const Colour& c) {
    if (brush)
        DeleteObject(brush);
    brush = CreateSolidBrush(RGB(c.red(), c.green(), c.blue()));
}

} // namespace

void Win32Peer::setBackgroundColour(const Colour& colour) {
    replaceBrush(backgroundBrush, colour);
}

void Win32Peer::setForegroundColour(const Colour& colour) {
    replaceBrush(foregroundBrush, colour);
}

void Win32Peer::setOpaque(bool value) {
    opaque = value;
}

bool Win32Peer::makeDropTarget() {
    return false;
}

void Win32Peer::applyFont(HWND window, SmartPtr<Font> font) {
    RawPtr<Visible> owner = getComponent();
    if (owner && owner->getToolkit() && owner->getFont())
        owner->getFont()->setLocale(owner->getToolkit()->getURLResolver().getLocale());
    HFONT handle = font ? font->getFontHandle() : nullptr;
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(handle), TRUE);
}

void Win32Peer::setFont(SmartPtr<Font> font) {
    applyFont(hwnd, font);
}

void Win32Peer::forceWindowRedraw() {
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
}

void Win32Peer::click() {
    // The press and its release, so the control reports its click and keeps no capture.
    SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    SendMessageW(hwnd, WM_LBUTTONUP, 0, 0);
}

int Win32Peer::GetTextSize(const std::wstring& text, SIZE* size) {
    RawPtr<Visible> owner = getComponent();
    SmartPtr<Font> font = owner ? owner->getFont() : nullptr;
    if (font && owner->getToolkit())
        font->setLocale(owner->getToolkit()->getURLResolver().getLocale());
    HDC hdc = GetDC(hwnd);
    HFONT handle = font ? font->getFontHandle() : nullptr;
    HFONT copy = nullptr;
    HGDIOBJ old = nullptr;
    if (handle) {
        LOGFONTW description{};
        GetObjectW(handle, sizeof(description), &description);
        copy = CreateFontIndirectW(&description);
        old = SelectObject(hdc, copy);
    }
    int result = GetTextExtentPoint32W(hdc, text.c_str(), static_cast<int>(text.size()), size);
    if (copy) {
        SelectObject(hdc, old);
        DeleteObject(copy);
    }
    ReleaseDC(hwnd, hdc);
    return result;
}

// ---- Access keys ---------------------------------------------------------------------------

std::wstring Win32Peer::stripShortKey(const std::wstring& text) {
    return replaceAll(text, kShortKey, L"");
}

std::wstring Win32Peer::expandShortKey(const std::wstring& text) {
    return replaceAll(replaceAll(text, L"&", L"&&"), kShortKey, L"&");
}

} // namespace Qvist::XUL
