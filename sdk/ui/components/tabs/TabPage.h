// One page of a tab panel: a container laid out on its own, whose children are realised only
// when the sheet makes the page's window.
#pragma once
#include "core/EventArg.h"
#include "core/Signal.h"
#include "ui/components/base/Container.h"
#include "ui/components/tabs/PreAcceptEventArg.h"

#include <string>

namespace Qvist::XUL {

class TabPage : public Container {
public:
    Signal<SmartPtr<PreAcceptEventArg>> preAccept; // OK or Apply Now; a slot may veto
    Signal<RawPtr<Visible>> initialised;           // the page's window exists, children realised
    Signal<EventArg<TabPage>> activated;           // the page became the active one

    // A VBox without gap; the page is a layout root.
    explicit TabPage(SmartPtr<Toolkit> toolkit);
    ~TabPage() override;

    // The page's peer, under the tab panel's; the children wait for the page's window.
    void realise() override;

    // The tab text as given; the peer gets it localised.
    const std::wstring& getLabel() const { return label; }
    void setLabel(const std::wstring& value);

protected:
    std::wstring label;
};

} // namespace Qvist::XUL
