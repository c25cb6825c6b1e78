#include "ui/components/containers/GroupBox.h"

#include "ui/components/layout/BoxLayout.h"
#include "ui/components/peers/GroupBoxPeer.h"

#include <algorithm>

namespace Qvist::XUL {

namespace {

Dimension largerOf(const Dimension& a, const Dimension& b) {
    return Dimension(std::max(a.width, b.width), std::max(a.height, b.height));
}

} // namespace

GroupBox::GroupBox(SmartPtr<Toolkit> toolkit) : Container(toolkit) {
    layout = new VBox(0);
}

void GroupBox::setLabel(const std::wstring& value) {
    label = value;
    if (SmartPtr<GroupBoxPeer> groupPeer = peer)
        groupPeer->setLabel(toolkit->getLocalise().localiseString(label));
}

void GroupBox::realise() {
    peer = constructPeer("GroupBox");
    setLabel(label);
    Container::realise();
}

Dimension GroupBox::getMinimumSize() {
    return largerOf(Container::getMinimumSize(), Visible::getMinimumSize());
}

Dimension GroupBox::getPreferredSize() {
    return largerOf(Container::getPreferredSize(), Visible::getPreferredSize());
}

std::wstring GroupBox::getAttribute(const std::wstring& key) {
    if (key == L"caption")
        return label;
    return Container::getAttribute(key);
}

void GroupBox::setAttribute(const std::wstring& key, const std::wstring& value) {
    if (key == L"caption")
        setLabel(value);
    else
        Container::setAttribute(key, value);
}

} // namespace Qvist::XUL
