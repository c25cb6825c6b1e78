#include "ui/components/peers/win32/Win32RichList.h"

#include "ui/components/lists/ListData.h"
#include "ui/components/lists/ListItem.h"
#include "ui/components/lists/RichList.h"
#include "ui/components/peers/win32/Win32Drawing.h"

#include <algorithm>
#include <optional>

namespace Qvist::XUL {

namespace {

constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY |
                         LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
static_assert(kStyle == 0x50A10051);
constexpr UINT kRedrawAll = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME;
// Room around a row's picture, and between the picture and the label.
constexpr int kInset = 5;
constexpr int kLabelGap = 6;

Colour colourOf(COLORREF c) {
    return Colour(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace

Win32RichList::Win32RichList(RawPtr<RichList> model, SmartPtr<Win32Peer> parent) : owner(model) {
    hwnd = createChild(0, L"LISTBOX", kStyle, parent ? parent->getHWND() : nullptr);
    setWndProc();
    HDC dc = GetDC(hwnd);
    GetTextMetricsW(dc, &textMetrics);
    ReleaseDC(hwnd, dc);
    SendMessageW(hwnd, WM_SETREDRAW, TRUE, 0);
}

RawPtr<Visible> Win32RichList::getComponent() {
    return owner.get();
}

ListItem* Win32RichList::entryOfRow(int64_t row) {
    std::optional<uint64_t> index = shownIndices.at(row);
    ListData& data = *owner->getData();
    if (!index || *index >= data.size())
        return nullptr;
    return &data.at(*index);
}

std::wstring Win32RichList::shownText(const ListItem& item) {
    return displayedText(*owner, item.getLabel());
}

int Win32RichList::mapDataIndexToWin(int index) const {
    std::optional<size_t> row = index < 0 ? std::nullopt : shownIndices.rowOf(static_cast<uint64_t>(index));
    return row ? static_cast<int>(*row) : -1;
}

void Win32RichList::redraw() {
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
}

// ---- Rows ----------------------------------------------------------------------------------

void Win32RichList::addRow(uint64_t index) {
    std::optional<size_t> row = shownIndices.show(index);
    if (!row)
        return;
    maxItemValid = false;
    // Rows are drawn from the model; the control keeps the label only for its own use.
    std::wstring text = shownText(owner->getData()->at(index));
    SendMessageW(hwnd, LB_INSERTSTRING, *row, reinterpret_cast<LPARAM>(text.c_str()));
    redraw();
}

void Win32RichList::deleteRow(uint64_t index) {
    std::optional<size_t> row = shownIndices.drop(index);
    if (!row)
        return;
    maxItemValid = false;
    SendMessageW(hwnd, LB_DELETESTRING, *row, 0);
    redraw();
}

void Win32RichList::insert(const ListItem& item, uint64_t index) {
    shownIndices.entryInserted(index);
    maxItemValid = false;
    if (item.getState() != StateHidden)
        addRow(index);
}

void Win32RichList::remove(uint64_t index) {
    deleteRow(index);
    shownIndices.entryRemoved(index);
    maxItemValid = false;
}

void Win32RichList::update(uint64_t index) {
    ListData& data = *owner->getData();
    if (index >= data.size())
        return;
    if (data.at(index).getState() == StateHidden)
        deleteRow(index);
    else
        addRow(index);
    redraw();
}

// ---- Selection -----------------------------------------------------------------------------

void Win32RichList::setSelectedIndex(uint64_t index) {
    const std::optional<size_t> row = shownIndices.rowOf(index);
    if (!row)
        return;
    const auto p = static_cast<uint64_t>(*row);
    const auto top = static_cast<uint64_t>(std::max<LRESULT>(SendMessageW(hwnd, LB_GETTOPINDEX, 0, 0), 0));
    SendMessageW(hwnd, LB_SETCURSEL, p, 0);
    // A selection set in code is where the user's next move starts from.
    lastSelection = static_cast<int32_t>(*row);
    uint64_t newTop = top;
    if (p <= top)
        newTop = p;
    else if (pageRows != 0 && p >= top + pageRows)
        newTop = p + 1 - pageRows;
    SendMessageW(hwnd, LB_SETTOPINDEX, newTop, 0);
    redraw();
}

void Win32RichList::stepOver(uint64_t disabled, bool down) {
    ListData& data = *owner->getData();
    const uint64_t n = data.size();
    for (uint64_t i = disabled; down ? i + 1 < n : i > 0;) {
        i = down ? i + 1 : i - 1;
        if (data.at(i).getState() == StateNormal) {
            data.setSelectedIndex(i);
            // The row stepped onto is where the next move starts from.
            lastSelection = mapDataIndexToWin(static_cast<int>(i));
            owner->onSelect.emit(EventArg<RichList>(owner.get(), i));
            return;
        }
    }
    SendMessageW(hwnd, LB_SETCURSEL, static_cast<WPARAM>(lastSelection), 0);
}

LRESULT Win32RichList::WmCommand(WPARAM wparam, LPARAM) {
    if (HIWORD(wparam) != LBN_SELCHANGE)
        return 0;
    const LRESULT row = SendMessageW(hwnd, LB_GETCURSEL, 0, 0);
    ListItem* entry = entryOfRow(row);
    if (!entry)
        return 1;
    const uint64_t index = shownIndices.indices()[static_cast<size_t>(row)];
    if (entry->getState() == StateDisabled) {
        stepOver(index, row > lastSelection);
        return 1;
    }
    lastSelection = static_cast<int32_t>(row);
    owner->getData()->setSelectedIndex(index);
    owner->onSelect.emit(EventArg<RichList>(owner.get(), index));
    return 1;
}

LRESULT Win32RichList::SubclassWndProc(UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_LBUTTONDOWN) {
        const LRESULT at = SendMessageW(hwnd, LB_ITEMFROMPOINT, 0, lparam);
        ListItem* entry = HIWORD(at) ? nullptr : entryOfRow(LOWORD(at));
        if (entry && entry->getState() == StateDisabled)
            return 1;
    }
    return Win32Peer::SubclassWndProc(msg, wparam, lparam);
}

// ---- Measuring and sizing ------------------------------------------------------------------

ListItemDimension Win32RichList::getMaxItemDimension() {
    if (!maxItemValid) {
        ListData& data = *owner->getData();
        for (uint64_t i = 0; i < data.size(); ++i) {
            const ListItem& item = data.at(i);
            if (SmartPtr<Image> image = item.getImage()) {
                maxItem.imageWidth = std::max(maxItem.imageWidth, static_cast<uint32_t>(image->getWidth()));
                maxItem.imageHeight =
                    std::max(maxItem.imageHeight, static_cast<uint32_t>(image->getHeight()));
            }
            const auto letters = static_cast<uint32_t>(shownText(item).size());
            maxItem.textWidth =
                std::max(maxItem.textWidth, static_cast<uint32_t>(textMetrics.tmAveCharWidth) * letters);
            maxItem.textHeight = std::max(maxItem.textHeight, static_cast<uint32_t>(textMetrics.tmHeight));
        }
        maxItemValid = true;
    }
    return maxItem;
}

Dimension Win32RichList::getMinimumSize() {
    ListItemDimension m = getMaxItemDimension();
    return Dimension(std::min<uint32_t>(m.imageWidth + 11, 23), std::min<uint32_t>(m.imageHeight + 10, 46));
}

Dimension Win32RichList::getPreferredSize() {
    ListItemDimension m = getMaxItemDimension();
    return Dimension(m.textWidth + m.imageWidth + 10, 3 * std::max(m.imageHeight, m.textHeight) + 33);
}

void Win32RichList::setSize(const Dimension& d) {
    Win32Peer::setSize(d);
    ListItemDimension m = getMaxItemDimension();
    const uint32_t tallest = std::max(m.imageHeight, m.textHeight);
    SendMessageW(hwnd, LB_SETITEMHEIGHT, 0, MAKELPARAM((tallest + 10) & 0xFFFF, 0));
    SendMessageW(hwnd, LB_SETHORIZONTALEXTENT, m.textWidth + m.imageWidth, 0);
    RedrawWindow(hwnd, nullptr, nullptr, kRedrawAll);
    pageRows = d.height / (tallest + 11);
    setSelectedIndex(owner->getData()->selectedIndex());
}

LRESULT Win32RichList::WmMeasureItem(MEASUREITEMSTRUCT* item) {
    ListItem* entry = entryOfRow(static_cast<int32_t>(item->itemID));
    if (!entry)
        return 1;
    SmartPtr<Image> image = entry->getImage();
    item->itemWidth = static_cast<UINT>((image ? image->getWidth() : 0) + 10);
    item->itemHeight = static_cast<UINT>((image ? image->getHeight() : 0) + 10);
    return 1;
}

// ---- Drawing -------------------------------------------------------------------------------

LRESULT Win32RichList::WmDrawItem(DRAWITEMSTRUCT* record) {
    ListItem* entry = entryOfRow(static_cast<int32_t>(record->itemID));
    if (!entry)
        return 1;
    SmartPtr<RawImage> raw = rawImageOf(entry->getImage());
    const std::wstring text = shownText(*entry);

    const bool selected = (record->itemState & ODS_SELECTED) != 0;
    const bool controlDisabled = (record->itemState & ODS_DISABLED) != 0;
    const bool rowDisabled = entry->getState() == StateDisabled;
    const bool greyed = controlDisabled || rowDisabled;
    const bool highlighted = selected && !greyed;
    RichListItemRenderAttrib attrib;
    attrib.list = owner.get();
    attrib.item = entry;
    attrib.background = colourOf(GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    attrib.foreground = colourOf(GetSysColor(highlighted                           ? COLOR_HIGHLIGHTTEXT
                                             : greyed && (selected || rowDisabled) ? COLOR_GRAYTEXT
                                                                                   : COLOR_WINDOWTEXT));
    owner->onRenderItem.emit(attrib);

    HDC dc = record->hDC;
    const RECT& r = record->rcItem;
    const COLORREF background = maskColourRef(attrib.background);
    SetBkColor(dc, background);
    SetTextColor(dc, maskColourRef(attrib.foreground));
    HBRUSH brush = CreateSolidBrush(background);
    FillRect(dc, &r, brush);
    DeleteObject(brush);

    const int textTop = (r.bottom - r.top) / 2 + r.top - textMetrics.tmHeight / 2;
    int textLeft = r.left + kLabelGap;
    if (raw) {
        textLeft += raw->getWidth();
        if (raw->getComponents() == 4) {
            if (greyed)
                if (SmartPtr<RawImage> grey = raw->changeFormat(GrayAlpha))
                    raw = grey;
            SmartPtr<RawImage> blended =
                raw->premultiplyAlpha(colourOf(GetSysColor(highlighted ? COLOR_HIGHLIGHT : COLOR_WINDOW)));
            // The image owns its bitmap.
            if (HBITMAP bitmap = blended ? blended->convertToHBITMAP(hwnd) : nullptr) {
                HDC memory = CreateCompatibleDC(dc);
                HGDIOBJ old = SelectObject(memory, bitmap);
                BitBlt(dc, r.left + kInset, r.top + kInset, blended->getWidth(), blended->getHeight(), memory,
                       0, 0, SRCCOPY);
                SelectObject(memory, old);
                DeleteDC(memory);
            }
        } else if (ImageForDrawing picture = imageForDrawing(entry->getImage(), entry->getMask(), greyed)) {
            blitTransparent(dc, hwnd, *picture.image, r.left + kInset, r.top + kInset, picture.transparent);
        }
    }
    TextOutW(dc, textLeft, textTop, text.c_str(), static_cast<int>(text.size()));
    return 1;
}

} // namespace Qvist::XUL
