/*
 * Text setters for labels, descriptions and group boxes become log lines, each under the name of
 * the class that received the call.
 */
#include "ui/components/peers/headless/HeadlessLabelPeers.h"

#include "ui/components/containers/GroupBox.h"
#include "ui/components/statics/Description.h"
#include "ui/components/statics/Label.h"

namespace Qvist::XUL {

void HeadlessLabel::setLabel(const std::wstring& label) {
    traceText("Qvist::XUL::HeadlessLabel::setLabel", "label = %s\n", label);
}

void HeadlessLabel::setHref(bool href) {
    Trace trace("Qvist::XUL::HeadlessLabel::setHref");
    // Writes the word true or false, unlike traceFlag, which would write 1 or 0.
    info("setHref = %s\n", href ? "true" : "false");
}

HeadlessDescription::HeadlessDescription(RawPtr<Description> owner, SmartPtr<HeadlessPeer> parent)
    : HeadlessLabel(owner.get(), parent) {}

// Overrides the label's version so that the log tells a description from a label.
void HeadlessDescription::setLabel(const std::wstring& label) {
    traceText("Qvist::XUL::HeadlessDescription::setLabel", "label = %s\n", label);
}

void HeadlessGroupBox::setLabel(const std::wstring& label) {
    traceText("Qvist::XUL::HeadlessGroupBox::setLabel", "label = %s\n", label);
}

} // namespace Qvist::XUL
