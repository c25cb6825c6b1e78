// The peer of a date and time picker: a SysDateTimePick32 control styled from the widget's kind
// bits, bounded by the widget's range (and 31 December 3000 at the latest), reporting the
// user's changes to the widget.
#pragma once
#include "ui/components/peers/DateTimePickerPeer.h"
#include "ui/components/peers/win32/Win32Peer.h"

namespace Qvist::XUL {

class DateTimePicker;

class Win32DateTimePicker : public Win32Peer, public DateTimePickerPeer {
public:
    // The control's style for a widget kind.
    static DWORD styleFor(uint32_t kind);

    Win32DateTimePicker(RawPtr<DateTimePicker> model, SmartPtr<Win32Peer> parent);

    void setFormat(const std::wstring& format) override;
    void setValue(const DateTime& value) override;
    void setMinDisplayDate(const DateTime& date) override;
    void setMaxDisplayDate(const DateTime& date) override;
    // The control's ideal size (at least 20 by 20), or 110 by 20 when it cannot measure itself.
    Dimension getMinimumSize() override;
    RawPtr<Visible> getComponent() override;
    // DTN_DATETIMECHANGE: the control's date and time become the widget's value (dates before
    // 1970 are ignored), and the widget raises onChange.
    LRESULT WmNotify(WPARAM wparam, LPARAM lparam) override;

protected:
    // Sends the bounds set so far, each sent together with the other.
    void SendSystemTimeRange();

private:
    void measure();

    RawPtr<DateTimePicker> model;
    Dimension idealSize{20, 20};
    SYSTEMTIME range[2]{};
    bool minSet = false;
    bool maxSet = false;
};

} // namespace Qvist::XUL
