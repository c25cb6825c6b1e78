// The scheduled print dialog ("dlg_scheduleprint" of the package "base"): the date of the
// picker "datetime_date" and the time of day of "datetime_time" make the moment of printing,
// stored on OK as "SchedulePrintDateTime" (seconds since 1970), "SchedulePrintDate" and
// "SchedulePrintTime". A moment not in the future is refused with "dlg_scheduledtimeelapsed".
// Also the schedule part of the multiple print dialog.
#pragma once
#include "commonleftbox/SubDialogHelper.h"
#include "ui/components/pickers/DateTime.h"

#include <optional>

namespace Qvist {

class DlgSchedulePrint : public SubDialogHelper {
public:
    DlgSchedulePrint(UIHost& host, SmartPtr<XUL::GUI> owner);
    DlgSchedulePrint(const std::wstring& part, SubDialogHelper& owner);

    void preShow() override;
    bool onClickOk() override;

    // The moment the pickers show, their typed text committed first; nothing without them.
    std::optional<XUL::DateTime> chosenMoment();
    // Whether the moment may be stored; a moment not in the future shows the message and is
    // refused.
    bool acceptMoment(const XUL::DateTime& moment);
    // Writes the three settings of the moment.
    void storeMoment(const XUL::DateTime& moment);
};

} // namespace Qvist
