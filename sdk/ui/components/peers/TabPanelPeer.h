// The peer of a tab panel ("TabPanel"): a property sheet.
#pragma once
#include "ui/components/peers/Peer.h"

#include <string>

namespace Qvist::XUL {

class TabPanelPeer : public virtual Peer {
public:
    ~TabPanelPeer() override = default;
    virtual void setSelectedPage(int page) = 0;
    virtual void setEnabledOkButton(bool enabled) = 0;
    virtual void setApply(const std::wstring& text) = 0;
    virtual void setOk(const std::wstring& text) = 0;
    virtual void setCancel(const std::wstring& text) = 0;
    virtual void setHelp(const std::wstring& text) = 0;
};

} // namespace Qvist::XUL
