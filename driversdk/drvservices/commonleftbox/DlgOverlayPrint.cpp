/*
 * Sets the OK button afresh from each text change event.
 */
#include "commonleftbox/DlgOverlayPrint.h"

namespace Qvist {

void DlgOverlayPrint::onTextChange(SmartPtr<XUL::TextChangeEventArg> event) {
    setOkDlgButtonEnable(!event->value.empty());
}

} // namespace Qvist
