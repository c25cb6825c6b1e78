// "SysListView32": columns, rows with one text per column, a picture number and state bits, two
// image lists, and the notifications a parent hears: LVN_ITEMCHANGED for every state change
// (by the user or by message) and NM_CLICK for a click, with -1 on empty space.
#include "user/CommonControls.h"
#include "user/RowIndex.h"

#include "qvplatform/Controls.h"

#include "commctrl.h"

#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

namespace QvWin32::User {

namespace {

// Painting, the hit test for clicks and LVM_APPROXIMATEVIEWRECT all use these two heights and must
// agree on them. Row 2, for instance, covers y from 20 + 2 * 17 = 54 up to, but not including, 71.
constexpr int kHeaderHeight = 20;
constexpr int kRowHeight = 17;

struct Column {
    std::wstring text;
    int width = 0;
};

// The image lists are indexed by LVSIL_NORMAL and LVSIL_SMALL, and only their handles are kept;
// nothing here destroys them. The selection mark is a row number, or -1 for none.
struct ListViewState {
    std::vector<Column> columns;
    std::vector<QvPlatform::Windows::ListViewRow> rows;
    DWORD extendedStyle = 0;
    HIMAGELIST images[2] = {};
    int selectionMark = -1;
};

// Shared by every list view in the process and counted down by LVM_INSERTITEMW. It is atomic so
// that it can be set from a thread other than the one inserting.
std::atomic<unsigned> failingInserts{0};

// The comparison is unsigned, so a row of -1 turns into a huge number and fails without a separate
// test.
bool validRow(const ListViewState& v, WPARAM row) {
    return static_cast<size_t>(row) < v.rows.size();
}

// Text of a row's column (empty past its texts).
std::wstring& textOf(QvPlatform::Windows::ListViewRow& row, int column) {
    // Reading grows the row as well, so asking for column 3 of a row with one text leaves it with
    // four, the new ones empty. The reference lasts only until the row's texts grow again or the
    // row moves.
    if (row.texts.size() <= static_cast<size_t>(column))
        row.texts.resize(static_cast<size_t>(column) + 1);
    return row.texts[static_cast<size_t>(column)];
}

// Sets a row's state bits under `mask` and tells the parent when they changed.
void changeState(Window& w, ListViewState& v, size_t row, UINT state, UINT mask) {
    UINT old = v.rows[row].state;
    // Bits outside the mask are kept. For a row that is selected and focused (2 and 1, so 3),
    // state 0 under a mask of LVIS_SELECTED gives 1: still focused, no longer selected.
    UINT now = (old & ~mask) | (state & mask);
    if (now == old)
        return;
    // Stored before the parent is told, so a handler that asks for the state gets the new one.
    v.rows[row].state = now;
    NMLISTVIEW change{};
    change.iItem = static_cast<int>(row);
    change.uOldState = old;
    change.uNewState = now;
    change.uChanged = LVIF_STATE;
    notifyParent(w, change.hdr, LVN_ITEMCHANGED);
}

// A selection that a single-selection view allows: every other row loses its selection first.
void selectOnly(Window& w, ListViewState& v, int row) {
    // The other rows are cleared first, so the parent hears the deselections before the new
    // selection. With row -1 every selected row is cleared and none is set.
    for (size_t i = 0; i < v.rows.size(); ++i)
        if (static_cast<int>(i) != row && (v.rows[i].state & LVIS_SELECTED))
            changeState(w, v, i, 0, LVIS_SELECTED | LVIS_FOCUSED);
    // Checked again here because the notifications above run the parent's code, which may have
    // changed the rows.
    if (row >= 0 && validRow(v, static_cast<WPARAM>(row)))
        changeState(w, v, static_cast<size_t>(row), LVIS_SELECTED | LVIS_FOCUSED,
                    LVIS_SELECTED | LVIS_FOCUSED);
}

void setItemState(Window& w, ListViewState& v, WPARAM which, const LVITEMW& item) {
    const int row = static_cast<int>(which);
    // Row -1 applies the same bits to every row, with a separate notification for each row that
    // really changes.
    if (row == -1) {
        for (size_t i = 0; i < v.rows.size(); ++i)
            changeState(w, v, i, item.state, item.stateMask);
        return;
    }
    if (!validRow(v, which))
        return;
    // Only when the call actually turns the selected bit on: clearing it, or changing other bits,
    // leaves the other rows alone.
    if ((w.style & LVS_SINGLESEL) && (item.stateMask & item.state & LVIS_SELECTED))
        for (size_t i = 0; i < v.rows.size(); ++i)
            if (static_cast<int>(i) != row)
                changeState(w, v, i, 0, LVIS_SELECTED);
    changeState(w, v, static_cast<size_t>(row), item.state, item.stateMask);
}

// Leaves the state bits to the callers, which treat them differently: an insertion sets them
// directly, while LVM_SETITEMW goes through setItemState and notifies. A null text keeps the old
// one, and a picture number is taken only for column 0.
void applyItem(QvPlatform::Windows::ListViewRow& row, const LVITEMW& item) {
    if ((item.mask & LVIF_TEXT) && item.pszText)
        textOf(row, item.iSubItem) = item.pszText;
    if (item.iSubItem == 0 && (item.mask & LVIF_IMAGE))
        row.image = item.iImage;
}

// Copies a text into a caller's buffer of `size` units, cut and terminated.
void copyOut(const std::wstring& text, LPWSTR buffer, int size) {
    if (!buffer || size <= 0)
        return;
    // One unit is reserved for the terminator, which copy() does not write: "Hello" into a buffer
    // of 4 gives "Hel" and a zero.
    size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
    text.copy(buffer, n);
    buffer[n] = 0;
}

// The header's column texts, then each row with its text under each column (the first text
// across the row when there are no columns), a text wider than its column cut with an ellipsis;
// a selected row in the highlight colours.
void paintRows(Window& w, ListViewState& v) {
    paintControl(
        w.hwnd(), w, WM_CTLCOLOREDIT,
        [&](HDC hdc, RECT client) {
            outline(hdc, client, GetSysColorBrush(COLOR_BTNSHADOW));
            SelectedFont font(hdc, w);
            SetBkMode(hdc, TRANSPARENT);
            // The rectangle is taken by value because DrawTextW wants a pointer it may write
            // through, while the row rectangle is const and shared by several cells.
            auto drawCell = [hdc](const std::wstring& text, RECT r) {
                DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &r,
                          DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
            };
            SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
            int left = 2;
            for (const Column& c : v.columns) {
                drawCell(c.text, RECT{left, 2, left + c.width, kHeaderHeight});
                left += c.width;
            }
            for (size_t i = 0; i < v.rows.size(); ++i) {
                // Rows are placed from the first one down with no scroll offset, and
                // WM_LBUTTONDOWN depends on this when it turns a y position into a row.
                const RECT r{2, kHeaderHeight + static_cast<int>(i) * kRowHeight, client.right - 2,
                             kHeaderHeight + static_cast<int>(i + 1) * kRowHeight};
                const bool selected = (v.rows[i].state & LVIS_SELECTED) != 0;
                if (selected)
                    FillRect(hdc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
                SetTextColor(hdc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
                const std::vector<std::wstring>& texts = v.rows[i].texts;
                if (v.columns.empty()) {
                    drawCell(texts.empty() ? std::wstring() : texts[0], r);
                    continue;
                }
                int cell = r.left;
                // Stops at the shorter of the two: a row may have fewer texts than there are
                // columns, or more, since textOf does not look at the column count.
                for (size_t c = 0; c < v.columns.size() && c < texts.size(); ++c) {
                    // The right edge is held to the row's, so a wide last column is cut with its
                    // ellipsis inside the border.
                    drawCell(texts[c],
                             RECT{cell, r.top, std::min<LONG>(cell + v.columns[c].width, r.right), r.bottom});
                    cell += v.columns[c].width;
                }
            }
        },
        COLOR_WINDOW);
}

} // namespace

LRESULT CALLBACK listViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto w = own(hwnd, "SysListView32");
    if (!w)
        return 0;
    ListViewState& v = controlState<ListViewState>(*w);
    LRESULT result = 0;
    if (fontMessage(*w, message, wParam, lParam, result))
        return result;
    switch (message) {
    case LVM_INSERTCOLUMNW: {
        auto* column = reinterpret_cast<const LVCOLUMNW*>(lParam);
        if (!column)
            return -1;
        // An index past the end appends, and the position really used is returned.
        size_t at = std::min<size_t>(wParam, v.columns.size());
        Column c;
        if ((column->mask & LVCF_TEXT) && column->pszText)
            c.text = column->pszText;
        if (column->mask & LVCF_WIDTH)
            c.width = column->cx;
        v.columns.insert(v.columns.begin() + static_cast<std::ptrdiff_t>(at), c);
        return static_cast<LRESULT>(at);
    }
    case LVM_SETCOLUMNWIDTH:
        if (wParam >= v.columns.size())
            return FALSE;
        v.columns[wParam].width = static_cast<int16_t>(LOWORD(lParam));
        invalidate(*w, true, false);
        return TRUE;
    case LVM_GETCOLUMNWIDTH:
        return wParam < v.columns.size() ? v.columns[wParam].width : 0;
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        // A wParam of 0 means that all bits are replaced. Otherwise only the masked bits change:
        // 0x21 with mask 0x01 and lParam 0 becomes 0x20. The old style is returned.
        DWORD mask = wParam ? static_cast<DWORD>(wParam) : ~DWORD(0);
        DWORD old = v.extendedStyle;
        v.extendedStyle = (old & ~mask) | (static_cast<DWORD>(lParam) & mask);
        return old;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
        return v.extendedStyle;
    case LVM_SETIMAGELIST:
        if (wParam > LVSIL_SMALL)
            return 0;
        // Hands back the previous list, which stays the caller's to destroy.
        return reinterpret_cast<LRESULT>(
            std::exchange(v.images[wParam], reinterpret_cast<HIMAGELIST>(lParam)));
    case LVM_GETIMAGELIST:
        return wParam <= LVSIL_SMALL ? reinterpret_cast<LRESULT>(v.images[wParam]) : 0;
    case LVM_GETITEMCOUNT:
        return static_cast<LRESULT>(v.rows.size());
    case LVM_INSERTITEMW: {
        auto* item = reinterpret_cast<const LVITEMW*>(lParam);
        // A row can only be created through its first column; the others are filled in later by
        // LVM_SETITEMTEXTW or LVM_SETITEMW.
        if (!item || item->iItem < 0 || item->iSubItem != 0)
            return -1;
        // Uses up one planned failure, if there is one. A failed exchange reloads n, so
        // simultaneous inserts each take their own and the counter never drops below zero. With a
        // count of 2, the next two valid inserts return -1 and the third goes in.
        for (unsigned n = failingInserts.load(); n > 0;)
            if (failingInserts.compare_exchange_weak(n, n - 1))
                return -1;
        // With three rows, an iItem of 1000 appends at 3; callers learn the real position from the
        // result.
        size_t at = std::min<size_t>(static_cast<size_t>(item->iItem), v.rows.size());
        QvPlatform::Windows::ListViewRow row;
        // Gives the row its first text even when the caller supplies none.
        row.texts.resize(1);
        applyItem(row, *item);
        // Written straight to the new row, so an initial state sends no LVN_ITEMCHANGED.
        if (item->mask & LVIF_STATE)
            row.state = item->state & item->stateMask;
        v.rows.insert(v.rows.begin() + static_cast<std::ptrdiff_t>(at), row);
        followInsert(v.selectionMark, static_cast<int>(at));
        invalidate(*w, true, false);
        return static_cast<LRESULT>(at);
    }
    case LVM_SETITEMW: {
        auto* item = reinterpret_cast<const LVITEMW*>(lParam);
        if (!item || item->iItem < 0 || !validRow(v, static_cast<WPARAM>(item->iItem)))
            return FALSE;
        applyItem(v.rows[static_cast<size_t>(item->iItem)], *item);
        // Goes through setItemState, so the single-selection rule and the notification apply here
        // just as for LVM_SETITEMSTATE.
        if (item->mask & LVIF_STATE)
            setItemState(*w, v, static_cast<WPARAM>(item->iItem), *item);
        invalidate(*w, true, false);
        return TRUE;
    }
    case LVM_GETITEMW: {
        auto* item = reinterpret_cast<LVITEMW*>(lParam);
        if (!item || item->iItem < 0 || !validRow(v, static_cast<WPARAM>(item->iItem)))
            return FALSE;
        QvPlatform::Windows::ListViewRow& row = v.rows[static_cast<size_t>(item->iItem)];
        if (item->mask & LVIF_TEXT)
            copyOut(textOf(row, item->iSubItem), item->pszText, item->cchTextMax);
        if (item->mask & LVIF_IMAGE)
            item->iImage = row.image;
        // Only the bits the caller asked for in stateMask are reported; the rest read as 0.
        if (item->mask & LVIF_STATE)
            item->state = row.state & item->stateMask;
        return TRUE;
    }
    case LVM_SETITEMTEXTW: {
        auto* item = reinterpret_cast<const LVITEMW*>(lParam);
        // The row comes from wParam, not from iItem. The column is checked for being negative
        // because textOf converts it to an unsigned index.
        if (!item || !validRow(v, wParam) || item->iSubItem < 0)
            return FALSE;
        // Here a null text empties the cell, whereas in LVM_SETITEMW it leaves the cell unchanged.
        textOf(v.rows[wParam], item->iSubItem) = item->pszText ? item->pszText : L"";
        invalidate(*w, true, false);
        return TRUE;
    }
    case LVM_GETITEMTEXTW: {
        auto* item = reinterpret_cast<LVITEMW*>(lParam);
        if (!item || !validRow(v, wParam))
            return 0;
        const std::wstring& text = textOf(v.rows[wParam], item->iSubItem);
        copyOut(text, item->pszText, item->cchTextMax);
        // The number of units copied, without the terminator: "Hello" with cchTextMax 4 returns 3.
        // The max keeps a size of 0 from becoming a huge unsigned number.
        return static_cast<LRESULT>(
            std::min<size_t>(text.size(), static_cast<size_t>(std::max(item->cchTextMax - 1, 0))));
    }
    case LVM_DELETEITEM:
        if (!validRow(v, wParam))
            return FALSE;
        v.rows.erase(v.rows.begin() + static_cast<std::ptrdiff_t>(wParam));
        // The selection mark is a row number and has to follow the deletion.
        followDelete(v.selectionMark, static_cast<int>(wParam));
        invalidate(*w, true, false);
        return TRUE;
    case LVM_SETITEMSTATE:
        if (auto* item = reinterpret_cast<const LVITEMW*>(lParam)) {
            // The result is TRUE even for a row that does not exist, which setItemState ignores;
            // only a null item gives FALSE.
            setItemState(*w, v, wParam, *item);
            invalidate(*w, true, false);
            return TRUE;
        }
        return FALSE;
    case LVM_GETITEMSTATE:
        return validRow(v, wParam) ? static_cast<LRESULT>(v.rows[wParam].state & static_cast<UINT>(lParam))
                                   : 0;
    case LVM_SETSELECTIONMARK:
        return std::exchange(v.selectionMark, static_cast<int>(lParam));
    case LVM_GETSELECTIONMARK:
        return v.selectionMark;
    case LVM_ENSUREVISIBLE:
        // The view does not scroll, so this only tells whether the row exists.
        return validRow(v, wParam) ? TRUE : FALSE;
    case LVM_APPROXIMATEVIEWRECT: {
        // The low 32 bits are read as signed, so -1 is recognised and means the rows now present.
        // With columns of 100 and 50 and three rows, the answer is 154 wide and 20 + 51 + 4 = 75
        // high.
        int rows = static_cast<int>(static_cast<int32_t>(wParam));
        if (rows < 0)
            rows = static_cast<int>(v.rows.size());
        int width = 4;
        for (const Column& c : v.columns)
            width += c.width;
        return MAKELONG(static_cast<WORD>(width), static_cast<WORD>(kHeaderHeight + rows * kRowHeight + 4));
    }
    case WM_LBUTTONDOWN: {
        SetFocus(hwnd);
        int at = (GET_Y_LPARAM(lParam) - kHeaderHeight) / kRowHeight;
        // The header test is needed because division rounds towards zero: y 5 gives (5 - 20) / 17
        // = 0, which would otherwise count as row 0.
        bool onRow = GET_Y_LPARAM(lParam) >= kHeaderHeight && validRow(v, static_cast<WPARAM>(at));
        // Posted rather than handled here, so selection and NM_CLICK come after the button message
        // has returned. clickListViewRow posts the same message and so takes the same path.
        PostMessageW(hwnd, kUserActionMessage, static_cast<WPARAM>(onRow ? at : -1), 0);
        return 0;
    }
    case kUserActionMessage: {
        // Going through 32 bits makes -1 come out the same whether the sender widened it with its
        // sign, as WM_LBUTTONDOWN does, or with zeros, as clickListViewRow does.
        int row = static_cast<int>(static_cast<int32_t>(wParam));
        // The message waited in the queue, and the row may have been deleted since; it then counts
        // as a click on empty space.
        if (!validRow(v, static_cast<WPARAM>(row)))
            row = -1;
        // Comes before NM_CLICK, so the parent hears the state changes first and finds the new
        // selection in place when the click arrives.
        selectOnly(*w, v, row);
        invalidate(*w, true, false);
        NMITEMACTIVATE click{};
        click.iItem = row;
        notifyParent(*w, click.hdr, NM_CLICK);
        return 0;
    }
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_ERASEBKGND:
        // Reports the background as done, so the default erase does not run before WM_PAINT.
        return TRUE;
    case WM_PAINT:
        paintRows(*w, v);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

} // namespace QvWin32::User

namespace QvPlatform::Windows {

using namespace QvWin32::User;

// Returns a copy of the rows, so later changes to the view do not show in it. It is empty when no
// list view state is found for the window.
std::vector<ListViewRow> listViewRows(HWND listView) {
    auto* v = stateOfClass<ListViewState>(listView, listViewProc, "listViewRows");
    return v ? v->rows : std::vector<ListViewRow>();
}

std::vector<int> listViewColumnWidths(HWND listView) {
    std::vector<int> widths;
    if (auto* v = stateOfClass<ListViewState>(listView, listViewProc, "listViewColumnWidths"))
        for (const Column& c : v->columns)
            widths.push_back(c.width);
    return widths;
}

// Only queues the click, so the selection and notifications follow once the window's thread
// handles the message. A row of -1 clicks on empty space.
void clickListViewRow(HWND listView, int row) {
    PostMessageW(listView, kUserActionMessage, static_cast<WPARAM>(static_cast<uint32_t>(row)), 0);
}

// Replaces any count still pending instead of adding to it, so 0 cancels the remaining failures.
void failListViewInserts(unsigned count) {
    failingInserts = count;
}

} // namespace QvPlatform::Windows
