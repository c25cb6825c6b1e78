// The element and peer builders the UI host adds to its toolkit: the peers of the watermark
// preview and the driver tab page, the preview element, the driver tab page element and the tab
// panel element (a driver tab panel for drivertab="true").
#pragma once
#include "core/SmartPtr.h"
#include "dom/INode.h"
#include "ui/components/peers/Peer.h"
#include "ui/xul/XULDocLoader.h"

namespace Qvist::XUL {

// How much lower the pages of a tab panel are on a Japanese or Chinese system.
constexpr uint32_t kEastAsianPageReduction = 50;

// No peer for a widget that is no watermark preview or a parent that is no Win32 peer.
SmartPtr<Peer> createWMPreviewPeer(RawPtr<Visible> widget, SmartPtr<Peer> parent);
// The windowless peer, for a toolkit that shows no windows.
SmartPtr<Peer> createHeadlessWMPreviewPeer(RawPtr<Visible> widget, SmartPtr<Peer> parent);
// No peer for a widget that is no tab page or a parent that is no Win32 peer.
SmartPtr<Peer> createTabPageDriverPeer(RawPtr<Visible> widget, SmartPtr<Peer> parent);

// A preview without "width" and "height" gets the minimum size (0, 0).
SmartPtr<Visible> buildPreviewElement(SmartPtr<Services::XULDocLoader> loader, SmartPtr<Dom::INode> element);
SmartPtr<Visible> buildTabPageDriverElement(SmartPtr<Services::XULDocLoader> loader,
                                            SmartPtr<Dom::INode> element);
// The pages' height is reduced once (never below 0) on a Japanese or Chinese system. The "tabpage"
// children of a driver tab panel are renamed "tabpagedriver" and built by the builder registered
// under that name.
SmartPtr<Visible> buildTabPanelElement(SmartPtr<Services::XULDocLoader> loader, SmartPtr<Dom::INode> element);

} // namespace Qvist::XUL
