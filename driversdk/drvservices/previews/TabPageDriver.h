// The tab page of a driver's own sheet pages (peer kind "TabPageDriver").
#pragma once
#include "ui/components/tabs/TabPage.h"

namespace Qvist::XUL {

class TabPageDriver : public TabPage {
public:
    explicit TabPageDriver(SmartPtr<Toolkit> toolkit) : TabPage(toolkit) {}

    void realise() override { peer = constructPeer("TabPageDriver"); }
};

} // namespace Qvist::XUL
