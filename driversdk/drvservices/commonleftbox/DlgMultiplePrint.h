// The multiple print dialog ("dlg_multijobtype" of the package "base"): the job type of a
// multiple job ("combo_multiprintjob", written to "MultiPrintJobType" on every choice), whether
// the job is filed too ("check_stowage"), and three parts built on it that the job type shows:
// the private-print password, the scheduled time and the document-filing box. OK first lets
// every part that answers check its values, and writes only when all pass; Cancel puts back the
// job type and the password it found.
#pragma once
#include "commonleftbox/DlgPrivatePrint.h"
#include "commonleftbox/DlgSchedulePrint.h"
#include "commonleftbox/DlgStowagePrint.h"
#include "commonleftbox/SubDialogHelper.h"
#include "model/ModelEnableChange.h"
#include "ui/components/buttons/CheckBox.h"
#include "ui/components/lists/ComboBox.h"

#include <string>

namespace Qvist {

class DlgMultiplePrint : public SubDialogHelper {
public:
    DlgMultiplePrint(UIHost& host, SmartPtr<XUL::GUI> owner);

    void preShow() override;
    bool onClickOk() override;
    bool onClickCancel() override;
    bool onClickHelp() override;

    SmartPtr<DlgPrivatePrint> privatePart() const { return privatePart_; }
    SmartPtr<DlgSchedulePrint> schedulePart() const { return schedulePart_; }
    SmartPtr<DlgStowagePrint> filingPart() const { return filingPart_; }

private:
    void applyRestrictions();
    void applyLayout(const std::string& jobType);
    bool filingPossible();
    // The ids of the job-type list's selected entry; empty without the list.
    std::string selectedJobType() const;
    void updateCopyHandling(const std::string& jobType);

    void onJobTypeChosen(EventArg<XUL::ComboBox> event);
    void onStowageToggled(EventArg<XUL::Toggle> event);
    void onPrivatePasswordChange(SmartPtr<XUL::TextChangeEventArg> event);
    void onModelEnable(ModelEnableChange& change);

    SmartPtr<DlgPrivatePrint> privatePart_;
    SmartPtr<DlgSchedulePrint> schedulePart_;
    SmartPtr<DlgStowagePrint> filingPart_;
    std::string savedPassword_;
    std::string savedJobType_;
    SmartPtr<XUL::ComboBox> jobTypes_;
    SmartPtr<XUL::CheckBox> stowageBox_;
};

} // namespace Qvist
