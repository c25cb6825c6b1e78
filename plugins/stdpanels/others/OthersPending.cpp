// The Others tab's handlers whose work is still to be built: each tells the probe that it ran.
#include "others/OthersPlugin.h"

using namespace Qvist;

void OthersPlugin::onImportPapers(ImportExportEventArg) {
    pending("onImportPapers");
}
