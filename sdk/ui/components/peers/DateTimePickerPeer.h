// The peer of a date and time picker ("DateTimePicker").
#pragma once
#include "ui/components/peers/Peer.h"

#include <string>

namespace Qvist::XUL {

class DateTimePickerPeer : public virtual Peer {
public:
    ~DateTimePickerPeer() override = default;
    virtual void setFormat(const std::wstring& format) = 0;
    virtual void setValue(const DateTime& value) = 0;
    virtual void setMinDisplayDate(const DateTime& date) = 0;
    virtual void setMaxDisplayDate(const DateTime& date) = 0;
};

} // namespace Qvist::XUL
