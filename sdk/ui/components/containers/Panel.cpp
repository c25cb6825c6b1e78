#include "ui/components/containers/Panel.h"

namespace Qvist::XUL {

Panel::Panel(SmartPtr<Toolkit> toolkit) : Container(toolkit) {}

void Panel::realise() {
    peer = constructPeer("Panel");
    Container::realise();
}

} // namespace Qvist::XUL
