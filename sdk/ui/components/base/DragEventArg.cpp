/*
 * Hands the sender to the EventArg base; Visible is included because the header only
 * forward-declares it.
 */
#include "ui/components/base/DragEventArg.h"

#include "ui/components/base/Visible.h"

namespace Qvist::XUL {

DragEventArg::DragEventArg(SmartPtr<Visible> sender) : EventArg<Visible>(sender) {}
DragEventArg::~DragEventArg() = default;

} // namespace Qvist::XUL
