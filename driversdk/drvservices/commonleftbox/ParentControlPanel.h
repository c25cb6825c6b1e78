// Whether a property sheet was opened from the Control Panel rather than from an application:
// the top-level window above one of its widgets has a window class whose name holds
// "StubWindow". Settings an administrator makes there are the printer's shared ones.
#pragma once
#include "core/SmartPtr.h"

#include <string>

namespace Qvist {

class Host;
namespace XUL {
class Visible;
}

// The widget with the id in the host's GUI, for an administrator only; false when the widget
// or its window is missing.
bool isParentControlPanel(Host& host, const std::wstring& id);
// The control itself, for an administrator only when `administratorOnly` is true.
bool isParentControlPanel(SmartPtr<XUL::Visible> control, bool administratorOnly);

} // namespace Qvist
