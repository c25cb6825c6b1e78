// A page of a driver's settings that becomes a page of the print system's own property sheet
// (peer kind "TabPageDriver"); it answers whether it is its panel's selected page.
#pragma once
#include "ui/components/tabs/TabPage.h"

namespace Qvist::XUL {

class TabPageDriver : public TabPage {
public:
    explicit TabPageDriver(SmartPtr<Toolkit> toolkit);
    ~TabPageDriver() override;

    // Asks the peer factory for a "TabPageDriver" peer; without such a builder the page stays
    // unrealised. The children are realised when the page window is made.
    void realise() override;
    // "selected": "true" when the parent tab panel's selected page is this one, "false" otherwise
    // (also without a tab panel parent or with a selected index that names no page). Other names
    // as any widget answers them.
    std::wstring getAttribute(const std::wstring& key) override;
};

} // namespace Qvist::XUL
