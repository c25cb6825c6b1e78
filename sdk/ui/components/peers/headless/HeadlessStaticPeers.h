// The headless peers of static images, tab pages and popup menus. A popup menu shown headless
// chooses no item.
#pragma once
#include "ui/components/peers/ImagePeer.h"
#include "ui/components/peers/PopupMenuPeer.h"
#include "ui/components/peers/TabPagePeer.h"
#include "ui/components/peers/headless/HeadlessKind.h"

namespace Qvist::XUL {

// Declared only, because the classes appear here just as template arguments.
class StaticImage;
class TabPage;
class PopupMenu;

namespace HeadlessNames {
// Constructor name first, destructor name second, as HeadlessKind's life names for this peer.
inline constexpr HeadlessPeer::LifeNames kImage{"Qvist::XUL::HeadlessImage::HeadlessImage",
                                                "Qvist::XUL::HeadlessImage::~HeadlessImage"};
inline constexpr HeadlessPeer::LifeNames kTabPage{"Qvist::XUL::HeadlessTabPage::HeadlessTabPage",
                                                  "Qvist::XUL::HeadlessTabPage::~HeadlessTabPage"};
inline constexpr HeadlessPeer::LifeNames kPopupMenu{"Qvist::XUL::HeadlessPopupMenu::HeadlessPopupMenu",
                                                    "Qvist::XUL::HeadlessPopupMenu::~HeadlessPopupMenu"};
} // namespace HeadlessNames

// The peer is called HeadlessImage although its widget is StaticImage, so a search of the log has
// to use the peer's name.
class HeadlessImage final : public HeadlessKind<ImagePeer, StaticImage, HeadlessNames::kImage> {
public:
    using HeadlessKind::HeadlessKind;
    // Either image may be null; a null one is logged in pointer form instead of by id. Neither
    // image is kept once the call returns.
    void setImage(SmartPtr<Image> image, SmartPtr<Image> previous) override;
};

class HeadlessTabPage final : public HeadlessKind<TabPagePeer, TabPage, HeadlessNames::kTabPage> {
public:
    using HeadlessKind::HeadlessKind;
    void setLabel(const std::wstring& label) override;
};

class HeadlessPopupMenu final : public HeadlessKind<PopupMenuPeer, PopupMenu, HeadlessNames::kPopupMenu> {
public:
    using HeadlessKind::HeadlessKind;
    // Returns nothing, so a caller cannot learn of a choice from this call.
    void showMenu(RawPtr<Visible> at, int x, int y) override;
};

} // namespace Qvist::XUL
