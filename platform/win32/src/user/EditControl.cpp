// The "EDIT" class: a text of one or several lines with a selection. Typing at the caret
// replaces the selection (ES_NUMBER refuses all but digits, ES_READONLY everything) and tells
// the parent EN_UPDATE, then EN_CHANGE; a single-line box tells it the same for WM_SETTEXT.
// A password box shows its password character for every character of the text.
#include "user/CommonControls.h"

#include "qvplatform/Controls.h"

#include <algorithm>

namespace QvWin32::User {

namespace {

constexpr WCHAR kDefaultPasswordChar = 0x25CF;
constexpr UINT kDefaultLimit = 30000;
constexpr UINT kSingleLineMaximum = 0x7FFFFFFE;
constexpr UINT kMultiLineMaximum = 0xFFFFFFFF;

struct EditState {
    // The selection; the caret is at `end`.
    size_t start = 0;
    size_t end = 0;
    UINT limit = kDefaultLimit;
    WCHAR passwordChar = 0;
    // What the last WM_PAINT drew.
    std::wstring painted;
};

bool isMultiLine(const Window& w) {
    return (w.style & ES_MULTILINE) != 0;
}

// Each end within the text; a negative end (or -1 as start with 0 as end) selects to the end.
void select(Window& w, EditState& e, LPARAM from, LPARAM to) {
    const auto length = static_cast<LPARAM>(w.text.size());
    if (static_cast<int>(from) == -1) {
        e.start = e.end; // deselects, the caret stays
        return;
    }
    if (static_cast<int>(to) < 0)
        to = length;
    from = std::clamp<LPARAM>(static_cast<int>(from), 0, length);
    to = std::clamp<LPARAM>(static_cast<int>(to), 0, length);
    e.start = static_cast<size_t>(std::min(from, to));
    e.end = static_cast<size_t>(std::max(from, to));
}

// Replaces the selection with `text`, cut to the limit; false (EN_MAXTEXT) when nothing fits
// although something was to be inserted.
bool replaceSelection(Window& w, EditState& e, std::wstring text) {
    size_t kept = w.text.size() - (e.end - e.start);
    size_t room = e.limit > kept ? e.limit - kept : 0;
    bool cut = text.size() > room;
    if (cut)
        text.resize(room);
    if (cut && text.empty()) {
        notifyCommand(w, EN_MAXTEXT);
        return false;
    }
    w.text.replace(e.start, e.end - e.start, text);
    e.start = e.end = e.start + text.size();
    invalidate(w, true, false);
    return true;
}

void changed(Window& w) {
    notifyCommand(w, EN_UPDATE);
    notifyCommand(w, EN_CHANGE);
}

// A typed character: replaces the selection, or (backspace) deletes it or the character before
// the caret.
void typeCharacter(Window& w, EditState& e, wchar_t c) {
    if (w.style & ES_READONLY)
        return;
    if (c == VK_BACK) {
        if (e.start == e.end && e.start > 0)
            --e.start;
        if (e.start == e.end)
            return;
        replaceSelection(w, e, L"");
        changed(w);
        return;
    }
    std::wstring text(1, c);
    if (c == L'\r' && isMultiLine(w))
        text = L"\r\n";
    else if (c < 0x20 && !(c == L'\t' && isMultiLine(w)))
        return;
    if ((w.style & ES_NUMBER) && !(c >= L'0' && c <= L'9'))
        return;
    if (replaceSelection(w, e, text))
        changed(w);
}

void pressKey(Window& w, EditState& e, WPARAM key) {
    const size_t length = w.text.size();
    switch (key) {
    case VK_LEFT:
        e.start = e.end = e.start == e.end && e.end > 0 ? e.end - 1 : e.start;
        break;
    case VK_RIGHT:
        e.start = e.end = e.start == e.end && e.end < length ? e.end + 1 : e.end;
        break;
    case VK_HOME:
        e.start = e.end = 0;
        break;
    case VK_END:
        e.start = e.end = length;
        break;
    case VK_DELETE:
        if (w.style & ES_READONLY)
            return;
        if (e.start == e.end && e.end < length)
            ++e.end;
        if (e.start != e.end) {
            replaceSelection(w, e, L"");
            changed(w);
        }
        return;
    default:
        return;
    }
    invalidate(w, false, false);
}

// The lines of the text, split at CR LF.
std::vector<std::wstring> linesOf(const std::wstring& text) {
    std::vector<std::wstring> lines;
    size_t at = 0;
    for (size_t hit; (hit = text.find(L"\r\n", at)) != std::wstring::npos; at = hit + 2)
        lines.push_back(text.substr(at, hit - at));
    lines.push_back(text.substr(at));
    return lines;
}

// EM_GETLINE: the buffer's first word holds its capacity; the line is copied without a
// terminator.
LRESULT copyLine(Window& w, WPARAM line, LPARAM buffer) {
    auto* out = reinterpret_cast<WCHAR*>(buffer);
    if (!out)
        return 0;
    std::vector<std::wstring> lines = isMultiLine(w) ? linesOf(w.text) : std::vector<std::wstring>{w.text};
    size_t capacity = *reinterpret_cast<const WORD*>(out);
    if (line >= lines.size())
        return 0;
    size_t count = std::min(capacity, lines[line].size());
    std::copy_n(lines[line].begin(), count, out);
    return static_cast<LRESULT>(count);
}

LRESULT selection(const EditState& e, WPARAM startOut, LPARAM endOut) {
    if (auto* s = reinterpret_cast<DWORD*>(startOut))
        *s = static_cast<DWORD>(e.start);
    if (auto* s = reinterpret_cast<DWORD*>(endOut))
        *s = static_cast<DWORD>(e.end);
    return MAKELONG(std::min<size_t>(e.start, 0xFFFF), std::min<size_t>(e.end, 0xFFFF));
}

void paint(Window& w, EditState& e) {
    e.painted = e.passwordChar ? std::wstring(w.text.size(), e.passwordChar) : w.text;
    // A read-only or disabled box takes the colours of static text.
    bool passive = (w.style & (ES_READONLY | WS_DISABLED)) != 0;
    paintPlain(w, passive ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT, passive ? COLOR_BTNFACE : COLOR_WINDOW,
               e.painted);
}

} // namespace

LRESULT CALLBACK editProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto w = own(hwnd, "EDIT");
    if (!w)
        return 0;
    EditState& e = controlState<EditState>(*w);
    LRESULT result = 0;
    if (fontMessage(*w, message, wParam, lParam, result))
        return result;
    switch (message) {
    case WM_CREATE:
        if ((w->style & ES_PASSWORD) && !isMultiLine(*w))
            e.passwordChar = kDefaultPasswordChar;
        return 0;
    case WM_SETTEXT:
        DefWindowProcW(hwnd, message, wParam, lParam);
        e.start = e.end = 0;
        invalidate(*w, true, false);
        if (!isMultiLine(*w))
            changed(*w);
        return TRUE;
    case WM_CHAR:
        typeCharacter(*w, e, static_cast<wchar_t>(wParam));
        return 0;
    case WM_KEYDOWN:
        pressKey(*w, e, wParam);
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        return 0;
    case WM_SETFOCUS:
        notifyCommand(*w, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        notifyCommand(*w, EN_KILLFOCUS);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | (isMultiLine(*w) ? DLGC_WANTALLKEYS : 0);
    case EM_GETSEL:
        return selection(e, wParam, lParam);
    case EM_SETSEL:
        select(*w, e, static_cast<LPARAM>(wParam), lParam);
        invalidate(*w, false, false);
        return 0;
    case EM_REPLACESEL:
        if (replaceSelection(*w, e, lParam ? reinterpret_cast<LPCWSTR>(lParam) : L""))
            changed(*w);
        return 0;
    case EM_GETLINE:
        return copyLine(*w, wParam, lParam);
    case EM_GETLINECOUNT:
        return static_cast<LRESULT>(isMultiLine(*w) ? linesOf(w->text).size() : 1);
    case EM_LIMITTEXT:
        e.limit = wParam            ? static_cast<UINT>(wParam)
                  : isMultiLine(*w) ? kMultiLineMaximum
                                    : kSingleLineMaximum;
        return 0;
    case EM_GETLIMITTEXT:
        return e.limit;
    case EM_SETPASSWORDCHAR:
        if (isMultiLine(*w))
            return 0;
        e.passwordChar = static_cast<WCHAR>(wParam);
        w->style = e.passwordChar ? (w->style | ES_PASSWORD) : (w->style & ~static_cast<DWORD>(ES_PASSWORD));
        return 0;
    case EM_GETPASSWORDCHAR:
        return e.passwordChar;
    case EM_SETREADONLY:
        w->style = wParam ? (w->style | ES_READONLY) : (w->style & ~static_cast<DWORD>(ES_READONLY));
        invalidate(*w, true, false);
        return TRUE;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT:
        paint(*w, e);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

} // namespace QvWin32::User

namespace QvPlatform::Windows {

std::wstring paintedText(HWND edit) {
    auto w = QvWin32::User::own(edit, "paintedText");
    if (!w || w->cls->proc != QvWin32::User::editProc)
        return L"";
    return QvWin32::User::controlState<QvWin32::User::EditState>(*w).painted;
}

} // namespace QvPlatform::Windows
