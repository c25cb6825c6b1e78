#include "ui/components/peers/win32/Win32ListView.h"

#include "core/Exception.h"
#include "ui/components/lists/ListView.h"
#include "ui/components/peers/win32/Win32Drawing.h"
#include "ui/components/peers/win32/Win32ImageList.h"

namespace Qvist::XUL {

namespace {

constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_SHOWSELALWAYS | LVS_SINGLESEL;
constexpr int kTitlePadding = 18;
constexpr int kSpareMargin = 25;
constexpr UINT kRedrawAll = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME;

DWORD viewStyle(ListView::ListViewStyle style) {
    switch (style) {
    case ListView::Report:
        return LVS_REPORT;
    case ListView::List:
        return LVS_LIST;
    default:
        return LVS_ICON;
    }
}

} // namespace

Win32ListView::Win32ListView(RawPtr<ListView> model, SmartPtr<Win32Peer> parent) : owner(model) {
    hwnd = createChild(0, WC_LISTVIEWW, kStyle | viewStyle(owner->getStyle()),
                       parent ? parent->getHWND() : nullptr);
    setWndProc();
    std::vector<std::wstring> columns = owner->getData()->getColumns();
    std::vector<int> widths = titleWidths();
    for (size_t i = 0; i < columns.size(); ++i) {
        std::wstring title = localisedText(*owner, columns[i]);
        LVCOLUMNW column{};
        column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        column.fmt = LVCFMT_LEFT;
        column.cx = widths[i];
        column.pszText = title.data();
        column.iSubItem = static_cast<int>(i);
        SendMessageW(hwnd, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
    }
    if (owner->getStyle() == ListView::Report)
        SendMessageW(hwnd, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
    SendMessageW(hwnd, WM_SETREDRAW, TRUE, 0);
}

Win32ListView::~Win32ListView() {
    for (auto [which, list] : {std::pair{LVSIL_NORMAL, normalImages}, std::pair{LVSIL_SMALL, smallImages}})
        if (list) {
            SendMessageW(hwnd, LVM_SETIMAGELIST, which, 0);
            ImageList_Destroy(list);
        }
}

RawPtr<Visible> Win32ListView::getComponent() {
    return owner.get();
}

std::vector<int> Win32ListView::titleWidths() {
    std::vector<int> widths;
    for (const std::wstring& title : owner->getData()->getColumns()) {
        SIZE size{};
        GetTextSize(localisedText(*owner, title), &size);
        widths.push_back(size.cx + kTitlePadding);
    }
    return widths;
}

// ---- Rows ----------------------------------------------------------------------------------

void Win32ListView::insert(const ListViewItem& item, uint64_t index) {
    insert(item, index, false);
}

void Win32ListView::update(uint64_t index) {
    insert(owner->getData()->at(index), index, true);
}

void Win32ListView::insert(const ListViewItem& item, uint64_t index, bool replace) {
    const std::vector<std::wstring> texts = item.getData();
    LVITEMW row{};
    row.iItem = static_cast<int>(index);
    std::wstring first;
    if (!texts.empty() && !texts[0].empty()) {
        first = localisedText(*owner, texts[0]);
        row.mask |= LVIF_TEXT;
        row.pszText = first.data();
        row.cchTextMax = static_cast<int>(first.size());
        if (item.getImage()) {
            row.mask |= LVIF_IMAGE;
            row.iImage = imageNumberOf(item);
        }
    }
    if (replace) {
        if (!SendMessageW(hwnd, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&row)))
            throw Exception("Win32", "ListView_SetItem failed");
    } else if (SendMessageW(hwnd, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&row)) == -1) {
        throw Exception("Win32", "ListView_InsertItem failed");
    }
    for (size_t k = 1; k < texts.size(); ++k) {
        std::wstring text = localisedText(*owner, texts[k]);
        LVITEMW sub{};
        sub.iSubItem = static_cast<int>(k);
        sub.pszText = text.data();
        SendMessageW(hwnd, LVM_SETITEMTEXTW, index, reinterpret_cast<LPARAM>(&sub));
    }
    UpdateWindow(hwnd);
}

void Win32ListView::remove(uint64_t index) {
    SendMessageW(hwnd, LVM_DELETEITEM, index, 0);
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
}

// Each row keeps the number the list gave its picture: rows without pictures, removed rows and
// updates move no other row's picture, and a picture shown again is not added again.
int Win32ListView::imageNumberOf(const ListViewItem& item) {
    SmartPtr<Image> picture = item.getImage();
    const std::string id = picture->getId();
    if (!id.empty())
        if (auto known = pictureNumbers_.find(id); known != pictureNumbers_.end())
            return known->second;
    if (!normalImages) {
        const int initial = static_cast<int>(owner->getData()->size());
        normalImages =
            ImageList_Create(picture->getWidth(), picture->getHeight(), ILC_COLOR32 | ILC_MASK, initial, 3);
        smallImages =
            ImageList_Create(picture->getWidth(), picture->getHeight(), ILC_COLOR32 | ILC_MASK, initial, 3);
    }
    const int number = addPictureOf(normalImages, item, hwnd);
    addPictureOf(smallImages, item, hwnd);
    if (!id.empty() && number >= 0)
        pictureNumbers_[id] = number;
    return number;
}

// ---- Selection -------------------------------------------------------------------------------

void Win32ListView::setSelectedIndex(uint64_t index) {
    LVITEMW state{};
    if (index >= owner->getData()->size()) {
        state.stateMask = LVIS_SELECTED;
        SendMessageW(hwnd, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
    } else {
        state.state = state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageW(hwnd, LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&state));
        SendMessageW(hwnd, LVM_SETSELECTIONMARK, 0, static_cast<LPARAM>(index));
        SendMessageW(hwnd, LVM_ENSUREVISIBLE, index, FALSE);
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
}

void Win32ListView::select(int row) {
    // -1 widened with its sign is the model's no-selection value.
    const auto index = static_cast<uint64_t>(static_cast<int64_t>(row));
    owner->getData()->setSelectedIndex(index);
    owner->onSelect.emit(EventArg<ListView>(SmartPtr<ListView>(owner.get()), index));
}

LRESULT Win32ListView::WmNotify(WPARAM, LPARAM lparam) {
    auto* header = reinterpret_cast<NMHDR*>(lparam);
    if (!header)
        return 0;
    switch (header->code) {
    case NM_CLICK:
        select(reinterpret_cast<NMITEMACTIVATE*>(lparam)->iItem);
        return 1;
    case LVN_ITEMCHANGED: {
        auto* change = reinterpret_cast<NMLISTVIEW*>(lparam);
        if (change->uNewState & LVIS_SELECTED)
            select(change->iItem);
        return 1;
    }
    default:
        return 0;
    }
}

void Win32ListView::show() {
    Win32Peer::show();
    if (smallImages)
        SendMessageW(hwnd, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(smallImages));
    if (normalImages)
        SendMessageW(hwnd, LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(normalImages));
    setSelectedIndex(owner->getData()->selectedIndex());
}

// ---- Sizes -------------------------------------------------------------------------------------

Dimension Win32ListView::getMinimumSize() {
    return Dimension(30, 30);
}

Dimension Win32ListView::getPreferredSize() {
    auto rect = static_cast<DWORD>(SendMessageW(hwnd, LVM_APPROXIMATEVIEWRECT, 8, 0xFFFFFFFF));
    return Dimension(LOWORD(rect) + 25u, HIWORD(rect));
}

void Win32ListView::setSize(const Dimension& size) {
    Win32Peer::setSize(size);
    const int64_t length = owner->getOrientation() == Orientation::Vertical ? size.width : size.height;
    std::vector<int> widths = titleWidths();
    int64_t sum = 0;
    for (int w : widths)
        sum += w;
    if (!widths.empty() && sum + kSpareMargin < length) {
        const int64_t extra = (length - sum - kSpareMargin) / static_cast<int64_t>(widths.size());
        for (size_t k = 0; k < widths.size(); ++k)
            SendMessageW(hwnd, LVM_SETCOLUMNWIDTH, k, MAKELPARAM(static_cast<WORD>(widths[k] + extra), 0));
    }
    RedrawWindow(hwnd, nullptr, nullptr, kRedrawAll);
}

} // namespace Qvist::XUL
