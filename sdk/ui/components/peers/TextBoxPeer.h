// The peer of a one-line text box ("TextBox").
#pragma once
#include "ui/components/peers/Peer.h"

#include <cstdint>
#include <string>

namespace Qvist::XUL {

// Values flow one way, from widget to peer: no setter returns anything. Caret positions are
// unsigned 64-bit while selection bounds are signed ints, so callers mixing the two must convert.
class TextBoxPeer : public virtual Peer {
public:
    ~TextBoxPeer() override = default;
    virtual void setValue(const std::wstring& value) = 0;
    virtual void setMaxLen(uint64_t length) = 0;
    virtual void setPassword(bool password) = 0;
    virtual void setReadonly(bool readonly) = 0;
    virtual void setCarat(uint64_t position) = 0;
    virtual void setSelection(int start, int end) = 0;
};

} // namespace Qvist::XUL
