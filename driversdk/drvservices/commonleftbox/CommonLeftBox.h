// The common left-hand box of the driver's property pages: the print-job type combo kept in step
// with the model and its rules, the button that opens the chosen type's sub-dialog, the settings
// summary button, the restore-defaults button and the profile combo; on OK or Apply the chosen
// type's sub-dialog where it was not confirmed yet, keeping the sheet open when that is
// cancelled; at print time the job type's sub-dialog where
// the earlier answer is missing or stale, and the private-print password prompt. The settings it
// changes go through the host's transitions, except "SubDialogOpened", which it writes as text
// into the host configuration and into the model's values alike. `setMaker` lets a caller (a
// test) put a box of its own in place of the default.
#pragma once
#include "core/EventArg.h"
#include "core/Signal.h"
#include "core/SignalTarget.h"
#include "core/SmartPtr.h"
#include "dom/INode.h"
#include "profiles/Profiles.h"
#include "properties/Property.h"
#include "ui/components/base/Visible.h"
#include "ui/components/buttons/Button.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Qvist {

class Model;
class ModelEnableChange;
class ModelSelectionChange;
class UIHost;
namespace XUL {
class ComboBox;
class DocumentRef;
class GUI;
class PreAcceptPanel;
class Toolkit;
} // namespace XUL

class CommonLeftBox : public SignalTarget {
public:
    using Maker = std::function<std::unique_ptr<CommonLeftBox>()>;

    CommonLeftBox();
    ~CommonLeftBox() override;
    CommonLeftBox(const CommonLeftBox&) = delete;
    CommonLeftBox& operator=(const CommonLeftBox&) = delete;

    // A new box: the maker's when one is set, else the default.
    static std::unique_ptr<CommonLeftBox> make();
    // An empty maker restores the default.
    static void setMaker(Maker maker);

    // Binds the box to the element `boxId` of `gui` (a document reference holding the box's
    // widgets), records it under the configuration's "CommonLeftBoxes", makes its profile combo
    // and connects its handlers; the first box set up on a sheet's tab panel connects the OK
    // check. An empty id (print time) keeps host, model and GUI only. A box without the job
    // combo, "button_printjob" or "label_printjob" is bound without that widget, and a root
    // that is no tab panel gets no OK check, each with a Warning naming it. The box must not
    // outlive its host.
    virtual void setup(UIHost& host, SmartPtr<XUL::GUI> gui, const std::string& boxId);
    // The sub-dialog of the chosen job type; at print time ("UIMode" "PrePrint") only where its
    // answer is missing or stale. True when a dialog was shown and cancelled; false at once
    // while a dialog of this box is showing.
    virtual bool showCommonLeftBxSubDlgs();
    // At print time, the private-print password prompt over `gui`: OK stores
    // "PrivatePrintPassword"; Cancel sets "CancelJob" to "True" and clears the password. Nothing
    // without a GUI.
    virtual void showPrivatePrint(UIHost& host, SmartPtr<XUL::GUI> gui);
    // An overlay job ("PrintJob" "Overlay") as the private feature "kvtc:JobPrintType" with its
    // "OverlayDestFileName", appended to `parent`; other jobs add nothing. Needs no set-up.
    virtual void PMtoPT(SmartPtr<Dom::INode> parent, Property& settings);
    // From a ticket as the print system returns it (found below `node` by first children):
    // "PrintJob" "Overlay" and the overlay's file name. A file name that is not a bare file name
    // leaves the settings as they were, with a Warning.
    virtual void PTtoPM(SmartPtr<Dom::INode> node, Property& settings);

    // The click of the restore-defaults button once the box is bound to one; before that (or
    // without one) a signal of the box's own.
    Signal<EventArg<XUL::Button>>& signalRestoreDefaultClick();
    // The profile combo's controller; null before `setup` and at print time.
    SmartPtr<Profiles> getProfileList() const { return profiles; }
    // Adds a feature to those restore defaults resets.
    void registerDefault(const std::string& name) { restoreList.push_back(name); }

    // "button_printjob": the chosen job type's sub-dialog; "SubDialogOpened" records whether
    // the user confirmed it.
    void onUserClickedPrintJobSettings(EventArg<XUL::Button> event);
    // "button_guisettings": the settings summary, only displayed.
    void onUserClickedGuiSettings(EventArg<XUL::Button> event);
    // "button_restoredefaults": the tab's features and the job's credentials back to their
    // defaults in one transition, corrected for the device, the region, the restrictions and the
    // printer's defaults file; the focused window keeps the focus.
    void onUserClickRestoreDefaults(EventArg<XUL::Button> event);

private:
    SmartPtr<XUL::GUI> GUI;
    SmartPtr<Model> model;
    SmartPtr<XUL::Toolkit> toolkit;
    SmartPtr<XUL::DocumentRef> box;
    UIHost* host = nullptr;
    std::vector<std::string> restoreList;
    SmartPtr<XUL::ComboBox> jobCombo;
    SmartPtr<XUL::Button> restoreButton;
    SmartPtr<Profiles> profiles;
    bool busy = false;

    void onShow(EventArg<XUL::Visible> event);
    void onModelEnablePrintJob(ModelEnableChange& change);
    void onModelEnableAnywhereJob(ModelEnableChange& change);
    void onModelComboBoxChanged(ModelSelectionChange& change);
    void onUserChangedPrintJob(EventArg<XUL::ComboBox> event);
    // OK or Apply: the job type's sub-dialog unless both "SubDialogOpened" copies say it was
    // confirmed; a cancelled dialog, or one that throws (logged), cancels the accept.
    void onPreAccept(SmartPtr<XUL::PreAcceptPanel> panel);
    // The OK check on the root tab panel, once per panel however many boxes it shows.
    void connectPreAccept();

    // The job-type sub-dialog of `jobType` over the box's GUI, run modally; true when it was
    // cancelled. False for a type without one.
    bool runJobDialog(const std::string& jobType);
    // Writes "SubDialogOpened" into the configuration and the model's values.
    void setSubDialogOpened(bool opened);
    // The box's widget `id`, of the kind asked for; null (with a Warning when `required`) when
    // the box has none.
    template <class Widget> SmartPtr<Widget> findInBox(const wchar_t* id, bool required);
    // What a restore resets: the registered names, else the features annotated "restore" with
    // "any" or the tab's prefix; then the job credentials unless "PrintJob" is among them. The
    // same on every click.
    std::vector<std::string> restoreNames();
    // Enables "button_printjob" and "label_printjob" for the selected job type.
    void updateJobButtons();

    Signal<EventArg<XUL::Button>> restoreDefaultClick_;
    std::string boxId_;
    // Whether "CommonLeftBoxes" got this box's child.
    bool recorded_ = false;
};

} // namespace Qvist
