// The base of every Win32 peer: one window, subclassed so that its messages reach the handler
// operations below; notifications that Windows sends to a parent go on to the peer of the child
// that caused them; mouse messages become the owner's mouse signals; work queued by other threads
// runs on the window's thread, one holder per private message. When a window dies, its peer
// forgets it, and the owner's children whose windows died with it become unrealised, so that the
// next window the peer realises children into (a dialog box or sheet page shown again) gets them
// anew from the models.
#pragma once
#include "core/Exception.h"
#include "core/Mutex.h"
#include "core/Signal.h"
#include "ui/components/base/MouseEventArg.h"
#include "ui/components/peers/Peer.h"

#include "windows.h"

#include <cstdint>
#include <exception>
#include <list>
#include <string>
#include <vector>

namespace Qvist::XUL {

class Win32Peer : public virtual Peer {
public:
    // Posted to the peer's window for each queued holder.
    static constexpr UINT kRunLaterMessage = 0xA000;
    // What the class-window dispatch answers for a message it left alone, without default processing.
    static constexpr LRESULT kNotHandled = 0xBEEFFACE;

    Win32Peer();
    ~Win32Peer() override;

    virtual RawPtr<Visible> getComponent() = 0;
    virtual LRESULT WndProc(UINT msg, WPARAM wparam, LPARAM lparam, bool callDefault);
    virtual LRESULT WmCommand(WPARAM wparam, LPARAM lparam);
    virtual LRESULT WmNotify(WPARAM wparam, LPARAM lparam);
    virtual LRESULT WmKillFocus();
    virtual LRESULT WmSetFocus();
    virtual LRESULT WmDrawItem(DRAWITEMSTRUCT* item);
    virtual LRESULT WmMeasureItem(MEASUREITEMSTRUCT* item);
    virtual LRESULT WmSize(WPARAM wparam, uint16_t width, uint16_t height);
    virtual LRESULT WmScroll(UINT msg, uint16_t position, uint16_t request);
    virtual LRESULT WmMouseDown(UINT msg, WPARAM wparam, LPARAM lparam);
    virtual LRESULT WmMouseDblClick(UINT msg, WPARAM wparam, LPARAM lparam);
    virtual LRESULT WmMouseUp(UINT msg, WPARAM wparam, LPARAM lparam);
    virtual LRESULT WmMouseMove(UINT msg, WPARAM wparam, LPARAM lparam);
    virtual LRESULT WmMouseLeave();
    virtual LRESULT WmColour(WPARAM hdc, LPARAM control);
    virtual LRESULT WmContextMenu(WPARAM window, LPARAM screenPoint);
    virtual LRESULT SubclassWndProc(UINT msg, WPARAM wparam, LPARAM lparam);

    void show() override;
    void hide() override;
    void enable() override;
    // Moves the keyboard focus on first when it is on this window.
    void disable() override;
    void setTabAfter(RawPtr<Visible> other) override;
    void setPosition(const Position& position) override;
    void setSize(const Dimension& size) override;
    Dimension getMinimumSize() override;
    Dimension getPreferredSize() override;
    void setFont(SmartPtr<Font> font) override;
    void setBackgroundColour(const Colour& colour) override;
    void setForegroundColour(const Colour& colour) override;
    void setOpaque(bool value) override;
    bool makeDropTarget() override;
    void forceWindowRedraw() override;
    // Presses and releases the primary button on the window.
    void click() override;

    HWND getHWND() const { return hwnd; }
    // Subclasses the window with StaticSubclassWndProc and marks it as this peer's.
    void setWndProc();
    // Focuses the window, making it the default of its dialog when the dialog has a default button.
    void setFocus();
    uint32_t getDefaultButtonID() const { return defaultButtonId; }
    static MouseButton getMouseBtnType(WPARAM wparam);
    // The text without any access-key marker.
    static std::wstring stripShortKey(const std::wstring& text);
    // The text for a control: "&" doubled, each marker made the "&" before the key character.
    static std::wstring expandShortKey(const std::wstring& text);

    // The peer of a window the framework marked; null for any other window, whatever its user data.
    static Win32Peer* getPeerFromHWND(HWND window);
    // Stores `peer` as a window's user data and records it, so getPeerFromHWND trusts it; a null
    // peer clears both.
    static void markWindow(HWND window, Win32Peer* peer);
    // True for a peer that exists now (item data of owner-drawn controls is checked with it).
    static bool isLivePeer(const void* candidate);
    // Releases the peers dropped when this peer's earlier windows went. Only where none of them
    // can be running: the start or the end of a modal run of this peer.
    void releaseRetiredPeers();

    static LRESULT CALLBACK StaticWndProc(HWND window, UINT msg, WPARAM wparam, LPARAM lparam);
    static LRESULT CALLBACK StaticSubclassWndProc(HWND window, UINT msg, WPARAM wparam, LPARAM lparam);

    // Runs a window procedure's body. What it throws is logged at the error level as
    // "Exception %s %s: %s\n" (file, function, message), or with a fixed line for an exception of
    // unknown type, and the procedure gives `fallback()` instead.
    template <class Body, class Fallback>
    static LRESULT guardedProc(const char* file, const char* function, Body body, Fallback fallback) {
        try {
            return body();
        } catch (const Exception& e) {
            logProcException(file, function, e.msg().c_str());
        } catch (const std::exception& e) {
            logProcException(file, function, e.what());
        } catch (...) {
            logProcException(file, function, nullptr);
        }
        return fallback();
    }
    // A null message logs the line for an exception of unknown type.
    static void logProcException(const char* file, const char* function, const char* message);

protected:
    void runLater(SmartPtr<EventHolder> holder) override;
    // Measures the text in the owner's font on the window's device context; the measuring call's result.
    int GetTextSize(const std::wstring& text, SIZE* size);
    // Gives the owner's font the toolkit's locale and sends it to `window` (redraw true).
    void applyFont(HWND window, SmartPtr<Font> font);
    // The peer of the layout root above the owner, or null.
    Win32Peer* layoutRootPeer();
    // A child window at (0, 0) with size 0 under `parent`, with the parent's instance; no text, no id.
    static HWND createChild(DWORD exStyle, const wchar_t* className, DWORD style, HWND parent);
    // Runs the first queued holder, if any.
    void runOneLater();
    // The peer's window has had its WM_NCDESTROY: the peer forgets the handle, and every widget
    // below the owner whose peer's window is gone too drops that peer and so counts as unrealised.
    // The dropped peers are kept, unused, until releaseRetiredPeers, so that a handler of theirs
    // that is still running when the window goes returns safely.
    virtual void windowDestroyed();
    // Whether the peer is without a window between its uses by design (a modal dialog's box
    // lives only while it is shown): such a peer is kept when a window above it dies.
    virtual bool windowlessBetweenUses() const { return false; }
    // Realises the owner's children into the peer's window; children dropped when an earlier
    // window went are realised anew with the models' current state.
    void realiseChildren();

    HWND hwnd = nullptr;
    WNDPROC previousWndProc = nullptr;
    HBRUSH backgroundBrush = nullptr;
    HBRUSH foregroundBrush = nullptr;
    bool opaque = false;
    bool dropTarget = false;
    std::list<SmartPtr<EventHolder>> pendingEvents;
    Mutex pendingLock;
    uint32_t defaultButtonId = 0;

private:
    // What the static procedures do after the peer handled a message: a window's last message
    // (WM_NCDESTROY) ends the peer's hold on it.
    LRESULT handled(HWND window, UINT msg, LRESULT result);
    // Drops the peers below `widget` whose windows are gone into retired_.
    void retireDeadPeersBelow(Visible& widget);

    // Whether OleInitialize succeeded (S_OK or S_FALSE): only then is it balanced.
    bool oleInitialised = false;
    // The peer's window died and it has taken none since.
    bool windowGone_ = false;
    std::vector<SmartPtr<Peer>> retired_;
    // A MouseEventArg for the owner from a mouse message, emitted on `signal`.
    LRESULT emitMouse(Signal<MouseEventArg> Visible::*signal, LPARAM lparam, WPARAM wparam, bool pressed,
                      bool withPoint);
};

} // namespace Qvist::XUL
