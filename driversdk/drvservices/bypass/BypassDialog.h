// The confirmation that paper will be fed from the bypass tray, asked when the user's settings
// need that tray, until the user asks not to be asked again for the printer.
#pragma once
#include "core/SmartPtr.h"

namespace Qvist {

class UIHost;
namespace XUL {
class GUI;
}

// Shows "chrome://base/content/dlg_confirmbypass.xul" from `gui` unless the printer's data holds
// "DoNotShowBypassConfirm", settings are being loaded, or the bypass rule does not apply. With
// its toggle "bypass_noagain" on, the printer gets "DoNotShowBypassConfirm" 1. Errors of loading
// or building the dialog reach the caller.
void showBypassDialog(SmartPtr<XUL::GUI> gui, UIHost& host);

} // namespace Qvist
