// The choice of a template just before a job prints.
#include "OneTouchPlugin.h"

namespace Qvist {

void OneTouchPlugin::onPrePrintGuiBuilt(SmartPtr<XUL::GUI>) {}

} // namespace Qvist
