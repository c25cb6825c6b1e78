#include "ui/components/peers/headless/HeadlessLabelPeers.h"

#include "ui/components/containers/GroupBox.h"
#include "ui/components/statics/Description.h"
#include "ui/components/statics/Label.h"

namespace Qvist::XUL {

HeadlessLabel::HeadlessLabel(RawPtr<Label> owner, SmartPtr<HeadlessPeer>) : HeadlessPeer(owner.get()) {
    Trace trace("Qvist::XUL::HeadlessLabel::HeadlessLabel");
}

HeadlessLabel::~HeadlessLabel() {
    Trace trace("Qvist::XUL::HeadlessLabel::~HeadlessLabel");
}

void HeadlessLabel::setLabel(const std::wstring& label) {
    Trace trace("Qvist::XUL::HeadlessLabel::setLabel");
    infoText("label = %s\n", label);
}

void HeadlessLabel::setHref(bool href) {
    Trace trace("Qvist::XUL::HeadlessLabel::setHref");
    info("setHref = %s\n", href ? "true" : "false");
}

HeadlessDescription::HeadlessDescription(RawPtr<Description> owner, SmartPtr<HeadlessPeer> parent)
    : HeadlessLabel(owner.get(), parent) {}

void HeadlessDescription::setLabel(const std::wstring& label) {
    Trace trace("Qvist::XUL::HeadlessDescription::setLabel");
    infoText("label = %s\n", label);
}

HeadlessGroupBox::HeadlessGroupBox(RawPtr<GroupBox> owner, SmartPtr<HeadlessPeer>)
    : HeadlessPeer(owner.get()) {
    Trace trace("Qvist::XUL::HeadlessGroupBox::HeadlessGroupBox");
}

HeadlessGroupBox::~HeadlessGroupBox() {
    Trace trace("Qvist::XUL::HeadlessGroupBox::~HeadlessGroupBox");
}

void HeadlessGroupBox::setLabel(const std::wstring& label) {
    Trace trace("Qvist::XUL::HeadlessGroupBox::setLabel");
    infoText("label = %s\n", label);
}

} // namespace Qvist::XUL
