// Win32 peers for tests: a host window whose class procedure is Win32Peer::StaticWndProc (the
// root the realised peers live in) and a plain control that notes what reaches it. A fixture
// makes a toolkit with the Win32 peer factory and these two kinds ("Host", "Control"); the
// framework's live COM objects are part of its closing census.
#pragma once
#include "sdk/tests/support/TestWidgets.h"
#include "testing/UiTest.h"
#include "ui/components/Toolkit.h"
#include "ui/components/peers/win32/ComObject.h"
#include "ui/components/peers/win32/Win32Peer.h"
#include "ui/components/peers/win32/Win32PeerFactory.h"

#include <functional>
#include <vector>

namespace QvTesting {

using Qvist::RawPtr;
using Qvist::SmartPtr;

class HostPeer : public Qvist::XUL::Win32Peer {
public:
    static constexpr const wchar_t* kClass = L"QvPeerHost";
    explicit HostPeer(RawPtr<Qvist::XUL::Visible> owner) : owner_(owner) {
        hwnd = CreateWindowExW(WS_EX_CONTROLPARENT, kClass, L"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                               400, 300, nullptr, nullptr, nullptr, nullptr);
        markWindow(hwnd, this);
    }
    RawPtr<Qvist::XUL::Visible> getComponent() override { return owner_; }
    // The dialog manager's part: WM_NEXTDLGCTL moves the focus to the next sibling.
    LRESULT WndProc(UINT msg, WPARAM wparam, LPARAM lparam, bool callDefault) override {
        if (msg == WM_NEXTDLGCTL) {
            SetFocus(GetWindow(GetFocus(), GW_HWNDNEXT));
            return 0;
        }
        return Win32Peer::WndProc(msg, wparam, lparam, callDefault);
    }
    static void registerClass() {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = &Win32Peer::StaticWndProc;
        wc.lpszClassName = kClass;
        RegisterClassExW(&wc);
    }

private:
    RawPtr<Qvist::XUL::Visible> owner_;
};

class ControlPeer : public Qvist::XUL::Win32Peer {
public:
    ControlPeer(RawPtr<Qvist::XUL::Visible> owner, SmartPtr<Win32Peer> parent) : owner_(owner) {
        hwnd = createChild(0, L"STATIC", WS_CHILD | WS_VISIBLE | WS_TABSTOP, parent->getHWND());
        setWndProc();
    }
    RawPtr<Qvist::XUL::Visible> getComponent() override { return owner_; }
    LRESULT WmCommand(WPARAM wparam, LPARAM) override {
        commands.push_back(wparam);
        if (onCommand)
            onCommand();
        return 1;
    }
    LRESULT WmScroll(UINT, uint16_t position, uint16_t request) override {
        scrolls.push_back({position, request});
        return 1;
    }
    Qvist::XUL::Dimension getMinimumSize() override { return preferred; }
    void runQueued(SmartPtr<EventHolder> holder) { runLater(holder); }
    size_t queued() { return pendingEvents.size(); }

    std::vector<WPARAM> commands;
    std::vector<std::pair<uint16_t, uint16_t>> scrolls;
    std::function<void()> onCommand;
    Qvist::XUL::Dimension preferred;

private:
    RawPtr<Qvist::XUL::Visible> owner_;
};

class Win32PeerTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The framework's COM objects still alive join the closing census.
        QvPlatform::Windows::addCensusSource("com object", [] { return Qvist::XUL::ComObjects::live(); });
        HostPeer::registerClass();
        factory->addBuilder("Host",
                            SmartPtr<Qvist::XUL::PeerBuilder>(new Qvist::XUL::FuncPeerBuilder(&makeHost)));
        factory->addBuilder("Control",
                            SmartPtr<Qvist::XUL::PeerBuilder>(new Qvist::XUL::FuncPeerBuilder(&makeControl)));
    }
    void TearDown() override {
        // The widgets and their peers go before the census is read.
        held.clear();
        toolkit = nullptr;
        factory = nullptr;
        UiTest::TearDown();
    }

    // A widget kept until the end of the test.
    template <class W> W& keep(SmartPtr<W> widget) {
        held.push_back(SmartPtr<Qvist::XUL::Visible>(widget.get()));
        return *widget;
    }
    SmartPtr<TestBox> host() { return new TestBox(toolkit, "host", "Host"); }
    // `widget` realised in a host kept until the end of the test, its window placed at `at`
    // with `size`.
    template <class W>
    W& placed(SmartPtr<W> widget, Qvist::XUL::Dimension size = Qvist::XUL::Dimension(80, 30),
              Qvist::XUL::Position at = Qvist::XUL::Position(10, 10)) {
        TestBox& h = keep(host());
        h.addChild(widget);
        realise(h);
        auto& peer = peerOf<Qvist::XUL::Win32Peer>(*widget);
        peer.setPosition(at);
        peer.setSize(size);
        return *widget;
    }
    SmartPtr<TestLeaf> control(const std::string& id) { return new TestLeaf(toolkit, id, "Control"); }
    template <class P> static P& peerOf(Qvist::XUL::Visible& widget) {
        return *dynamic_cast<P*>(widget.getPeer().get());
    }
    static HWND hwndOf(Qvist::XUL::Visible& widget) {
        return peerOf<Qvist::XUL::Win32Peer>(widget).getHWND();
    }
    // Whether the font the window uses is underlined.
    static bool underlined(HWND window) {
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font);
        return font.lfUnderline != 0;
    }
    // Whether the pointer over the window's client area is the system's hand.
    static bool showsHand(HWND window) {
        SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, 0));
        return GetCursor() != nullptr && GetCursor() == LoadCursorW(nullptr, IDC_HAND);
    }

    SmartPtr<Qvist::XUL::PeerFactory> factory = new Qvist::XUL::Win32PeerFactory();
    SmartPtr<Qvist::XUL::Toolkit> toolkit = new Qvist::XUL::Toolkit(nullptr, factory);
    std::vector<SmartPtr<Qvist::XUL::Visible>> held;

private:
    static SmartPtr<Qvist::XUL::Peer> makeHost(RawPtr<Qvist::XUL::Visible> owner,
                                               SmartPtr<Qvist::XUL::Peer>) {
        return SmartPtr<Qvist::XUL::Peer>(static_cast<Qvist::XUL::Peer*>(new HostPeer(owner)));
    }
    static SmartPtr<Qvist::XUL::Peer> makeControl(RawPtr<Qvist::XUL::Visible> owner,
                                                  SmartPtr<Qvist::XUL::Peer> parent) {
        return SmartPtr<Qvist::XUL::Peer>(
            static_cast<Qvist::XUL::Peer*>(new ControlPeer(owner, SmartPtr<Qvist::XUL::Win32Peer>(parent))));
    }
};

} // namespace QvTesting
