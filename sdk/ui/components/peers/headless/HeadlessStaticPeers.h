// The headless peers of static images, tab pages and popup menus. A popup menu shown headless
// chooses no item.
#pragma once
#include "ui/components/peers/ImagePeer.h"
#include "ui/components/peers/PopupMenuPeer.h"
#include "ui/components/peers/TabPagePeer.h"
#include "ui/components/peers/headless/HeadlessPeer.h"

namespace Qvist::XUL {

class StaticImage;
class TabPage;
class PopupMenu;

class HeadlessImage : public HeadlessPeer, public ImagePeer {
public:
    HeadlessImage(RawPtr<StaticImage> owner, SmartPtr<HeadlessPeer> parent);
    ~HeadlessImage() override;
    void setImage(SmartPtr<Image> image, SmartPtr<Image> previous) override;
};

class HeadlessTabPage : public HeadlessPeer, public TabPagePeer {
public:
    HeadlessTabPage(RawPtr<TabPage> owner, SmartPtr<HeadlessPeer> parent);
    ~HeadlessTabPage() override;
    void setLabel(const std::wstring& label) override;
};

class HeadlessPopupMenu : public HeadlessPeer, public PopupMenuPeer {
public:
    HeadlessPopupMenu(RawPtr<PopupMenu> owner, SmartPtr<HeadlessPeer> parent);
    ~HeadlessPopupMenu() override;
    void showMenu(RawPtr<Visible> at, int x, int y) override;
};

} // namespace Qvist::XUL
