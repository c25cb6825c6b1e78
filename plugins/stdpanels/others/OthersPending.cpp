// The Others tab's handlers whose work is still to be built: each tells the probe that it ran.
#include "others/OthersPlugin.h"

using namespace Qvist;

bool OthersPlugin::rootlessActivation() {
    pending("rootlessActivation");
    return false;
}

void OthersPlugin::onPrePrintDepartmentCode(SmartPtr<XUL::GUI>) { pending("onPrePrintDepartmentCode"); }
void OthersPlugin::onPrePrintLdapServer(SmartPtr<XUL::GUI>) { pending("onPrePrintLdapServer"); }
void OthersPlugin::onPrePrintProjectCode(SmartPtr<XUL::GUI>) { pending("onPrePrintProjectCode"); }
void OthersPlugin::onImportClicked(EventArg<XUL::Button>) { pending("onImportClicked"); }
void OthersPlugin::onExportClicked(EventArg<XUL::Button>) { pending("onExportClicked"); }
void OthersPlugin::onImportPapers(ImportExportEventArg) { pending("onImportPapers"); }
void OthersPlugin::onRestoreAllDefaultsClicked(EventArg<XUL::Button>) { pending("onRestoreAllDefaultsClicked"); }
void OthersPlugin::onLeftBoxRestoreDefaults(EventArg<XUL::Button>) { pending("onLeftBoxRestoreDefaults"); }
void OthersPlugin::onIDPrintClicked(EventArg<XUL::Button>) { pending("onIDPrintClicked"); }

void OthersPlugin::onDepartmentCodeFeatureChanged(ModelSelectionChange&) { pending("onDepartmentCodeFeatureChanged"); }
void OthersPlugin::onProjectCodeFeatureChanged(ModelSelectionChange&) { pending("onProjectCodeFeatureChanged"); }
void OthersPlugin::onNickNameFeatureChanged(ModelSelectionChange&) { pending("onNickNameFeatureChanged"); }
void OthersPlugin::onOptionToggled(EventArg<XUL::Toggle>) { pending("onOptionToggled"); }
void OthersPlugin::onDepartmentCodeTextChanged(SmartPtr<XUL::TextChangeEventArg>) {
    pending("onDepartmentCodeTextChanged");
}
void OthersPlugin::onProjectCodeTextChanged(SmartPtr<XUL::TextChangeEventArg>) { pending("onProjectCodeTextChanged"); }
void OthersPlugin::onJobSnmpFeatureChanged(ModelSelectionChange&) { pending("onJobSnmpFeatureChanged"); }
void OthersPlugin::onJobSnmpEnableChanged(ModelEnableChange&) { pending("onJobSnmpEnableChanged"); }
void OthersPlugin::onOptionFeatureChanged(ModelSelectionChange&) { pending("onOptionFeatureChanged"); }
void OthersPlugin::onPageShown(RawPtr<XUL::Visible>) { pending("onPageShown"); }
void OthersPlugin::onPagePreAccept(SmartPtr<XUL::PreAcceptEventArg>) { pending("onPagePreAccept"); }
