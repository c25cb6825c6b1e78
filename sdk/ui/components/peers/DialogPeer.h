// The peer of a dialog window ("Dialog"), also of modal dialogs, message popups and sub-dialogs.
#pragma once
#include "ui/components/peers/Peer.h"

#include <string>

namespace Qvist::XUL {

class DialogPeer : public virtual Peer {
public:
    ~DialogPeer() override = default;
    virtual void setTitle(const std::wstring& title) = 0;
    virtual void minimise() = 0;
    virtual void maximise() = 0;
    virtual void restore() = 0;
    virtual void close() = 0;
    virtual void disableClose(bool disabled) = 0;
    virtual void disableMinimise(bool disabled) = 0;
    virtual void disableMaximise(bool disabled) = 0;
};

} // namespace Qvist::XUL
