// The job-type sub-dialogs of the common left box: the settings button, the summary button and
// the chain that asks again at print time only where an answer is missing or stale.
#include "commonleftbox/CommonLeftBox.h"

#include "commonleftbox/DlgMultiplePrint.h"
#include "commonleftbox/DlgPrintJobSettings.h"
#include "commonleftbox/DlgPrivatePrint.h"
#include "commonleftbox/DlgSchedulePrint.h"
#include "commonleftbox/DlgStowagePrint.h"
#include "core/TextConv.h"
#include "model/Model.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"
#include "properties/Transition.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/lists/DefaultListData.h"
#include "ui/components/pickers/DateTime.h"

#include <charconv>
#include <cstdint>

namespace Qvist {

namespace {

// Holds the busy flag for one entry and clears it on every way out, a throwing dialog included.
class BusyScope {
public:
    explicit BusyScope(bool& busy) : busy_(busy) { busy_ = true; }
    ~BusyScope() { busy_ = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    bool& busy_;
};

template <class Dialog> bool cancelled(UIHost& host, SmartPtr<XUL::GUI> gui) {
    SmartPtr<Dialog> dialog(new Dialog(host, gui));
    dialog->show();
    return dialog->isCancelPressed();
}

// Whether the scheduled moment has come. It is kept as seconds in 64 bits, so a moment after
// 2106 stays in the future; a missing or unreadable moment counts as reached.
bool scheduleDue(Model& model) {
    const std::string text = settingText(model.getValue("SchedulePrintDateTime"));
    int64_t moment = 0;
    std::from_chars(text.data(), text.data() + text.size(), moment);
    return XUL::DateTime::Now().getTicks() >= moment;
}

} // namespace

bool CommonLeftBox::runJobDialog(const std::string& jobType) {
    if (jobType == "Scheduled")
        return cancelled<DlgSchedulePrint>(*host, GUI);
    if (jobType == "Private")
        return cancelled<DlgPrivatePrint>(*host, GUI);
    if (jobType == "Stowage")
        return cancelled<DlgStowagePrint>(*host, GUI);
    if (jobType == "Multiple")
        return cancelled<DlgMultiplePrint>(*host, GUI);
    return false;
}

bool CommonLeftBox::showCommonLeftBxSubDlgs() {
    if (busy || !host)
        return false;
    BusyScope hold(busy);
    const std::string jobType = settingText(model->getValue("PrintJob"));
    const bool printTime = settingIs(host->getConfig()["UIMode"], "PrePrint");
    const bool unconfirmed = settingIs(model->getValue("SubDialogOpened"), "false");

    bool show = !printTime;
    if (jobType == "Scheduled") {
        show = show || scheduleDue(*model);
    } else if (jobType == "Stowage") {
        show = show || unconfirmed;
    } else if (jobType == "Multiple") {
        if (printTime) {
            const PropertyValue kind = model->getValue("MultiPrintJobType");
            if (unconfirmed)
                show = true;
            else if (settingIs(kind, "SchedulePrint"))
                show = scheduleDue(*model);
            else if (settingIs(kind, "PrivatePrint") || settingIs(kind, "ProofPrivatePrint"))
                show = settingText(model->getValue("PrivatePrintPassword")).empty();
            if (show)
                model->emitRegisteredFeatures();
        }
    } else {
        // "Private" is asked for by the tab itself.
        return false;
    }
    return show && runJobDialog(jobType);
}

void CommonLeftBox::onUserClickedPrintJobSettings(EventArg<XUL::Button>) {
    if (busy || !host)
        return;
    BusyScope hold(busy);
    SmartPtr<XUL::DefaultListData> items =
        jobCombo ? SmartPtr<XUL::DefaultListData>(jobCombo->getData()) : nullptr;
    const std::string jobType = items && items->selectedIndex() < items->size()
                                    ? narrow(items->selectedItem().getId())
                                    : std::string();
    if (jobType == "Overlay") {
        // Straight into the model: the rules are not run for the overlay request.
        model->apply(
            SmartPtr<State::Transition>(new State::Transition("OverlayImageCreate", std::string("On"))));
        setSubDialogOpened(true);
        return;
    }
    setSubDialogOpened(!runJobDialog(jobType));
}

void CommonLeftBox::onUserClickedGuiSettings(EventArg<XUL::Button>) {
    if (!host)
        return;
    SmartPtr<DlgPrintJobSettings> dialog(new DlgPrintJobSettings(*host, GUI));
    dialog->show();
}

} // namespace Qvist
