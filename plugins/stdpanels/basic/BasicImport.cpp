// The refresh of the custom paper entries after a configuration import. It is connected by the
// set-up and does nothing yet.
#include "basic/BasicPlugin.h"

using namespace Qvist;

void BasicPlugin::onSettingsImported(ImportExportEventArg) {
    pending("onSettingsImported");
}
