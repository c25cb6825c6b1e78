// The print-time choice of the LDAP server a job authenticates against: a modal sub-dialog of the
// package "base" listing the device's servers; a choice sets "LDAP" and enables OK, Cancel
// cancels the job and empties "LDAP".
#pragma once
#include "commonleftbox/SubDialogHelper.h"
#include "core/EventArg.h"
#include "core/SmartPtr.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/xul/GUI.h"

namespace Qvist {

class UIHost;

class DlgLdapServersList : public SubDialogHelper {
public:
    DlgLdapServersList(UIHost& host, SmartPtr<XUL::GUI> owner);
    ~DlgLdapServersList() override;

    void preShow() override;
    bool onClickOk() override { return true; }
    bool onClickCancel() override;
    void onServerSelected(EventArg<XUL::ComboBox> event);
};

} // namespace Qvist
