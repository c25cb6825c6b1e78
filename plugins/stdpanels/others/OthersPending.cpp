// The Others tab's handlers whose work is still to be built: each tells the probe that it ran.
#include "others/OthersPlugin.h"

using namespace Qvist;

bool OthersPlugin::rootlessActivation() {
    pending("rootlessActivation");
    return false;
}

void OthersPlugin::onPrePrintDepartmentCode(SmartPtr<XUL::GUI>) {
    pending("onPrePrintDepartmentCode");
}
void OthersPlugin::onPrePrintLdapServer(SmartPtr<XUL::GUI>) {
    pending("onPrePrintLdapServer");
}
void OthersPlugin::onPrePrintProjectCode(SmartPtr<XUL::GUI>) {
    pending("onPrePrintProjectCode");
}
void OthersPlugin::onImportClicked(EventArg<XUL::Button>) {
    pending("onImportClicked");
}
void OthersPlugin::onExportClicked(EventArg<XUL::Button>) {
    pending("onExportClicked");
}
void OthersPlugin::onImportPapers(ImportExportEventArg) {
    pending("onImportPapers");
}
void OthersPlugin::onRestoreAllDefaultsClicked(EventArg<XUL::Button>) {
    pending("onRestoreAllDefaultsClicked");
}
void OthersPlugin::onLeftBoxRestoreDefaults(EventArg<XUL::Button>) {
    pending("onLeftBoxRestoreDefaults");
}
