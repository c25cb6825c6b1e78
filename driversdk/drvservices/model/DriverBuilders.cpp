#include "model/DriverBuilders.h"

#include "model/DriverTabPanel.h"
#include "previews/HeadlessWMPreview.h"
#include "previews/TabPageDriver.h"
#include "previews/WMPreview.h"
#include "previews/Win32TabPageDriver.h"
#include "previews/Win32WMPreview.h"
#include "ui/builders/ContainerBuilders.h"
#include "ui/builders/GenericAttributes.h"
#include "ui/components/Toolkit.h"

#include "windows.h"

namespace Qvist::XUL {

using namespace ElementAttributes;

namespace {

// The primary language of the system's UI language on Windows 8 and later, else 0.
int keptLanguage() {
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof version;
    if (!GetVersionExW(&version))
        return 0;
    const bool eightOrLater =
        version.dwMajorVersion >= 10 || (version.dwMajorVersion == 6 && version.dwMinorVersion >= 2);
    return eightOrLater ? GetSystemDefaultUILanguage() & 0x3FF : 0;
}

bool isEastAsian(int language) {
    return language == 17 || language == 4;
}

} // namespace

SmartPtr<Peer> createWMPreviewPeer(RawPtr<Visible> widget, SmartPtr<Peer> parent) {
    auto* preview = dynamic_cast<WMPreview*>(widget.get());
    SmartPtr<Win32Peer> window(parent);
    if (!preview || !window)
        return SmartPtr<Peer>();
    return SmartPtr<Peer>(static_cast<Peer*>(new Win32WMPreview(preview, window)));
}

SmartPtr<Peer> createHeadlessWMPreviewPeer(RawPtr<Visible> widget, SmartPtr<Peer> parent) {
    auto* preview = dynamic_cast<WMPreview*>(widget.get());
    if (!preview)
        return SmartPtr<Peer>();
    return SmartPtr<Peer>(static_cast<Peer*>(new HeadlessWMPreview(preview, SmartPtr<HeadlessPeer>(parent))));
}

SmartPtr<Peer> createTabPageDriverPeer(RawPtr<Visible> widget, SmartPtr<Peer> parent) {
    auto* page = dynamic_cast<TabPage*>(widget.get());
    SmartPtr<Win32Peer> window(parent);
    if (!page || !window)
        return SmartPtr<Peer>();
    return SmartPtr<Peer>(static_cast<Peer*>(new Win32TabPageDriver(page, window)));
}

SmartPtr<Visible> buildPreviewElement(SmartPtr<Services::XULDocLoader> loader, SmartPtr<Dom::INode> element) {
    SmartPtr<Toolkit> toolkit = loader->getToolkit();
    SmartPtr<WMPreview> preview(new WMPreview(toolkit));
    setGenericAttributes(loader, preview, element);
    Dimension size;
    readSize(*element, size);
    preview->setMinimumSize(size);
    // The opacity is passed as the document gives it; the drawing clamps it into [0, 1].
    if (element->containsAttr("textopacity"))
        preview->setOpacity(element->getAttr("textopacity").toInt());
    if (element->containsAttr("textalign"))
        preview->setTextPos(element->getAttr("textalign").toString());
    if (element->containsAttr("fontsize"))
        preview->setFontSize(element->getAttr("fontsize").toInt());
    if (element->containsAttr("fontfamily"))
        preview->setFontFamily(wideText(*element, "fontfamily"));
    if (element->containsAttr("image"))
        preview->setImage(toolkit->loadImage(wideText(*element, "image")));
    if (element->containsAttr("textvalue"))
        preview->setText(wideText(*element, "textvalue"));
    return preview;
}

SmartPtr<Visible> buildTabPageDriverElement(SmartPtr<Services::XULDocLoader> loader,
                                            SmartPtr<Dom::INode> element) {
    SmartPtr<TabPageDriver> page(new TabPageDriver(loader->getToolkit()));
    setGenericAttributes(loader, page, element);
    setContainerAttributes(loader, page, element);
    if (element->containsAttr("label"))
        page->setLabel(wideText(*element, "label"));
    buildChildren(loader, element, *page);
    return page;
}

SmartPtr<Visible> buildTabPanelElement(SmartPtr<Services::XULDocLoader> loader,
                                       SmartPtr<Dom::INode> element) {
    SmartPtr<Toolkit> toolkit = loader->getToolkit();
    const bool driverTab = isTrue(*element, "drivertab");
    SmartPtr<TabPanel> panel(driverTab ? new DriverTabPanel(toolkit) : new TabPanel(toolkit));
    Dimension size;
    readSize(*element, size);
    if (element->containsAttr("applybuttonhidden"))
        panel->hideApplyNowButton(element->getAttr("applybuttonhidden").toBool());
    if (size.height != 0 && isEastAsian(keptLanguage()))
        size.height = size.height > kEastAsianPageReduction ? size.height - kEastAsianPageReduction : 0;
    for (size_t i = 0; i < element->getNumChildren(); ++i) {
        SmartPtr<Dom::INode> child = element->getChild(i);
        if (!isElement(*child) || child->getName() != "tabpage")
            continue;
        if (driverTab)
            child->setName("tabpagedriver");
        SmartPtr<TabPage> page = toolkit->getElementBuilder().build(loader, child);
        if (!page) {
            warn("tabpage is not a tab page in xul doc\n");
            continue;
        }
        page->setActualSize(size);
        panel->addPage(page);
    }
    if (element->containsAttr("title"))
        panel->setTitle(wideText(*element, "title"));
    Services::Localise& localise = toolkit->getLocalise();
    panel->setCancel(localise.localiseString(L"$IDS_DLGCANCEL;"));
    panel->setHelp(localise.localiseString(L"$IDS_BTN_HELP;"));
    panel->setOk(localise.localiseString(L"$IDS_DLGOK;"));
    panel->setApply(localise.localiseString(L"$IDS_OS_DEFAULT_APPLY;"));
    return panel;
}

} // namespace Qvist::XUL
