/*
 * Logs image changes, tab labels and popup menu positions without drawing anything. Images are
 * written by their id through imageLine, which also copes with a missing one.
 */
#include "ui/components/peers/headless/HeadlessStaticPeers.h"

#include "ui/components/lists/PopupMenu.h"
#include "ui/components/statics/StaticImage.h"
#include "ui/components/tabs/TabPage.h"

namespace Qvist::XUL {

namespace {

// "<name> = <id>" for an image, or the null pointer's "%p" form when there is none.
void imageLine(const char* idFormat, const char* nullFormat, const SmartPtr<Image>& image) {
    // Each case needs its own format, as %s takes text and %p a pointer; the cast gives %p a void
    // pointer.
    if (image)
        HeadlessPeer::info(idFormat, image->getId().c_str());
    else
        HeadlessPeer::info(nullFormat, static_cast<void*>(nullptr));
}

} // namespace

void HeadlessImage::setImage(SmartPtr<Image> image, SmartPtr<Image> previous) {
    Trace trace("Qvist::XUL::HeadlessImage::setImage");
    imageLine("newimage = %s\n", "newimage = %p\n", image);
    imageLine("oldimage = %s\n", "oldimage = %p\n", previous);
}

void HeadlessTabPage::setLabel(const std::wstring& label) {
    traceText("Qvist::XUL::HeadlessTabPage::setLabel", "label = %s\n", label);
}

// The widget the menu is shown at is ignored; the coordinates are logged as given, and the call
// returns at once.
void HeadlessPopupMenu::showMenu(RawPtr<Visible>, int x, int y) {
    Trace trace("Qvist::XUL::HeadlessPopupMenu::showMenu");
    info("show menu @ %d, %d\n", x, y);
}

} // namespace Qvist::XUL
