// The dialog manager: boxes built from in-memory templates into "#32770" windows, the dialog
// procedure protocol, the nested loop that runs a box until EndDialog, the keyboard interface of
// IsDialogMessageW and the default push button.
#include "user/WindowManager.h"
#include "winbase.h"
#include "winerror.h"
#include "wingdi.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace QvWin32::User {

namespace {

// What a running box keeps besides its window data.
struct DialogState {
    bool ended = false;
    INT_PTR result = 0;
    int defaultId = IDOK;
};

// Dialogs live on their own thread, so each thread keeps its own boxes.
std::unordered_map<HWND, DialogState>& dialogs() {
    thread_local std::unordered_map<HWND, DialogState> table;
    return table;
}

DialogState* stateOf(HWND hwnd) {
    auto it = dialogs().find(hwnd);
    return it == dialogs().end() ? nullptr : &it->second;
}

bool isColourMessage(UINT message) {
    return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}

bool isPushButton(HWND hwnd) {
    wchar_t name[16] = {};
    GetClassNameW(hwnd, name, 16);
    if (std::wstring(name) != L"BUTTON")
        return false;
    LONG_PTR type = GetWindowLongPtrW(hwnd, GWL_STYLE) & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

void setButtonType(HWND button, LONG_PTR type) {
    if (!button || !isPushButton(button))
        return;
    LONG_PTR style = GetWindowLongPtrW(button, GWL_STYLE);
    SetWindowLongPtrW(button, GWL_STYLE, (style & ~BS_TYPEMASK) | type);
    InvalidateRect(button, nullptr, TRUE);
}

// The controls Tab visits, in z-order, entering WS_EX_CONTROLPARENT containers.
void tabStops(HWND parent, std::vector<HWND>& out) {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child) || !IsWindowEnabled(child))
            continue;
        if (GetWindowLongPtrW(child, GWL_EXSTYLE) & WS_EX_CONTROLPARENT)
            tabStops(child, out);
        else if (GetWindowLongPtrW(child, GWL_STYLE) & WS_TABSTOP)
            out.push_back(child);
    }
}

HWND nextTabStop(HWND dialog, HWND from, bool backwards) {
    std::vector<HWND> stops;
    tabStops(dialog, stops);
    if (stops.empty())
        return nullptr;
    auto at = std::find(stops.begin(), stops.end(), from);
    if (at == stops.end())
        return backwards ? stops.back() : stops.front();
    size_t i = static_cast<size_t>(at - stops.begin());
    return stops[(i + (backwards ? stops.size() - 1 : 1)) % stops.size()];
}

// Reads a template string: an array of UTF-16 units ending in NUL; false past `end`.
bool readString(const WORD*& p, const WORD* end, std::wstring* out) {
    std::wstring text;
    while (p < end && *p)
        text.push_back(static_cast<wchar_t>(*p++));
    if (p >= end)
        return false;
    ++p;
    if (out)
        *out = std::move(text);
    return true;
}

// A menu or class field: none (0), an ordinal (0xFFFF then the number) or a string.
bool readField(const WORD*& p, const WORD* end) {
    if (p >= end)
        return false;
    if (*p == 0) {
        ++p;
        return true;
    }
    if (*p == 0xFFFF) {
        p += 2;
        return p <= end;
    }
    return readString(p, end, nullptr);
}

// The longest template the reader looks at, a bound against a header without terminators.
constexpr size_t kTemplateLimitUnits = 1 << 20;

} // namespace

LRESULT CALLBACK dialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrW(hwnd, DWLP_DLGPROC));
    if (proc) {
        INT_PTR handled = proc(hwnd, message, wParam, lParam);
        if (message == WM_INITDIALOG || isColourMessage(message))
            return handled;
        if (handled)
            return GetWindowLongPtrW(hwnd, DWLP_MSGRESULT);
    }
    DialogState* state = stateOf(hwnd);
    switch (message) {
    case DM_GETDEFID:
        return state ? MAKELONG(state->defaultId, DC_HASDEFID) : 0;
    case DM_SETDEFID:
        if (state) {
            setButtonType(GetDlgItem(hwnd, state->defaultId), BS_PUSHBUTTON);
            state->defaultId = static_cast<int>(wParam);
            setButtonType(GetDlgItem(hwnd, state->defaultId), BS_DEFPUSHBUTTON);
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
        PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(hwnd, IDCANCEL)));
        return 0;
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(hwnd, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(COLOR_BTNFACE));
        return TRUE;
    }
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

} // namespace QvWin32::User

using namespace QvWin32::User;

INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND owner,
                                DLGPROC dialogProc, LPARAM initParam) {
    if (!dialogTemplate) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    const WORD* p = reinterpret_cast<const WORD*>(dialogTemplate + 1);
    const WORD* end = p + kTemplateLimitUnits;
    std::wstring title;
    if (!readField(p, end) || !readField(p, end) || !readString(p, end, &title)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    DWORD style = dialogTemplate->style & ~WS_VISIBLE;
    RECT insets = frameInsets(style, dialogTemplate->dwExtendedStyle);
    HWND dialog =
        CreateWindowExW(dialogTemplate->dwExtendedStyle, L"#32770", title.c_str(), style, dialogTemplate->x,
                        dialogTemplate->y, dialogTemplate->cx + insets.left + insets.right,
                        dialogTemplate->cy + insets.top + insets.bottom, owner, nullptr, instance, nullptr);
    if (!dialog)
        return -1;
    DialogState& state = dialogs()[dialog];
    SetWindowLongPtrW(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(dialogProc));
    bool ownerWasEnabled = owner && IsWindowEnabled(owner);
    if (ownerWasEnabled)
        EnableWindow(owner, FALSE);
    std::vector<HWND> stops;
    tabStops(dialog, stops);
    HWND first = stops.empty() ? nullptr : stops.front();
    bool focusFirst = SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), initParam) != 0;
    if (!state.ended && IsWindow(dialog)) {
        // Showing activates the box, which focuses it; the first tab stop takes the focus after.
        ShowWindow(dialog, SW_SHOWNORMAL);
        stops.clear();
        tabStops(dialog, stops);
        if (focusFirst && !stops.empty())
            SetFocus(stops.front());
    }
    QvPlatform::Windows::modalLoop(
        "DialogBox", dialog, [&] { return stateOf(dialog)->ended || !IsWindow(dialog); },
        [&](MSG& msg) { return IsDialogMessageW(dialog, &msg) != FALSE; });
    INT_PTR result = state.ended ? state.result : -1;
    if (ownerWasEnabled)
        EnableWindow(owner, TRUE);
    if (IsWindow(dialog))
        DestroyWindow(dialog);
    dialogs().erase(dialog);
    return result;
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
    DialogState* state = stateOf(dialog);
    if (!state) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    state->ended = true;
    state->result = result;
    ShowWindow(dialog, SW_HIDE);
    PostMessageW(dialog, WM_NULL, 0, 0);
    return TRUE;
}

BOOL IsDialogMessageW(HWND dialog, LPMSG msg) {
    if (!msg || !dialog || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)))
        return FALSE;
    bool key = msg->message == WM_KEYDOWN;
    bool character = msg->message == WM_CHAR;
    if (key || character) {
        switch (msg->wParam) {
        case VK_TAB:
            if (key) {
                bool backwards = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
                if (HWND next = nextTabStop(dialog, GetFocus(), backwards))
                    SetFocus(next);
            }
            return TRUE;
        case VK_RETURN: {
            if (key) {
                LRESULT def = SendMessageW(dialog, DM_GETDEFID, 0, 0);
                int id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
                SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                             reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
            }
            return TRUE;
        }
        case VK_ESCAPE:
            if (key)
                SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                             reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
            return TRUE;
        default:
            break;
        }
    }
    TranslateMessage(msg);
    DispatchMessageW(msg);
    return TRUE;
}
