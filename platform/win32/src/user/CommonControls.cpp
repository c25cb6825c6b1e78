// The common controls of the stand-in besides the date picker, combo boxes and list views:
// "msctls_progress32", "msctls_trackbar32" and "msctls_updown32", the helpers every control class
// here shares, the registration of these classes and "EDIT", and the library's version.
#include "user/CommonControls.h"

#include "qvplatform/Controls.h"
#include "qvplatform/Text.h"

#include "commctrl.h"
#include "winerror.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace QvWin32::User {

// ---- Shared ------------------------------------------------------------------------------------

namespace {

// Paints the client area with the parent's background (or `systemColour`) and an outline, then
// `draw(hdc, client)`.
template <class Draw> void paintWith(Window& w, UINT colourMessage, int systemColour, Draw draw) {
    // The outline is drawn before `draw` runs, so what the control draws may cover it, as the
    // trackbar's thumb does.
    paintControl(
        w.hwnd(), w, colourMessage,
        [&](HDC hdc, RECT client) {
            outline(hdc, client, GetSysColorBrush(COLOR_BTNSHADOW));
            draw(hdc, client);
        },
        systemColour);
}

} // namespace

// With empty text just the background and outline appear. The inset is taken off all four sides.
void paintPlain(Window& w, UINT colourMessage, int systemColour, const std::wstring& text, int inset) {
    paintWith(w, colourMessage, systemColour, [&](HDC hdc, RECT client) {
        if (text.empty())
            return;
        RECT r{client.left + inset, client.top + inset, client.right - inset, client.bottom - inset};
        SelectedFont font(hdc, w);
        DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &r, DT_LEFT | DT_TOP | DT_SINGLELINE);
    });
}

// Returns the parent's answer, or 0 when there is no parent to ask. The id travels in the low word
// of wParam, so just its low 16 bits arrive there; the handle in lParam identifies the control
// fully.
LRESULT notifyCommand(Window& w, WORD code) {
    if (!w.isChild() || !w.parent)
        return 0;
    return send(*w.parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(w.id), code),
                reinterpret_cast<LPARAM>(w.hwnd()));
}

// Fills in the three header fields itself. The header is normally the first member of a larger
// structure, as in pressArrow's NMUPDOWN, so the parent can read the whole structure through
// lParam.
LRESULT notifyParent(Window& w, NMHDR& header, UINT code) {
    if (!w.isChild() || !w.parent)
        return 0;
    header.hwndFrom = w.hwnd();
    header.idFrom = static_cast<UINT_PTR>(w.id);
    header.code = code;
    return send(*w.parent, WM_NOTIFY, static_cast<WPARAM>(w.id), reinterpret_cast<LPARAM>(&header));
}

namespace {

// A bar's share of `length` for `value` in `low` .. `high`.
int shareOf(int length, long long value, long long low, long long high) {
    // An empty or reversed range has no share to give, and returning here avoids a division by
    // zero.
    if (high <= low)
        return 0;
    // The product is formed in 64 bits, so a large range does not overflow. For a length of 200,
    // the value 25 in 0 .. 100 gives 50.
    return static_cast<int>(length * (std::clamp(value, low, high) - low) / (high - low));
}

// WM_HSCROLL or WM_VSCROLL from a control to its parent.
void scrollToParent(Window& w, bool vertical, WORD code, WORD position) {
    // The position has one 16-bit word to travel in; a parent that needs a larger one has to ask
    // the control for it.
    if (w.isChild() && w.parent)
        send(*w.parent, vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, position),
             reinterpret_cast<LPARAM>(w.hwnd()));
}

// ---- Progress bar ------------------------------------------------------------------------------

struct ProgressState {
    int low = 0;
    int high = 100;
    int pos = 0;
    int step = 10;
    // Whether the marquee was switched on by PBM_SETMARQUEE, which is refused without the
    // PBS_MARQUEE style; painting then ignores `pos`.
    bool marquee = false;
    UINT interval = 0;
};

LRESULT setProgressRange(ProgressState& p, int low, int high) {
    // The old range is packed into two 16-bit words, so larger limits come back cut.
    LRESULT old = MAKELONG(static_cast<WORD>(p.low), static_cast<WORD>(p.high));
    p.low = low;
    p.high = high;
    // std::clamp needs its lower bound first, hence the min and max for a reversed range. A
    // position of 80 becomes 50 when the range shrinks to 0 .. 50.
    p.pos = std::clamp(p.pos, std::min(low, high), std::max(low, high));
    return old;
}

LRESULT setProgressPos(Window& w, ProgressState& p, long long pos) {
    LRESULT old = p.pos;
    // A marquee bar shows no position.
    if (w.style & PBS_MARQUEE)
        return old;
    // The position arrives in 64 bits so that a sum formed by the caller cannot overflow before it
    // is clamped. With a reversed range both bounds equal `low`, and the position rests there.
    p.pos = static_cast<int>(std::clamp<long long>(pos, p.low, std::max(p.low, p.high)));
    invalidate(w, true, false);
    return old;
}

} // namespace

LRESULT CALLBACK progressProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto w = own(hwnd, "msctls_progress32");
    if (!w)
        return 0;
    ProgressState& p = controlState<ProgressState>(*w);
    switch (message) {
    case PBM_SETRANGE:
        // Both limits sit in one lParam as unsigned words, so they reach from 0 to 65535;
        // PBM_SETRANGE32 takes full ints.
        return setProgressRange(p, LOWORD(lParam), HIWORD(lParam));
    case PBM_SETRANGE32:
        return setProgressRange(p, static_cast<int>(wParam), static_cast<int>(lParam));
    case PBM_GETRANGE:
        // The structure is optional; the returned value is the lower limit for a non-zero wParam,
        // otherwise the upper one.
        if (auto* range = reinterpret_cast<PBRANGE*>(lParam))
            *range = PBRANGE{p.low, p.high};
        return wParam ? p.low : p.high;
    case PBM_SETPOS:
        return setProgressPos(*w, p, static_cast<int>(wParam));
    case PBM_DELTAPOS:
        // The cast to int restores the sign of a negative delta before the addition is done in 64
        // bits.
        return setProgressPos(*w, p, static_cast<long long>(p.pos) + static_cast<int>(wParam));
    case PBM_SETSTEP: {
        int old = p.step;
        p.step = static_cast<int>(wParam);
        return old;
    }
    case PBM_STEPIT: {
        // Past the end, the bar starts over at its start.
        long long next = static_cast<long long>(p.pos) + p.step;
        // At 95 in 0 .. 100 with a step of 10, `next` is 105 and the bar goes to 5. Landing
        // exactly on 100 stays there, and a negative step stops at the lower limit.
        return setProgressPos(*w, p, next > p.high ? p.low + (next - p.high) : next);
    }
    case PBM_GETPOS:
        return p.pos;
    case PBM_SETMARQUEE:
        // Without the style the request is refused and the state is unchanged.
        if (!(w->style & PBS_MARQUEE))
            return FALSE;
        p.marquee = wParam != 0;
        p.interval = static_cast<UINT>(lParam);
        return TRUE;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT:
        paintWith(*w, WM_CTLCOLORSTATIC, COLOR_BTNFACE, [&](HDC hdc, RECT client) {
            // One pixel on each side is left to the outline. A client 202 pixels wide gives 200: a
            // marquee block then spans 66 to 133, and a bar at 25 of 0 .. 100 is 50 wide.
            int width = client.right - client.left - 2;
            int from = p.marquee ? width / 3 : 0;
            int to = p.marquee ? 2 * width / 3 : shareOf(width, p.pos, p.low, p.high);
            RECT done{client.left + 1 + from, client.top + 1, client.left + 1 + to, client.bottom - 1};
            FillRect(hdc, &done, GetSysColorBrush(COLOR_HIGHLIGHT));
        });
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

namespace {

// ---- Trackbar ----------------------------------------------------------------------------------

struct TrackbarState {
    int low = 0;
    int high = 100;
    int pos = 0;
    // How far PageUp, PageDown or a press beside the thumb moves; `line` is the same for the arrow
    // keys.
    int page = 20;
    int line = 1;
};

bool isVertical(const Window& w) {
    return (w.style & TBS_VERT) != 0;
}

void setTrackPos(Window& w, TrackbarState& t, long long pos) {
    // Clamps and redraws but tells the parent nothing, so the messages from the program use it
    // directly while user actions go through userMove.
    t.pos = static_cast<int>(std::clamp<long long>(pos, t.low, std::max(t.low, t.high)));
    invalidate(w, true, false);
}

// The user moved the thumb by `delta` (or to an end): the control moves, then tells its parent.
void userMove(Window& w, TrackbarState& t, WORD code, long long target) {
    // The move comes before the message, so a parent that reads TBM_GETPOS in its handler gets the
    // new position.
    setTrackPos(w, t, target);
    // The two thumb codes carry the position, already clamped; the others send 0, and the parent
    // has to ask for it.
    bool thumb = code == TB_THUMBPOSITION || code == TB_THUMBTRACK;
    scrollToParent(w, isVertical(w), code, thumb ? static_cast<WORD>(t.pos) : 0);
}

// Left and Up lower the position and Right and Down raise it, whichever way the bar lies. Targets
// are computed in 64 bits, so a step past the int limits is clamped instead of wrapping.
void trackKey(Window& w, TrackbarState& t, WPARAM key) {
    switch (key) {
    case VK_LEFT:
    case VK_UP:
        userMove(w, t, TB_LINEUP, static_cast<long long>(t.pos) - t.line);
        break;
    case VK_RIGHT:
    case VK_DOWN:
        userMove(w, t, TB_LINEDOWN, static_cast<long long>(t.pos) + t.line);
        break;
    case VK_PRIOR:
        userMove(w, t, TB_PAGEUP, static_cast<long long>(t.pos) - t.page);
        break;
    case VK_NEXT:
        userMove(w, t, TB_PAGEDOWN, static_cast<long long>(t.pos) + t.page);
        break;
    case VK_HOME:
        userMove(w, t, TB_TOP, t.low);
        break;
    case VK_END:
        userMove(w, t, TB_BOTTOM, t.high);
        break;
    default:
        break;
    }
}

// Where the thumb is along the control's length (client coordinates).
int thumbAt(const Window& w, const TrackbarState& t) {
    // Both painting and the hit test in WM_LBUTTONDOWN use this, so a press is judged against the
    // thumb as drawn. At 25 of 0 .. 100 in a bar 200 pixels long it is at 50.
    SIZE s = clientSize(w);
    return shareOf(isVertical(w) ? s.cy : s.cx, t.pos, t.low, t.high);
}

} // namespace

LRESULT CALLBACK trackbarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto w = own(hwnd, "msctls_trackbar32");
    if (!w)
        return 0;
    TrackbarState& t = controlState<TrackbarState>(*w);
    switch (message) {
    case TBM_GETPOS:
        return t.pos;
    case TBM_GETRANGEMIN:
        return t.low;
    case TBM_GETRANGEMAX:
        return t.high;
    case TBM_SETPOS:
        setTrackPos(*w, t, static_cast<int>(lParam));
        return 0;
    case TBM_SETRANGE:
        t.low = LOWORD(lParam);
        t.high = HIWORD(lParam);
        // Setting the current position again pulls it into the new range and redraws; the two
        // messages below do the same for a single limit.
        setTrackPos(*w, t, t.pos);
        return 0;
    case TBM_SETRANGEMIN:
        t.low = static_cast<int>(lParam);
        setTrackPos(*w, t, t.pos);
        return 0;
    case TBM_SETRANGEMAX:
        t.high = static_cast<int>(lParam);
        setTrackPos(*w, t, t.pos);
        return 0;
    case TBM_SETPAGESIZE:
        // Stores the new size and returns the previous one.
        return std::exchange(t.page, static_cast<int>(lParam));
    case TBM_GETPAGESIZE:
        return t.page;
    case TBM_SETLINESIZE:
        return std::exchange(t.line, static_cast<int>(lParam));
    case TBM_GETLINESIZE:
        return t.line;
    case WM_KEYDOWN:
        trackKey(*w, t, wParam);
        return 0;
    case WM_KEYUP:
        // The release of a key that moves the thumb ends the movement for the parent; other keys
        // send nothing.
        if (wParam == VK_LEFT || wParam == VK_RIGHT || wParam == VK_UP || wParam == VK_DOWN ||
            wParam == VK_PRIOR || wParam == VK_NEXT || wParam == VK_HOME || wParam == VK_END)
            scrollToParent(*w, isVertical(*w), TB_ENDTRACK, 0);
        return 0;
    case WM_LBUTTONDOWN: {
        // A press beside the thumb moves it a page towards the press.
        SetFocus(hwnd);
        int at = isVertical(*w) ? GET_Y_LPARAM(lParam) : GET_X_LPARAM(lParam);
        // A press exactly at the thumb's centre counts as a page forward, since the comparison is
        // strict.
        if (at < thumbAt(*w, t))
            userMove(*w, t, TB_PAGEUP, static_cast<long long>(t.pos) - t.page);
        else
            userMove(*w, t, TB_PAGEDOWN, static_cast<long long>(t.pos) + t.page);
        return 0;
    }
    case WM_LBUTTONUP:
        scrollToParent(*w, isVertical(*w), TB_ENDTRACK, 0);
        return 0;
    // Posted by dragTrackbarThumb. The parent gets the tracking, the final position and the end of
    // tracking in that order, as at the end of a drag.
    case kUserActionMessage:
        // The thumb dragged to `wParam` and let go there.
        userMove(*w, t, TB_THUMBTRACK, static_cast<int>(wParam));
        userMove(*w, t, TB_THUMBPOSITION, static_cast<int>(wParam));
        scrollToParent(*w, isVertical(*w), TB_ENDTRACK, 0);
        return 0;
    case WM_GETDLGCODE:
        // Keeps a dialog from using the arrow keys to move the focus, so that they reach trackKey.
        return DLGC_WANTARROWS;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT:
        paintWith(*w, WM_CTLCOLORSTATIC, COLOR_BTNFACE, [&](HDC hdc, RECT client) {
            int at = thumbAt(*w, t);
            // Five pixels across, centred on `at`. At the very start it runs from -2 to 3, and the
            // part outside the client area is clipped.
            RECT thumb = isVertical(*w) ? RECT{client.left, at - 2, client.right, at + 3}
                                        : RECT{at - 2, client.top, at + 3, client.bottom};
            FillRect(hdc, &thumb, GetSysColorBrush(COLOR_HIGHLIGHT));
        });
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

namespace {

// ---- Up-down -----------------------------------------------------------------------------------

struct UpDownState {
    int low = 0;
    int high = 100;
    int pos = 0;
    // The first entry's increment is the step of every press; the default moves by 1.
    std::vector<UDACCEL> accel{UDACCEL{0, 1}};
};

// One press of an arrow: the parent hears UDN_DELTAPOS and may cancel (a non-zero answer);
// otherwise the position moves and the parent hears the new one.
void pressArrow(Window& w, UpDownState& u, bool up) {
    // UDM_SETACCEL refuses an empty table, so the fallback of 1 merely guards the call to front().
    int step = static_cast<int>(u.accel.empty() ? 1 : u.accel.front().nInc);
    NMUPDOWN change{};
    change.iPos = u.pos;
    change.iDelta = up ? step : -step;
    // `pos` is still the old one while the parent decides, so a refusal has nothing to undo. The
    // step is read back from `change` afterwards, which lets the parent alter iDelta in its
    // handler.
    if (notifyParent(w, change.hdr, UDN_DELTAPOS) != 0)
        return;
    // At 98 in 0 .. 100 with a delta of 5, the position stops at 100. The min and max keep the
    // bounds in order for a reversed range.
    u.pos = static_cast<int>(std::clamp<long long>(static_cast<long long>(u.pos) + change.iDelta,
                                                   std::min(u.low, u.high), std::max(u.low, u.high)));
    scrollToParent(w, !(w.style & UDS_HORZ), SB_THUMBPOSITION, static_cast<WORD>(u.pos));
}

} // namespace

LRESULT CALLBACK upDownProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto w = own(hwnd, "msctls_updown32");
    if (!w)
        return 0;
    UpDownState& u = controlState<UpDownState>(*w);
    const bool horizontal = (w->style & UDS_HORZ) != 0;
    switch (message) {
    case UDM_SETRANGE32:
        // The position is not touched here; the next arrow press clamps it into the new range.
        u.low = static_cast<int>(wParam);
        u.high = static_cast<int>(lParam);
        return 0;
    case UDM_GETRANGE32:
        // Either pointer may be null, and that limit is then skipped.
        if (auto* low = reinterpret_cast<int*>(wParam))
            *low = u.low;
        if (auto* high = reinterpret_cast<int*>(lParam))
            *high = u.high;
        return 0;
    case UDM_SETPOS32:
        return std::exchange(u.pos, static_cast<int>(lParam));
    case UDM_GETPOS32:
        // The position is held by the control itself, so reading it reports no error.
        if (auto* error = reinterpret_cast<BOOL*>(lParam))
            *error = FALSE;
        return u.pos;
    case UDM_SETACCEL: {
        auto* given = reinterpret_cast<const UDACCEL*>(lParam);
        // Refusing a null or empty table keeps the old one. The caller's array must hold as many
        // entries as wParam says.
        if (!given || wParam == 0)
            return FALSE;
        u.accel.assign(given, given + wParam);
        return TRUE;
    }
    case UDM_GETACCEL: {
        auto* out = reinterpret_cast<UDACCEL*>(lParam);
        // Copies no more than the caller has room for but returns the full count, so a first call
        // with a count of 0 tells how much room is needed.
        size_t n = std::min<size_t>(wParam, u.accel.size());
        if (out)
            std::copy_n(u.accel.begin(), n, out);
        return static_cast<LRESULT>(u.accel.size());
    }
    case WM_LBUTTONDOWN: {
        // The up arrow is the upper half, or the right half of a horizontal control.
        SIZE s = clientSize(*w);
        // In a control 20 pixels high, y = 9 is up and y = 10 is down; in a horizontal one 20
        // wide, x = 10 is already up.
        bool up = horizontal ? GET_X_LPARAM(lParam) >= s.cx / 2 : GET_Y_LPARAM(lParam) < s.cy / 2;
        pressArrow(*w, u, up);
        return 0;
    }
    case WM_LBUTTONUP:
        // Ends the sequence that the press began, with the position where it now stands.
        scrollToParent(*w, !horizontal, SB_ENDSCROLL, static_cast<WORD>(u.pos));
        return 0;
    case kUserActionMessage:
        // Press and release in one message; a non-zero wParam means the up arrow.
        pressArrow(*w, u, wParam != 0);
        scrollToParent(*w, !horizontal, SB_ENDSCROLL, static_cast<WORD>(u.pos));
        return 0;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT:
        paintWith(*w, WM_CTLCOLORSTATIC, COLOR_BTNFACE, [&](HDC hdc, RECT client) {
            // A line one pixel thick in the middle, parting the two arrows where WM_LBUTTONDOWN
            // does.
            RECT half = horizontal
                            ? RECT{client.right / 2, client.top, client.right / 2 + 1, client.bottom}
                            : RECT{client.left, client.bottom / 2, client.right, client.bottom / 2 + 1};
            FillRect(hdc, &half, GetSysColorBrush(COLOR_BTNSHADOW));
        });
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

// ---- Registration ------------------------------------------------------------------------------

namespace {

struct CommonControlRequests {
    // Guards the two fields below, which are read and written through requests() by several
    // exported functions.
    std::mutex lock;
    // The ICC_ bits gathered by InitCommonControlsEx since addCommonControlClasses last ran.
    DWORD classes = 0;
    DWORD version = kDefaultVersion;
    static constexpr DWORD kDefaultVersion = 6;
};

CommonControlRequests& requests() {
    // Created on first use and never deleted, so it stays valid for calls made while the process
    // tears down its static objects.
    static CommonControlRequests* r = new CommonControlRequests();
    return *r;
}

} // namespace

void addCommonControlClasses(Manager& m) {
    const std::pair<const wchar_t*, WNDPROC> classes[] = {
        {L"EDIT", editProc},
        {PROGRESS_CLASSW, progressProc},
        {TRACKBAR_CLASSW, trackbarProc},
        {UPDOWN_CLASSW, upDownProc},
        {DATETIMEPICK_CLASSW, dateTimeProc},
        {WC_TABCONTROLW, tabControlProc},
        {TOOLTIPS_CLASSW, tooltipProc},
        // The combo box and list view controls.
        {L"COMBOBOX", comboProc},
        {WC_COMBOBOXEXW, comboExProc},
        {WC_LISTVIEWW, listViewProc},
    };
    // The names are case-folded for the key, as window class names are matched without regard to
    // case.
    for (auto& [name, proc] : classes)
        m.classes.emplace(QvPlatform::foldCase(std::wstring(name)), makeSystemClass(m, name, proc));
    // The record of requested classes starts afresh together with the class table.
    std::lock_guard<std::mutex> hold(requests().lock);
    requests().classes = 0;
}

void resetCommonControls() {
    QvPlatform::Windows::failListViewInserts(0);
    // Just the version goes back to its default; the requested classes are cleared by
    // addCommonControlClasses.
    std::lock_guard<std::mutex> hold(requests().lock);
    requests().version = CommonControlRequests::kDefaultVersion;
}

} // namespace QvWin32::User

using namespace QvWin32::User;

// The library's version record, as "COMCTL32.DLL" gives it.
extern "C" HRESULT DllGetVersion(DLLVERSIONINFO* info) {
    // The size must match exactly, so a caller passing the longer DLLVERSIONINFO2 is refused and
    // nothing is written.
    if (!info || info->cbSize != sizeof(DLLVERSIONINFO))
        return E_INVALIDARG;
    std::lock_guard<std::mutex> hold(requests().lock);
    info->dwMajorVersion = requests().version;
    info->dwMinorVersion = 0;
    info->dwBuildNumber = 0;
    info->dwPlatformID = 2; // Windows NT
    return S_OK;
}

// Records the request and registers nothing: addCommonControlClasses puts the classes in place
// whether or not this is called. The bits of successive calls add up.
extern "C" BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) {
    if (!init || init->dwSize != sizeof(INITCOMMONCONTROLSEX))
        return FALSE;
    std::lock_guard<std::mutex> hold(requests().lock);
    requests().classes |= init->dwICC;
    return TRUE;
}

namespace QvPlatform::Windows {

// Changes what DllGetVersion reports from now on, until resetCommonControls runs.
void setCommonControlsVersion(DWORD major) {
    std::lock_guard<std::mutex> hold(requests().lock);
    requests().version = major;
}

DWORD commonControlsRequested() {
    std::lock_guard<std::mutex> hold(requests().lock);
    return requests().classes;
}

bool progressMarqueeRunning(HWND progress) {
    auto w = own(progress, "progressMarqueeRunning");
    // The window procedure identifies the class and has to be tested first, because controlState
    // is then asked for the state type that belongs to it.
    return w && w->cls->proc == progressProc && controlState<ProgressState>(*w).marquee;
}

// Posted, so the press happens when the control's thread dispatches the message; upDownProc then
// sends the end of scrolling as well.
void pressUpDown(HWND upDown, bool up) {
    PostMessageW(upDown, kUserActionMessage, up ? 1 : 0, 0);
}

// A negative position survives the cast, as trackbarProc turns it back into an int; one outside
// the range is clamped there. Like pressUpDown, this returns before the control has moved.
void dragTrackbarThumb(HWND trackbar, int position) {
    PostMessageW(trackbar, kUserActionMessage, static_cast<WPARAM>(position), 0);
}

} // namespace QvPlatform::Windows
