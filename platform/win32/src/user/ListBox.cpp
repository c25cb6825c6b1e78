// The "LISTBOX" class: rows of text or of item data for owner-drawn lists (fixed or variable
// heights, one column or many), the selection, the first row shown and scrolling, rows found by
// point, and the parent's WM_MEASUREITEM and WM_DRAWITEM for owner-drawn rows. With
// LBS_EXTENDEDSEL any number of rows are selected: a click selects one, Shift+click a range from
// the anchor, Ctrl+click toggles one. The arrow keys move the selection, which stays in view.
// LBN_SELCHANGE reports the user's selection only (once per action), never one a program set.
#include "user/ControlPaint.h"
#include "user/RowIndex.h"

#include <algorithm>

namespace QvWin32::User {

namespace {

using Rows = Window::ListRows;

bool ownerDrawn(const Window& w) {
    return (w.style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

// Decides what lParam means when a row is added: a string when true, the row's item data when
// false. Owner-drawn lists keep text only with LBS_HASSTRINGS.
bool keepsText(const Window& w) {
    return !ownerDrawn(w) || (w.style & LBS_HASSTRINGS);
}

// The row state is created on first use, so a handler can run before anything has been added. The
// reference points into the object that the window holds.
Rows& rowsOf(Window& w) {
    if (!w.list)
        w.list = std::make_shared<Rows>();
    return *w.list;
}

bool extended(const Window& w) {
    return (w.style & LBS_EXTENDEDSEL) != 0;
}

// Extended lists keep a mark on each row, and there l.selected is merely the row last acted on.
// Other lists have no use for the marks and compare with l.selected.
bool isSelected(const Window& w, const Rows& l, int row) {
    if (extended(w))
        return row >= 0 && row < static_cast<int>(l.rows.size()) && l.rows[static_cast<size_t>(row)].marked;
    return row == l.selected;
}

// The row must exist when heights are variable, since it is indexed without a check.
UINT heightOf(const Window& w, const Rows& l, size_t row) {
    return (w.style & LBS_OWNERDRAWVARIABLE) ? l.rows[row].height : l.itemHeight;
}

// Asks the parent for a row's height (variable rows) or for the height of every row (fixed).
UINT measure(Window& w, UINT itemId, ULONG_PTR data, UINT height) {
    // The caller's height is filled in beforehand, so it stands when the parent leaves the field
    // alone or the window is not a child.
    MEASUREITEMSTRUCT m{ODT_LISTBOX, static_cast<UINT>(w.id), itemId, 0, height, data};
    if (w.isChild())
        send(*w.parent, WM_MEASUREITEM, static_cast<WPARAM>(w.id), reinterpret_cast<LPARAM>(&m));
    return m.itemHeight;
}

// The rectangle of a row in client coordinates; false for a row that is not there.
bool rowRect(HWND hwnd, Window& w, int row, RECT& out) {
    Rows& l = rowsOf(w);
    if (row < 0 || row >= static_cast<int>(l.rows.size()))
        return false;
    RECT client;
    GetClientRect(hwnd, &client);
    if (w.style & LBS_MULTICOLUMN) {
        int perColumn = std::max<int>(1, client.bottom / static_cast<int>(std::max<UINT>(l.itemHeight, 1)));
        int column = (row - l.top) / perColumn;
        int line = (row - l.top) % perColumn;
        // Integer division rounds towards zero and would put the row just before the top in column
        // 0. With 5 rows per column and top row 10, rows 9 to 5 get column -1 and row 4 gets
        // column -2.
        if (row < l.top)
            column = -1 - (l.top - row - 1) / perColumn;
        out =
            RECT{column * static_cast<int>(l.columnWidth), line * static_cast<int>(l.itemHeight),
                 (column + 1) * static_cast<int>(l.columnWidth), (line + 1) * static_cast<int>(l.itemHeight)};
        return true;
    }
    // Positions are measured from the top row, which is at 0. Heights may differ, so they are
    // summed one by one: with top row 2 and rows 0 and 1 being 10 and 15 high, row 0 starts at
    // -25.
    int y = 0;
    if (row >= l.top)
        for (int r = l.top; r < row; ++r)
            y += static_cast<int>(heightOf(w, l, static_cast<size_t>(r)));
    else
        for (int r = row; r < l.top; ++r)
            y -= static_cast<int>(heightOf(w, l, static_cast<size_t>(r)));
    out = RECT{0, y, client.right, y + static_cast<int>(heightOf(w, l, static_cast<size_t>(row)))};
    return true;
}

// MAKELONG(row, outside): the row under a client point, the nearest row and 1 when the point is
// on no row.
LRESULT rowAt(HWND hwnd, Window& w, POINT p) {
    Rows& l = rowsOf(w);
    RECT client;
    GetClientRect(hwnd, &client);
    // Ends as the last row that starts at or above the point. With three rows of 20 and a click at
    // y 75, that is row 2, returned with 1 as outside. An empty list also gives row 0 and 1, so
    // callers must check the high word before they use the row.
    int nearest = 0;
    for (int r = 0; r < static_cast<int>(l.rows.size()); ++r) {
        RECT rect{};
        rowRect(hwnd, w, r, rect);
        // The client bounds are tested too, so the hidden part of a half-visible row, or a row
        // scrolled out of view, is not a hit.
        if (p.x >= rect.left && p.x < rect.right && p.y >= rect.top && p.y < rect.bottom &&
            p.y < client.bottom && p.x < client.right && p.x >= 0 && p.y >= 0)
            return MAKELONG(r, 0);
        if (rect.top <= p.y)
            nearest = r;
    }
    return MAKELONG(nearest, 1);
}

// Scrolls a one-column list so that `row` is in view: it becomes the top row when above it and
// the last whole row when below it.
void keepInView(HWND hwnd, Window& w, int row) {
    // Only the top row is changed here; repainting is left to the caller. Multi-column lists are
    // not scrolled.
    Rows& l = rowsOf(w);
    if ((w.style & LBS_MULTICOLUMN) || row < 0 || row >= static_cast<int>(l.rows.size()))
        return;
    if (row < l.top) {
        l.top = row;
        return;
    }
    RECT client, rect;
    GetClientRect(hwnd, &client);
    // Moves one row at a time because heights may vary. With rows of 20, a client height of 50 and
    // top row 0, bringing row 4 into view stops at top row 3, where its bottom is 40. A row taller
    // than the client ends as the top row.
    while (l.top < row && rowRect(hwnd, w, row, rect) && rect.bottom > client.bottom)
        ++l.top;
}

// One user action of extended selection on `row`: Shift selects the range from the anchor,
// Control toggles the row (or, with Shift, adds the range); true when any row changed.
bool extendSelection(Window& w, int row, bool shift, bool control) {
    // The row must exist, as it is indexed unchecked. The marks are copied first so that the end
    // result can be compared with them: clicking the one row that is already selected returns
    // false, and no LBN_SELCHANGE is sent.
    Rows& l = rowsOf(w);
    std::vector<bool> before;
    for (const auto& r : l.rows)
        before.push_back(r.marked);
    if (control && !shift) {
        l.rows[static_cast<size_t>(row)].marked = !l.rows[static_cast<size_t>(row)].marked;
        l.anchor = row;
    } else {
        // With Shift the anchor stays, so successive Shift+clicks pivot on one row. With the
        // anchor at 5, Shift+click on 8 selects 5 to 8, and Shift+click on 3 then selects 3 to 5
        // and clears 6 to 8.
        if (!shift || l.anchor < 0)
            l.anchor = row;
        const int low = std::min(l.anchor, row), high = std::max(l.anchor, row);
        for (int r = 0; r < static_cast<int>(l.rows.size()); ++r)
            if (r >= low && r <= high)
                l.rows[static_cast<size_t>(r)].marked = true;
            else if (!control)
                l.rows[static_cast<size_t>(r)].marked = false;
    }
    // Records the row acted on even if it was just toggled off: it carries the focus state and is
    // where the arrow keys start from.
    l.selected = row;
    for (size_t r = 0; r < l.rows.size(); ++r)
        if (before[r] != l.rows[r].marked)
            return true;
    return false;
}

// The parent hears of selections and double-clicks only when the list has LBS_NOTIFY.
void notifyIf(Window& w, WORD code) {
    if (w.style & LBS_NOTIFY)
        notifyCommand(w, code);
}

UINT drawState(HWND hwnd, const Window& w, const Rows& l, int row) {
    UINT state = 0;
    if (isSelected(w, l, row))
        state |= ODS_SELECTED;
    if (!IsWindowEnabled(hwnd))
        state |= ODS_DISABLED;
    // A negative row stands for the empty list, whose focus is drawn without a row.
    if (GetFocus() == hwnd && (row == l.selected || row < 0))
        state |= ODS_FOCUS;
    return state;
}

void drawRow(HWND hwnd, Window& w, HDC hdc, int row, const RECT& rect, UINT action) {
    Rows& l = rowsOf(w);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_LISTBOX;
    item.CtlID = static_cast<UINT>(w.id);
    item.itemID = static_cast<UINT>(row);
    item.itemAction = action;
    item.itemState = drawState(hwnd, w, l, row);
    item.hwndItem = hwnd;
    item.hDC = hdc;
    item.rcItem = rect;
    // For row -1 there is no row to read, so the data is 0, and itemID above becomes 0xFFFFFFFF
    // through the cast to UINT.
    item.itemData = row >= 0 ? l.rows[static_cast<size_t>(row)].data : 0;
    if (w.isChild())
        send(*w.parent, WM_DRAWITEM, static_cast<WPARAM>(w.id), reinterpret_cast<LPARAM>(&item));
}

// Every row on screen: owner-drawn rows by the parent (an empty focused list draws its focus as
// row -1), text rows in the plain look with the selection highlighted.
LRESULT paint(HWND hwnd, Window& w) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    Rows& l = rowsOf(w);
    // An owner-drawn list gets no background here; its parent paints the row rectangles it is
    // sent.
    if (!ownerDrawn(w))
        FillRect(hdc, &client, GetSysColorBrush(COLOR_WINDOW));
    if (ownerDrawn(w) && l.rows.empty() && GetFocus() == hwnd)
        drawRow(hwnd, w, hdc, -1, RECT{0, 0, client.right, static_cast<LONG>(l.itemHeight)}, ODA_FOCUS);
    {
        // The block ends the font object's life before EndPaint gives up the device context it
        // works on.
        SelectedFont font(hdc, w);
        for (int r = std::max(l.top, 0); r < static_cast<int>(l.rows.size()); ++r) {
            RECT rect;
            rowRect(hwnd, w, r, rect);
            // Rows are laid out downwards and then to the right, so once one starts past the
            // bottom or right edge, no later one is visible.
            if (rect.top >= client.bottom || rect.left >= client.right)
                break;
            if (ownerDrawn(w)) {
                drawRow(hwnd, w, hdc, r, rect, ODA_DRAWENTIRE);
                continue;
            }
            bool selected = isSelected(w, l, r);
            if (selected)
                FillRect(hdc, &rect, GetSysColorBrush(COLOR_HIGHLIGHT));
            SetBkMode(hdc, TRANSPARENT);
            SetTextColor(hdc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
            const std::wstring& text = l.rows[static_cast<size_t>(r)].text;
            // DT_NOPREFIX draws an ampersand as itself instead of underlining the next character.
            DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &rect,
                      DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
        }
    }
    EndPaint(hwnd, &ps);
    return 0;
}

// Page requests move by one row, the same as line requests, and requests not listed, such as thumb
// tracking, leave the position alone. The last row may become the top row, so a list can scroll
// until only that row shows.
void scroll(Window& w, int request) {
    Rows& l = rowsOf(w);
    // Zero for an empty list, which keeps the top row from going negative.
    int last = std::max(static_cast<int>(l.rows.size()) - 1, 0);
    switch (request) {
    case SB_LINEUP:
    case SB_PAGEUP:
        l.top = std::max(l.top - 1, 0);
        break;
    case SB_LINEDOWN:
    case SB_PAGEDOWN:
        l.top = std::min(l.top + 1, last);
        break;
    case SB_TOP:
        l.top = 0;
        break;
    case SB_BOTTOM:
        l.top = last;
        break;
    default:
        break;
    }
    invalidate(w, true, false);
}

} // namespace

LRESULT CALLBACK listBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto w = own(hwnd, "LISTBOX");
    LRESULT result = 0;
    if (!w)
        return 0;
    if (fontMessage(*w, message, wParam, lParam, result))
        return result;
    Rows& l = rowsOf(*w);
    // Taken once on entry, so it is out of date after a row is inserted or deleted; the delete
    // case reads the size again for its result.
    const int count = static_cast<int>(l.rows.size());
    auto inRange = [&](WPARAM index) {
        // The cast to int makes a WPARAM of -1 negative, so it is refused like any other index out
        // of range.
        return static_cast<int>(index) >= 0 && static_cast<int>(index) < count;
    };
    switch (message) {
    case WM_CREATE:
        // Fixed rows share one height, so the parent is asked once, on creation. Variable rows are
        // measured one by one as they are added.
        if (w->style & LBS_OWNERDRAWFIXED)
            l.itemHeight = measure(*w, 0, 0, l.itemHeight);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
        // LB_INSERTSTRING with a negative index appends like LB_ADDSTRING. An index equal to the
        // count is accepted and appends as well; anything beyond it fails.
        int at = message == LB_ADDSTRING || static_cast<int>(wParam) < 0 ? count : static_cast<int>(wParam);
        if (at > count)
            return LB_ERR;
        Rows::Row row;
        if (keepsText(*w))
            row.text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
        // A list that keeps text starts each row with data 0, to be set by LB_SETITEMDATA.
        row.data = keepsText(*w) ? 0 : static_cast<ULONG_PTR>(lParam);
        // The parent is asked before the row is in the list, and gets the raw lParam as item data
        // whether or not the list keeps text.
        if (w->style & LBS_OWNERDRAWVARIABLE)
            row.height = measure(*w, static_cast<UINT>(at), static_cast<ULONG_PTR>(lParam), l.itemHeight);
        l.rows.insert(l.rows.begin() + at, row);
        // Selection and anchor are row numbers, so an insertion in front of them has to be carried
        // over to both.
        followInsert(l.selected, at);
        followInsert(l.anchor, at);
        invalidate(*w, true, false);
        return at;
    }
    case LB_DELETESTRING:
        if (!inRange(wParam))
            return LB_ERR;
        l.rows.erase(l.rows.begin() + static_cast<int>(wParam));
        followDelete(l.selected, static_cast<int>(wParam));
        followDelete(l.anchor, static_cast<int>(wParam));
        // Deleting can leave the top row past the end: with five rows and top row 4, a deletion
        // leaves four rows and moves the top to 3. An emptied list goes back to 0.
        l.top = std::min(l.top, std::max(static_cast<int>(l.rows.size()) - 1, 0));
        invalidate(*w, true, false);
        return static_cast<LRESULT>(l.rows.size());
    case LB_GETCOUNT:
        return count;
    case LB_SETCURSEL:
        // A list with many selected rows has no single selection to set.
        if (extended(*w))
            return LB_ERR;
        // An index out of range, -1 included, clears the selection and still returns LB_ERR, so
        // that result does not mean nothing happened. No notification is sent, since the program
        // made the change.
        l.selected = inRange(wParam) ? static_cast<int>(wParam) : -1;
        keepInView(hwnd, *w, l.selected);
        invalidate(*w, true, false);
        return inRange(wParam) ? static_cast<LRESULT>(wParam) : LB_ERR;
    case LB_GETCURSEL:
        return l.selected;
    case LB_SETSEL: {
        // lParam -1 selects or deselects every row.
        const int row = static_cast<int>(lParam);
        // Here wParam is the on/off flag and lParam the row. Only the marks change; the anchor and
        // the current row stay where they are.
        if (!extended(*w) || (row != -1 && !inRange(static_cast<WPARAM>(row))))
            return LB_ERR;
        for (int r = 0; r < count; ++r)
            if (row == -1 || r == row)
                l.rows[static_cast<size_t>(r)].marked = wParam != FALSE;
        invalidate(*w, true, false);
        return 0;
    }
    case LB_GETSEL:
        return inRange(wParam) ? static_cast<LRESULT>(isSelected(*w, l, static_cast<int>(wParam))) : LB_ERR;
    case LB_GETSELCOUNT:
    case LB_GETSELITEMS: {
        if (!extended(*w))
            return LB_ERR;
        // Both messages share the loop below: the count runs without a buffer and with room for
        // every row, while LB_GETSELITEMS writes at most wParam row numbers in ascending order.
        auto* out = message == LB_GETSELITEMS ? reinterpret_cast<INT*>(lParam) : nullptr;
        const int room = message == LB_GETSELITEMS ? static_cast<int>(wParam) : count;
        if (message == LB_GETSELITEMS && !out)
            return LB_ERR;
        int found = 0;
        for (int r = 0; r < count && found < room; ++r)
            if (l.rows[static_cast<size_t>(r)].marked) {
                if (out)
                    out[found] = r;
                ++found;
            }
        return found;
    }
    case LB_GETTEXTLEN:
        return inRange(wParam) ? static_cast<LRESULT>(l.rows[wParam].text.size()) : LB_ERR;
    case LB_GETTEXT: {
        if (!inRange(wParam))
            return LB_ERR;
        const std::wstring& text = l.rows[wParam].text;
        // The buffer must have room for the text and a terminating zero, as no size is passed in;
        // LB_GETTEXTLEN gives the length without that zero. A null buffer just returns the length.
        if (auto* out = reinterpret_cast<LPWSTR>(lParam)) {
            std::copy(text.begin(), text.end(), out);
            out[text.size()] = 0;
        }
        return static_cast<LRESULT>(text.size());
    }
    case LB_GETITEMDATA:
        return inRange(wParam) ? static_cast<LRESULT>(l.rows[wParam].data) : LB_ERR;
    case LB_SETITEMDATA:
        if (!inRange(wParam))
            return LB_ERR;
        l.rows[wParam].data = static_cast<ULONG_PTR>(lParam);
        return 0;
    case LB_SETITEMHEIGHT:
        // Variable lists set the height of the row in wParam; others ignore wParam and set the
        // shared height.
        if (w->style & LBS_OWNERDRAWVARIABLE) {
            if (!inRange(wParam))
                return LB_ERR;
            l.rows[wParam].height = LOWORD(lParam);
        } else {
            l.itemHeight = LOWORD(lParam);
        }
        invalidate(*w, true, false);
        return 0;
    case LB_GETITEMHEIGHT:
        if (w->style & LBS_OWNERDRAWVARIABLE)
            return inRange(wParam) ? static_cast<LRESULT>(l.rows[wParam].height) : LB_ERR;
        return l.itemHeight;
    case LB_SETCOLUMNWIDTH:
        l.columnWidth = static_cast<UINT>(wParam);
        return 0;
    case LB_SETHORIZONTALEXTENT:
        l.horizontalExtent = static_cast<int>(wParam);
        return 0;
    case LB_GETHORIZONTALEXTENT:
        return l.horizontalExtent;
    case LB_GETTOPINDEX:
        return l.top;
    case LB_SETTOPINDEX:
        if (!inRange(wParam))
            return LB_ERR;
        l.top = static_cast<int>(wParam);
        invalidate(*w, true, false);
        return 0;
    case LB_GETITEMRECT: {
        RECT rect;
        // A row scrolled out of view still has a rectangle, outside the client area; only a
        // missing row or a null pointer fails.
        if (!lParam || !rowRect(hwnd, *w, static_cast<int>(wParam), rect))
            return LB_ERR;
        *reinterpret_cast<RECT*>(lParam) = rect;
        return 0;
    }
    case LB_ITEMFROMPOINT:
        return rowAt(hwnd, *w, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_LBUTTONDOWN: {
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        // With the capture held, the button-up message arrives here even if the mouse has left the
        // window.
        SetCapture(hwnd);
        LRESULT at = rowAt(hwnd, *w, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        // A click on no row leaves the selection as it is in both modes.
        if (HIWORD(at) == 0 && extended(*w)) {
            if (extendSelection(*w, LOWORD(at), (wParam & MK_SHIFT) != 0, (wParam & MK_CONTROL) != 0)) {
                invalidate(*w, true, false);
                notifyIf(*w, LBN_SELCHANGE);
            }
        } else if (HIWORD(at) == 0 && LOWORD(at) != l.selected) {
            // Stored before the parent is notified, so LB_GETCURSEL from its handler returns the
            // new row. A click on the row already selected changes nothing and sends nothing.
            l.selected = LOWORD(at);
            invalidate(*w, true, false);
            notifyIf(*w, LBN_SELCHANGE);
        }
        return 0;
    }
    case WM_KEYDOWN: {
        // The test for an empty list also protects the clamp below, whose upper bound would
        // otherwise be -1, below its lower bound.
        if ((wParam != VK_UP && wParam != VK_DOWN) || count == 0)
            return 0;
        const int from = l.selected;
        // With nothing selected, either key goes to row 0. At the ends the row stays: Up on row 0
        // gives -1, clamped to 0.
        const int to = std::clamp(from < 0 ? 0 : from + (wParam == VK_DOWN ? 1 : -1), 0, count - 1);
        bool changed;
        if (extended(*w)) {
            // Shift extends from the anchor. Control is passed as false, so the keys do not toggle
            // rows.
            changed = extendSelection(*w, to, GetKeyState(VK_SHIFT) < 0, false);
        } else {
            changed = to != from;
            l.selected = to;
        }
        keepInView(hwnd, *w, to);
        if (changed) {
            invalidate(*w, true, false);
            notifyIf(*w, LBN_SELCHANGE);
        }
        return 0;
    }
    case WM_LBUTTONUP:
        // Releases the capture only if this window still holds it.
        if (GetCapture() == hwnd)
            ReleaseCapture();
        return 0;
    case WM_LBUTTONDBLCLK:
        notifyIf(*w, LBN_DBLCLK);
        return 0;
    case WM_MOUSEMOVE:
        return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
        scroll(*w, LOWORD(wParam));
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // The focus state is part of how rows are drawn, so gaining or losing the focus repaints
        // them.
        invalidate(*w, true, false);
        return 0;
    case WM_SETREDRAW:
        return 0;
    default:
        break;
    }
    // Painting is passed as a callback, so that controlDefault decides when it runs.
    return controlDefault(hwnd, *w, message, wParam, lParam, [&] { return paint(hwnd, *w); });
}

} // namespace QvWin32::User
