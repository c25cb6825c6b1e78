// The peer of a text box of several lines ("MultiLineEditBox").
#pragma once
#include "ui/components/peers/Peer.h"

#include <cstdint>
#include <string>

namespace Qvist::XUL {

class MultiLineEditBoxPeer : public virtual Peer {
public:
    ~MultiLineEditBoxPeer() override = default;
    virtual void setValue(const std::wstring& value) = 0;
    virtual void setMaxLen(uint64_t length) = 0;
    virtual void setCarat(uint64_t position) = 0;
    virtual void setSelection(int start, int end) = 0;
};

} // namespace Qvist::XUL
