// The colour balance details dialog ("dlg_iqbalancedetail") over the settings dialog: the
// balance of each colour in its low, middle and high density ranges, in twelve boxes that only
// their spinners, the range step buttons and the restore button change. Nothing reaches the
// settings before OK, which writes the twelve values into the working copy and, in one
// transition that keeps unchanged values, into the model. A monochrome model shows only the
// black boxes; under "Black-White" only they can change.
//
// The whole visit is the constructor; the caller then reads confirmed().
#pragma once
#include "core/EventArg.h"
#include "core/SignalTarget.h"
#include "core/SmartPtr.h"
#include "properties/Property.h"
#include "ui/components/buttons/Button.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/components/text/IntegerTextBox.h"
#include "ui/xul/GUI.h"

#include <string>
#include <vector>

namespace Qvist {
class UIHost;
}

namespace Qvist::XUL {

class CBDetailsDlg : public SignalTarget {
public:
    CBDetailsDlg(UIHost& host, Property& source, Property& target, SmartPtr<GUI> parentGui, bool monochrome);
    ~CBDetailsDlg() override;
    CBDetailsDlg(const CBDetailsDlg&) = delete;
    CBDetailsDlg& operator=(const CBDetailsDlg&) = delete;

    bool confirmed() const { return confirmed_; }

    void layoutDetails();
    void onDetailsOK(SubDialogEventArg& event);
    void userClickedStepRange(EventArg<Button> event);
    void userClickedRestoreDefaults(EventArg<Button> event);

private:
    SmartPtr<IntegerTextBox> box(const std::wstring& id) const;
    bool blackWhite() const;

    UIHost& host_;
    Property& source_;
    Property& target_;
    bool confirmed_ = false;
    bool monochrome_;
    SmartPtr<GUI> gui_;
    std::vector<std::wstring> rangeBoxIds_;
};

} // namespace Qvist::XUL
