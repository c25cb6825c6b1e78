#include "ui/components/peers/headless/HeadlessStaticPeers.h"

#include "ui/components/lists/PopupMenu.h"
#include "ui/components/statics/StaticImage.h"
#include "ui/components/tabs/TabPage.h"

namespace Qvist::XUL {

namespace {

// "<name> = <id>" for an image, or the null pointer's "%p" form when there is none.
void imageLine(const char* idFormat, const char* nullFormat, const SmartPtr<Image>& image) {
    if (image)
        HeadlessPeer::info(idFormat, image->getId().c_str());
    else
        HeadlessPeer::info(nullFormat, static_cast<void*>(nullptr));
}

} // namespace

HeadlessImage::HeadlessImage(RawPtr<StaticImage> owner, SmartPtr<HeadlessPeer>) : HeadlessPeer(owner.get()) {
    Trace trace("Qvist::XUL::HeadlessImage::HeadlessImage");
}

HeadlessImage::~HeadlessImage() {
    Trace trace("Qvist::XUL::HeadlessImage::~HeadlessImage");
}

void HeadlessImage::setImage(SmartPtr<Image> image, SmartPtr<Image> previous) {
    Trace trace("Qvist::XUL::HeadlessImage::setImage");
    imageLine("newimage = %s\n", "newimage = %p\n", image);
    imageLine("oldimage = %s\n", "oldimage = %p\n", previous);
}

HeadlessTabPage::HeadlessTabPage(RawPtr<TabPage> owner, SmartPtr<HeadlessPeer>) : HeadlessPeer(owner.get()) {
    Trace trace("Qvist::XUL::HeadlessTabPage::HeadlessTabPage");
}

HeadlessTabPage::~HeadlessTabPage() {
    Trace trace("Qvist::XUL::HeadlessTabPage::~HeadlessTabPage");
}

void HeadlessTabPage::setLabel(const std::wstring& label) {
    Trace trace("Qvist::XUL::HeadlessTabPage::setLabel");
    infoText("label = %s\n", label);
}

HeadlessPopupMenu::HeadlessPopupMenu(RawPtr<PopupMenu> owner, SmartPtr<HeadlessPeer>)
    : HeadlessPeer(owner.get()) {
    Trace trace("Qvist::XUL::HeadlessPopupMenu::HeadlessPopupMenu");
}

HeadlessPopupMenu::~HeadlessPopupMenu() {
    Trace trace("Qvist::XUL::HeadlessPopupMenu::~HeadlessPopupMenu");
}

void HeadlessPopupMenu::showMenu(RawPtr<Visible>, int x, int y) {
    Trace trace("Qvist::XUL::HeadlessPopupMenu::showMenu");
    info("show menu @ %d, %d\n", x, y);
}

} // namespace Qvist::XUL
