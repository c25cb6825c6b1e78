#include "ui/components/base/MouseEventArg.h"

#include "ui/components/base/Visible.h"

namespace Qvist::XUL {

MouseEventArg::MouseEventArg(SmartPtr<Visible> sender) : EventArg<Visible>(sender) {}
MouseEventArg::MouseEventArg(const MouseEventArg&) = default;
MouseEventArg& MouseEventArg::operator=(const MouseEventArg&) = default;
MouseEventArg::~MouseEventArg() = default;

} // namespace Qvist::XUL
