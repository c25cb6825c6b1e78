// The peer of a push button: a "BUTTON" control. A button with a picture at creation and a link
// button are owner-drawn: the peer paints them and stands in for the dialog manager's handling of
// the default button, which owner-drawn buttons do not get. Accept and Cancel buttons carry the
// dialog identifiers IDOK and IDCANCEL, others running identifiers from 4096 to 8191.
#pragma once
#include "resources/RawImage.h"
#include "ui/components/peers/ButtonPeer.h"
#include "ui/components/peers/win32/Win32Peer.h"

#include <cstdint>

namespace Qvist::XUL {

class Button;

class Win32Button : public Win32Peer, public virtual ButtonPeer {
public:
    // The identifier the next plain button gets.
    static inline uint32_t m_sButtonID = 4096;

    Win32Button(RawPtr<Button> model, SmartPtr<Win32Peer> parent, DWORD style = 0);
    ~Win32Button() override;

    RawPtr<Visible> getComponent() override;
    LRESULT WmCommand(WPARAM wparam, LPARAM lparam) override;
    LRESULT WmDrawItem(DRAWITEMSTRUCT* item) override;
    LRESULT SubclassWndProc(UINT msg, WPARAM wparam, LPARAM lparam) override;

    Dimension getMinimumSize() override;
    void setFont(SmartPtr<Font> font) override;
    void setLabel(const std::wstring& label) override;
    void setImage(SmartPtr<Image> image) override;
    void DisabledButtonImageColor(bool greyed) override;

    bool getIsDefault() const { return isDefault; }

protected:
    RawPtr<Button> owner;
    Dimension minimumSize{0, 0};
    DWORD style = 0;
    bool isDefault = false;
    bool disabledButtonImageColor = false;

private:
    DWORD getOwnerDraw() const { return style & BS_OWNERDRAW; }
    bool isLink() const;
    void calculateMinSize();
    // The nearest ancestor peer with a default button, or null.
    Win32Peer* dialogRoot();
    bool rootNamesThisButton(Win32Peer& root);
    LRESULT dialogCode();
    // BM_SETSTYLE of an owner-drawn button: the style to pass on.
    WPARAM takeDefault(WPARAM requested);
    // The underlined (while enabled) copy of `font`, replacing the previous one.
    void applyLinkFont(SmartPtr<Font> font);
    void drawLink(DRAWITEMSTRUCT* item);
    void drawImageButton(DRAWITEMSTRUCT* item);

    // The link font sent to the control, deleted when the next one replaces it.
    HFONT linkFont_ = nullptr;
    SmartPtr<Font> linkSource_;
    // The raw image whose bitmap the control shows: it owns that bitmap.
    SmartPtr<RawImage> shownImage_;
};

} // namespace Qvist::XUL
