// Property sheets: copies of page records, and the modal sheet of PropertySheetW. The sheet is a
// dialog box holding a tab control with a tab per page, the page dialogs (each made from its
// template when first selected) and the buttons OK, Cancel, Apply Now and Help along the bottom.
#include "user/WindowManager.h"

#include "commctrl.h"
#include "qvplatform/Immortal.h"
#include "qvplatform/Text.h"
#include "winbase.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace QvWin32::User {

namespace {

namespace Qv = QvPlatform::Windows;

// What CreatePropertySheetPageW gives out: the record's dwSize bytes as they were passed, with
// room behind them for what the sheet that made the page puts there.
struct PageCopy {
    // The trailing parentheses zero the whole block, so the room behind the record reads as zeros
    // until writeBehindPageRecord fills it. The block is sized from dwSize, not from the
    // structure, because a caller may append its own data to the record.
    explicit PageCopy(const PROPSHEETPAGEW& page)
        : size(page.dwSize), storage(new unsigned char[page.dwSize + kBehindRecord]()),
          record(*reinterpret_cast<PROPSHEETPAGEW*>(storage.get())) {
        std::memcpy(storage.get(), &page, size);
    }
    // The order of these members matters: they are initialised as declared, and record refers into
    // storage. That reference is also why a PageCopy is kept behind a unique_ptr and not copied.
    size_t size;
    std::unique_ptr<unsigned char[]> storage;
    PROPSHEETPAGEW& record;
};

struct PageTable {
    std::mutex lock;
    std::unordered_map<const void*, std::unique_ptr<PageCopy>> pages;
};

// One table for all threads, which is why it has a lock while the table of running sheets has
// none.
PageTable& pageTable() {
    static QvPlatform::Immortal<PageTable> table;
    return table.get();
}

// The handle is the PageCopy's own address, but it is just compared as a key and not followed, so
// a stale one gives null. The returned pointer outlives the lock: it stays good until the page is
// destroyed or forgotten, as a rehash does not move the PageCopy.
PageCopy* livePage(HPROPSHEETPAGE handle) {
    PageTable& t = pageTable();
    std::lock_guard<std::mutex> hold(t.lock);
    auto it = t.pages.find(handle);
    return it == t.pages.end() ? nullptr : it->second.get();
}

// Layout of the sheet, in pixels: margins, the tab strip above the pages, the button row.
constexpr int kMargin = 7;
constexpr int kTabStrip = 21;
constexpr int kInset = 4;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;
constexpr int kButtonIds[] = {IDOK, IDCANCEL, ID_APPLY_NOW, IDHELP};

// One running sheet.
struct Sheet {
    HWND window = nullptr;
    HWND tabs = nullptr;
    // Borrowed from the page table, which owns them. The list of windows runs parallel to this
    // one: the same index means the same page, and the same tab.
    std::vector<PageCopy*> pages;
    std::vector<HWND> windows; // null until the page is made
    // Stays -1 until a first page could be selected, so it is checked before it is used as an
    // index.
    int current = -1;
    UINT startPage = 0;
    bool withApplyNow = true;
    bool withHelp = false;
    // An Apply Now went through: the sheet's changes are saved, whatever ends it.
    bool applied = false;
    // The largest width and height among the pages' templates, in pixels.
    SIZE pageSize{};
};

// Sheets run on their own thread, inside PropertySheetW.
std::unordered_map<HWND, Sheet*>& sheets() {
    // Being per thread, the table needs no lock, but a sheet cannot be found from another thread.
    thread_local std::unordered_map<HWND, Sheet*> table;
    return table;
}

Sheet* sheetOf(HWND window) {
    auto it = sheets().find(window);
    return it == sheets().end() ? nullptr : it->second;
}

// Notifies a page and gives what it left in its DWLP_MSGRESULT (cleared first, so an answer
// from an earlier notification does not count again).
LRESULT notifyPage(Sheet& sheet, HWND page, UINT code, LPARAM param) {
    // A page that was not yet shown has no dialog and counts as having no objection.
    if (!page)
        return PSNRET_NOERROR;
    PSHNOTIFY notify{{sheet.window, 0, code}, param};
    SetWindowLongPtrW(page, DWLP_MSGRESULT, PSNRET_NOERROR);
    SendMessageW(page, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
    // The page may destroy itself while it handles the notification, so its answer is read only if
    // the window still exists.
    return IsWindow(page) ? GetWindowLongPtrW(page, DWLP_MSGRESULT) : PSNRET_NOERROR;
}

std::wstring tabText(const PageCopy& page) {
    // pszTitle can hold a resource number in place of a pointer, and must not be read as text
    // then. Such a page falls back to its template's title, or to an empty one.
    if ((page.record.dwFlags & PSP_USETITLE) && page.record.pszTitle && !IS_INTRESOURCE(page.record.pszTitle))
        return page.record.pszTitle;
    auto info = (page.record.dwFlags & PSP_DLGINDIRECT) ? readTemplate(page.record.pResource) : std::nullopt;
    return info ? info->title : L"";
}

RECT pageRect(const Sheet& sheet) {
    // The page starts at 7 + 4 = 11 across and 7 + 21 + 4 = 32 down, so one of 200 by 100 pixels
    // covers 11, 32 to 211, 132.
    int left = kMargin + kInset, top = kMargin + kTabStrip + kInset;
    return RECT{left, top, left + sheet.pageSize.cx, top + sheet.pageSize.cy};
}

// Makes the page's dialog from its template; false when it cannot be made.
bool makePage(Sheet& sheet, int index) {
    PageCopy& page = *sheet.pages[static_cast<size_t>(index)];
    if (!(page.record.dwFlags & PSP_DLGINDIRECT))
        return false;
    auto info = readTemplate(page.record.pResource);
    if (!info)
        return false;
    HWND window = createDialog(page.record.hInstance, *info, sheet.window, page.record.pfnDlgProc);
    if (!window)
        return false;
    // Stored before WM_INITDIALOG is sent, so a page that asks the sheet for its index during its
    // own initialisation is found.
    sheet.windows[static_cast<size_t>(index)] = window;
    // Lets keyboard navigation in the sheet move into the page's controls.
    SetWindowLongPtrW(window, GWL_EXSTYLE, GetWindowLongPtrW(window, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
    // Above the tab control, which would otherwise paint over it.
    RECT at = pageRect(sheet);
    SetWindowPos(window, HWND_TOP, at.left, at.top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    // The page receives its own copied record, including data the caller appended, not the
    // structure that was passed at creation.
    SendMessageW(window, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(&page.record));
    return true;
}

// Makes the page on first use and swaps it with the visible one. A bad index or a page that cannot
// be made returns false before anything changes, so the old page stays current.
bool selectPage(Sheet& sheet, int index) {
    if (index < 0 || static_cast<size_t>(index) >= sheet.pages.size())
        return false;
    if (index == sheet.current)
        return true;
    if (!sheet.windows[static_cast<size_t>(index)] && !makePage(sheet, index))
        return false;
    HWND previous = sheet.current >= 0 ? sheet.windows[static_cast<size_t>(sheet.current)] : nullptr;
    HWND now = sheet.windows[static_cast<size_t>(index)];
    sheet.current = index;
    // TCM_SETCURSEL sends no TCN_SELCHANGE, so this does not come back here through sheetProc.
    SendMessageW(sheet.tabs, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    if (previous)
        ShowWindow(previous, SW_HIDE);
    ShowWindow(now, SW_SHOW);
    // Sent once the page is current and visible; the page's answer is not used.
    notifyPage(sheet, now, PSN_SETACTIVE, 0);
    return true;
}

int indexOf(const Sheet& sheet, HWND page) {
    auto it = std::find(sheet.windows.begin(), sheet.windows.end(), page);
    // The test for null matters because pages not yet made are null in the list, and a null handle
    // would match the first of them.
    return page && it != sheet.windows.end() ? static_cast<int>(it - sheet.windows.begin()) : -1;
}

// OK (closing) or Apply Now: every made page applies in page order; a page that answers
// PSNRET_INVALID is selected and one that answers PSNRET_INVALID_NOCHANGEPAGE keeps the current
// page; either keeps the sheet open.
void apply(Sheet& sheet, bool closing) {
    for (size_t i = 0; i < sheet.windows.size(); ++i) {
        // The parameter tells the page whether the sheet is closing: 1 for OK, 0 for Apply Now.
        LRESULT answer = notifyPage(sheet, sheet.windows[i], PSN_APPLY, closing ? 1 : 0);
        if (answer == PSNRET_INVALID) {
            // Pages earlier in the order have applied by now and are not undone; later ones are
            // not asked.
            selectPage(sheet, static_cast<int>(i));
            return;
        }
        if (answer == PSNRET_INVALID_NOCHANGEPAGE)
            return;
    }
    if (closing)
        EndDialog(sheet.window, 1);
    else
        sheet.applied = true;
}

void cancel(Sheet& sheet) {
    HWND current = sheet.current >= 0 ? sheet.windows[static_cast<size_t>(sheet.current)] : nullptr;
    // A non-zero answer from the current page refuses the cancel. With no current page the answer
    // is PSNRET_NOERROR, which is zero, and the cancel goes on.
    if (notifyPage(sheet, current, PSN_QUERYCANCEL, 0))
        return;
    for (HWND page : sheet.windows)
        notifyPage(sheet, page, PSN_RESET, 0);
    // A sheet whose changes were applied ends with a positive value, as a closing OK does.
    EndDialog(sheet.window, sheet.applied ? 1 : 0);
}

HWND makeButton(HWND sheet, int id, const wchar_t* text, int x, int y) {
    DWORD type = id == IDOK ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    return CreateWindowExW(0, L"BUTTON", text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | type, x, y, kButtonWidth,
                           kButtonHeight, sheet, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr,
                           nullptr);
}

// WM_INITDIALOG of the sheet: the tab control, the buttons, and the start page.
void buildSheet(Sheet& sheet) {
    const int tabHeight = kTabStrip + sheet.pageSize.cy + 2 * kInset;
    int shown = 0;
    // Each condition adds 0 or 1. With Apply Now but no Help the count is 3, and the row needs 3 *
    // 75 + 2 * 6 = 237 pixels.
    for (int id : kButtonIds)
        shown += (id != ID_APPLY_NOW || sheet.withApplyNow) && (id != IDHELP || sheet.withHelp);
    // The tab control is as wide as the pages, and at least as wide as the row of buttons.
    const int tabWidth =
        std::max<int>(sheet.pageSize.cx + 2 * kInset, shown * kButtonWidth + (shown - 1) * kButtonGap);
    sheet.tabs = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, kMargin, kMargin,
                                 tabWidth, tabHeight, sheet.window, nullptr, nullptr, nullptr);
    for (size_t i = 0; i < sheet.pages.size(); ++i) {
        std::wstring text = tabText(*sheet.pages[i]);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text.data();
        // Inserting at the page's index keeps tab numbers and page numbers equal, which selectPage
        // and the TCN_SELCHANGE handling rely on.
        SendMessageW(sheet.tabs, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
    const std::pair<int, const wchar_t*> buttons[] = {
        {IDOK, L"OK"}, {IDCANCEL, L"Cancel"}, {ID_APPLY_NOW, L"&Apply"}, {IDHELP, L"Help"}};
    const int y = kMargin + tabHeight + kMargin;
    // Aligns the row with the tab control's right edge. Pages 300 wide give a tab control of 308,
    // so x starts at 7 + 308 - 225 - 12 = 78 and the third button ends at 315, which is 7 + 308.
    int x = kMargin + tabWidth - shown * kButtonWidth - (shown - 1) * kButtonGap;
    for (auto [id, text] : buttons) {
        if (id == ID_APPLY_NOW && !sheet.withApplyNow)
            continue;
        HWND button = makeButton(sheet.window, id, text, x, y);
        // An unwanted Help button still exists but is hidden and takes no room in the row, whereas
        // an unwanted Apply button is not made at all.
        if (id == IDHELP && !sheet.withHelp)
            ShowWindow(button, SW_HIDE);
        else
            x += kButtonWidth + kButtonGap;
    }
    RECT client{0, 0, kMargin + tabWidth + kMargin, y + kButtonHeight + kMargin};
    // Grows the client size by the caption and borders. The left and top edges can become
    // negative, so the window's size is taken from differences.
    AdjustWindowRectEx(&client, static_cast<DWORD>(GetWindowLongW(sheet.window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongW(sheet.window, GWL_EXSTYLE)));
    SetWindowPos(sheet.window, nullptr, 0, 0, client.right - client.left, client.bottom - client.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // A start page that is out of range or cannot be made gives way to the first page.
    if (!selectPage(sheet, static_cast<int>(sheet.startPage)))
        selectPage(sheet, 0);
}

INT_PTR CALLBACK sheetProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_INITDIALOG brings the Sheet in lParam; other messages look it up by window. Messages that
    // arrive while the window is still being created, before it is in the table, find nothing and
    // are left unhandled.
    Sheet* sheet = message == WM_INITDIALOG ? reinterpret_cast<Sheet*>(lParam) : sheetOf(hwnd);
    if (!sheet)
        return FALSE;
    LRESULT answer = 0;
    switch (message) {
    case WM_INITDIALOG:
        buildSheet(*sheet);
        // FALSE tells the dialog code not to set the default focus itself.
        return FALSE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            apply(*sheet, true);
            break;
        case ID_APPLY_NOW:
            apply(*sheet, false);
            break;
        case IDCANCEL:
            cancel(*sheet);
            break;
        case IDHELP:
            if (sheet->current >= 0)
                notifyPage(*sheet, sheet->windows[static_cast<size_t>(sheet->current)], PSN_HELP, 0);
            break;
        default:
            return FALSE;
        }
        break;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<const NMHDR*>(lParam);
        // Pages and other controls may send WM_NOTIFY too, so just a selection change from the
        // sheet's own tab control passes.
        if (!header || header->hwndFrom != sheet->tabs || header->code != TCN_SELCHANGE)
            return FALSE;
        selectPage(*sheet, static_cast<int>(SendMessageW(sheet->tabs, TCM_GETCURSEL, 0, 0)));
        break;
    }
    case PSM_SETCURSEL:
        answer = selectPage(*sheet, static_cast<int>(wParam));
        break;
    case PSM_HWNDTOINDEX:
        answer = indexOf(*sheet, reinterpret_cast<HWND>(wParam));
        break;
    case PSM_GETCURRENTPAGEHWND:
        answer = reinterpret_cast<LRESULT>(
            sheet->current >= 0 ? sheet->windows[static_cast<size_t>(sheet->current)] : nullptr);
        break;
    case PSM_GETTABCONTROL:
        answer = reinterpret_cast<LRESULT>(sheet->tabs);
        break;
    case PSM_SETHEADERTITLEW:
        // Sheets without a header (not wizards) show no header title.
        break;
    default:
        return FALSE;
    }
    // A dialog procedure's return value says whether the message was handled; the actual answer to
    // a PSM_ message travels in DWLP_MSGRESULT.
    SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, answer);
    return TRUE;
}

} // namespace

std::vector<std::string> livePropertySheetPages() {
    PageTable& t = pageTable();
    std::lock_guard<std::mutex> hold(t.lock);
    std::vector<std::string> out;
    for (auto& [handle, page] : t.pages) {
        const wchar_t* title =
            page->record.pszTitle && !IS_INTRESOURCE(page->record.pszTitle) ? page->record.pszTitle : L"";
        out.push_back("page \"" + QvPlatform::toUtf8(title) + "\", made by CreatePropertySheetPageW");
    }
    return out;
}

// Writes directly after the dwSize bytes of the record, from the same place on each call, so a
// later write replaces an earlier one. More than kBehindRecord bytes are refused, as they would
// run past the allocation.
bool writeBehindPageRecord(HPROPSHEETPAGE handle, const void* bytes, size_t size) {
    PageCopy* page = livePage(handle);
    if (!page || size > kBehindRecord)
        return false;
    std::memcpy(page->storage.get() + page->size, bytes, size);
    return true;
}

void forgetPropertySheetPages() {
    PageTable& t = pageTable();
    std::lock_guard<std::mutex> hold(t.lock);
    t.pages.clear();
}

} // namespace QvWin32::User

using namespace QvWin32::User;

namespace QvPlatform::Windows {

std::vector<HWND> sheetPages(HWND sheet) {
    Sheet* s = sheetOf(sheet);
    // The result is a copy with null entries for pages not yet made, or empty when this thread
    // runs no such sheet.
    return s ? s->windows : std::vector<HWND>{};
}

void selectSheetTab(HWND sheet, int index) {
    Sheet* s = sheetOf(sheet);
    if (!s || SendMessageW(s->tabs, TCM_SETCURSEL, static_cast<WPARAM>(index), 0) == -1) {
        fault("no such tab", handleText(sheet) + " tab " + std::to_string(index));
        return;
    }
    // Setting the selection by message notifies nobody, so the change a click would cause is
    // reported by hand; sheetProc then reads the new selection back from the tab control.
    NMHDR header{s->tabs, 0, TCN_SELCHANGE};
    SendMessageW(sheet, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
}

void pressSheetButton(HWND sheet, int id) {
    HWND button = sheetOf(sheet) ? GetDlgItem(sheet, id) : nullptr;
    // The visibility test is what turns away the hidden Help button, which GetDlgItem still finds.
    if (!button || !IsWindowVisible(button) || !IsWindowEnabled(button)) {
        fault("no such button", handleText(sheet) + " button " + std::to_string(id));
        return;
    }
    // Posted, not sent, so the sheet's own loop handles the press after this call has returned.
    PostMessageW(sheet, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

} // namespace QvPlatform::Windows

extern "C" {

HPROPSHEETPAGE CreatePropertySheetPageW(LPCPROPSHEETPAGEW page) {
    // The lower bound guarantees that the known fields can be read through the copy; the upper one
    // limits what is allocated and copied on the caller's word.
    if (!page || page->dwSize < sizeof(PROPSHEETPAGEW) || page->dwSize > kMaxPageRecord) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto copy = std::make_unique<PageCopy>(*page);
    // Taken before the move below, which leaves copy empty.
    auto handle = reinterpret_cast<HPROPSHEETPAGE>(copy.get());
    PageTable& t = pageTable();
    std::lock_guard<std::mutex> hold(t.lock);
    t.pages.emplace(handle, std::move(copy));
    return handle;
}

BOOL DestroyPropertySheetPage(HPROPSHEETPAGE page) {
    PageTable& t = pageTable();
    std::lock_guard<std::mutex> hold(t.lock);
    if (!t.pages.erase(page)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

// Checks and measures the pages, makes the frame, runs it as a modal dialog and then destroys the
// pages. The Sheet lives on this stack frame, so its entry in the table must not outlast the call.
INT_PTR PropertySheetW(LPCPROPSHEETHEADERW header) {
    if (!header || header->dwSize < sizeof(PROPSHEETHEADERW) || (header->nPages && !header->phpage)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    Sheet sheet;
    sheet.startPage = header->nStartPage;
    sheet.withApplyNow = !(header->dwFlags & PSH_NOAPPLYNOW);
    for (UINT i = 0; i < header->nPages; ++i) {
        PageCopy* page = livePage(header->phpage[i]);
        if (!page) {
            fault("stale property sheet page", "PropertySheetW page " + std::to_string(i));
            SetLastError(ERROR_INVALID_HANDLE);
            return -1;
        }
        sheet.pages.push_back(page);
        sheet.withHelp |= (page->record.dwFlags & PSP_HASHELP) != 0;
        auto info =
            (page->record.dwFlags & PSP_DLGINDIRECT) ? readTemplate(page->record.pResource) : std::nullopt;
        if (info) {
            RECT size{0, 0, info->cx, info->cy};
            // Converts dialog units to pixels: four horizontal units make one base width and eight
            // vertical ones a base height. With a base of 8 by 16, a template of 200 by 100
            // becomes 400 by 200.
            sheet.pageSize.cx =
                std::max<LONG>(sheet.pageSize.cx, MulDiv(size.right, LOWORD(GetDialogBaseUnits()), 4));
            sheet.pageSize.cy =
                std::max<LONG>(sheet.pageSize.cy, MulDiv(size.bottom, HIWORD(GetDialogBaseUnits()), 8));
        }
    }
    sheet.windows.assign(sheet.pages.size(), nullptr);
    Qv::DialogTemplateInfo frame;
    frame.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    frame.exStyle = WS_EX_CONTROLPARENT | WS_EX_DLGMODALFRAME;
    frame.x = 100;
    frame.y = 100;
    frame.title = header->pszCaption && !IS_INTRESOURCE(header->pszCaption) ? header->pszCaption : L"";
    // The frame is made without a size; buildSheet sets it once the tab control and buttons are
    // laid out.
    sheet.window = createDialog(header->hInstance, frame, header->hwndParent, &sheetProc);
    if (!sheet.window)
        return -1;
    // Has to come before the dialog runs, because the messages after WM_INITDIALOG find their
    // sheet here.
    sheets()[sheet.window] = &sheet;
    HWND window = sheet.window;
    INT_PTR result =
        runDialogBox(window, header->hwndParent, reinterpret_cast<LPARAM>(&sheet), "PropertySheet");
    sheets().erase(window);
    // The pages go with the sheet.
    for (UINT i = 0; i < header->nPages; ++i)
        DestroyPropertySheetPage(header->phpage[i]);
    // A negative result becomes 0, the same as a cancel, so -1 from this function means the sheet
    // did not run.
    return result < 0 ? 0 : result;
}

} // extern "C"
