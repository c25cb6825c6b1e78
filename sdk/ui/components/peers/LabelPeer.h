// The peers of labels and of the wrapping descriptions derived from them.
#pragma once
#include "ui/components/peers/Peer.h"

#include <string>

namespace Qvist::XUL {

// The peer of a label ("Label").
class LabelPeer : public virtual Peer {
public:
    ~LabelPeer() override = default;
    virtual void setLabel(const std::wstring& label) = 0;
    virtual void setHref(bool href) = 0;
};

// The peer of a description ("Description"): a label that wraps.
class DescriptionPeer : public virtual LabelPeer {
public:
    ~DescriptionPeer() override = default;
};

} // namespace Qvist::XUL
