#include "ui/components/peers/win32/Win32MultiListBox.h"

#include "ui/components/lists/ListItem.h"
#include "ui/components/lists/MultiSelectionListBox.h"
#include "ui/components/peers/win32/Win32Drawing.h"

#include <algorithm>
#include <optional>

namespace Qvist::XUL {

namespace {

constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP |
                         LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_EXTENDEDSEL;
static_assert(kStyle == 0x50B10901);
constexpr UINT kRedrawAll = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME;

void redraw(HWND window) {
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
}

bool contains(const std::vector<uint64_t>& list, uint64_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Clears a flag when the scope ends, however it ends.
struct FlagScope {
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    bool& flag_;
};

} // namespace

Win32MultiListBox::Win32MultiListBox(RawPtr<MultiSelectionListBox> model, SmartPtr<Win32Peer> parent)
    : owner(model) {
    hwnd = createChild(0, L"LISTBOX", kStyle, parent ? parent->getHWND() : nullptr);
    setWndProc();
    SendMessageW(hwnd, WM_SETREDRAW, TRUE, 0);
}

RawPtr<Visible> Win32MultiListBox::getComponent() {
    return owner.get();
}

std::wstring Win32MultiListBox::rowText(const ListItem& item) {
    return localisedText(*owner, item.getLabel());
}

// ---- Rows ----------------------------------------------------------------------------------

void Win32MultiListBox::addRow(const ListItem& item, uint64_t index) {
    std::optional<size_t> shown = shownIndices.show(index);
    if (!shown)
        return;
    const int row = static_cast<int>(*shown);
    std::wstring text = rowText(item);
    SendMessageW(hwnd, LB_INSERTSTRING, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.c_str()));
    applySelection(row, owner->getData()->selected());
    redraw(hwnd);
}

void Win32MultiListBox::deleteRow(uint64_t index) {
    std::optional<size_t> row = shownIndices.drop(index);
    if (!row)
        return;
    SendMessageW(hwnd, LB_DELETESTRING, *row, 0);
    redraw(GetParent(hwnd));
}

void Win32MultiListBox::insert(const ListItem& item, uint64_t index) {
    shownIndices.entryInserted(index);
    if (item.getState() != StateHidden)
        addRow(item, index);
}

void Win32MultiListBox::remove(uint64_t index) {
    deleteRow(index);
    shownIndices.entryRemoved(index);
}

void Win32MultiListBox::update(uint64_t index) {
    MultiSelectListData& data = *owner->getData();
    if (index >= data.size())
        return;
    const ListItem& item = data.at(index);
    if (item.getState() == StateHidden)
        deleteRow(index);
    else
        addRow(item, index);
}

// ---- Selection -----------------------------------------------------------------------------

void Win32MultiListBox::applySelection(int row, const std::vector<uint64_t>& selected) {
    if (std::optional<uint64_t> index = shownIndices.at(row))
        SendMessageW(hwnd, LB_SETSEL, contains(selected, *index) ? TRUE : FALSE, row);
}

void Win32MultiListBox::setSelected(const std::vector<uint64_t>& indexes) {
    if (updating)
        return;
    for (size_t row = 0; row < shownIndices.size(); ++row)
        applySelection(static_cast<int>(row), indexes);
}

void Win32MultiListBox::enable() {
    std::vector<uint64_t> selected = owner->getData()->selected();
    std::optional<size_t> row = selected.empty() ? std::nullopt : shownIndices.rowOf(selected.front());
    if (row)
        SendMessageW(hwnd, LB_SETCURSEL, *row, 0);
    Win32Peer::enable();
}

LRESULT Win32MultiListBox::WmCommand(WPARAM wparam, LPARAM) {
    if (HIWORD(wparam) != LBN_SELCHANGE)
        return 0;
    LRESULT count = SendMessageW(hwnd, LB_GETSELCOUNT, 0, 0);
    if (count < 0)
        return 1;
    std::vector<int32_t> rows(static_cast<size_t>(count));
    if (count > 0 && SendMessageW(hwnd, LB_GETSELITEMS, static_cast<WPARAM>(count),
                                  reinterpret_cast<LPARAM>(rows.data())) != count)
        return 1;
    std::vector<uint64_t> indexes;
    for (int32_t row : rows) {
        if (std::optional<uint64_t> index = shownIndices.at(row))
            indexes.push_back(*index);
    }
    FlagScope writing(updating);
    owner->getData()->setSelected(indexes);
    owner->onSelect.emit(
        MultiSelectionListBoxEventArg(SmartPtr<MultiSelectionListBox>(owner.get()), indexes));
    return 1;
}

// ---- Measuring and sizing ------------------------------------------------------------------

Dimension Win32MultiListBox::getMinimumSize() {
    MultiSelectListData& data = *owner->getData();
    if (data.size() == 0)
        return Dimension(23, 23);
    SIZE size{0, 0};
    GetTextSize(rowText(data.at(0)), &size);
    Dimension d(static_cast<uint32_t>(size.cx), static_cast<uint32_t>(size.cy));
    if (owner->getOrientation() == Orientation::Vertical)
        d.height += 2;
    else
        d.width += 2;
    return d;
}

void Win32MultiListBox::setSize(const Dimension& d) {
    Win32Peer::setSize(d);
    const bool down = owner->getOrientation() == Orientation::Vertical;
    uint32_t columnWidth = down ? d.width : d.height;
    uint32_t extent = 0;
    MultiSelectListData& data = *owner->getData();
    for (size_t row = 0; row < shownIndices.size(); ++row) {
        uint64_t index = shownIndices.indices()[row];
        if (index >= data.size())
            continue;
        SIZE size{0, 0};
        GetTextSize(rowText(data.at(index)), &size);
        SendMessageW(hwnd, LB_SETITEMHEIGHT, row, MAKELPARAM(size.cy & 0xFFFF, 0));
        const auto width = static_cast<uint32_t>(size.cx);
        if (down) {
            extent = std::max(extent, width);
        } else {
            columnWidth = std::max(columnWidth, width);
            extent += width;
        }
    }
    SendMessageW(hwnd, LB_SETCOLUMNWIDTH, columnWidth, 0);
    SendMessageW(hwnd, LB_SETHORIZONTALEXTENT, extent, 0);
    RedrawWindow(hwnd, nullptr, nullptr, kRedrawAll);
}

} // namespace Qvist::XUL
