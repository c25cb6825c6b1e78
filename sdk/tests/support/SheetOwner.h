// A tab panel's owner for tests: notes every signal of the panel and its pages in order, as
// lines ("preAccept p0 apply", "panel preAccept", "accepted", ...), and vetoes where told.
#pragma once
#include "core/SignalTarget.h"
#include "core/TextConv.h"
#include "ui/components/tabs/TabPanel.h"

#include <string>
#include <vector>

namespace QvTesting {

using Qvist::EventArg;
using Qvist::narrow;
using Qvist::RawPtr;
using Qvist::SignalTarget;
using Qvist::SmartPtr;
using Qvist::XUL::Container;
using Qvist::XUL::PreAcceptEventArg;
using Qvist::XUL::PreAcceptPanel;
using Qvist::XUL::TabPage;
using Qvist::XUL::TabPanel;
using Qvist::XUL::Visible;

// Takes part in the accept protocol: notes every signal in order and vetoes where told.
class SheetOwner : public SignalTarget {
public:
    std::vector<std::string> seen;
    std::string vetoPage;   // id of a page whose preAccept cancels
    bool vetoPanel = false; // the panel's preAccept cancels

    void listen(TabPanel& panel) {
        panel.preAccept.connect(this, &SheetOwner::onPanelPreAccept);
        panel.accepted.connect(this, &SheetOwner::onAccepted);
        panel.cancelling.connect(this, &SheetOwner::onCancelling);
        panel.helpRequested.connect(this, &SheetOwner::onHelp);
        for (const SmartPtr<TabPage>& page : panel.getPages()) {
            page->preAccept.connect(this, &SheetOwner::onPagePreAccept);
            page->initialised.connect(this, &SheetOwner::onInitialised);
            page->activated.connect(this, &SheetOwner::onActivated);
        }
    }

private:
    void onPagePreAccept(SmartPtr<PreAcceptEventArg> arg) {
        const std::string id = narrow(arg->getSender().getId());
        seen.push_back("preAccept " + id + (arg->isApplyButton() ? " apply" : ""));
        if (id == vetoPage)
            arg->cancel();
    }
    void onPanelPreAccept(SmartPtr<PreAcceptPanel> arg) {
        seen.push_back(std::string("panel preAccept") + (arg->isApplyButton() ? " apply" : ""));
        if (vetoPanel)
            arg->cancel();
    }
    void onAccepted(EventArg<TabPanel> arg) {
        seen.push_back(std::string("accepted") + (arg.getSender().isApplyButtonTabPanel() ? " apply" : ""));
    }
    void onCancelling(EventArg<TabPanel>) { seen.push_back("cancelling"); }
    void onHelp(EventArg<TabPanel>) { seen.push_back("help"); }
    void onInitialised(RawPtr<Visible> page) {
        auto* container = dynamic_cast<Container*>(page.get());
        const bool realised =
            container && !container->getChildren().empty() && container->getChildren()[0]->isRealised();
        seen.push_back("initialised " + narrow(page->getId()) + (realised ? " with children" : ""));
    }
    void onActivated(EventArg<TabPage> arg) {
        seen.push_back("activated " + narrow(arg.getSender().getId()));
    }
};

} // namespace QvTesting
