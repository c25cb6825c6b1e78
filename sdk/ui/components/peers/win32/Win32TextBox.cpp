#include "ui/components/peers/win32/Win32TextBox.h"

#include "ui/components/text/IntegerTextBox.h"
#include "ui/components/text/MultiLineEditBox.h"
#include "ui/components/text/TextBox.h"
#include "ui/components/text/TextChange.h"

#include "wingdi.h"

#include <algorithm>
#include <vector>

namespace Qvist::XUL {

namespace {

constexpr DWORD kSingleLineStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kMultiLineStyle =
    WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | ES_WANTRETURN | ES_AUTOVSCROLL | ES_MULTILINE;
// The widest preferred box, in letters.
constexpr uint64_t kMostLetters = 10;

// Raised while the peer writes the control's text itself.
struct Updating {
    explicit Updating(int& count) : count_(count) { ++count_; }
    ~Updating() { --count_; }
    int& count_;
};

DWORD singleLineStyle(const TextBox& box) {
    DWORD style = kSingleLineStyle;
    if (box.isPassword())
        style |= ES_PASSWORD;
    else if (box.isReadonly())
        style |= ES_READONLY;
    auto* integer = dynamic_cast<const IntegerTextBox*>(&box);
    if (integer && integer->getMin() >= 0)
        style |= ES_NUMBER;
    return style;
}

// The whole text of the control, however long.
std::wstring textOf(HWND hwnd) {
    auto length = static_cast<size_t>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0));
    std::vector<wchar_t> buffer(length + 1, 0);
    LRESULT copied = SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(buffer.size()),
                                  reinterpret_cast<LPARAM>(buffer.data()));
    return std::wstring(buffer.data(),
                        static_cast<size_t>(std::clamp<LRESULT>(copied, 0, static_cast<LRESULT>(length))));
}

} // namespace

// ---- Both boxes ----------------------------------------------------------------------------

template <class Box, class BoxPeer>
Win32EditBox<Box, BoxPeer>::Win32EditBox(RawPtr<Box> box, SmartPtr<Win32Peer> parent, DWORD style)
    : model(box) {
    hwnd = createChild(WS_EX_CLIENTEDGE, L"EDIT", style, parent ? parent->getHWND() : nullptr);
    setWndProc();
    setMaxLen(model->getMaxLen());
    setValue(model->getValue());
}

template <class Box, class BoxPeer> RawPtr<Visible> Win32EditBox<Box, BoxPeer>::getComponent() {
    return model.get();
}

template <class Box, class BoxPeer> void Win32EditBox<Box, BoxPeer>::setValue(const std::wstring& text) {
    Updating raised(updating);
    SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

template <class Box, class BoxPeer> void Win32EditBox<Box, BoxPeer>::setMaxLen(uint64_t length) {
    SendMessageW(hwnd, EM_LIMITTEXT, static_cast<WPARAM>(static_cast<int>(length)), 0);
}

template <class Box, class BoxPeer> void Win32EditBox<Box, BoxPeer>::setCarat(uint64_t position) {
    SendMessageW(hwnd, EM_SETSEL, static_cast<WPARAM>(position), static_cast<LPARAM>(position));
}

template <class Box, class BoxPeer> void Win32EditBox<Box, BoxPeer>::setSelection(int start, int end) {
    SetFocus(hwnd);
    SendMessageW(hwnd, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
}

// EN_KILLFOCUS commits the text (onChange); EN_UPDATE is input while the box has the focus
// (onInput) and a commit otherwise. The caret is the end of the control's selection.
template <class Box, class BoxPeer> LRESULT Win32EditBox<Box, BoxPeer>::WmCommand(WPARAM wparam, LPARAM) {
    if (updating != 0)
        return 1;
    const WORD code = HIWORD(wparam);
    auto* signal = code == EN_KILLFOCUS                      ? &model->onChange
                   : code == EN_UPDATE && GetFocus() == hwnd ? &model->onInput
                   : code == EN_UPDATE                       ? &model->onChange
                                                             : nullptr;
    if (!signal)
        return 1;
    const std::wstring text = textOf(hwnd);
    DWORD caret = 0;
    SendMessageW(hwnd, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&caret));
    runTypedChange(*model, *signal, text, caret, [this](const std::wstring& surviving) { store(surviving); });
    return 1;
}

template class Win32EditBox<TextBox, TextBoxPeer>;
template class Win32EditBox<MultiLineEditBox, MultiLineEditBoxPeer>;

// ---- One line ------------------------------------------------------------------------------

Win32TextBox::Win32TextBox(RawPtr<TextBox> box, SmartPtr<Win32Peer> parent)
    : Win32EditBox(box, parent, singleLineStyle(*box)) {
    // A password box is made editable (ES_PASSWORD wins over ES_READONLY): read-only it is set now.
    if (model->isPassword() && model->isReadonly())
        setReadonly(true);
}

void Win32TextBox::store(const std::wstring& text) {
    // The box's own operation, not a numeric box's reformatting one.
    model->TextBox::setValue(text);
}

Dimension Win32TextBox::sizeOfLetters(size_t letters) {
    SIZE size{};
    GetTextSize(std::wstring(letters, L'X'), &size);
    return Dimension(static_cast<uint32_t>(size.cx + 24),
                     static_cast<uint32_t>(std::max<LONG>(size.cy, 16) + 4));
}

Dimension Win32TextBox::getMinimumSize() {
    return sizeOfLetters(1);
}

Dimension Win32TextBox::getPreferredSize() {
    return sizeOfLetters(static_cast<size_t>(std::min(model->getMaxLen(), kMostLetters - 1) + 1));
}

void Win32TextBox::setPassword(bool password) {
    SendMessageW(hwnd, EM_SETPASSWORDCHAR, password ? kPasswordChar : 0, 0);
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
}

void Win32TextBox::setReadonly(bool readonly) {
    SendMessageW(hwnd, EM_SETREADONLY, readonly ? 1 : 0, 0);
}

// A box without a colour of its own keeps the window colour, read-only or not.
LRESULT Win32TextBox::WmColour(WPARAM hdc, LPARAM control) {
    if (LRESULT brush = Win32Peer::WmColour(hdc, control))
        return brush;
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
}

// ---- Several lines -------------------------------------------------------------------------

Win32MultiLineEditBox::Win32MultiLineEditBox(RawPtr<MultiLineEditBox> box, SmartPtr<Win32Peer> parent)
    : Win32EditBox(box, parent, kMultiLineStyle) {}

void Win32MultiLineEditBox::store(const std::wstring& text) {
    model->setValue(text);
}

Dimension Win32MultiLineEditBox::getMinimumSize() {
    SIZE size{};
    GetTextSize(L"X", &size);
    return Dimension(static_cast<uint32_t>(size.cx + 12), static_cast<uint32_t>(size.cy * model->rows + 8));
}

LRESULT Win32MultiLineEditBox::WmColour(WPARAM, LPARAM) {
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
}

} // namespace Qvist::XUL
