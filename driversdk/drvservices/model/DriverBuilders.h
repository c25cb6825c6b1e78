// The element and peer builders the UI host adds to its toolkit: the peers of the watermark
// preview and the driver tab page, the driver tab page element and the tab panel element (a driver
// tab panel for drivertab="true").
#pragma once
#include "core/SmartPtr.h"
#include "dom/INode.h"
#include "ui/components/peers/Peer.h"
#include "ui/xul/XULDocLoader.h"

namespace Qvist::XUL {

// How much lower the pages of a tab panel are on a Japanese or Chinese system.
constexpr uint32_t kEastAsianPageReduction = 50;

SmartPtr<Peer> createWMPreviewPeer(RawPtr<Visible> widget, SmartPtr<Peer> parent);
SmartPtr<Peer> createTabPageDriverPeer(RawPtr<Visible> widget, SmartPtr<Peer> parent);

SmartPtr<Visible> buildTabPageDriverElement(SmartPtr<Services::XULDocLoader> loader,
                                            SmartPtr<Dom::INode> element);
// The pages' height is reduced once (never below 0) on a Japanese or Chinese system; the pages of a
// driver tab panel are built as driver tab pages, without the document being changed.
SmartPtr<Visible> buildTabPanelElement(SmartPtr<Services::XULDocLoader> loader, SmartPtr<Dom::INode> element);

} // namespace Qvist::XUL
