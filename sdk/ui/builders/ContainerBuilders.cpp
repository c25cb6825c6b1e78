/*
 * Turns the container elements of a XUL document into widgets. Most builders create a widget with
 * the loader's toolkit, apply the element's attributes and then call buildChildren, which sends
 * the child elements back through the toolkit's element builder, so the tree is built by
 * recursion. Two pieces of state live across that recursion: the loader's current radio group,
 * which is set while a group's children are built, and the per-thread record of embedded
 * documents, which stops cycles and runaway nesting. Both are held by scope objects, so an
 * exception from a nested build unwinds them too.
 */
#include "ui/builders/ContainerBuilders.h"

#include "core/TextConv.h"
#include "ui/builders/GenericAttributes.h"
#include "ui/components/Toolkit.h"
#include "ui/components/buttons/Button.h"
#include "ui/components/buttons/RadioGroup.h"
#include "ui/components/containers/GroupBox.h"
#include "ui/components/containers/Panel.h"
#include "ui/components/containers/ScrollPanel.h"
#include "ui/components/dialogs/DocumentRef.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/components/tabs/TabPage.h"
#include "ui/components/tabs/TabPanel.h"
#include "services/URLResolver.h"
#include "ui/xul/GUI.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Qvist::XUL {

using namespace ElementAttributes;

namespace {

SmartPtr<Visible> buildElement(const ElementLoader& loader, const Element& child) {
    return loader->getToolkit()->getElementBuilder().build(loader, child);
}

// The generic attributes, then the container's layout, alignment and packing.
void applyContainerAttributes(const ElementLoader& loader, const Element& node,
                              SmartPtr<Container> container) {
    setGenericAttributes(loader, container, node);
    setContainerAttributes(loader, container, node);
}

// A container filled from its element: attributes, then children.
SmartPtr<Visible> fill(const ElementLoader& loader, const Element& node, SmartPtr<Container> container) {
    applyContainerAttributes(loader, node, container);
    buildChildren(loader, node, *container);
    return container;
}

// A container with a caption: attributes, its "label", then children.
template <class Captioned>
SmartPtr<Visible> fillCaptioned(const ElementLoader& loader, const Element& node,
                                SmartPtr<Captioned> container) {
    applyContainerAttributes(loader, node, container);
    if (node->containsAttr("label"))
        container->setLabel(wideText(*node, "label"));
    buildChildren(loader, node, *container);
    return container;
}

// The addresses of the embedded documents being built on this thread, outermost first, and how
// many the current top-level build has embedded.
class DocumentsInBuild {
public:
    // The checks come before any change to the shared state. A constructor that throws never runs
    // its destructor, so a refused address must not have been pushed, or the stack would keep an
    // entry that nobody pops.
    explicit DocumentsInBuild(const std::wstring& href) {
        if (!Services::isChromeAddress(href))
            throw Services::XULDocLoaderError("Document address is not a chrome address: " + narrow(href));
        // Searches the documents still open, not those already finished. A document that embeds
        // the same address twice side by side passes, while A embedding B embedding A is refused
        // at the second A.
        if (std::find(open_.begin(), open_.end(), href) != open_.end())
            throw Services::XULDocLoaderError("Document refers back to itself: " + narrow(href));
        // Tested before the push: with 16 documents open the next one throws, so the sixteenth
        // level is the deepest that builds.
        if (open_.size() >= kMaxDocumentDepth)
            throw Services::XULDocLoaderError("Documents nested too deep: " + narrow(href));
        if (embedded_ >= kMaxEmbeddedDocuments)
            throw Services::XULDocLoaderError("Too many embedded documents: " + narrow(href));
        // Counts up and is not taken back by the destructor, since it bounds the total and not the
        // depth. With a limit of 256, the 257th embedded document throws even if the earlier ones
        // are finished.
        ++embedded_;
        open_.push_back(href);
    }
    // Scope objects end in reverse order of creation, so the last entry is the one this object
    // pushed. Copying is deleted because a copy would pop a second entry.
    ~DocumentsInBuild() { open_.pop_back(); }
    DocumentsInBuild(const DocumentsInBuild&) = delete;
    DocumentsInBuild& operator=(const DocumentsInBuild&) = delete;

    static void startBuild() {
        // With a document still open this is a nested build, and a reset here would give each
        // embedded document a fresh allowance.
        if (open_.empty())
            embedded_ = 0;
    }

private:
    static thread_local std::vector<std::wstring> open_;
    static thread_local size_t embedded_;
};

thread_local std::vector<std::wstring> DocumentsInBuild::open_;
thread_local size_t DocumentsInBuild::embedded_ = 0;

// The loader's radio group while a "radiogroup" element is built; the enclosing one after.
class OpenRadioGroup {
public:
    // Radios built while this object lives find the new group through the loader's getRadioGroup
    // and attach themselves to it in buildRadio.
    explicit OpenRadioGroup(ElementLoader loader) : loader_(std::move(loader)) {
        loader_->setRadioGroup(new RadioGroupV2());
    }
    ~OpenRadioGroup() { loader_->setRadioGroup(nullptr); }
    OpenRadioGroup(const OpenRadioGroup&) = delete;
    OpenRadioGroup& operator=(const OpenRadioGroup&) = delete;

private:
    ElementLoader loader_;
};

} // namespace

void startDocumentBuild() {
    DocumentsInBuild::startBuild();
}

void buildChildren(ElementLoader loader, Element node, Container& container) {
    for (size_t i = 0; i < node->getNumChildren(); ++i) {
        Element child = node->getChild(i);
        // Skips nodes that are not elements, such as the whitespace between tags.
        if (!isElement(*child))
            continue;
        // A builder may give no widget, as buildDocumentRef does without "href"; the element then
        // leaves no gap and its siblings are still built.
        if (SmartPtr<Visible> widget = buildElement(loader, child))
            container.addChild(widget);
    }
}

SmartPtr<Visible> buildDialogElement(ElementLoader loader, Element node, SmartPtr<Dialog> dialog) {
    // The result is the same dialog seen as a Visible, so it is dropped and the typed pointer is
    // used for the title.
    fill(loader, node, dialog);
    if (node->containsAttr("title"))
        dialog->setTitle(wideText(*node, "title"));
    return dialog;
}

SmartPtr<Visible> buildDialog(ElementLoader loader, Element node) {
    return buildDialogElement(loader, node, new Dialog(loader->getToolkit(), DialogCloseAction::Close));
}

SmartPtr<Visible> buildModalDialog(ElementLoader loader, Element node) {
    return buildDialogElement(loader, node, new ModalDialog(loader->getToolkit()));
}

SmartPtr<Visible> buildSubDialog(ElementLoader loader, Element node) {
    SmartPtr<SubDialog> dialog(new SubDialog(loader->getToolkit()));
    buildDialogElement(loader, node, dialog);
    const std::string buttons = node->containsAttr("buttons") ? node->getAttr("buttons").toString() : "";
    // Every label that is present is passed with the same "buttons" text, and the attribute's name
    // tells setButton which button it belongs to. An absent label makes no call.
    for (const char* name : {"buttonlabelaccept", "buttonlabelcancel", "buttonlabelhelp"})
        if (node->containsAttr(name))
            dialog->setButton(buttons, name, wideText(*node, name));
    return dialog;
}

SmartPtr<Visible> buildDocumentRef(ElementLoader loader, Element node) {
    if (!node->containsAttr("href"))
        return nullptr;
    const std::wstring href = wideText(*node, "href");
    SmartPtr<GUI> gui;
    {
        // The guard must cover build(), where nested references are met, and ends with this block,
        // so that a later sibling may embed the same address again.
        DocumentsInBuild guard(href);
        gui = new GUI(loader->getToolkit(), href, nullptr);
        gui->addDocumentPart(href);
        gui->build();
    }
    SmartPtr<DocumentRef> reference(new DocumentRef(loader->getToolkit(), gui));
    // The attributes go to the reference that wraps the embedded GUI. Child elements of the
    // referring node are not built, as the content comes from the document.
    applyContainerAttributes(loader, node, reference);
    return reference;
}

SmartPtr<Visible> buildTabPanel(ElementLoader loader, Element node) {
    SmartPtr<TabPanel> panel(new TabPanel(loader->getToolkit()));
    if (node->containsAttr("applybuttonhidden"))
        panel->hideApplyNowButton(node->getAttr("applybuttonhidden").toBool());
    // The panel's own width and height are read once and handed to its pages as their actual size.
    Dimension pageSize;
    readSize(*node, pageSize);
    for (size_t i = 0; i < node->getNumChildren(); ++i) {
        Element child = node->getChild(i);
        // Other child elements are passed over without a warning, since the panel takes nothing
        // but pages.
        if (!isElement(*child) || child->getName() != "tabpage")
            continue;
        SmartPtr<TabPage> page = buildElement(loader, child);
        // Null when the element gave no widget or one that is not a tab page; the remaining pages
        // are still added.
        if (!page) {
            warn("tabpage is not a tab page in xul doc\n");
            continue;
        }
        page->setActualSize(pageSize);
        panel->addPage(page);
    }
    return panel;
}

SmartPtr<Visible> buildTabPage(ElementLoader loader, Element node) {
    return fillCaptioned(loader, node, SmartPtr<TabPage>(new TabPage(loader->getToolkit())));
}

SmartPtr<Visible> buildGroupBox(ElementLoader loader, Element node) {
    return fillCaptioned(loader, node, SmartPtr<GroupBox>(new GroupBox(loader->getToolkit())));
}

SmartPtr<Visible> buildScrollPanel(ElementLoader loader, Element node) {
    SmartPtr<ScrollPanelV2> panel(new ScrollPanelV2(loader->getToolkit()));
    applyContainerAttributes(loader, node, panel);
    if (node->containsAttr("border"))
        panel->setBorderSetting(isTrue(*node, "border"));
    buildChildren(loader, node, *panel);
    return panel;
}

SmartPtr<Visible> buildBox(ElementLoader loader, Element node) {
    return fill(loader, node, new Panel(loader->getToolkit()));
}

SmartPtr<Visible> buildPanelButton(ElementLoader loader, Element node) {
    // The button is filled as a container, so its content comes from child elements. The "label"
    // and "image" handling of buildButtonElement is not used here.
    return fill(loader, node, new Button(loader->getToolkit()));
}

SmartPtr<Visible> buildRadioGroup(ElementLoader loader, Element node) {
    // Must be created before any child is built and outlive both returns below, because the radios
    // look the group up during their own build.
    OpenRadioGroup group(loader);
    std::vector<Element> children;
    for (size_t i = 0; i < node->getNumChildren(); ++i)
        if (isElement(*node->getChild(i)))
            children.push_back(node->getChild(i));
    // Text nodes are already filtered out, so whitespace around a single child does not count.
    // That child is returned without a panel around it, and the group element's own attributes are
    // not applied. With no children at all, the result is an empty panel.
    if (children.size() == 1)
        return buildElement(loader, children.front());
    return fill(loader, node, new Panel(loader->getToolkit()));
}

} // namespace Qvist::XUL
