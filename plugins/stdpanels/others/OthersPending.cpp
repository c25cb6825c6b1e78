// The Others tab's handlers whose work is still to be built: each tells the probe that it ran.
#include "others/OthersPlugin.h"

using namespace Qvist;

void OthersPlugin::onImportClicked(EventArg<XUL::Button>) {
    pending("onImportClicked");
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
