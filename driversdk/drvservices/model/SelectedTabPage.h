// Whether a driver tab is the page the user is on: the tab plug-ins answer the sheet's help
// request only for their own page.
#pragma once
#include "core/SmartPtr.h"
#include "ui/xul/GUI.h"

#include <string>

namespace Qvist {

// True when the GUI's root is a tab panel whose selected page has the id; false without a GUI,
// for another root and for a selection outside the pages.
bool isSelectedTabPage(SmartPtr<XUL::GUI> gui, const std::wstring& id);

} // namespace Qvist
