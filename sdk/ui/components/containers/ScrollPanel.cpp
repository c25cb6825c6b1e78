#include "ui/components/containers/ScrollPanel.h"

#include "ui/components/layout/BoxLayout.h"

#include <algorithm>

namespace Qvist::XUL {

ScrollPanel::ScrollPanel(SmartPtr<Toolkit> toolkit) : Container(toolkit) {
    layout = new VBox(0);
}

void ScrollPanel::setPanelSize(const Dimension& size) {
    panelSize = size;
    if (isRealised())
        peer->setSize(panelSize);
}

void ScrollPanel::setPanelSize(int width, int height) {
    setPanelSize(
        Dimension(static_cast<uint32_t>(std::max(width, 0)), static_cast<uint32_t>(std::max(height, 0))));
}

void ScrollPanel::realise() {
    peer = constructPeer("ScrollPanel");
    Container::realise();
}

Dimension ScrollPanel::getMinimumSize() {
    const Dimension bar = Visible::getMinimumSize();
    return Dimension(Container::getMinimumSize().width + bar.width, bar.height);
}

Dimension ScrollPanel::getPreferredSize() {
    const Dimension content = Container::getPreferredSize();
    return Dimension(content.width + Visible::getMinimumSize().width, content.height);
}

Dimension ScrollPanel::getAvailableSize() {
    return Dimension(subtractOrZero(Visible::getAvailableSize().width, kScrollBarRoom),
                     Container::getPreferredSize().height);
}

} // namespace Qvist::XUL
