/*
 * Keeps the job-type list, the model and the three parts of the dialog in step. preShow finds the
 * widgets, fills them from the model, connects the handlers and then narrows the list to what is
 * permitted. From then on a choice goes to the model first and through applyLayout second, because
 * the OK button is judged by the model. List entries are hidden, not removed, so the selection may
 * have to move when its own entry goes. Since choices are written at once, Cancel has to put back
 * the values that preShow kept.
 */
#include "commonleftbox/DlgMultiplePrint.h"

#include "core/TextConv.h"
#include "model/TwinColorModels.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"
#include "properties/Transition.h"
#include "ui/components/dialogs/DocumentRef.h"
#include "ui/components/lists/DefaultListData.h"
#include "ui/components/lists/ListBox.h"
#include "ui/components/statics/Label.h"
#include "ui/components/pickers/DateTimePicker.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace Qvist {

namespace {

const char* const kJobType = "MultiPrintJobType";

// Which parts a job type shows, and whether OK needs a password for it.
struct JobTypeLayout {
    const char* jobType;
    bool privateShown;
    bool scheduleShown;
};
// No job type shows both the password and the schedule. A job type missing here, the empty one
// included, makes layoutOf return null, and applyLayout then leaves both parts as they are.
const JobTypeLayout kLayouts[] = {
    {"SchedulePrint", false, true}, {"PrivatePrint", true, false},      {"HoldPrint", false, false},
    {"ProofPrint", false, false},   {"ProofPrivatePrint", true, false}, {"ProofHoldPrint", false, false},
};

const JobTypeLayout* layoutOf(const std::string& jobType) {
    for (const JobTypeLayout& layout : kLayouts)
        if (jobType == layout.jobType)
            return &layout;
    return nullptr;
}

bool isPrivateType(const std::string& jobType) {
    const JobTypeLayout* layout = layoutOf(jobType);
    return layout && layout->privateShown;
}

bool isOneOf(const std::string& value, std::initializer_list<const char*> values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The job types each restriction hides, and the entry chosen when none is left.
struct Restriction {
    bool privateRestricted;
    bool holdRestricted;
    std::vector<std::string> hidden;
    // A position in the list, not an id: reordering the entries changes which job type it chooses.
    uint64_t fallback;
};

// Both flags must match, so having both set is a case of its own and not the sum of the other two:
// it hides just SchedulePrint and ProofPrint. With neither set the result is null and no entry is
// hidden on this account.
const Restriction* restrictionOf(bool privateRestricted, bool holdRestricted) {
    static const Restriction restrictions[] = {
        {true, true, {"SchedulePrint", "ProofPrint"}, 1},
        {true, false, {"HoldPrint", "ProofHoldPrint", "SchedulePrint", "ProofPrint"}, 1},
        {false, true, {"PrivatePrint", "ProofPrivatePrint", "SchedulePrint", "ProofPrint"}, 2},
    };
    for (const Restriction& r : restrictions)
        if (r.privateRestricted == privateRestricted && r.holdRestricted == holdRestricted)
            return &r;
    return nullptr;
}

// The index of the entry with that id; the size when there is none.
uint64_t indexOf(XUL::ListData& list, const std::string& id) {
    for (uint64_t i = 0; i < list.size(); ++i)
        if (narrow(list.at(i).getId()) == id)
            return i;
    return list.size();
}

bool isHidden(XUL::DefaultListData& list, uint64_t index) {
    XUL::ListItemState state = XUL::StateNormal;
    // The state is a set of flags, hence the mask. An entry whose state cannot be read counts as
    // shown.
    return list.getState(index, state) && (state & XUL::StateHidden);
}

} // namespace

DlgMultiplePrint::DlgMultiplePrint(UIHost& host, SmartPtr<XUL::GUI> owner)
    : SubDialogHelper(L"dlg_multijobtype", host, owner, L"base") {
    privatePart_ = new DlgPrivatePrint(L"dlg_privateprint", *this);
    schedulePart_ = new DlgSchedulePrint(L"dlg_scheduleprint", *this);
    filingPart_ = new DlgStowagePrint(L"dlg_stowageprint", *this);
    // Connected from construction on, so a change can arrive before preShow has set jobTypes_; the
    // handler looks up its list itself.
    getModel()->onEnableChange(kJobType).connect(this, &DlgMultiplePrint::onModelEnable);
}

std::string DlgMultiplePrint::selectedJobType() const {
    // Before preShow there is no list, and an index at or past the size means that nothing is
    // selected; both give the empty text.
    SmartPtr<XUL::ListData> list = jobTypes_ ? jobTypes_->getData() : nullptr;
    if (!list || list->selectedIndex() >= list->size())
        return std::string();
    return narrow(list->at(list->selectedIndex()).getId());
}

void DlgMultiplePrint::preShow() {
    privatePart_->preShow();
    schedulePart_->preShow();
    filingPart_->preShow();
    jobTypes_ = find<XUL::ComboBox>(L"combo_multiprintjob");
    stowageBox_ = find<XUL::CheckBox>(L"check_stowage");

    const std::string jobType = settingText(getModelValue(kJobType, "SchedulePrint"));
    const bool stowage = static_cast<bool>(getModelValue("MultiPrintJobStowage", false));
    applyLayout(jobType);
    filingPart_->setEnabled(stowage);
    // Box number 0, also assumed when none is stored, leaves the password box disabled although
    // filing is on.
    SmartPtr<XUL::TextBox> boxPassword = find<XUL::TextBox>(L"text_boxpassword");
    if (stowage && static_cast<int>(getModelValue("stowageBoxNumber", 0)) == 0 && boxPassword)
        boxPassword->disable();
    if (stowageBox_)
        stowageBox_->onChange.connect(this, &DlgMultiplePrint::onStowageToggled);
    if (jobTypes_)
        jobTypes_->onSelect.connect(this, &DlgMultiplePrint::onJobTypeChosen);
    // Both values must be kept before applyRestrictions runs, since that may write another job
    // type to the model and Cancel would then restore the replacement. The empty default differs
    // from the one above on purpose of the restore: SchedulePrint is assumed for display only.
    savedPassword_ = settingText(getModelValue("PrivatePrintPassword", ""));
    savedJobType_ = settingText(getModelValue(kJobType, ""));
    if (SmartPtr<XUL::TextBox> password = find<XUL::TextBox>(L"text_password")) {
        password->onInput.connect(this, &DlgMultiplePrint::onPrivatePasswordChange);
        password->onChange.connect(this, &DlgMultiplePrint::onPrivatePasswordChange);
    }
    if (SmartPtr<XUL::ListData> list = jobTypes_ ? jobTypes_->getData() : nullptr) {
        const uint64_t index = indexOf(*list, jobType);
        // An id the list does not have leaves the list's own selection in place.
        if (index < list->size())
            list->setSelectedIndex(index);
    }
    applyRestrictions();
    if (stowageBox_)
        stowageBox_->setChecked(stowage);
    // Only the widgets change here. The model keeps its filing flag until OK writes the state of
    // the cleared box.
    if (!filingPossible()) {
        if (stowageBox_) {
            stowageBox_->setChecked(false);
            stowageBox_->disable();
        }
        filingPart_->setEnabled(false);
    }
}

void DlgMultiplePrint::applyRestrictions() {
    SmartPtr<XUL::DefaultListData> list = jobTypes_ ? jobTypes_->getData() : nullptr;
    if (!list)
        return;
    const bool p = static_cast<bool>(getModelValue("PrivatePrintRestriction", false));
    const bool h = static_cast<bool>(getModelValue("HoldPrintRestriction", false));
    const Restriction* restriction = restrictionOf(p, h);
    if (restriction) {
        for (uint64_t i = 0; i < list->size(); ++i) {
            const std::string id = narrow(list->at(i).getId());
            if (std::find(restriction->hidden.begin(), restriction->hidden.end(), id) ==
                restriction->hidden.end())
                continue;
            list->setState(i, XUL::StateHidden);
            // No entry was left normal for the selection to move to (the list then rests on a
            // hidden one): the restriction's own entry.
            if (list->selectedIndex() == i || isHidden(*list, list->selectedIndex()))
                list->setSelectedIndex(restriction->fallback);
        }
        // The selection may have moved while entries were hidden, so the model and the layout are
        // set again from the list, not from the value preShow read.
        const std::string chosen = selectedJobType();
        setModelValue(kJobType, chosen);
        applyLayout(chosen);
    }
    for (uint64_t i = 0; i < list->size(); ++i) {
        const bool enabled = getModel()->getEnabled(kJobType, narrow(list->at(i).getId()));
        list->setState(i, enabled ? XUL::StateNormal : XUL::StateHidden);
    }
    SmartPtr<XUL::Visible> schedule[] = {
        find<XUL::Visible>(L"str_MultiDate"), find<XUL::Visible>(L"datetime_date"),
        find<XUL::Visible>(L"str_MultiTime"), find<XUL::Visible>(L"datetime_time")};
    // The four widgets change together or not at all: if one is missing, the others keep their
    // visibility.
    if (std::any_of(std::begin(schedule), std::end(schedule),
                    [](const SmartPtr<XUL::Visible>& w) { return !w; }))
        return;
    const uint64_t scheduleEntry = indexOf(*list, "SchedulePrint");
    // A list without a SchedulePrint entry counts as shown, because there is nothing that could be
    // hidden.
    const bool shown = scheduleEntry == list->size() || !isHidden(*list, scheduleEntry);
    for (const SmartPtr<XUL::Visible>& widget : schedule)
        widget->setVisible(shown);
}

// The parts follow the argument, but the OK button follows the job type in the model. A caller
// that changes the type must therefore write it to the model first, or the button is judged by the
// old one.
void DlgMultiplePrint::applyLayout(const std::string& jobType) {
    if (settingIs(getModelValue("PrintJob", PropertyValue()), "Multiple")) {
        const std::string current = settingText(getModelValue(kJobType, PropertyValue()));
        if (isOneOf(current, {"SchedulePrint", "HoldPrint", "ProofPrint", "ProofHoldPrint"})) {
            setOkDlgButtonEnable(true);
        } else if (isPrivateType(current)) {
            // A private type needs a password already typed; a missing password box keeps OK
            // disabled.
            SmartPtr<XUL::TextBox> password = find<XUL::TextBox>(L"text_password");
            setOkDlgButtonEnable(password && !password->getValue().empty());
        }
    }
    if (const JobTypeLayout* layout = layoutOf(jobType)) {
        privatePart_->setVisible(layout->privateShown);
        schedulePart_->setVisible(layout->scheduleShown);
    }
}

// Answers from one of two sources. In the "PrePrint" mode the model's paper, colour, model and
// resolution settings decide; otherwise it depends on whether the owner's job list still shows its
// "Stowage" entry.
bool DlgMultiplePrint::filingPossible() {
    if (settingIs(getHost().getConfig()["UIMode"], "PrePrint")) {
        const std::string paperType = settingText(getModelValue("PaperType", ""));
        const std::string paperSize = settingText(getModelValue("PrintPaperSize", ""));
        // Two-colour printing rules filing out only on models that isTwinColorFilingModel does not
        // accept.
        const bool twinColour = settingIs(getModelValue("Color", PropertyValue()), "TwinColor") &&
                                !isTwinColorFilingModel(settingText(getModelValue("ModelNumber", "")));
        // All conditions must hold. The sizes listed are compared whole, while "Envelope" is
        // tested as a prefix and so covers every size that begins with it.
        return static_cast<bool>(getModelValue("StowageSupported", false)) &&
               !isOneOf(paperType, {"Tab", "Envelope"}) &&
               !isOneOf(paperSize, {"LetterTab", "A4Tab", "Custom"}) && paperSize.rfind("Envelope", 0) != 0 &&
               !twinColour && !settingIs(getModelValue("Resolution", PropertyValue()), "_1200dpi");
    }
    RawPtr<XUL::GUI> owner = getGUI()->getParent();
    SmartPtr<XUL::DocumentRef> leftBox =
        owner ? SmartPtr<XUL::DocumentRef>(owner->findComponent(L"basic_common_leftbox"))
              : SmartPtr<XUL::DocumentRef>();
    SmartPtr<XUL::ComboBox> printJob =
        leftBox ? SmartPtr<XUL::ComboBox>(leftBox->findComponent(L"PrintJob")) : nullptr;
    SmartPtr<XUL::DefaultListData> list = printJob ? printJob->getData() : nullptr;
    // Filing is refused only by an entry that exists and is hidden; a missing owner, box, list or
    // entry counts as possible.
    if (!list)
        return true;
    const uint64_t stowage = indexOf(*list, "Stowage");
    return stowage == list->size() || !isHidden(*list, stowage);
}

void DlgMultiplePrint::onJobTypeChosen(EventArg<XUL::ComboBox>) {
    const std::string jobType = selectedJobType();
    setModelValue(kJobType, jobType);
    applyLayout(jobType);
    // Showing or hiding a part alters what the dialog holds, so the tree is invalidated and
    // validated before the window is resized.
    getDialog()->invalidateTree();
    getDialog()->validate();
    getDialog()->resizeWindow();
}

void DlgMultiplePrint::onStowageToggled(EventArg<XUL::Toggle>) {
    // stowageBox_ needs no null check, as preShow connects this handler only when it has found the
    // box.
    filingPart_->setEnabled(stowageBox_->isChecked());
    SmartPtr<XUL::ComboBox> boxes = find<XUL::ComboBox>(L"combo_boxname");
    SmartPtr<XUL::TextBox> password = find<XUL::TextBox>(L"text_boxpassword");
    // The first entry of the box list leaves the password disabled, as box number 0 does in
    // preShow. This has to follow setEnabled, which acts on the whole part.
    if (boxes && boxes->getData() && boxes->getData()->selectedIndex() == 0 && password)
        password->disable();
}

void DlgMultiplePrint::onPrivatePasswordChange(SmartPtr<XUL::TextChangeEventArg> event) {
    ValidatePassword(event);
    // For the other job types the text is still validated, but OK stays as applyLayout left it.
    if (isPrivateType(settingText(getModelValue(kJobType, PropertyValue()))))
        setOkDlgButtonEnable(isPasswordText(event->value));
}

void DlgMultiplePrint::onModelEnable(ModelEnableChange& change) {
    SmartPtr<XUL::ComboBox> combo = find<XUL::ComboBox>(widen(change.feature));
    SmartPtr<XUL::DefaultListData> list = combo ? combo->getData() : nullptr;
    if (!list)
        return;
    const uint64_t index = indexOf(*list, settingText(change.option));
    if (index == list->size())
        return;
    list->setHidden(index, !change.enabled);
    // The selection moves only if its own entry is now hidden. With entries 0 and 1 hidden and 1
    // selected, it goes to 2, the first one shown; if all are hidden it stays where it is.
    if (change.enabled || !isHidden(*list, list->selectedIndex()))
        return;
    for (uint64_t i = 0; i < list->size(); ++i)
        if (!isHidden(*list, i)) {
            list->setSelectedIndex(i);
            return;
        }
}

void DlgMultiplePrint::updateCopyHandling(const std::string& jobType) {
    RawPtr<XUL::GUI> owner = getGUI()->getParent();
    SmartPtr<XUL::ListBox> copyHandling =
        owner ? SmartPtr<XUL::ListBox>(owner->findComponent(L"CopyHandling")) : nullptr;
    SmartPtr<XUL::DefaultListData> list = copyHandling ? copyHandling->getData() : nullptr;
    if (!list)
        return;
    // A job type without a password must not leave an earlier one behind in the settings.
    if (!isPrivateType(jobType))
        setModelValue("PrivatePrintPassword", "");
    // Acts on the second entry of the owner's list and has three outcomes. A proof job or a single
    // copy disables it, and other jobs enable it. On the listed paper sizes or with the "Saddle"
    // finisher neither branch runs: HoldPrint with 5 copies on "A4R" keeps the state it finds.
    if (isOneOf(jobType, {"ProofPrint", "ProofPrivatePrint", "ProofHoldPrint"}) ||
        settingIs(getModelValue("NumberOfCopies", PropertyValue()), "1"))
        list->setState(1, XUL::StateDisabled);
    else if (!isOneOf(settingText(getModelValue("PaperSize", "")), {"LetterR", "A4R", "B5R", "ROC16KR"}) &&
             !settingIs(getModelValue("Finisher", PropertyValue()), "Saddle"))
        list->setState(1, XUL::StateNormal);
}

bool DlgMultiplePrint::onClickOk() {
    // Every part that will answer checks first: a refused OK writes nothing at all.
    const auto answering = [](SubDialogHelper& part) { return part.isVisible() && part.isEnabled(); };
    if (answering(*schedulePart_)) {
        // No moment chosen is no reason to refuse; only a moment that acceptMoment rejects keeps
        // the dialog open.
        const std::optional<XUL::DateTime> moment = schedulePart_->chosenMoment();
        if (moment && !schedulePart_->acceptMoment(*moment))
            return false;
    }
    if (answering(*filingPart_) && !filingPart_->checkChoice())
        return false;
    if (stowageBox_)
        setModelValue("MultiPrintJobStowage", flagText(stowageBox_->isChecked()));
    // The list is asked rather than the model because its entry may have been preselected without
    // any choice being made. Without a list the model's type stands.
    const std::string jobType = jobTypes_ ? selectedJobType() : settingText(getModelValue(kJobType, ""));
    if (jobTypes_)
        setModelValue(kJobType, jobType);
    updateCopyHandling(jobType);
    return true;
}

bool DlgMultiplePrint::onClickCancel() {
    // Both values go back in one transition. Only these two are restored, because they are what
    // this dialog writes before OK.
    SmartPtr<State::Transition> restore(new State::Transition());
    restore->addValueTransition("PrivatePrintPassword", savedPassword_);
    restore->addValueTransition(kJobType, savedJobType_);
    getHost().doTransition(restore, false, true);
    return true;
}

bool DlgMultiplePrint::onClickHelp() {
    getHost().showHelp(L"chrome://base/locale/help.chm", L"100");
    return true;
}

} // namespace Qvist
