/*
 * Creates the native button control for a Button widget, keeps its text, picture, font and minimum
 * size in step with the model, and turns its notifications into the model's signals. The
 * owner-draw bit fixed in `style` by the constructor selects the extra paths: WmDrawItem paints
 * the button, and SubclassWndProc intercepts the messages that concern default state, enabling and
 * cursor. The default state is shared with the dialog window, which stores the current default
 * identifier, while `isDefault` records that this button has taken it over.
 */
#include "ui/components/peers/win32/Win32Button.h"

#include "ui/components/Font.h"
#include "ui/components/Toolkit.h"
#include "ui/components/buttons/Button.h"
#include "ui/components/peers/win32/Win32Drawing.h"

#include "wingdi.h"

namespace Qvist::XUL {

namespace {

constexpr uint32_t kFirstButtonId = 4096;
constexpr uint32_t kButtonIdEnd = 8192;
// Answers to WM_GETDLGCODE, from which the dialog manager learns whether a button is currently the
// default one.
constexpr LRESULT kUndefaultCode = DLGC_UNDEFPUSHBUTTON | DLGC_BUTTON;
constexpr LRESULT kDefaultCode = DLGC_DEFPUSHBUTTON | DLGC_BUTTON;
constexpr UINT kTextFormat = DT_SINGLELINE | DT_END_ELLIPSIS;

RECT inset(const RECT& r, int left, int top, int right, int bottom) {
    return RECT{r.left + left, r.top + top, r.right - right, r.bottom - bottom};
}

} // namespace

Win32Button::Win32Button(RawPtr<Button> model, SmartPtr<Win32Peer> parent, DWORD givenStyle) : owner(model) {
    style = givenStyle | WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    if (isLink())
        style |= BS_LEFT | BS_OWNERDRAW;
    // Decided here only: setImage does not touch `style`, so a picture set later is shown by the
    // control itself through BM_SETIMAGE.
    if (owner->getImage())
        style |= BS_OWNERDRAW;
    hwnd = createChild(0, L"BUTTON", style, parent ? parent->getHWND() : nullptr);
    setWndProc();
    LONG_PTR id;
    switch (owner->getType()) {
    case ButtonType::Accept:
        id = IDOK;
        break;
    case ButtonType::Cancel:
        id = IDCANCEL;
        break;
    default:
        id = m_sButtonID;
        // Identifiers wrap: after 8191 comes 4096 again, so they are unique only among 4096
        // consecutive plain buttons.
        m_sButtonID = m_sButtonID + 1 >= kButtonIdEnd ? kFirstButtonId : m_sButtonID + 1;
        break;
    }
    SetWindowLongPtrW(hwnd, GWLP_ID, id);
    // Has to follow createChild, because the font is sent to the window.
    if (isLink())
        setFont(owner->getFont());
}

Win32Button::~Win32Button() {
    // The control lets go of the picture and the font before they are freed.
    if (IsWindow(hwnd)) {
        SendMessageW(hwnd, BM_SETIMAGE, IMAGE_BITMAP, 0);
        if (linkFont_)
            SendMessageW(hwnd, WM_SETFONT, 0, FALSE);
    }
    if (linkFont_)
        DeleteObject(linkFont_);
}

RawPtr<Visible> Win32Button::getComponent() {
    return owner.get();
}

bool Win32Button::isLink() const {
    auto* href = dynamic_cast<ButtonHref*>(owner.get());
    return href && href->isHref();
}

// ---- Button operations ---------------------------------------------------------------------

void Win32Button::setLabel(const std::wstring& label) {
    std::wstring shown = owner->isVisible() ? expandShortKey(label) : stripShortKey(label);
    SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(shown.c_str()));
    calculateMinSize();
}

void Win32Button::setImage(SmartPtr<Image> image) {
    // A label takes precedence: the control is given a picture only while the label is empty.
    if (!owner->getLabel().empty())
        return;
    SmartPtr<RawImage> raw = rawImageOf(image);
    HBITMAP bitmap = raw ? raw->convertToHBITMAP(hwnd) : nullptr;
    calculateMinSize();
    SendMessageW(hwnd, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
    // The previous picture is released only now that the control no longer shows it.
    shownImage_ = bitmap ? raw : nullptr;
    UpdateWindow(hwnd);
}

void Win32Button::DisabledButtonImageColor(bool greyed) {
    disabledButtonImageColor = greyed;
}

Dimension Win32Button::getMinimumSize() {
    return minimumSize;
}

void Win32Button::setFont(SmartPtr<Font> font) {
    if (isLink())
        applyLinkFont(font);
    else
        Win32Peer::setFont(font);
}

void Win32Button::applyLinkFont(SmartPtr<Font> font) {
    // Kept so that WM_ENABLE can build the font again from the same source.
    linkSource_ = font;
    RawPtr<Visible> model = getComponent();
    if (model->getToolkit() && model->getFont())
        model->getFont()->setLocale(model->getToolkit()->getURLResolver().getLocale());
    // Stays zeroed when there is no font handle, which lets CreateFontIndirectW choose default
    // attributes.
    LOGFONTW description{};
    if (HFONT handle = font ? font->getFontHandle() : nullptr)
        GetObjectW(handle, sizeof description, &description);
    if (IsWindowEnabled(hwnd))
        description.lfUnderline = TRUE;
    HFONT made = CreateFontIndirectW(&description);
    // The control gets the new font before the old one is deleted, so it never refers to a freed
    // handle.
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(made), TRUE);
    if (linkFont_)
        DeleteObject(linkFont_);
    linkFont_ = made;
}

void Win32Button::calculateMinSize() {
    std::wstring text = displayedText(*owner, owner->getLabel());
    SIZE extent{0, 0};
    GetTextSize(text, &extent);
    // Padding grows with the text height. A 60 by 16 text gives 60 + 8 = 68 by 24, which the floor
    // of 75 by 23 below turns into 75 by 24.
    double width = extent.cx + 0.5 * extent.cy;
    double height = 1.5 * extent.cy;
    if (SmartPtr<Image> image = owner->getImage()) {
        width += image->getWidth();
        height += image->getHeight();
        // A picture without text keeps its computed size; the 75 by 23 floor applies to buttons
        // with text or without a picture.
        if (text.empty()) {
            minimumSize = Dimension(static_cast<uint32_t>(width), static_cast<uint32_t>(height));
            return;
        }
    }
    minimumSize = Dimension(std::max<uint32_t>(static_cast<uint32_t>(width), 75),
                            std::max<uint32_t>(static_cast<uint32_t>(height), 23));
}

// ---- Notifications -------------------------------------------------------------------------

LRESULT Win32Button::WmCommand(WPARAM wparam, LPARAM) {
    SmartPtr<Visible> sender(owner.get());
    switch (HIWORD(wparam)) {
    case BN_CLICKED:
        owner->clickSequence();
        break;
    case BN_DOUBLECLICKED:
        owner->mouseDoubleClick.emit(MouseEventArg(sender));
        break;
    case BN_SETFOCUS:
        owner->focusGained.emit(EventArg<Visible>(sender));
        break;
    case BN_KILLFOCUS:
        owner->focusLost.emit(EventArg<Visible>(sender));
        break;
    // Any notification code not listed above raises `onClick` directly, without going through
    // clickSequence.
    default:
        owner->onClick.emit(EventArg<Button>(SmartPtr<Button>(owner.get())));
        break;
    }
    return 1;
}

// ---- Owner drawing -------------------------------------------------------------------------

LRESULT Win32Button::WmDrawItem(DRAWITEMSTRUCT* item) {
    if (isLink())
        drawLink(item);
    else
        drawImageButton(item);
    return 0;
}

void Win32Button::drawLink(DRAWITEMSTRUCT* item) {
    HDC hdc = item->hDC;
    const bool enabled = IsWindowEnabled(hwnd);
    // Changes of focus or selection alone do not repaint the text, only the focus rectangle below.
    if (item->itemAction == ODA_DRAWENTIRE) {
        std::wstring text = expandShortKey(localisedText(*owner, owner->getLabel()));
        RECT r = inset(item->rcItem, 5, 5, 0, 0);
        // Captures `r` by reference, so the OffsetRect calls below move where the next draw lands.
        auto draw = [&] { DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &r, kTextFormat); };
        if (enabled) {
            SetTextColor(hdc, GetSysColor(COLOR_HOTLIGHT));
        } else {
            SetBkMode(hdc, TRANSPARENT);
            LOGBRUSH brush{};
            // An explicit foreground brush replaces the embossed look with its own plain colour.
            if (foregroundBrush && GetObjectW(foregroundBrush, sizeof brush, &brush)) {
                SetTextColor(hdc, brush.lbColor);
            } else {
                // Embossed: a highlight one pixel down and right, the shadow over it.
                OffsetRect(&r, 1, 1);
                SetTextColor(hdc, GetSysColor(COLOR_3DHILIGHT));
                draw();
                OffsetRect(&r, -1, -1);
                SetTextColor(hdc, GetSysColor(COLOR_BTNSHADOW));
            }
        }
        draw();
    }
    if (enabled && (item->itemState & ODS_FOCUS)) {
        // DrawFocusRect combines by XOR: drawing the same rectangle a second time erases it.
        RECT focus = inset(item->rcItem, 3, 3, 3, 3);
        DrawFocusRect(hdc, &focus);
    }
}

void Win32Button::drawImageButton(DRAWITEMSTRUCT* item) {
    HDC hdc = item->hDC;
    RECT r = item->rcItem;
    SetBkMode(hdc, OPAQUE);
    SetBkColor(hdc, GetSysColor(COLOR_BTNFACE));
    HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    FillRect(hdc, &r, face);
    DeleteObject(face);
    RECT edge = r;
    DrawEdge(hdc, &edge, (item->itemState & ODS_SELECTED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);

    SetTextColor(hdc, GetSysColor(owner->isEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    std::wstring text = expandShortKey(localisedText(*owner, owner->getLabel()));
    RECT textRect = inset(r, 5, 5, 5, 5);
    DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &textRect, kTextFormat);

    // A true `disabledButtonImageColor` keeps the picture in its colours while the button is
    // disabled.
    bool greyed = !owner->isEnabled() && !disabledButtonImageColor;
    if (ImageForDrawing picture = imageForDrawing(owner->getImage(), owner->getMaskColour(), greyed)) {
        // The picture sits at the left edge and starts 5 pixels lower when there is text.
        blitTransparent(hdc, hwnd, *picture.image, r.left, r.top + (text.empty() ? 0 : 5),
                        picture.transparent);
    }
    if (item->itemState & ODS_FOCUS) {
        RECT focus = inset(r, 3, 3, 3, 3);
        DrawFocusRect(hdc, &focus);
    }
    UpdateWindow(hwnd);
}

// ---- Default-button emulation --------------------------------------------------------------

Win32Peer* Win32Button::dialogRoot() {
    // Walks up from the parent and skips ancestors whose peer has no default button, so a button
    // nested in plain containers still finds its dialog.
    for (RawPtr<Visible> at = owner->getParent(); at; at = at->getParent())
        if (auto* peer = dynamic_cast<Win32Peer*>(at->getPeer().get());
            peer && peer->getDefaultButtonID() != 0)
            return peer;
    return nullptr;
}

bool Win32Button::rootNamesThisButton(Win32Peer& root) {
    LRESULT answer = SendMessageW(root.getHWND(), DM_GETDEFID, 0, 0);
    // DM_GETDEFID packs two values: the high word says whether a default exists, the low word
    // holds its identifier. Both must be checked, or a zero answer could pass for an identifier.
    return HIWORD(answer) == DC_HASDEFID && LOWORD(answer) == GetWindowLongPtrW(hwnd, GWLP_ID);
}

// This query also changes state: the first one after the focus has left gives up `isDefault` and,
// if the dialog still names this button, hands the role back to the dialog's own default.
LRESULT Win32Button::dialogCode() {
    if (!isDefault)
        return kUndefaultCode;
    HWND focus = GetFocus();
    if (!focus || focus == hwnd)
        return kDefaultCode;
    // The focus went elsewhere: the dialog's own default button takes over again.
    isDefault = false;
    Win32Peer* root = dialogRoot();
    if (root && rootNamesThisButton(*root)) {
        SendMessageW(root->getHWND(), DM_SETDEFID, root->getDefaultButtonID(), 0);
        return kUndefaultCode;
    }
    return kDefaultCode;
}

// Does for an owner-drawn button what the dialog manager does for plain ones. If the dialog names
// 1 and this button is 4100, the dialog is told 4100, the child with identifier 1 loses its
// default look and `isDefault` becomes true.
WPARAM Win32Button::takeDefault(WPARAM requested) {
    if (requested & BS_DEFPUSHBUTTON) {
        requested &= ~static_cast<WPARAM>(BS_DEFPUSHBUTTON);
        Win32Peer* root = dialogRoot();
        if (root && !rootNamesThisButton(*root)) {
            // Must be read before DM_SETDEFID, which overwrites it; afterwards the former default
            // could no longer be found.
            LRESULT previous = SendMessageW(root->getHWND(), DM_GETDEFID, 0, 0);
            SendMessageW(root->getHWND(), DM_SETDEFID, static_cast<WPARAM>(GetWindowLongPtrW(hwnd, GWLP_ID)),
                         0);
            struct Search {
                LONG_PTR id;
            } search{HIWORD(previous) == DC_HASDEFID ? LOWORD(previous) : -1};
            // The callback has to be a captureless lambda, so the identifier travels through the
            // LPARAM. Returning FALSE ends the search at the first match.
            EnumChildWindows(
                root->getHWND(),
                [](HWND child, LPARAM param) -> BOOL {
                    if (GetWindowLongPtrW(child, GWLP_ID) != reinterpret_cast<Search*>(param)->id)
                        return TRUE;
                    SendMessageW(child, BM_SETSTYLE, 0, 0);
                    return FALSE;
                },
                reinterpret_cast<LPARAM>(&search));
            isDefault = true;
        }
    }
    // BM_SETSTYLE replaces the button type, so owner drawing is put back each time; without it the
    // control would paint itself and WmDrawItem would no longer be asked.
    return requested | BS_OWNERDRAW;
}

LRESULT Win32Button::SubclassWndProc(UINT msg, WPARAM wparam, LPARAM lparam) {
    if (getOwnerDraw()) {
        switch (msg) {
        case WM_GETDLGCODE:
            return dialogCode();
        case BM_SETSTYLE:
            // Only the style is rewritten; the message still goes on to the base class at the end.
            wparam = takeDefault(wparam);
            break;
        case WM_ENABLE:
            // The window's enabled state has already changed when WM_ENABLE arrives, so the
            // rebuilt font gains or loses its underline correctly.
            if (isLink())
                applyLinkFont(linkSource_);
            break;
        case WM_SETCURSOR:
            if (isLink() && IsWindowEnabled(hwnd)) {
                // System cursors come with a null instance.
                SetCursor(LoadCursorW(nullptr, IDC_HAND));
                // Returning here keeps default processing from setting the class cursor over the
                // hand.
                return 1;
            }
            break;
        default:
            break;
        }
    }
    if (msg == WM_DRAWITEM || msg == WM_MEASUREITEM) {
        // Drawing requests of controls inside the button.
        LRESULT result = WndProc(msg, wparam, lparam, false);
        // The internal not-handled marker must not leave as a message result, so it becomes 0.
        return result == kNotHandled ? 0 : result;
    }
    return Win32Peer::SubclassWndProc(msg, wparam, lparam);
}

} // namespace Qvist::XUL
