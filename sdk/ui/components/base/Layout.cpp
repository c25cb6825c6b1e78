/*
 * Defines the destructor out of line, apart from the layout interface.
 */
#include "ui/components/base/Layout.h"

namespace Qvist::XUL {

Layout::~Layout() = default;

} // namespace Qvist::XUL
