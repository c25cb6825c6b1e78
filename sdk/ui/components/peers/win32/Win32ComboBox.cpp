#include "ui/components/peers/win32/Win32ComboBox.h"

#include "core/WinCrt.h"
#include "ui/components/Font.h"
#include "ui/components/Toolkit.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/peers/win32/Win32Drawing.h"
#include "ui/components/peers/win32/Win32ImageList.h"

#include "libloaderapi.h"

#include <cmath>
#include <cwctype>

namespace Qvist::XUL {

namespace {

constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | CBS_DROPDOWNLIST;
constexpr uint32_t kLeast = 23;
constexpr uint32_t kLeastWidth = 69;
constexpr uint32_t kRowsWithoutDroppedSize = 15;
constexpr int32_t kPrefixPauseMs = 2000;

// Common controls older than version 6 leave first-letter type-ahead to the peer; a library
// that cannot be loaded or asked counts as old.
bool oldCommonControls() {
    HMODULE library = LoadLibraryW(L"COMCTL32.DLL");
    if (!library)
        return true;
    bool old = true;
    if (auto ask = reinterpret_cast<DLLGETVERSIONPROC>(GetProcAddress(library, "DllGetVersion"))) {
        DLLVERSIONINFO info{};
        info.cbSize = sizeof info;
        if (SUCCEEDED(ask(&info)))
            old = info.dwMajorVersion <= 5;
    }
    FreeLibrary(library);
    return old;
}

Win32ComboBox* comboPeerOf(HWND hwnd) {
    return dynamic_cast<Win32ComboBox*>(Win32Peer::getPeerFromHWND(hwnd));
}

} // namespace

Win32ComboBox::Win32ComboBox(RawPtr<ComboBox> model, SmartPtr<Win32Peer> parent) : owner(model) {
    INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_USEREX_CLASSES};
    InitCommonControlsEx(&init);
    hwnd = createChild(0, WC_COMBOBOXEXW, kStyle, parent ? parent->getHWND() : nullptr);
    comboWnd = reinterpret_cast<HWND>(SendMessageW(hwnd, CBEM_GETCOMBOCONTROL, 0, 0));
    WNDPROC typing = nullptr;
    if (owner->hasAutoComplete())
        typing = &Win32ComboBox::SubclassComboAutoCompleteWndProc;
    else if (oldCommonControls())
        typing = &Win32ComboBox::SubclassComboWndProc;
    if (comboWnd && typing)
        oldComboProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(comboWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(typing)));
    markWindow(comboWnd, this);
    setWndProc();
}

Win32ComboBox::~Win32ComboBox() {
    if (comboWnd && IsWindow(comboWnd)) {
        // The inner control gets its own procedure back: no message of its last moments reaches
        // a peer that is gone.
        if (oldComboProc)
            SetWindowLongPtrW(comboWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(oldComboProc));
        markWindow(comboWnd, nullptr);
    }
    if (imageList) {
        SendMessageW(hwnd, CBEM_SETIMAGELIST, 0, 0);
        ImageList_Destroy(imageList);
    }
}

RawPtr<Visible> Win32ComboBox::getComponent() {
    return owner.get();
}

// ---- Rows ----------------------------------------------------------------------------------

std::wstring Win32ComboBox::rowText(const ListItem& item) {
    return displayedText(*owner, item.getLabel());
}

COMBOBOXEXITEMW Win32ComboBox::rowRecord(const ListItem& item, size_t row, std::wstring& text) {
    text = rowText(item);
    COMBOBOXEXITEMW record{};
    record.mask = CBEIF_TEXT;
    record.iItem = static_cast<INT_PTR>(row);
    record.pszText = text.data();
    record.cchTextMax = static_cast<int>(text.size());
    if (item.getImage()) {
        record.mask |= CBEIF_IMAGE | CBEIF_SELECTEDIMAGE;
        record.iImage = record.iSelectedImage = imageIndexOf(item);
    }
    return record;
}

void Win32ComboBox::insert(const ListItem& item, uint64_t index) {
    shownIndices.entryInserted(index);
    showEntry(item, index);
}

void Win32ComboBox::showEntry(const ListItem& item, uint64_t index) {
    std::optional<size_t> row = shownIndices.show(index);
    if (!row)
        return;
    layoutValid = false;
    std::wstring text;
    COMBOBOXEXITEMW record = rowRecord(item, *row, text);
    SendMessageW(hwnd, CBEM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&record));
    UpdateWindow(hwnd);
}

void Win32ComboBox::refresh(const ListItem& item, uint64_t index) {
    std::optional<size_t> row = shownIndices.rowOf(index);
    if (!row)
        return;
    layoutValid = false;
    std::wstring text;
    COMBOBOXEXITEMW record = rowRecord(item, *row, text);
    SendMessageW(hwnd, CBEM_SETITEMW, 0, reinterpret_cast<LPARAM>(&record));
    UpdateWindow(hwnd);
}

void Win32ComboBox::hide(uint64_t index) {
    std::optional<size_t> row = shownIndices.drop(index);
    if (!row)
        return;
    layoutValid = false;
    SendMessageW(hwnd, CB_DELETESTRING, *row, 0);
    UpdateWindow(hwnd);
}

void Win32ComboBox::remove(uint64_t index) {
    // The entry is still in the model: the next measuring happens after it has gone.
    layoutValid = false;
    std::optional<size_t> row = shownIndices.entryRemoved(index);
    if (!row)
        return;
    SendMessageW(hwnd, CB_DELETESTRING, *row, 0);
    UpdateWindow(hwnd);
}

void Win32ComboBox::update(uint64_t index) {
    layoutValid = false;
    ListItem& entry = owner->getData()->at(index);
    if (entry.getState() == StateHidden) {
        hide(index);
        return;
    }
    // Any other state, hidden and disabled together included, is shown.
    if (shownIndices.rowOf(index))
        refresh(entry, index);
    else
        showEntry(entry, index);
}

void Win32ComboBox::setSelectedIndex(uint64_t index) {
    if (std::optional<size_t> row = shownIndices.rowOf(index))
        SendMessageW(comboWnd, CB_SETCURSEL, *row, 0);
}

void Win32ComboBox::setDroppedSize(const Dimension& size) {
    droppedSize = size;
}

void Win32ComboBox::setDroppedHeight(int rows) {
    droppedHeight = rows;
}

void Win32ComboBox::setDropWidth(const Dimension& size) {
    SendMessageW(comboWnd, CB_SETDROPPEDWIDTH, size.width, 0);
}

void Win32ComboBox::recreateImageList() {}

// ---- The user's choice -----------------------------------------------------------------------

LRESULT Win32ComboBox::WmCommand(WPARAM wparam, LPARAM) {
    SmartPtr<ListData> data = owner->getData();
    switch (HIWORD(wparam)) {
    case CBN_SELCHANGE: {
        auto row = static_cast<int64_t>(static_cast<int32_t>(SendMessageW(comboWnd, CB_GETCURSEL, 0, 0)));
        if (row == CB_ERR) {
            if (shownIndices.empty())
                return 1;
            // The row of the selected entry, or of the last shown entry before it.
            size_t next = shownIndices.firstAtOrAfter(data->selectedIndex());
            row = static_cast<int64_t>(std::min(next, shownIndices.size() - 1));
            SendMessageW(comboWnd, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
        }
        std::optional<uint64_t> chosen = shownIndices.at(row);
        if (!chosen || data->selectedIndex() == *chosen)
            return 1;
        data->setSelectedIndex(*chosen);
        HWND parent = GetParent(hwnd);
        HWND above = parent ? GetParent(parent) : nullptr;
        InvalidateRect(above ? above : parent, nullptr, TRUE);
        owner->onSelect.emit(EventArg<ComboBox>(SmartPtr<ComboBox>(owner.get()), *chosen));
        return 1;
    }
    case CBN_CLOSEUP:
        if (!selEndOk && typedSelection)
            setSelectedIndex(data->selectedIndex());
        return 1;
    case CBN_SELENDOK:
        selEndOk = true;
        return 1;
    default:
        return 0;
    }
}

// ---- Type-ahead --------------------------------------------------------------------------------

bool Win32ComboBox::startsWithChar(ListItem& item, wchar_t c) {
    if (item.getState() != StateNormal)
        return false;
    std::wstring text = rowText(item);
    return !text.empty() && (text[0] == static_cast<wchar_t>(std::towupper(c)) ||
                             text[0] == static_cast<wchar_t>(std::towlower(c)));
}

bool Win32ComboBox::startsWithStr(ListItem& item, std::wstring prefix) {
    if (item.getState() != StateNormal)
        return false;
    std::wstring text = rowText(item);
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(std::towupper(c));
    for (wchar_t& c : prefix)
        c = static_cast<wchar_t>(std::towupper(c));
    return text.compare(0, prefix.size(), prefix) == 0;
}

template <class Match> std::optional<uint64_t> Win32ComboBox::nextMatch(Match matches) {
    SmartPtr<ListData> data = owner->getData();
    const uint64_t n = data->size();
    const uint64_t selected = data->selectedIndex();
    for (uint64_t i = selected + 1; i < n; ++i)
        if (matches(data->at(i)))
            return i;
    for (uint64_t i = 0; i < std::min(selected, n); ++i)
        if (matches(data->at(i)))
            return i;
    return std::nullopt;
}

void Win32ComboBox::selectByTyping(uint64_t index) {
    owner->getData()->setSelectedIndex(index);
    owner->onSelect.emit(EventArg<ComboBox>(SmartPtr<ComboBox>(owner.get()), index));
}

LRESULT CALLBACK Win32ComboBox::SubclassComboWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    return guardedProc(
        "Win32ComboBox.cpp", "Qvist::XUL::Win32ComboBox::SubclassComboWndProc",
        [&]() -> LRESULT {
            Win32ComboBox* peer = comboPeerOf(hwnd);
            if (!peer)
                return 0;
            if (msg == WM_CHAR) {
                const auto typed = static_cast<wchar_t>(wparam);
                if (auto i = peer->nextMatch([&](ListItem& e) { return peer->startsWithChar(e, typed); })) {
                    peer->typedSelection = true;
                    peer->selEndOk = false;
                    peer->selectByTyping(*i);
                    return 0;
                }
                if (typed == L'\r' && GetCapture() == peer->comboWnd)
                    ReleaseCapture();
            }
            return CallWindowProcW(peer->oldComboProc, hwnd, msg, wparam, lparam);
        },
        []() -> LRESULT { return 0; });
}

LRESULT CALLBACK Win32ComboBox::SubclassComboAutoCompleteWndProc(HWND hwnd, UINT msg, WPARAM wparam,
                                                                 LPARAM lparam) {
    return guardedProc(
        "Win32ComboBox.cpp", "Qvist::XUL::Win32ComboBox::SubclassComboAutoCompleteWndProc",
        [&]() -> LRESULT {
            Win32ComboBox* peer = comboPeerOf(hwnd);
            if (!peer)
                return 0;
            if (msg != WM_CHAR)
                return CallWindowProcW(peer->oldComboProc, hwnd, msg, wparam, lparam);
            const int32_t now = WinCrt::clock();
            if (peer->lastKeyTime == 0)
                peer->lastKeyTime = now;
            const int32_t elapsed = now - peer->lastKeyTime;
            peer->lastKeyTime = now;
            const auto typed = static_cast<wchar_t>(wparam);
            if (elapsed >= kPrefixPauseMs)
                peer->typedPrefix.assign(1, typed);
            else
                peer->typedPrefix += typed;
            if (auto i =
                    peer->nextMatch([&](ListItem& e) { return peer->startsWithStr(e, peer->typedPrefix); })) {
                peer->selectByTyping(*i);
                return 0;
            }
            return SubclassComboWndProc(hwnd, msg, wparam, lparam);
        },
        []() -> LRESULT { return 0; });
}

// ---- Pictures ----------------------------------------------------------------------------------

int Win32ComboBox::imageIndexOf(const ListItem& item) {
    SmartPtr<Image> picture = item.getImage();
    if (!picture)
        return -1;
    const std::string key = picture->getId();
    if (auto known = imageIndices.find(key); known != imageIndices.end())
        return known->second;
    SmartPtr<ListData> data = owner->getData();
    if (!imageList)
        imageList = ImageList_Create(picture->getWidth(), picture->getHeight(), ILC_COLOR32 | ILC_MASK,
                                     static_cast<int>(data->size()), 3);
    int cx = 0, cy = 0;
    ImageList_GetIconSize(imageList, &cx, &cy);
    if (picture->getWidth() > cx || picture->getHeight() > cy) {
        // A larger picture: the list starts again at the new size, with every entry's picture.
        ImageList_SetIconSize(imageList, picture->getWidth(), picture->getHeight());
        imageIndices.clear();
        for (uint64_t i = 0; i < data->size(); ++i) {
            const ListItem& entry = data->at(i);
            if (entry.getImage() && !imageIndices.count(entry.getImage()->getId()))
                imageIndices[entry.getImage()->getId()] = addPictureOf(imageList, entry, hwnd);
        }
        // The entry may not be in the model yet.
        if (!imageIndices.count(key))
            imageIndices[key] = addPictureOf(imageList, item, hwnd);
    } else {
        imageIndices[key] = addPictureOf(imageList, item, hwnd);
    }
    SendMessageW(hwnd, CBEM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(imageList));
    return imageIndices[key];
}

// ---- Sizes -------------------------------------------------------------------------------------

void Win32ComboBox::doLayout() {
    minimumSize = Dimension();
    int iconWidth = 0, iconHeight = 0;
    if (imageList && ImageList_GetIconSize(imageList, &iconWidth, &iconHeight))
        minimumSize =
            Dimension(static_cast<uint32_t>(iconWidth + 10), static_cast<uint32_t>(iconHeight + 10));
    preferredSize = minimumSize;

    SmartPtr<ListData> data = owner->getData();
    const uint64_t n = data->size();
    SmartPtr<Font> font = owner->getFont();
    if (font && owner->getToolkit())
        font->setLocale(owner->getToolkit()->getURLResolver().getLocale());
    TEXTMETRICW metrics{};
    HDC hdc = GetDC(hwnd);
    HGDIOBJ old = font && font->getFontHandle() ? SelectObject(hdc, font->getFontHandle()) : nullptr;
    GetTextMetricsW(hdc, &metrics);
    if (old)
        SelectObject(hdc, old);
    ReleaseDC(hwnd, hdc);
    const uint32_t extra = static_cast<uint32_t>((5 * metrics.tmHeight) / 8);

    // The sums are kept in 64 bits: the spread stays right for any number of long labels.
    std::vector<uint32_t> widths;
    uint64_t sum = 0, squares = 0;
    uint32_t widest = 0;
    for (uint64_t i = 0; i < n; ++i) {
        SIZE size{};
        GetTextSize(rowText(data->at(i)), &size);
        const auto w = static_cast<uint32_t>(size.cx);
        widths.push_back(w);
        sum += w;
        squares += static_cast<uint64_t>(w) * w;
        widest = std::max(widest, w);
        if (static_cast<uint32_t>(size.cy) + extra > minimumSize.height)
            minimumSize.height = preferredSize.height = static_cast<uint32_t>(size.cy) + extra;
    }
    droppedSize.width = widestEntryWidth = minimumSize.width + widest + kLeast;
    setDropWidth(droppedSize);

    uint32_t best = 0;
    if (n != 0) {
        const double mean = static_cast<double>(sum / n);
        const double spread = std::trunc(std::sqrt(static_cast<double>(n * squares + sum * sum)) / n);
        for (uint32_t w : widths)
            if (std::fabs(w - mean) < 2 * spread)
                best = std::max(best, w);
    }
    preferredSize.width += best + kLeast;
    minimumSize.height = std::max(minimumSize.height, kLeast);
    preferredSize.height = std::max(preferredSize.height, kLeast);
    minimumSize.width = std::max(minimumSize.width, kLeastWidth);
    preferredSize.width = std::max(preferredSize.width, kLeastWidth);
    layoutValid = true;
}

Dimension Win32ComboBox::getMinimumSize() {
    if (!layoutValid)
        doLayout();
    return minimumSize;
}

Dimension Win32ComboBox::getPreferredSize() {
    if (!layoutValid)
        doLayout();
    return preferredSize;
}

uint32_t Win32ComboBox::getWidestEntryWidth() {
    if (!layoutValid)
        doLayout();
    return widestEntryWidth;
}

void Win32ComboBox::setSize(const Dimension& size) {
    if (!layoutValid)
        doLayout();
    if (droppedHeight != 0)
        droppedSize.height = preferredSize.height * static_cast<uint32_t>(droppedHeight);
    const uint32_t height =
        droppedSize.height ? droppedSize.height : preferredSize.height * kRowsWithoutDroppedSize;
    // For a drop-down list the window's height is the opened list's: the closed field keeps its own.
    for (HWND window : {hwnd, comboWnd})
        SetWindowPos(window, nullptr, 0, 0, static_cast<int>(size.width), static_cast<int>(height),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    setDropWidth(droppedSize);
}

} // namespace Qvist::XUL
