// The arguments of an accept that slots may veto. They are passed as SmartPtr, so the raiser and
// every slot see one object; neither flag is ever cleared.
#pragma once
#include "core/EventArg.h"
#include "core/RefCount.h"

namespace Qvist::XUL {

class TabPage;
class TabPanel;

// The veto and the button of one accept, shared by both argument kinds.
class AcceptVote {
public:
    void cancel() { cancelled = true; }
    bool isCancelled() const { return cancelled; }
    void setApplyButtonSelected() { applyButton = true; }
    bool isApplyButton() const { return applyButton; }

protected:
    bool cancelled = false;
    bool applyButton = false; // the accept came from Apply Now
};

// Raised on each page whose window exists.
class PreAcceptEventArg : public EventArg<TabPage>, public virtual RefCount, public AcceptVote {
public:
    explicit PreAcceptEventArg(SmartPtr<TabPage> page);
    ~PreAcceptEventArg() override;
};

// Raised on the tab panel once every page approved.
class PreAcceptPanel : public EventArg<TabPanel>, public virtual RefCount, public AcceptVote {
public:
    explicit PreAcceptPanel(SmartPtr<TabPanel> panel);
    ~PreAcceptPanel() override;
};

} // namespace Qvist::XUL
