/*
 * Defines the construction and destruction of peers that have nothing else to do: each step writes
 * one trace carrying the qualified name of the constructor or destructor. The owner goes to the
 * HeadlessPeer base, while the parent is accepted and left unused. The widget headers are included
 * so that each owner's class is complete where its pointer is handed to the base.
 */
#include "ui/components/peers/headless/HeadlessPlainPeers.h"

#include "ui/components/containers/Panel.h"
#include "ui/components/containers/ScrollPanel.h"
#include "ui/components/statics/Separator.h"
#include "ui/components/statics/Spacer.h"
#include "ui/components/pickers/LoadDialog.h"
#include "ui/components/pickers/SaveDialog.h"

namespace Qvist::XUL {

// The parent parameter has no name because nothing here reads it; it keeps the argument list that
// the factory's create uses for its peers.
HeadlessPanel::HeadlessPanel(RawPtr<Panel> owner, SmartPtr<HeadlessPeer>) : HeadlessPeer(owner.get()) {
    Trace trace("Qvist::XUL::HeadlessPanel::HeadlessPanel");
}

// The trace is written before the base class is torn down, since a destructor's body runs ahead of
// its bases' destructors.
HeadlessPanel::~HeadlessPanel() {
    Trace trace("Qvist::XUL::HeadlessPanel::~HeadlessPanel");
}

HeadlessScrollPanel::HeadlessScrollPanel(RawPtr<ScrollPanel> owner, SmartPtr<HeadlessPeer>)
    : HeadlessPeer(owner.get()) {
    Trace trace("Qvist::XUL::HeadlessScrollPanel::HeadlessScrollPanel");
}

HeadlessScrollPanel::~HeadlessScrollPanel() {
    Trace trace("Qvist::XUL::HeadlessScrollPanel::~HeadlessScrollPanel");
}

HeadlessSeparator::HeadlessSeparator(RawPtr<Separator> owner, SmartPtr<HeadlessPeer>)
    : HeadlessPeer(owner.get()) {
    Trace trace("Qvist::XUL::HeadlessSeparator::HeadlessSeparator");
}

HeadlessSeparator::~HeadlessSeparator() {
    Trace trace("Qvist::XUL::HeadlessSeparator::~HeadlessSeparator");
}

HeadlessSpacer::HeadlessSpacer(RawPtr<Spacer> owner, SmartPtr<HeadlessPeer>) : HeadlessPeer(owner.get()) {
    Trace trace("Qvist::XUL::HeadlessSpacer::HeadlessSpacer");
}

HeadlessSpacer::~HeadlessSpacer() {
    Trace trace("Qvist::XUL::HeadlessSpacer::~HeadlessSpacer");
}

HeadlessLoadDialog::HeadlessLoadDialog(RawPtr<LoadDialog> owner, SmartPtr<HeadlessPeer>)
    : HeadlessPeer(owner.get()) {
    Trace trace("Qvist::XUL::HeadlessLoadDialog::HeadlessLoadDialog");
}

HeadlessLoadDialog::~HeadlessLoadDialog() {
    Trace trace("Qvist::XUL::HeadlessLoadDialog::~HeadlessLoadDialog");
}

HeadlessSaveDialog::HeadlessSaveDialog(RawPtr<SaveDialog> owner, SmartPtr<HeadlessPeer>)
    : HeadlessPeer(owner.get()) {
    Trace trace("Qvist::XUL::HeadlessSaveDialog::HeadlessSaveDialog");
}

HeadlessSaveDialog::~HeadlessSaveDialog() {
    Trace trace("Qvist::XUL::HeadlessSaveDialog::~HeadlessSaveDialog");
}

} // namespace Qvist::XUL
