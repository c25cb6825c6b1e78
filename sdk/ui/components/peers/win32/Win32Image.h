// The peer of a picture: an owner-drawn "STATIC" that draws the model's picture, grey while
// disabled and blended over the window colour when it has alpha, and that accepts bitmaps
// dropped on it when the model is a drag target.
#pragma once
#include "resources/RawImage.h"
#include "ui/components/peers/ImagePeer.h"
#include "ui/components/peers/win32/Win32Peer.h"

namespace Qvist::XUL {

class CIDropTarget;
class StaticImage;

class Win32Image : public Win32Peer, public virtual ImagePeer {
public:
    Win32Image(RawPtr<StaticImage> model, SmartPtr<Win32Peer> parent);
    ~Win32Image() override;

    RawPtr<Visible> getComponent() override;
    LRESULT WmCommand(WPARAM wparam, LPARAM lparam) override;
    LRESULT WmDrawItem(DRAWITEMSTRUCT* item) override;
    void enable() override;
    void disable() override;
    bool makeDropTarget() override;
    void setImage(SmartPtr<Image> image, SmartPtr<Image> previous) override;

protected:
    void windowDestroyed() override;

    RawPtr<StaticImage> owner;
    HWND parentWindow = nullptr;

private:
    // Gives the control the picture's bitmap (grey with alpha while disabled); false when the
    // control already shows that raw image.
    bool present(SmartPtr<Image> image, bool unlessSame);
    // Ends the drop target's registration for the window, if there is one.
    void revokeDropTarget();

    CIDropTarget* target_ = nullptr;
    // The raw image whose bitmap the control holds: it owns that bitmap.
    SmartPtr<RawImage> shownImage_;
};

} // namespace Qvist::XUL
