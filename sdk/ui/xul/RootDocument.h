// The built-in root document of a settings GUI: one empty driver tab panel with the id "tabs",
// 400 by 300, into which the plug-ins' documents put their pages.
#pragma once
#include "core/BackingStore.h"
#include "core/SmartPtr.h"

#include <string>

namespace Qvist::XUL {

// The document text, built once per process.
const std::string& rootTabPanelDocument();
// A new in-memory store holding the document, positioned at its start.
SmartPtr<BackingStore> rootTabPanelPart();

} // namespace Qvist::XUL
