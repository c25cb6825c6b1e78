#include "DialogPictures.h"

#include "DemoPrinter.h"
#include "DeviceDialogPictures.h"
#include "DialogUser.h"
#include "DocumentSheet.h"
#include "WindowPicture.h"

#include "commonleftbox/DlgMultiplePrint.h"
#include "commonleftbox/DlgOverlayPrint.h"
#include "commonleftbox/DlgOverlayPrintV2.h"
#include "commonleftbox/DlgPrintJobSettings.h"
#include "commonleftbox/DlgPrivatePrint.h"
#include "commonleftbox/DlgSchedulePrint.h"
#include "commonleftbox/DlgStowagePrint.h"
#include "commonleftbox/DlgValidStowagePassword.h"
#include "core/Printer.h"
#include "core/TextConv.h"
#include "kvtc/snmp/DevicePorts.h"
#include "model/Model.h"
#include "model/QvistObj.h"
#include "model/UIHost.h"
#include "properties/Transition.h"
#include "ui/components/dialogs/DocumentRef.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/components/peers/win32/Win32Peer.h"
#include "ui/xul/GUI.h"

#include <qvplatform/Controls.h>
#include <qvplatform/PrintSystemSheet.h>
#include <qvplatform/Windows.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

using namespace Qvist;
namespace Win = QvPlatform::Windows;

namespace {

const wchar_t* const kPrinter = L"Dialogs Printer";
const wchar_t* const kDriverFolder = L"C:\\Windows\\System32\\spool\\drivers\\x64\\3\\dialogs";

// The demo printer's device answers with three document-filing boxes.
class FilingDevice : public SpoolerDevicePorts {
public:
    // Answers from this fixed list without looking at the status or asking a device, so the
    // pictures come out the same on each run. The last text of an entry is its number in three
    // digits, 3 giving "003".
    std::vector<StowageBox> stowageBoxes(MFPStatus&) override {
        return {{0, kPublicBoxText, kPublicBoxText, L"000"},
                {3, L"Sales", L"003 Sales", L"003"},
                {7, L"Design", L"007 Design", L"007"}};
    }
};

// The job type is set in the model before the dialog is built, so the dialog starts from a private
// job. The password is typed before the picture, which therefore shows a filled field.
void privatePrint(DialogUser& user) {
    user.host.model()->toPropManager()["PrintJob"] = "Private";
    SmartPtr<DlgPrivatePrint> dialog(new DlgPrivatePrint(user.host, user.page));
    user.run(*dialog, {user.type(L"dlg_privateprint", L"text_password", L"4711"),
                       user.picture("privateprint", "the private print password dialog"),
                       user.press(L"dlg_privateprint", true)});
}

// Opened directly, without a refused password before it, and left by its cancelling button so that
// no password has to be supplied.
void boxPassword(DialogUser& user) {
    SmartPtr<DlgValidStowagePassword> dialog(new DlgValidStowagePassword(user.host, user.page));
    user.run(*dialog, {user.picture("invalidpassword", "the box password dialog shown after a refusal"),
                       user.press(L"dlg_invalidpassword", false)});
}

// An hour ago, or today's midnight when an hour ago was yesterday: the schedule's date picker
// offers no day before today.
std::time_t pastMomentOfToday(std::time_t now) {
    // At 14:20 this gives 13:20 of the same day. At 00:30 an hour ago is 23:30 of yesterday, which
    // is less than today's 00:00, so the maximum picks midnight.
    std::tm local{};
    localtime_r(&now, &local);
    local.tm_hour = local.tm_min = local.tm_sec = 0;
    return std::max(now - 3600, std::mktime(&local));
}

// Drives the dialog through a refusal and then an acceptance. Confirming a past time raises the
// message and leaves the dialog open, so the script can correct the date and confirm again.
void schedulePrint(DialogUser& user) {
    const std::time_t now = std::time(nullptr);
    const std::time_t past = pastMomentOfToday(now);
    SmartPtr<DlgSchedulePrint> dialog(new DlgSchedulePrint(user.host, user.page));
    const std::wstring name = L"dlg_scheduleprint";
    // Both pickers get the same moment, as one supplies the day and the other the time. The last
    // choice moves only the date: at 14:20 the refused 13:20 of today becomes 13:20 of tomorrow,
    // which lies ahead.
    user.run(*dialog, {user.chooseDate(name, L"datetime_date", past),
                       user.chooseDate(name, L"datetime_time", past),
                       user.picture("scheduleprint", "the scheduled print dialog"), user.press(name, true),
                       user.picture("scheduledtimeelapsed", "the message of a time already past"),
                       user.press({name, L"dlg_scheduledtimeelapsed"}, true),
                       user.chooseDate(name, L"datetime_date", now + 24 * 3600), user.press(name, true)});
}

// The first name contains a path separator and is refused on confirming. The message is a dialog
// inside the dialog, so it is addressed by both names in order, outer first. The second name is
// plain and closes the dialog.
void overlayName(DialogUser& user) {
    const std::wstring name = L"dlg_ovlprint";
    SmartPtr<DlgOverlayPrint> dialog(new DlgOverlayPrint(user.host, user.page));
    user.run(*dialog, {user.type(name, L"text_overlayname", L"..\\logo"),
                       user.picture("ovlprint", "the overlay name dialog"), user.press(name, true),
                       user.picture("overlaynameerror", "the message of a name that cannot name a file"),
                       user.press({name, L"dlg_overlaynameerror"}, true),
                       user.type(name, L"text_overlayname", L"Logo"), user.press(name, true)});
}

// The refusal shows in the dialog itself: the picture is taken right after typing, with no
// confirming step and no message to dismiss, and the dialog is then cancelled.
void overlayNameReserved(DialogUser& user) {
    const std::wstring name = L"dlg_ovlprint";
    SmartPtr<DlgOverlayPrintV2> dialog(new DlgOverlayPrintV2(user.host, user.page));
    user.run(*dialog, {user.type(name, L"text_overlayname", L"None"),
                       user.picture("ovlprint-reserved", "the overlay name dialog refusing a reserved name"),
                       user.press(name, false)});
}

// The folder " a|b" breaks two rules at once, a forbidden character and a space at its end. One
// confirmation raises both messages in turn: dismissing the first brings the second without
// another press. The folder is never corrected, so the dialog is left by cancelling.
void documentFiling(DialogUser& user) {
    const std::wstring name = L"dlg_stowageprint";
    SmartPtr<DlgStowagePrint> dialog(new DlgStowagePrint(user.host, user.page));
    user.run(*dialog,
             {user.choose(name, L"combo_boxname", 1), user.type(name, L"text_boxfolder", L" a|b"),
              user.picture("stowageprint", "the document-filing dialog with the device's three boxes"),
              user.press(name, true),
              user.picture("stowageerrorchar", "the message of a forbidden folder character"),
              user.press({name, L"dlg_stowageerrorchar"}, true),
              user.picture("stowageerrorspace1st", "the message of a space or full stop at a folder's end"),
              user.press({name, L"dlg_stowageerrorspace1st"}, true), user.press(name, false)});
}

// The multiple print dialog in the layout of `jobType`, pictured as `picture`.
void multiplePrint(DialogUser& user, const char* jobType, const std::string& picture) {
    // A reference into the host's model, so these assignments take effect at once. They must
    // precede the dialog's construction and are not put back here, which leaves the job type
    // "Multiple" for the users that follow.
    PropertyManager& values = user.host.model()->toPropManager();
    values["PrintJob"] = "Multiple";
    values["MultiPrintJobType"] = jobType;
    values["MultiPrintJobStowage"] = "True";
    SmartPtr<DlgMultiplePrint> dialog(new DlgMultiplePrint(user.host, user.page));
    user.run(*dialog, {user.picture(picture, std::string("the multiple print dialog for ") + jobType),
                       user.press(L"dlg_multijobtype", false)});
}

void multipleSchedulePrint(DialogUser& user) {
    multiplePrint(user, "SchedulePrint", "multijobtype-schedule");
}

void multiplePrivatePrint(DialogUser& user) {
    multiplePrint(user, "PrivatePrint", "multijobtype-private");
}

// Sets nothing itself; the summary shows whatever job the users before it left in the model.
void settingsSummary(DialogUser& user) {
    SmartPtr<DlgPrintJobSettings> dialog(new DlgPrintJobSettings(user.host, user.page));
    user.run(*dialog, {user.picture("settings", "the settings summary"), user.press(L"dlg_settings", true)});
}

// The summary of a multiple job (proof and hold, filed) on a custom paper, as a booklet.
void multipleJobSummary(DialogUser& user) {
    PropertyManager& values = user.host.model()->toPropManager();
    // Kept because the loop below writes over settings of the job, the paper and the finishing
    // that the users after this one would otherwise inherit.
    PropertyManager before = values;
    for (const auto& [name, value] :
         std::vector<std::pair<const char*, const char*>>{{"PrintJob", "Multiple"},
                                                          {"MultiPrintJobType", "ProofHoldPrint"},
                                                          {"MultiPrintJobStowage", "true"},
                                                          {"stowageBoxName", "Sales"},
                                                          {"PrintPaperSize", "Custom"},
                                                          {"CustomPrintPaperSize", "Label"},
                                                          {"CustomPrintPaperSizeWidth", "100000"},
                                                          {"CustomPrintPaperSizeHeight", "150000"},
                                                          {"CusPapSizUnit", "mm"},
                                                          {"_2SidePrinting", "Booklet"},
                                                          {"BookletCenterMarginValue", "20000"},
                                                          {"BookletOuterMarginValue", "10000"},
                                                          {"BookletCenterMarginUnit", "MM"},
                                                          {"Staple", "Saddle"}})
        values[name] = value;
    SmartPtr<DlgPrintJobSettings> dialog(new DlgPrintJobSettings(user.host, user.page));
    user.run(*dialog, {user.picture("settings-multiple",
                                    "the summary of a multiple job on a custom paper as a booklet"),
                       user.press(L"dlg_settings", true)});
    // Runs after the dialog is done, so the summary was drawn from the changed values. The left
    // box and profile users then begin with the earlier ones.
    values = before;
}

// The Basic page's common left box with a job type that opens nothing and with one that has
// its settings dialog.
void leftBox(DialogUser& user) {
    // A component without a peer has no window to picture, so it is treated like a missing one:
    // the user reports it, marks the run as failed and the next user goes on.
    SmartPtr<XUL::Visible> box = user.page->findComponent(L"basic_common_leftbox");
    if (!box || !box->getPeer()) {
        std::printf("  the Basic page has no common left box\n");
        user.ok = false;
        return;
    }
    for (const char* jobType : {"Normal", "Stowage"}) {
        // Sent through the host as a transition, not written into the model, so that the page on
        // show follows the new job type.
        user.host.doTransition(
            SmartPtr<State::Transition>(new State::Transition("PrintJob", std::string(jobType))), false,
            true);
        // Lets the messages caused by the transition be handled first; otherwise the picture could
        // still show the previous job type.
        Win::pump();
        // The first letter picks the file name: 'N' gives leftbox-normal and anything else
        // leftbox-stowage. A third job type in the list needs a name of its own, or it would
        // overwrite the second picture.
        user.snapshot(DialogUser::windowOf(*box),
                      std::string("leftbox-") + (jobType[0] == 'N' ? "normal" : "stowage"),
                      std::string("the Basic page's left box with the job type ") + jobType);
    }
}

// The profile combo's three dialogs: the name of a new profile, the question before a profile of
// the same name is replaced, and the one before a profile is deleted (declined, so "Demo A"
// stays).
void profileDialogs(DialogUser& user) {
    SmartPtr<XUL::DocumentRef> box = user.page->findComponent(L"basic_common_leftbox");
    if (!box) {
        std::printf("  the Basic page has no common left box\n");
        user.ok = false;
        return;
    }
    const std::wstring name = L"dlg_profilename";
    // These dialogs are opened by the page's own buttons and not built here, so user.run does not
    // fit. The steps are joined into one script, played in the order given; the id must name a
    // component inside the box.
    auto clickInBox = [&](const wchar_t* id, const std::vector<Win::ScriptedUser>& steps) {
        Win::Script script;
        for (const Win::ScriptedUser& step : steps)
            script.then(step);
        // Installed before the click, because the dialog runs its own loop while the click is
        // being handled and the steps must already be waiting there.
        Win::installScriptedUser(script);
        Win::click(DialogUser::windowOf(*box->findComponent(id)));
        Win::pump();
    };
    clickInBox(L"button_addprofile",
               {user.type(name, L"edt_ProProfileName", L"Demo A"),
                user.picture("profilename", "the name of a new profile"), user.press(name, true)});
    // Relies on the call above having saved "Demo A": the same name is what raises the question.
    // The message is nested in the name dialog, hence the two names in the path.
    clickInBox(L"button_addprofile",
               {user.type(name, L"edt_ProProfileName", L"Demo A"), user.press(name, true),
                user.picture("overwrite", "the question before a profile of the same name is replaced"),
                user.press({name, L"dlg_overwrite"}, true)});
    clickInBox(L"button_deleteprofile",
               {user.picture("confirmdelete", "the question before a profile is deleted"),
                user.press(L"dlg_confirmdelete", false)});
}

// Each dialog's user, in the order the pictures are taken.
const std::vector<std::function<void(DialogUser&)>>& dialogUsers() {
    // Built once and handed out by reference. Moving an entry changes what later ones see:
    // settingsSummary, for example, follows the multiple print users and shows their job.
    static const std::vector<std::function<void(DialogUser&)>> users = {
        privatePrint,   boxPassword,           schedulePrint,        overlayName,     overlayNameReserved,
        documentFiling, multipleSchedulePrint, multiplePrivatePrint, settingsSummary, multipleJobSummary,
        leftBox,        profileDialogs};
    return users;
}

} // namespace

bool runDialogPictures(const std::string& programs, const std::string& pictures) {
    addBasePackagePrinter(
        {kPrinter, L"Qvist Dialogs Driver", L"LPT1:", kDriverFolder, L"qvdialogs", {}, "<Configuration/>\n"},
        programs);
    std::filesystem::create_directories(pictures);
    std::printf(
        "\nThe driver's job sub-dialogs: printer \"%s\" with the base package Qd6ubase.zip; its host runs in "
        "\"DocProp\" and each dialog opens over the sheet's page.\n",
        narrow(kPrinter).c_str());
    bool ok = true;
    // Installed before the host is acquired, so that no dialog of the sheet can ask for boxes from
    // any other source.
    setDevicePorts(std::make_shared<FilingDevice>());
    {
        SmartPtr<QvistObj> holder = UIHost::acquire(Printer(kPrinter), L"dialogs");
        UIHost& host = *holder->get();
        Win::PrintSystemSheet sheet;
        runInDocumentSheet(host, sheet);
        // The device the boxes come from.
        if (!host.getMFPStatus())
            host.setMFPStatus(SmartPtr<MFPStatus>(new MFPStatus("127.0.0.1", "", host.getConfig(), nullptr)));
        // Made only after the host runs in the sheet, since the GUI taken here is the page over
        // which the dialogs open.
        DialogUser user(host, host.getGUI(), pictures);
        runUsersInSheet(sheet, user, dialogUsers());
        ok = user.ok;
        // The host is given up while the sheet still exists, and the result has been copied out of
        // the user, which ends with this block.
        UIHost::relinquish(holder);
    }
    // The filing boxes belong to this part alone; the device dialogs that follow must not be
    // answered by them.
    setDevicePorts(nullptr);
    // The call stands before "&& ok" so that the device dialogs are pictured even when one of the
    // job dialogs failed.
    return runDeviceDialogPictures(programs, pictures) && ok;
}
