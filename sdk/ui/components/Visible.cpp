/*
 * Defines the destructor out of line, so the header only declares it.
 */
#include "ui/components/Visible.h"

namespace Qvist::XUL {

Visible::~Visible() = default;

} // namespace Qvist::XUL
