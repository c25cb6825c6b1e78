// Whether a driver page's property sheet was opened from the printer's control panel: the
// outermost window above the page then has a window class whose name holds "StubWindow". Tab
// plug-ins choose with it which file their extra settings live in; the answer is no
// authorisation (a right is checked where the action is taken).
#pragma once
#include "core/SmartPtr.h"
#include "ui/components/base/Visible.h"

#include <string>

namespace Qvist {

class Host;

// With `adminRequired`, false unless the user may administer the computer.
bool isParentControlPanel(SmartPtr<XUL::Visible> widget, bool adminRequired);
// Requires an administrator.
bool isParentControlPanel(SmartPtr<XUL::Visible> widget);
// The widget of the host's GUI under `id`; false while the host has no GUI. Requires an
// administrator.
bool isParentControlPanel(Host& host, std::wstring id);

} // namespace Qvist
