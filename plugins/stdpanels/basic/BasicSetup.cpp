#include "basic/BasicPlugin.h"

using namespace Qvist;

// The set-up of the tab once the GUI is built: it works on the stored GUI.
void BasicPlugin::onGuiBuilt(SmartPtr<XUL::GUI>) {}
