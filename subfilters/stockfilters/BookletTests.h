// Whether a job is printed as a booklet: its "_2SidePrinting" is "Booklet".
#pragma once
#include "core/SmartPtr.h"
#include "dom/ScopeNode.h"
#include "pipeline/Controller.h"

// On the controller's job node.
bool isBookletJob(Qvist::SmartPtr<Qvist::Controller> controller);
bool isNotBookletJob(Qvist::SmartPtr<Qvist::Controller> controller);
// On the given scope, whose look-up falls back through its scope parents.
bool isBookletScope(Qvist::SmartPtr<Qvist::Dom::ScopeNode> scope);
