#include "ui/components/peers/win32/Win32ListBox.h"

#include "ui/components/lists/ListBox.h"
#include "ui/components/lists/ListBoxEventArg.h"
#include "ui/components/lists/ListItem.h"
#include "ui/components/peers/win32/CIDataObject.h"
#include "ui/components/peers/win32/CIDropSource.h"
#include "ui/components/peers/win32/Win32Drawing.h"

#include "commctrl.h"
#include "ole2.h"
#include "wingdi.h"

#include <algorithm>

namespace Qvist::XUL {

namespace {

constexpr DWORD kBaseStyle =
    WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY;
constexpr UINT kRedrawAll = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME;

bool vertical(const ListBox& box) {
    return box.getOrientation() == Orientation::Vertical;
}

} // namespace

Win32ListBox::Win32ListBox(RawPtr<ListBox> model, SmartPtr<Win32Peer> parent) : owner(model) {
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    ListData& data = *owner->getData();
    for (uint64_t i = 0; i < data.size() && !hasImages; ++i)
        hasImages = data.at(i).getImage() != nullptr;
    DWORD style = kBaseStyle;
    if (owner->hasScrollbar())
        style |= WS_VSCROLL | WS_HSCROLL;
    if (hasImages)
        style |= vertical(*owner) ? LBS_OWNERDRAWVARIABLE : (LBS_MULTICOLUMN | LBS_OWNERDRAWFIXED);
    hwnd = createChild(0, L"LISTBOX", style, parent ? parent->getHWND() : nullptr);
    setWndProc();
    SendMessageW(hwnd, WM_SETREDRAW, TRUE, 0);
}

Win32ListBox::~Win32ListBox() {
    for (HWND tip : tooltipWindows)
        if (IsWindow(tip))
            DestroyWindow(tip);
}

RawPtr<Visible> Win32ListBox::getComponent() {
    return owner.get();
}

ListItem* Win32ListBox::entryOfRow(int64_t row) {
    if (row < 0 || static_cast<uint64_t>(row) >= shownIndices.size())
        return nullptr;
    ListData& data = *owner->getData();
    uint64_t index = shownIndices[static_cast<size_t>(row)];
    return index < data.size() ? &data.at(index) : nullptr;
}

int Win32ListBox::rowOf(uint64_t index) const {
    auto at = std::find(shownIndices.begin(), shownIndices.end(), index);
    return at == shownIndices.end() ? -1 : static_cast<int>(at - shownIndices.begin());
}

std::wstring Win32ListBox::rowText(const ListItem& item) {
    return localisedText(*owner, item.getLabel());
}

void Win32ListBox::redraw(HWND window) {
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
}

void Win32ListBox::addRow(const ListItem& item, size_t row) {
    std::wstring text = rowText(item);
    LPARAM value = hasImages ? reinterpret_cast<LPARAM>(static_cast<Win32Peer*>(this))
                             : reinterpret_cast<LPARAM>(text.c_str());
    SendMessageW(hwnd, LB_INSERTSTRING, row, value);
}

// ---- Rows and entries ----------------------------------------------------------------------

void Win32ListBox::insert(const ListItem& item, uint64_t index) {
    for (uint64_t& shown : shownIndices)
        if (shown >= index)
            ++shown;
    if (!item.isHidden())
        placeRow(item, index);
}

void Win32ListBox::showItem(const ListItem& item, uint64_t index) {
    if (rowOf(index) < 0)
        placeRow(item, index);
}

void Win32ListBox::placeRow(const ListItem& item, uint64_t index) {
    auto at = std::upper_bound(shownIndices.begin(), shownIndices.end(), index);
    size_t row = static_cast<size_t>(at - shownIndices.begin());
    shownIndices.insert(at, index);
    addRow(item, row);
    redraw(hwnd);
}

void Win32ListBox::remove(uint64_t index) {
    int row = rowOf(index);
    if (row >= 0) {
        shownIndices.erase(shownIndices.begin() + row);
        SendMessageW(hwnd, LB_DELETESTRING, static_cast<WPARAM>(row), 0);
    }
    for (uint64_t& shown : shownIndices)
        if (shown > index)
            --shown;
    if (row >= 0)
        redraw(GetParent(hwnd));
}

void Win32ListBox::update(uint64_t index) {
    ListData& data = *owner->getData();
    if (index >= data.size())
        return;
    const ListItem& item = data.at(index);
    int row = rowOf(index);
    if (item.isHidden() && row >= 0) {
        shownIndices.erase(shownIndices.begin() + row);
        SendMessageW(hwnd, LB_DELETESTRING, static_cast<WPARAM>(row), 0);
        redraw(GetParent(hwnd));
    } else if (!item.isHidden() && row < 0) {
        showItem(item, index);
    } else if (row >= 0 && !hasImages) {
        // A changed label replaces its row's text; the selection stays.
        LRESULT selected = SendMessageW(hwnd, LB_GETCURSEL, 0, 0);
        SendMessageW(hwnd, LB_DELETESTRING, static_cast<WPARAM>(row), 0);
        addRow(item, static_cast<size_t>(row));
        if (selected == row)
            SendMessageW(hwnd, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
        if (wantsTooltips() && !tooltipWindows.empty())
            createTooltip(true);
    }
    RedrawWindow(hwnd, nullptr, nullptr, kRedrawAll);
}

// ---- Selection -----------------------------------------------------------------------------

void Win32ListBox::setSelectedIndex(uint64_t index) {
    int row = rowOf(index);
    if (row < 0)
        return;
    lastSelection = row;
    SendMessageW(hwnd, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    redraw(hwnd);
}

void Win32ListBox::enable() {
    int row = rowOf(owner->getData()->selectedIndex());
    if (row >= 0)
        SendMessageW(hwnd, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    Win32Peer::enable();
}

LRESULT Win32ListBox::WmCommand(WPARAM wparam, LPARAM) {
    if (HIWORD(wparam) != LBN_SELCHANGE)
        return 0;
    LRESULT row = SendMessageW(hwnd, LB_GETCURSEL, 0, 0);
    ListItem* entry = entryOfRow(row);
    if (!entry)
        return 0;
    if (entry->getState() & StateDisabled) {
        SendMessageW(hwnd, LB_SETCURSEL, static_cast<WPARAM>(lastSelection), 0);
        return 1;
    }
    uint64_t index = shownIndices[static_cast<size_t>(row)];
    owner->getData()->setSelectedIndex(index);
    owner->onSelect.emit(ListBoxEventArg(SmartPtr<ListBox>(owner.get()), static_cast<int>(index)));
    lastSelection = static_cast<int32_t>(row);
    return 1;
}

// ---- Measuring and sizing ------------------------------------------------------------------

void Win32ListBox::GetItemSize(const ListItem& item, SIZE* size) {
    if (SmartPtr<Image> image = item.getImage()) {
        *size = SIZE{image->getWidth() + 10, image->getHeight() + 10};
        return;
    }
    *size = SIZE{0, 0};
    GetTextSize(rowText(item), size);
}

LRESULT Win32ListBox::WmMeasureItem(MEASUREITEMSTRUCT* item) {
    ListItem* entry = entryOfRow(static_cast<int32_t>(item->itemID));
    if (!entry)
        return 0;
    SIZE size;
    GetItemSize(*entry, &size);
    item->itemWidth = static_cast<UINT>(size.cx);
    item->itemHeight = static_cast<UINT>(size.cy);
    return 1;
}

Dimension Win32ListBox::getMinimumSize() {
    ListData& data = *owner->getData();
    if (data.size() == 0)
        return Dimension(23, 23);
    uint32_t largestWidth = 0, largestHeight = 0, widths = 0, heights = 0;
    for (uint64_t i = 0; i < data.size(); ++i) {
        SIZE size;
        GetItemSize(data.at(i), &size);
        largestWidth = std::max(largestWidth, static_cast<uint32_t>(size.cx));
        largestHeight = std::max(largestHeight, static_cast<uint32_t>(size.cy));
        widths += static_cast<uint32_t>(size.cx);
        heights += static_cast<uint32_t>(size.cy);
    }
    return vertical(*owner) ? Dimension(largestWidth + 23, heights + 2)
                            : Dimension(widths + 2, largestHeight);
}

Dimension Win32ListBox::getPreferredSize() {
    return getMinimumSize();
}

void Win32ListBox::setSize(const Dimension& d) {
    Win32Peer::setSize(d);
    const bool down = vertical(*owner);
    const uint32_t columnWidth = down ? d.width : d.height;
    uint32_t extent = 0, lastHeight = 0;
    ListData& data = *owner->getData();
    std::vector<UINT> heights;
    for (uint64_t i = 0; i < data.size(); ++i) {
        SIZE size;
        GetItemSize(data.at(i), &size);
        heights.push_back(static_cast<UINT>(size.cy));
        if (down) {
            extent = std::max(extent, static_cast<uint32_t>(size.cx));
        } else {
            extent += static_cast<uint32_t>(size.cx);
            lastHeight = static_cast<uint32_t>(size.cy);
        }
    }
    for (size_t r = 0; r < shownIndices.size(); ++r)
        if (shownIndices[r] < heights.size())
            SendMessageW(hwnd, LB_SETITEMHEIGHT, r, MAKELPARAM(heights[shownIndices[r]] & 0xFFFF, 0));
    SendMessageW(hwnd, LB_SETCOLUMNWIDTH, down ? columnWidth : lastHeight, 0);
    if (extent == 0)
        extent = d.height;
    SendMessageW(hwnd, LB_SETHORIZONTALEXTENT, extent, 0);
    RedrawWindow(hwnd, nullptr, nullptr, kRedrawAll);
}

uint64_t Win32ListBox::itemAt(Point p) {
    RECT window{};
    GetWindowRect(hwnd, &window);
    int x = static_cast<int>(p.x - static_cast<float>(window.left));
    int y = static_cast<int>(p.y - static_cast<float>(window.top));
    return LOWORD(SendMessageW(hwnd, LB_ITEMFROMPOINT, 0, MAKELPARAM(x, y)));
}

// ---- Drawing -------------------------------------------------------------------------------

LRESULT Win32ListBox::WmDrawItem(DRAWITEMSTRUCT* item) {
    if (static_cast<int32_t>(item->itemID) == -1)
        return 1;
    ListItem* entry = entryOfRow(static_cast<int32_t>(item->itemID));
    SmartPtr<RawImage> raw = entry ? rawImageOf(entry->getImage()) : nullptr;
    if (!raw)
        return 1;
    const bool entryDisabled = (entry->getState() & StateDisabled) != 0;
    const bool greyed = (item->itemState & ODS_DISABLED) || entryDisabled;
    const bool highlighted =
        (item->itemState & ODS_SELECTED) && !(item->itemState & ODS_DISABLED) && !entryDisabled;
    const int background = highlighted ? COLOR_HIGHLIGHT : COLOR_WINDOW;
    const RECT& r = item->rcItem;
    if (raw->getComponents() == 4) {
        if (greyed)
            if (SmartPtr<RawImage> grey = raw->changeFormat(GrayAlpha))
                raw = grey;
        COLORREF ground = GetSysColor(background);
        SmartPtr<RawImage> blended =
            raw->premultiplyAlpha(Colour(GetRValue(ground), GetGValue(ground), GetBValue(ground)));
        HDC memory = CreateCompatibleDC(item->hDC);
        HGDIOBJ old = SelectObject(memory, blended->convertToHBITMAP(hwnd));
        BitBlt(item->hDC, r.left + 5, r.top + 5, r.right - r.left - 10, r.bottom - r.top - 10, memory, 0, 0,
               SRCCOPY);
        SelectObject(memory, old);
        DeleteDC(memory);
        return 1;
    }
    ImageForDrawing picture = imageForDrawing(entry->getImage(), entry->getMask(), greyed);
    FillRect(item->hDC, &r, GetSysColorBrush(background));
    HBITMAP bitmap = picture.image->convertToHBITMAP(hwnd);
    HDC memory = CreateCompatibleDC(item->hDC);
    HGDIOBJ old = SelectObject(memory, bitmap);
    TransparentBlt(item->hDC, r.left + 5, r.top + 5, r.right - r.left - 10, r.bottom - r.top - 10, memory, 0,
                   0, picture.image->getWidth(), picture.image->getHeight(), picture.transparent);
    SelectObject(memory, old);
    DeleteDC(memory);
    return 1;
}

// ---- The control's messages ----------------------------------------------------------------

bool Win32ListBox::wantsTooltips() {
    auto* v2 = dynamic_cast<ListBoxV2*>(owner.get());
    return v2 && v2->getTooltip();
}

bool Win32ListBox::dragRow(int row) {
    ListItem* entry = entryOfRow(row);
    SmartPtr<RawImage> raw = entry ? rawImageOf(entry->getImage()) : nullptr;
    if (!raw)
        return false;
    SendMessageW(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetWindowLongPtrW(hwnd, GWLP_ID), LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(hwnd));
    HBITMAP bitmap = raw->convertToHBITMAP(hwnd);
    auto* source = new CIDropSource();
    source->AddRef();
    auto* data = new CIDataObject(source, SmartPtr<RefCount>(raw.get()),
                                  static_cast<int>(shownIndices[static_cast<size_t>(row)]));
    data->AddRef();
    FORMATETC format{CF_BITMAP, nullptr, DVASPECT_CONTENT, -1, TYMED_GDI};
    STGMEDIUM medium{};
    medium.tymed = TYMED_GDI;
    medium.hBitmap = bitmap;
    data->SetData(&format, &medium, FALSE);
    DWORD effect = DROPEFFECT_NONE;
    HRESULT result = DoDragDrop(data, source, DROPEFFECT_COPY, &effect);
    data->Release();
    source->Release();
    return result == DRAGDROP_S_DROP || result == DRAGDROP_S_CANCEL;
}

LRESULT Win32ListBox::SubclassWndProc(UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
    case WM_HSCROLL:
    case WM_VSCROLL: {
        LRESULT result = Win32Peer::SubclassWndProc(msg, wparam, lparam);
        // The rows moved: the tooltips follow them.
        if (wantsTooltips())
            createTooltip(true);
        return result;
    }
    case WM_SETFOCUS:
        if (wantsTooltips() && tooltipWindows.empty())
            createTooltip(true);
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        LRESULT at = SendMessageW(hwnd, LB_ITEMFROMPOINT, 0, lparam);
        ListItem* entry = HIWORD(at) ? nullptr : entryOfRow(LOWORD(at));
        if (entry && (entry->getState() & StateDisabled))
            return 1;
        break;
    }
    case WM_MOUSEMOVE: {
        LRESULT at = SendMessageW(hwnd, LB_ITEMFROMPOINT, 0, lparam);
        if (!HIWORD(at) && wparam == MK_LBUTTON && owner->getIsDragSource()) {
            if (dragRow(LOWORD(at)))
                return 1;
            if (wantsTooltips() && tooltipWindows.empty())
                createTooltip(true);
        }
        break;
    }
    default:
        break;
    }
    return Win32Peer::SubclassWndProc(msg, wparam, lparam);
}

void Win32ListBox::createTooltip(bool on) {
    for (HWND tip : tooltipWindows) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = hwnd;
        SendMessageW(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        DestroyWindow(tip);
    }
    tooltipWindows.clear();
    if (!on)
        return;
    auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(hwnd, GWLP_HINSTANCE));
    for (size_t r = 0; r < shownIndices.size(); ++r) {
        ListItem* entry = entryOfRow(static_cast<int64_t>(r));
        if (!entry)
            continue;
        HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                   WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, hwnd, nullptr, instance, nullptr);
        if (!tip)
            continue;
        SetWindowPos(tip, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_SUBCLASS;
        tool.hwnd = hwnd;
        SendMessageW(hwnd, LB_GETITEMRECT, r, reinterpret_cast<LPARAM>(&tool.rect));
        tool.hinst = instance;
        // Shown as the user reads it: localised, without the access-key marker.
        std::wstring text = stripShortKey(rowText(*entry));
        tool.lpszText = text.data();
        SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        tooltipWindows.push_back(tip);
    }
}

} // namespace Qvist::XUL
