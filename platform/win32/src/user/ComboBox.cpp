// "COMBOBOX" in its drop-down list style and "ComboBoxEx32", the extended combo box that holds
// one and gives each row a picture from an image list. The inner control tells the extended one
// what the user did, and the extended one passes it on to its parent as its own notification.
#include "user/CommonControls.h"
#include "user/RowIndex.h"

#include "qvplatform/Controls.h"

#include "commctrl.h"

#include <algorithm>
#include <cwctype>
#include <utility>
#include <vector>

namespace QvWin32::User {

namespace {

// ---- COMBOBOX ------------------------------------------------------------------------------------

struct ComboState {
    std::vector<std::wstring> rows;
    // Index into `rows`, or CB_ERR (-1) while nothing is selected; firstLetter counts on the -1 to
    // start its search at row 0.
    int current = CB_ERR;
    // The width asked for by CB_SETDROPPEDWIDTH; CB_GETDROPPEDWIDTH reports the client width
    // instead when that is larger.
    int droppedWidth = 0;
    bool dropped = false;
};

// The unsigned comparison also rejects negative rows: -1 becomes a huge number, so one test covers
// both ends.
bool validRow(const ComboState& c, WPARAM row) {
    return static_cast<size_t>(row) < c.rows.size();
}

// The selection field's height: one text line of the window's font with a margin.
LONG fieldHeight(HDC hdc, const Window& w) {
    SelectedFont font(hdc, w);
    SIZE line{};
    GetTextExtentPoint32W(hdc, L"X", 1, &line);
    return line.cy + 8;
}

// A closed list takes the mouse on its field alone; an open one on its whole window.
void followDropState(Window& w, const ComboState& c) {
    if (c.dropped) {
        w.hitHeight = 0;
        return;
    }
    HDC hdc = GetDC(w.hwnd());
    w.hitHeight = fieldHeight(hdc, w);
    ReleaseDC(w.hwnd(), hdc);
}

// A call that changes nothing returns early, so the parent gets one notification for each real
// opening or closing. The new state and hit height are in place before the parent hears of them,
// because comboExProc copies the inner control's hit height while it handles that very
// notification.
void dropDown(Window& w, ComboState& c, bool open) {
    if (c.dropped == open)
        return;
    c.dropped = open;
    followDropState(w, c);
    if (open) {
        notifyCommand(w, CBN_DROPDOWN);
        SetCapture(w.hwnd());
    } else {
        // The capture is given up only if this window still holds it, so another window's capture
        // is left alone.
        if (GetCapture() == w.hwnd())
            ReleaseCapture();
        notifyCommand(w, CBN_CLOSEUP);
    }
    invalidate(w, true, false);
}

// A closed list shows its selection field alone, one text line high with a margin: the rest of
// the window's height is room for the dropped list, which covers the controls below only while
// it is open.
void paintField(Window& w, const ComboState& c) {
    PAINTSTRUCT paint;
    HDC hdc = BeginPaint(w.hwnd(), &paint);
    RECT field;
    GetClientRect(w.hwnd(), &field);
    {
        // The field is cut to one line, but never made taller than the client area of a very low
        // window.
        if (!c.dropped)
            field.bottom = std::min<LONG>(field.bottom, field.top + fieldHeight(hdc, w));
        // The enclosing block ends this object's life before EndPaint gives the DC back.
        SelectedFont font(hdc, w);
        FillRect(hdc, &field, parentBrush(w, WM_CTLCOLOREDIT, hdc, COLOR_WINDOW));
        outline(hdc, field, GetSysColorBrush(COLOR_BTNSHADOW));
        if (c.current >= 0) {
            const std::wstring& text = c.rows[static_cast<size_t>(c.current)];
            RECT r{field.left + 2, field.top + 2, field.right - 2, field.bottom - 2};
            DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &r, DT_LEFT | DT_TOP | DT_SINGLELINE);
        }
    }
    EndPaint(w.hwnd(), &paint);
}

// The user's own search: the next row after the current one (wrapping round) whose text starts
// with the character, in either case.
void firstLetter(Window& w, ComboState& c, wchar_t typed) {
    // Enter confirms and closes an open list, the confirmation coming first; on a closed list it
    // does nothing.
    if (typed == L'\r') {
        if (c.dropped) {
            notifyCommand(w, CBN_SELENDOK);
            dropDown(w, c, false);
        }
        return;
    }
    const size_t n = c.rows.size();
    for (size_t step = 1; step <= n; ++step) {
        // With row 1 current among 4 rows, the steps visit 2, 3, 0 and then 1. The current row
        // comes last, so a sole match is found again and reported again. With nothing selected the
        // search starts at row 0, and with no rows the loop never runs, so there is no division by
        // zero.
        size_t i = (static_cast<size_t>(c.current + 1) + step - 1) % n;
        const std::wstring& text = c.rows[i];
        if (!text.empty() && std::towupper(text[0]) == std::towupper(typed)) {
            // The selection changes before the notification, so a parent that asks for
            // CB_GETCURSEL while handling it gets the new row.
            c.current = static_cast<int>(i);
            invalidate(w, true, false);
            notifyCommand(w, CBN_SELCHANGE);
            return;
        }
    }
}

} // namespace

LRESULT CALLBACK comboProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto w = own(hwnd, "COMBOBOX");
    if (!w)
        return 0;
    ComboState& c = controlState<ComboState>(*w);
    LRESULT result = 0;
    // A new font can change the height of a text line, so the hit height of a closed list is
    // measured again.
    if (fontMessage(*w, message, wParam, lParam, result)) {
        if (message == WM_SETFONT)
            followDropState(*w, c);
        return result;
    }
    switch (message) {
    case WM_CREATE:
        followDropState(*w, c);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case CB_INSERTSTRING: {
        auto* text = reinterpret_cast<const wchar_t*>(lParam);
        int at = static_cast<int>(wParam);
        // An index of -1 appends; any other may run from 0 to the row count, where the count
        // itself also appends.
        if (at == -1)
            at = static_cast<int>(c.rows.size());
        if (at < 0 || static_cast<size_t>(at) > c.rows.size())
            return CB_ERR;
        // A null text is stored as an empty row, since building a wstring from a null pointer is
        // undefined.
        c.rows.insert(c.rows.begin() + at, text ? text : L"");
        // Rows from `at` on have moved up by one, so a selection index at or beyond it would now
        // name a different row.
        followInsert(c.current, at);
        return at;
    }
    case CB_DELETESTRING: {
        if (!validRow(c, wParam))
            return CB_ERR;
        int at = static_cast<int>(wParam);
        c.rows.erase(c.rows.begin() + at);
        followDelete(c.current, at);
        invalidate(*w, true, false);
        // The answer is the number of rows left, not the index deleted.
        return static_cast<LRESULT>(c.rows.size());
    }
    case CB_GETCOUNT:
        return static_cast<LRESULT>(c.rows.size());
    case CB_GETCURSEL:
        return c.current;
    // A row out of range, -1 among them, clears the selection; the answer is then CB_ERR even
    // though the clearing took place.
    case CB_SETCURSEL:
        // By message: no notification.
        c.current = validRow(c, wParam) ? static_cast<int>(wParam) : CB_ERR;
        invalidate(*w, true, false);
        return c.current;
    // The length leaves out the terminating null, so a buffer for CB_GETLBTEXT needs one character
    // more.
    case CB_GETLBTEXTLEN:
        return validRow(c, wParam) ? static_cast<LRESULT>(c.rows[wParam].size()) : CB_ERR;
    case CB_GETLBTEXT: {
        if (!validRow(c, wParam))
            return CB_ERR;
        const std::wstring& text = c.rows[wParam];
        // A null buffer just yields the length. wstring::copy writes no terminator, so it is added
        // by hand, and the caller's buffer must hold size + 1 characters.
        if (auto* out = reinterpret_cast<wchar_t*>(lParam)) {
            text.copy(out, text.size());
            out[text.size()] = 0;
        }
        return static_cast<LRESULT>(text.size());
    }
    case CB_SETDROPPEDWIDTH:
        c.droppedWidth = static_cast<int>(wParam);
        return c.droppedWidth;
    case CB_GETDROPPEDWIDTH:
        return std::max<LRESULT>(c.droppedWidth, clientSize(*w).cx);
    case CB_SHOWDROPDOWN:
        dropDown(*w, c, wParam != 0);
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return c.dropped ? TRUE : FALSE;
    case WM_CHAR:
        firstLetter(*w, c, static_cast<wchar_t>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        dropDown(*w, c, !c.dropped);
        return 0;
    // Does nothing if the list is already closed, as dropDown then returns at once.
    case WM_CANCELMODE:
        dropDown(*w, c, false);
        return 0;
    // Posted by chooseComboRow. On a closed list the parent sees CBN_DROPDOWN, CBN_SELCHANGE,
    // CBN_SELENDOK and CBN_CLOSEUP in that order; an invalid row leaves out CBN_SELCHANGE alone.
    case kUserActionMessage:
        // The list opened, the row picked and the choice confirmed.
        dropDown(*w, c, true);
        if (validRow(c, wParam)) {
            c.current = static_cast<int>(wParam);
            notifyCommand(*w, CBN_SELCHANGE);
        }
        notifyCommand(*w, CBN_SELENDOK);
        dropDown(*w, c, false);
        return 0;
    case WM_GETDLGCODE:
        // Inside a dialog, this asks for characters and arrow keys to reach the control instead of
        // serving the dialog's navigation.
        return DLGC_WANTCHARS | DLGC_WANTARROWS;
    case WM_ERASEBKGND:
        // Reports the background as erased; paintField fills the part it shows, and the area below
        // a closed field is left untouched.
        return TRUE;
    case WM_PAINT:
        paintField(*w, c);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

namespace {

// ---- ComboBoxEx32 ------------------------------------------------------------------------------

struct ComboExState {
    // Child window created in WM_CREATE. It keeps the selection, the drop state and a second copy
    // of the row texts.
    HWND inner = nullptr;
    HIMAGELIST images = nullptr;
    // Runs parallel to the inner control's rows: the same index means the same row, so an
    // insertion or deletion has to be made in both.
    std::vector<QvPlatform::Windows::ComboRow> rows;
};

// The extended control takes the mouse where its inner one does (which fills it from its top).
void followInner(Window& w, const ComboExState& x) {
    auto inner = x.inner ? own(x.inner, "COMBOBOX") : nullptr;
    w.hitHeight = inner ? inner->hitHeight : 0;
}

// Copies just the fields named by the mask, so a caller can change a picture and keep the text. A
// null text pointer leaves the old text standing.
void applyItem(QvPlatform::Windows::ComboRow& row, const COMBOBOXEXITEMW& item) {
    if ((item.mask & CBEIF_TEXT) && item.pszText)
        row.text = item.pszText;
    if (item.mask & CBEIF_IMAGE)
        row.image = item.iImage;
    if (item.mask & CBEIF_SELECTEDIMAGE)
        row.selectedImage = item.iSelectedImage;
}

} // namespace

LRESULT CALLBACK comboExProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto w = own(hwnd, "ComboBoxEx32");
    if (!w)
        return 0;
    ComboExState& x = controlState<ComboExState>(*w);
    switch (message) {
    case WM_CREATE: {
        SIZE s = clientSize(*w);
        // The low two style bits, where Windows keeps the combo box type, go on to the inner
        // control, which fills the client area.
        x.inner = CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | (w->style & 0x3), 0, 0, s.cx,
                                  s.cy, hwnd, nullptr, w->instance, nullptr);
        followInner(*w, x);
        // Answering -1 to WM_CREATE makes the creation of the extended control fail when there is
        // no inner one.
        return x.inner ? 0 : -1;
    }
    case CBEM_GETCOMBOCONTROL:
        return reinterpret_cast<LRESULT>(x.inner);
    case CBEM_SETIMAGELIST:
        // The caller gets the previous image list back; it is not destroyed here.
        return reinterpret_cast<LRESULT>(std::exchange(x.images, reinterpret_cast<HIMAGELIST>(lParam)));
    case CBEM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(x.images);
    case CBEM_INSERTITEMW: {
        auto* item = reinterpret_cast<const COMBOBOXEXITEMW*>(lParam);
        if (!item)
            return -1;
        INT_PTR at = item->iItem == -1 ? static_cast<INT_PTR>(x.rows.size()) : item->iItem;
        if (at < 0 || static_cast<size_t>(at) > x.rows.size())
            return -1;
        QvPlatform::Windows::ComboRow row;
        applyItem(row, *item);
        x.rows.insert(x.rows.begin() + at, row);
        // The row went into `x.rows` first at the same index. The inner control copies the text
        // during the call, so the local `row` may go out of scope afterwards.
        SendMessageW(x.inner, CB_INSERTSTRING, static_cast<WPARAM>(at),
                     reinterpret_cast<LPARAM>(row.text.c_str()));
        return at;
    }
    case CBEM_SETITEMW: {
        auto* item = reinterpret_cast<const COMBOBOXEXITEMW*>(lParam);
        if (!item || item->iItem < 0 || static_cast<size_t>(item->iItem) >= x.rows.size())
            return FALSE;
        QvPlatform::Windows::ComboRow& row = x.rows[static_cast<size_t>(item->iItem)];
        applyItem(row, *item);
        if (item->mask & CBEIF_TEXT) {
            // The inner control's row text follows; its selection stays.
            LRESULT current = SendMessageW(x.inner, CB_GETCURSEL, 0, 0);
            // The text is replaced by deleting and inserting at the same index. Deleting the
            // selected row would disturb the selection, hence the saved index, which CB_SETCURSEL
            // restores without a notification; a saved -1 restores "nothing selected".
            SendMessageW(x.inner, CB_DELETESTRING, static_cast<WPARAM>(item->iItem), 0);
            SendMessageW(x.inner, CB_INSERTSTRING, static_cast<WPARAM>(item->iItem),
                         reinterpret_cast<LPARAM>(row.text.c_str()));
            SendMessageW(x.inner, CB_SETCURSEL, static_cast<WPARAM>(current), 0);
        }
        invalidate(*w, true, true);
        return TRUE;
    }
    case CB_DELETESTRING:
        if (wParam >= x.rows.size())
            return CB_ERR;
        x.rows.erase(x.rows.begin() + static_cast<std::ptrdiff_t>(wParam));
        return SendMessageW(x.inner, CB_DELETESTRING, wParam, 0);
    // These are answered by the inner control alone, whose rows match this control's by index.
    case CB_GETCOUNT:
    case CB_GETCURSEL:
    case CB_SETCURSEL:
    case CB_GETLBTEXT:
    case CB_GETLBTEXTLEN:
    case CB_SETDROPPEDWIDTH:
    case CB_GETDROPPEDWIDTH:
    case CB_SHOWDROPDOWN:
    case CB_GETDROPPEDSTATE:
        return SendMessageW(x.inner, message, wParam, lParam);
    case WM_SETFONT:
        // The inner control must take the font first: it recomputes its hit height then, and
        // followInner copies the result.
        SendMessageW(x.inner, message, wParam, lParam);
        followInner(*w, x);
        return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_COMMAND:
        // What the inner control tells: passed on as the extended control's own notification.
        if (reinterpret_cast<HWND>(lParam) == x.inner && x.inner) {
            // The inner control may just have opened or closed, so its hit height is copied before
            // the parent is told.
            followInner(*w, x);
            // Just the notification code is kept; notifyCommand fills in this control's own id and
            // handle in place of the inner one's.
            return notifyCommand(*w, HIWORD(wParam));
        }
        return 0;
    case WM_SETFOCUS:
        SetFocus(x.inner);
        return 0;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT: {
        // The inner control covers the client area, so nothing is drawn. The pair is still needed
        // to validate the update region, or WM_PAINT would keep coming.
        PAINTSTRUCT paint;
        BeginPaint(hwnd, &paint);
        EndPaint(hwnd, &paint);
        return 0;
    }
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

} // namespace QvWin32::User

namespace QvPlatform::Windows {

using namespace QvWin32::User;

// Returns a copy, which later changes to the control do not touch; it is empty when no state is
// found.
std::vector<ComboRow> comboRows(HWND comboBoxEx) {
    auto* x = stateOfClass<ComboExState>(comboBoxEx, comboExProc, "comboRows");
    return x ? x->rows : std::vector<ComboRow>();
}

// An extended box is swapped for its inner control, which handles the action; any other handle is
// used as given. The message is posted, so the choice takes place when the window's thread
// dispatches it, not before this returns.
void chooseComboRow(HWND combo, int row) {
    if (auto* x = stateOfClass<ComboExState>(combo, comboExProc, "chooseComboRow"))
        combo = x->inner;
    PostMessageW(combo, kUserActionMessage, static_cast<WPARAM>(row), 0);
}

} // namespace QvPlatform::Windows
