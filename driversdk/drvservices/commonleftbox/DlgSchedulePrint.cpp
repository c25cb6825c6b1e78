/*
 * Lets the user choose when a job prints, with one picker for the date and one for the time. On OK
 * the two are joined into one moment, checked against the clock and only then written to the
 * model; a moment already past is refused and nothing is stored.
 */
#include "commonleftbox/DlgSchedulePrint.h"

#include "ui/components/pickers/DateTimePicker.h"

#include <cstdio>
#include <string>

namespace Qvist {

DlgSchedulePrint::DlgSchedulePrint(UIHost& host, SmartPtr<XUL::GUI> owner)
    : SubDialogHelper(L"dlg_scheduleprint", host, owner, L"base") {}

DlgSchedulePrint::DlgSchedulePrint(const std::wstring& part, SubDialogHelper& owner)
    : SubDialogHelper(part, owner) {}

void DlgSchedulePrint::preShow() {
    setOkDlgButtonEnable(true);
    // Both pickers open at the next whole minute, the first moment to choose that is not past:
    // OK on the pickers as they opened schedules the job instead of refusing it.
    XUL::DateTime next = XUL::DateTime::Now();
    if (!next.isSet())
        return;
    // At minute 59 this passes 60, so it relies on setMinute carrying into the hour.
    next.setSecond(0).setMinute(next.getMinute() + 1);
    for (const wchar_t* id : {L"datetime_date", L"datetime_time"})
        if (SmartPtr<XUL::DateTimePicker> picker = find<XUL::DateTimePicker>(id))
            picker->setValue(next, false);
}

std::optional<XUL::DateTime> DlgSchedulePrint::chosenMoment() {
    SmartPtr<XUL::DateTimePicker> date = find<XUL::DateTimePicker>(L"datetime_date");
    SmartPtr<XUL::DateTimePicker> time = find<XUL::DateTimePicker>(L"datetime_time");
    if (!date || !time)
        return std::nullopt;
    date->click();
    time->click();
    const XUL::DateTime clock = time->getValue();
    // Starts from the date picker's moment and overwrites its time of day, so the hour that picker
    // holds has no effect.
    XUL::DateTime moment(date->getValue().getTicks(), XUL::DateTimeKind::Local);
    moment.setHour(clock.getHour()).setMinute(clock.getMinute()).setSecond(clock.getSecond());
    return moment;
}

// A refused moment opens the elapsed-time dialog, and the false result is passed on by onClickOk.
bool DlgSchedulePrint::acceptMoment(const XUL::DateTime& moment) {
    if (!moment.isPast())
        return true;
    show(L"dlg_scheduledtimeelapsed");
    return false;
}

// Keeps three settings in step: the ticks, which the settings summary reads, and the date and time
// as digits. Zero padding fixes the width, so 9:05 is stored as "0905".
void DlgSchedulePrint::storeMoment(const XUL::DateTime& moment) {
    char date[32];
    char time[16];
    std::snprintf(date, sizeof date, "%d%02d%02d", moment.getYear(), static_cast<int>(moment.getMonth()),
                  moment.getDay());
    std::snprintf(time, sizeof time, "%02d%02d", moment.getHour(), moment.getMinute());
    setModelValue("SchedulePrintDateTime", std::to_string(moment.getTicks()));
    setModelValue("SchedulePrintDate", std::string(date));
    setModelValue("SchedulePrintTime", std::string(time));
}

bool DlgSchedulePrint::onClickOk() {
    const std::optional<XUL::DateTime> moment = chosenMoment();
    // A document without the pickers has no moment to check or store.
    if (!moment)
        return true;
    if (!acceptMoment(*moment))
        return false;
    storeMoment(*moment);
    return true;
}

} // namespace Qvist
