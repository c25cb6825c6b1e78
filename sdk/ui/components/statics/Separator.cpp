#include "ui/components/statics/Separator.h"

namespace Qvist::XUL {

Separator::Separator(SmartPtr<Toolkit> toolkit) : Visible(toolkit) {
    margins = Margins(0, 5, 3, 5);
}

} // namespace Qvist::XUL
