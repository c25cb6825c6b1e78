#include "basic/BasicPlugin.h"

using namespace Qvist;

namespace {

// Where the common left box and the settings preview are built.
const char* const kLeftBoxContainer = "basic_common_leftbox";

} // namespace

// The set-up of the tab once the GUI is built; it works on the stored GUI.
void BasicPlugin::onGuiBuilt(SmartPtr<XUL::GUI>) {
    UIHost& host = uiHost();
    preview.setup(host, gui, kLeftBoxContainer);
    leftBox->setup(host, gui, kLeftBoxContainer);
}
