// The element builders of dialogs, embedded documents, tab panels and pages, group boxes, scroll
// panels, boxes, panel buttons and radio groups. Each makes its widget with the loader's
// toolkit, applies the element's attributes and builds its child elements through the toolkit's
// registry.
#pragma once
#include "core/SmartPtr.h"
#include "dom/INode.h"
#include "ui/components/Forward.h"
#include "ui/xul/XULDocLoader.h"

namespace Qvist::XUL {

class Dialog;
class Container;

using ElementLoader = SmartPtr<Services::XULDocLoader>;
using Element = SmartPtr<Dom::INode>;

// How deep "documentref" elements may nest, counting each embedded document once.
constexpr size_t kMaxDocumentDepth = 16;
// How many documents one top-level build may embed through "documentref" elements, however they
// fan out: the depth bound alone lets 1.7 KB of documents embed tens of thousands.
constexpr size_t kMaxEmbeddedDocuments = 256;

// Starts the count of embedded documents when a build begins outside any "documentref" (a
// top-level build); the builds of embedded documents keep counting.
void startDocumentBuild();

// The shared body of the three dialog builders: attributes, children, then the title.
SmartPtr<Visible> buildDialogElement(ElementLoader loader, Element node, SmartPtr<Dialog> dialog);
// Builds the element's child elements in document order and adds each that gives a widget; text
// between elements is skipped.
void buildChildren(ElementLoader loader, Element node, Container& container);

SmartPtr<Visible> buildDialog(ElementLoader loader, Element node);
SmartPtr<Visible> buildModalDialog(ElementLoader loader, Element node);
SmartPtr<Visible> buildSubDialog(ElementLoader loader, Element node);
// Null for an element without "href"; an address that is not a chrome:// one, a document that
// refers back to one being built, nests deeper than kMaxDocumentDepth or goes past
// kMaxEmbeddedDocuments throws XULDocLoaderError before the address is read.
SmartPtr<Visible> buildDocumentRef(ElementLoader loader, Element node);
SmartPtr<Visible> buildTabPanel(ElementLoader loader, Element node);
SmartPtr<Visible> buildTabPage(ElementLoader loader, Element node);
SmartPtr<Visible> buildGroupBox(ElementLoader loader, Element node);
SmartPtr<Visible> buildScrollPanel(ElementLoader loader, Element node);
// "hbox", "vbox", "grid" and "stack": a panel whose layout the element's name chooses.
SmartPtr<Visible> buildBox(ElementLoader loader, Element node);
SmartPtr<Visible> buildPanelButton(ElementLoader loader, Element node);
// A panel of the group's children, or the widget of its only child.
SmartPtr<Visible> buildRadioGroup(ElementLoader loader, Element node);

} // namespace Qvist::XUL
