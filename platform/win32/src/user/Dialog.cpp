// The dialog manager: boxes built from in-memory templates into "#32770" windows, the dialog
// procedure protocol, the nested loop that runs a box until EndDialog, the keyboard interface of
// IsDialogMessageW and the default push button.
#include "GlobalMemory.h"
#include "user/ControlPaint.h"
#include "user/WindowManager.h"
#include "winbase.h"
#include "winerror.h"
#include "wingdi.h"

#include <algorithm>
#include <vector>

namespace QvWin32::User {

// A window that has one of these is a dialog box to the rest of this code. `ended` is separate
// from `result` because any number, 0 and -1 included, is a valid result.
struct DialogState {
    bool ended = false;
    INT_PTR result = 0;
    int defaultId = IDOK;
    // The font of a DS_SETFONT template, deleted with the box.
    HFONT ownedFont = nullptr;
};

namespace {

namespace Qv = QvPlatform::Windows;

// The pointer is borrowed from the window, so it must not be kept across calls that may destroy
// the box.
DialogState* stateOf(HWND hwnd) {
    auto w = find(hwnd);
    return w ? w->dialog.get() : nullptr;
}

// Relies on the colour messages having consecutive numbers.
bool isColourMessage(UINT message) {
    return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}

// A null control answers 0, which lets callers test bits on the outcome of a failed `findItem`
// without checking it first.
LRESULT dialogCode(HWND control) {
    return control ? SendMessageW(control, WM_GETDLGCODE, 0, 0) : 0;
}

void setButtonType(HWND button, WPARAM type) {
    if (button)
        SendMessageW(button, BM_SETSTYLE, type, TRUE);
}

// The first descendant, depth first in z-order, that `match` accepts.
template <class Match> HWND findDescendant(HWND parent, Match match) {
    // A child is tested before its own descendants, and those before its next sibling. With
    // duplicate ids, `findItem` therefore returns the first in this order.
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (match(child))
            return child;
        if (HWND inner = findDescendant(child, match))
            return inner;
    }
    return nullptr;
}

// The control with `id` anywhere in the box (buttons often sit inside panels).
HWND findItem(HWND dialog, int id) {
    return findDescendant(dialog, [id](HWND child) { return GetDlgCtrlID(child) == id; });
}

// The controls Tab visits, in z-order, entering WS_EX_CONTROLPARENT containers.
void tabStops(HWND parent, std::vector<HWND>& out) {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // A hidden or disabled container is skipped with everything inside it.
        if (!IsWindowVisible(child) || !IsWindowEnabled(child))
            continue;
        // A container contributes its contents and is not a stop itself, even if it also has
        // `WS_TABSTOP`.
        if (GetWindowLongPtrW(child, GWL_EXSTYLE) & WS_EX_CONTROLPARENT)
            tabStops(child, out);
        else if (GetWindowLongPtrW(child, GWL_STYLE) & WS_TABSTOP)
            out.push_back(child);
    }
}

HWND firstTabStop(HWND dialog) {
    std::vector<HWND> stops;
    tabStops(dialog, stops);
    return stops.empty() ? nullptr : stops.front();
}

HWND nextTabStop(HWND dialog, HWND from, bool backwards) {
    std::vector<HWND> stops;
    tabStops(dialog, stops);
    if (stops.empty())
        return nullptr;
    auto at = std::find(stops.begin(), stops.end(), from);
    // The focus may be on something that is not a stop, or nowhere; the walk then enters at the
    // near end.
    if (at == stops.end())
        return backwards ? stops.back() : stops.front();
    size_t i = static_cast<size_t>(at - stops.begin());
    // Adding size - 1 steps back without going below zero. With three stops, going back from 0
    // gives (0 + 2) % 3 = 2, and going forward from 2 gives 3 % 3 = 0.
    return stops[(i + (backwards ? stops.size() - 1 : 1)) % stops.size()];
}

// The longest template read when it lies in no GlobalAlloc block, a bound against a template
// without terminators.
constexpr size_t kTemplateLimitBytes = size_t(2) << 20;

// Dialog units to pixels.
int unitsToX(int units) {
    // The horizontal base unit spans 4 dialog units and the vertical one 8. With bases of 8 and 16
    // pixels, 50 units across are 100 pixels and 14 units down are 28. `MulDiv` rounds to the
    // nearest pixel.
    return MulDiv(units, LOWORD(GetDialogBaseUnits()), 4);
}
int unitsToY(int units) {
    return MulDiv(units, HIWORD(GetDialogBaseUnits()), 8);
}

// These are the class codes that dialog templates define for the predefined controls. Null for any
// other code makes `createItems` fail, and with it the whole box.
const wchar_t* ordinalClass(WORD ordinal) {
    switch (ordinal) {
    case 0x0080:
        return L"BUTTON";
    case 0x0081:
        return L"EDIT";
    case 0x0082:
        return L"STATIC";
    case 0x0083:
        return L"LISTBOX";
    case 0x0084:
        return L"SCROLLBAR";
    case 0x0085:
        return L"COMBOBOX";
    default:
        return nullptr;
    }
}

// The text of a name field; an ordinal title is kept as MAKEINTRESOURCE.
LPCWSTR nameText(const Qv::TemplateName& name) {
    // The pointer leads into `name`, or is an ordinal in disguise, so it may be used only while
    // the template information lives.
    switch (name.kind) {
    case Qv::TemplateName::Kind::Name:
        return name.name.c_str();
    case Qv::TemplateName::Kind::Ordinal:
        return MAKEINTRESOURCEW(name.ordinal);
    default:
        return L"";
    }
}

// Stops at the first control that cannot be made and leaves the earlier ones in place;
// `createDialog` then destroys the box together with them.
bool createItems(HWND dialog, HINSTANCE instance, const Qv::DialogTemplateInfo& info) {
    for (const Qv::DialogItemTemplate& item : info.items) {
        LPCWSTR cls = item.windowClass.kind == Qv::TemplateName::Kind::Ordinal
                          ? ordinalClass(item.windowClass.ordinal)
                          : nameText(item.windowClass);
        if (!cls)
            return false;
        // `WS_CHILD` is forced whatever the template says, and for a child window the menu
        // argument carries the control id.
        HWND control = CreateWindowExW(
            item.exStyle, cls, nameText(item.title), item.style | WS_CHILD, unitsToX(item.x),
            unitsToY(item.y), unitsToX(item.cx), unitsToY(item.cy), dialog,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.id)), instance,
            item.creationData.empty() ? nullptr : const_cast<uint8_t*>(item.creationData.data()));
        if (!control)
            return false;
    }
    return true;
}

} // namespace

// Builds the box hidden, whatever the template asks, so that `runDialogBox` can show it after
// `WM_INITDIALOG` has set it up. Returns null if the box or one of its controls cannot be created.
HWND createDialog(HINSTANCE instance, const Qv::DialogTemplateInfo& info, HWND owner, DLGPROC proc) {
    DWORD style = info.style & ~WS_VISIBLE;
    RECT insets = frameInsets(style, info.exStyle);
    LPCWSTR cls =
        info.windowClass.kind == Qv::TemplateName::Kind::None ? L"#32770" : nameText(info.windowClass);
    // The template gives the size of the client area, so the frame is added to it. Going by a
    // horizontal base of 8, a width of 200 units is 400 pixels plus the left and right insets.
    HWND dialog =
        CreateWindowExW(info.exStyle, cls, info.title.c_str(), style, unitsToX(info.x), unitsToY(info.y),
                        unitsToX(info.cx) + insets.left + insets.right,
                        unitsToY(info.cy) + insets.top + insets.bottom, owner, nullptr, instance, nullptr);
    if (!dialog)
        return nullptr;
    auto w = find(dialog);
    // State and procedure are in place before the controls are created, so what they send to the
    // box already finds both.
    w->dialog = std::make_shared<DialogState>();
    SetWindowLongPtrW(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
    // A negative height asks `CreateFontW` for the height of the characters and not of the whole
    // cell: 9 points give -(9 * 96 / 72) = -12.
    if ((info.style & DS_SETFONT) && !info.face.empty()) {
        // Points at the screen's 96 pixels an inch.
        int height = -MulDiv(info.pointSize, 96, 72);
        w->dialog->ownedFont =
            CreateFontW(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, info.face.c_str());
    }
    if (!createItems(dialog, instance, info)) {
        // The font made above is not leaked here: the box's `WM_NCDESTROY` in `dialogProc` deletes
        // it.
        DestroyWindow(dialog);
        return nullptr;
    }
    // Sent once the controls exist, to the box and its direct children. No redraw is asked for,
    // since nothing is on screen yet.
    if (HFONT font = w->dialog->ownedFont) {
        SendMessageW(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    return dialog;
}

std::optional<QvPlatform::Windows::DialogTemplateInfo> readTemplate(LPCDLGTEMPLATEW dialogTemplate) {
    // A result of 0 means the template lies in no global block, and the fixed limit of 2 MiB
    // bounds the read.
    size_t bound = QvWin32::Global::bytesToEnd(dialogTemplate);
    return QvPlatform::Windows::readDialogTemplate(dialogTemplate, bound ? bound : kTemplateLimitBytes);
}

// Disables the owner, initialises and shows the box, runs the loop and then undoes this in
// reverse. `dialog` must be a live box made by `createDialog`. Holding the state by shared pointer
// keeps the result readable even if the box is destroyed while the loop runs.
INT_PTR runDialogBox(HWND dialog, HWND owner, LPARAM initParam, const char* loop) {
    std::shared_ptr<DialogState> state = find(dialog)->dialog;
    // Remembered so that an owner that was already disabled, for instance by another box, is not
    // enabled at the end.
    bool ownerWasEnabled = owner && IsWindowEnabled(owner);
    if (ownerWasEnabled)
        EnableWindow(owner, FALSE);
    // A non-zero answer leaves the choice of focus to this function; 0 means the procedure has
    // placed it itself.
    bool focusFirst =
        SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(firstTabStop(dialog)), initParam) != 0;
    // The procedure may call `EndDialog` or destroy the window during `WM_INITDIALOG`; the box is
    // then never shown.
    if (!state->ended && IsWindow(dialog)) {
        // Showing activates the box, which focuses it; the first tab stop takes the focus after.
        ShowWindow(dialog, SW_SHOWNORMAL);
        // Looked up again, because `WM_INITDIALOG` may have enabled, disabled or hidden controls.
        HWND first = firstTabStop(dialog);
        if (focusFirst && first)
            SetFocus(first);
    }
    // The first function tells the loop when to stop; the second offers a message to the keyboard
    // interface and returns true when it has been dealt with.
    QvPlatform::Windows::modalLoop(
        loop, dialog, [&] { return state->ended || !IsWindow(dialog); },
        [&](MSG& msg) { return IsDialogMessageW(dialog, &msg) != FALSE; });
    // A box destroyed without `EndDialog` gives -1.
    INT_PTR result = state->ended ? state->result : -1;
    // The owner is enabled before the box goes, because a disabled window cannot take over the
    // activation.
    if (ownerWasEnabled)
        EnableWindow(owner, TRUE);
    if (IsWindow(dialog))
        DestroyWindow(dialog);
    return result;
}

// Moves the default look when `w` gets the focus. With OK as the default, focusing Cancel makes OK
// plain and Cancel the default; moving on to an edit field gives the look back to OK. The dialog's
// `defaultId` is not changed by this.
void dialogFocusMoved(Window& w) {
    Window* box = nullptr;
    // Finds the nearest enclosing box, since the control may sit inside nested panels. A top-level
    // window or the desktop ends the search.
    for (Window* p = w.isChild() ? w.parent : nullptr; p && !p->isDesktop() && !box;
         p = p->isChild() ? p->parent : nullptr)
        if (p->dialog)
            box = p;
    if (!box)
        return;
    HWND dialog = box->hwnd();
    HWND focus = w.hwnd();
    HWND shown =
        findDescendant(dialog, [](HWND child) { return (dialogCode(child) & DLGC_DEFPUSHBUTTON) != 0; });
    // Read after the buttons were asked: an owner-drawn button that stood in as the default hands
    // the dialog its own default back (DM_SETDEFID) when asked for its code.
    int defaultId = box->dialog->defaultId;
    bool onButton = (dialogCode(focus) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
    HWND wanted = onButton ? focus : findItem(dialog, defaultId);
    if (wanted == shown)
        return;
    if (shown)
        setButtonType(shown, BS_PUSHBUTTON);
    // If no control has the default id, `wanted` is null, its code is 0 and nothing is changed.
    if (dialogCode(wanted) & DLGC_UNDEFPUSHBUTTON)
        setButtonType(wanted, BS_DEFPUSHBUTTON);
}

// The application's procedure goes first, and a non-zero return means it handled the message, with
// the real answer stored in `DWLP_MSGRESULT`. For `WM_INITDIALOG` and the colour messages the
// return value is itself the answer, such as a brush, so it is passed straight on, 0 included.
LRESULT CALLBACK dialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrW(hwnd, DWLP_DLGPROC));
    if (proc) {
        INT_PTR handled = proc(hwnd, message, wParam, lParam);
        if (message == WM_INITDIALOG || isColourMessage(message))
            return handled;
        if (handled)
            return GetWindowLongPtrW(hwnd, DWLP_MSGRESULT);
    }
    // Looked up after the procedure has run, as it may have destroyed the box; both pointers are
    // tested before use below.
    auto w = find(hwnd);
    DialogState* state = w ? w->dialog.get() : nullptr;
    LRESULT result = 0;
    if (w && fontMessage(*w, message, wParam, lParam, result))
        return result;
    switch (message) {
    case DM_GETDEFID:
        // The id is in the low word and the marker in the high word, which `IsDialogMessageW`
        // checks before trusting the id.
        return state ? MAKELONG(state->defaultId, DC_HASDEFID) : 0;
    case DM_SETDEFID:
        if (state) {
            // The old button has to be found before the id is overwritten. Either may be missing,
            // in which case its code is 0 and its look is left alone.
            HWND old = findItem(hwnd, state->defaultId);
            state->defaultId = static_cast<int>(wParam);
            HWND now = findItem(hwnd, state->defaultId);
            if (dialogCode(old) & DLGC_DEFPUSHBUTTON)
                setButtonType(old, BS_PUSHBUTTON);
            if (dialogCode(now) & DLGC_UNDEFPUSHBUTTON)
                setButtonType(now, BS_DEFPUSHBUTTON);
        }
        return TRUE;
    case WM_NEXTDLGCTL: {
        // LOWORD(lParam) set: wParam is the control; else wParam chooses previous (non-zero) or next.
        HWND target =
            LOWORD(lParam) ? reinterpret_cast<HWND>(wParam) : nextTabStop(hwnd, GetFocus(), wParam != 0);
        if (target)
            SetFocus(target);
        return 0;
    }
    case WM_CLOSE:
        // Closing is turned into a press of Cancel and does not end the box by itself; the
        // procedure has to answer the command with `EndDialog`. The control handle is null when
        // the box has no Cancel button.
        PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(findItem(hwnd, IDCANCEL)));
        return 0;
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(hwnd, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(COLOR_BTNFACE));
        return TRUE;
    }
    case WM_NCDESTROY:
        // `WM_NCDESTROY` comes after the children are gone, so no control is still using the font.
        if (state && state->ownedFont) {
            DeleteObject(state->ownedFont);
            state->ownedFont = nullptr;
        }
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

} // namespace QvWin32::User

using namespace QvWin32::User;

namespace QvPlatform::Windows {

// Affects conversions made from now on; boxes that already exist keep their pixel sizes.
void setDialogBaseUnits(int horizontal, int vertical) {
    Manager& m = Manager::get();
    std::lock_guard<std::mutex> hold(m.lock);
    m.dialogBaseUnits = SIZE{horizontal, vertical};
}

} // namespace QvPlatform::Windows

LONG GetDialogBaseUnits(void) {
    Manager& m = Manager::get();
    std::lock_guard<std::mutex> hold(m.lock);
    // Horizontal in the low word and vertical in the high word, as `unitsToX` and `unitsToY` take
    // them apart.
    return MAKELONG(m.dialogBaseUnits.cx, m.dialogBaseUnits.cy);
}

// Converts in place: with bases of 8 and 16, {4, 8, 40, 16} becomes {8, 16, 80, 32}.
BOOL MapDialogRect(HWND dialog, LPRECT rect) {
    if (!rect || !use(dialog, "MapDialogRect")) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *rect = RECT{unitsToX(rect->left), unitsToY(rect->top), unitsToX(rect->right), unitsToY(rect->bottom)};
    return TRUE;
}

// Returns -1 both for a template that cannot be read and for a box that cannot be created;
// otherwise it blocks until the box has ended.
INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND owner,
                                DLGPROC dialogProc, LPARAM initParam) {
    auto info = readTemplate(dialogTemplate);
    if (!info) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    HWND dialog = createDialog(instance, *info, owner, dialogProc);
    return dialog ? runDialogBox(dialog, owner, initParam, "DialogBox") : -1;
}

// Only marks the box as ended and hides it; `runDialogBox` destroys it once its loop notices. It
// therefore works from inside the dialog procedure, `WM_INITDIALOG` included. A second call
// replaces the result.
BOOL EndDialog(HWND dialog, INT_PTR result) {
    DialogState* state = stateOf(dialog);
    if (!state) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    state->ended = true;
    state->result = result;
    ShowWindow(dialog, SW_HIDE);
    // Gives a loop waiting for messages something to wake up for, so that it tests `ended` again.
    PostMessageW(dialog, WM_NULL, 0, 0);
    return TRUE;
}

// TRUE means the message has been fully dealt with, dispatching included, so the caller must not
// dispatch it again. Messages for windows outside the box are refused.
BOOL IsDialogMessageW(HWND dialog, LPMSG msg) {
    if (!msg || !dialog || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)))
        return FALSE;
    bool key = msg->message == WM_KEYDOWN;
    bool character = msg->message == WM_CHAR;
    if (key || character) {
        switch (msg->wParam) {
        case VK_TAB:
            // Only the key press acts. The matching `WM_CHAR` is swallowed, so the control gets no
            // tab character and one press moves the focus once; Return and Escape work the same
            // way.
            if (key) {
                bool backwards = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
                if (HWND next = nextTabStop(dialog, GetFocus(), backwards))
                    SetFocus(next);
            }
            return TRUE;
        case VK_RETURN: {
            if (key) {
                // A push button with the focus is the default for the moment.
                HWND focus = GetFocus();
                int id = IDOK;
                if (IsChild(dialog, focus) && (dialogCode(focus) & DLGC_DEFPUSHBUTTON)) {
                    id = GetDlgCtrlID(focus);
                } else {
                    LRESULT def = SendMessageW(dialog, DM_GETDEFID, 0, 0);
                    // If the dialog names no default, the id stays `IDOK`.
                    if (HIWORD(def) == DC_HASDEFID)
                        id = LOWORD(def);
                }
                SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                             reinterpret_cast<LPARAM>(findItem(dialog, id)));
            }
            return TRUE;
        }
        case VK_ESCAPE:
            if (key)
                SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                             reinterpret_cast<LPARAM>(findItem(dialog, IDCANCEL)));
            return TRUE;
        default:
            break;
        }
    }
    // Everything else goes the normal way from here, including keys without a case above, such as
    // the arrows.
    TranslateMessage(msg);
    DispatchMessageW(msg);
    return TRUE;
}
