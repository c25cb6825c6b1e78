/*
 * Takes a document from its parts to a widget tree, with the loader as the state: it exists from
 * construction until a build succeeds, and its absence is what isBuilt reports. The loader enters
 * ids through addId and looks them up through findComponent while it builds. Parent and child GUIs
 * know each other by pointers that own nothing, which the constructor, leaveParent and the
 * destructor keep in step.
 */
#include "ui/xul/GUI.h"

#include "core/BackingStore.h"
#include "ui/builders/ContainerBuilders.h"
#include "ui/components/Toolkit.h"
#include "ui/components/base/Visible.h"
#include "ui/xul/XULDocLoader.h"

namespace Qvist::XUL {

GUI::GUI(SmartPtr<Toolkit> kit, const std::wstring& guiName, RawPtr<GUI> parentGui)
    : toolkit(kit), name(guiName), parent(parentGui) {
    if (parent) {
        parent->subDialogs[name] = this;
        parent->children_.insert(this);
    }
    loader = new Services::XULDocLoader(this);
}

GUI::~GUI() {
    leaveParent();
    built.disconnectAll();
    // Children that outlive this GUI lose their way back to it and to its root.
    for (GUI* child : children_) {
        // Otherwise the child's own destructor would reach into this GUI through leaveParent.
        child->parent = RawPtr<GUI>();
        if (child->root && root && child->root->getParent().get() == root.get())
            child->root->setParent(RawPtr<Visible>());
    }
    ids.clear();
    subDialogs.clear();
}

SmartPtr<Toolkit> GUI::getToolkit() const {
    return toolkit;
}

void GUI::leaveParent() {
    if (!parent)
        return;
    auto it = parent->subDialogs.find(name);
    // A later GUI of the same name may hold the entry by now, and must keep it.
    if (it != parent->subDialogs.end() && it->second.get() == this)
        parent->subDialogs.erase(it);
    parent->children_.erase(this);
    parent = RawPtr<GUI>();
}

void GUI::refuseNewParts() const {
    if (isBuilt())
        throw GUIAlreadyBuilt("You cannot add new parts to the document after the GUI is built");
}

void GUI::addDocumentPart(SmartPtr<BackingStore> part) {
    refuseNewParts();
    loader->addDocumentPart(part);
}

void GUI::addDocumentPart(const std::wstring& url) {
    refuseNewParts(); // before the address is resolved
    addDocumentPart(toolkit->getURLResolver().resolve(url));
}

void GUI::addDocumentPart(const wchar_t* url) {
    addDocumentPart(std::wstring(url));
}

void GUI::build() {
    if (isBuilt())
        throw GUIAlreadyBuilt("You cannot build this GUI again");
    XUL::startDocumentBuild();
    // A throw here leaves the loader in place, so the GUI still counts as not built. Without a
    // main part the root is null, yet the GUI counts as built.
    root = loader->build();
    // Dropped before the signal, so that slots of built can already call getRoot.
    loader = SmartPtr<Services::XULDocLoader>();
    built.emit(SmartPtr<GUI>(this));
}

SmartPtr<Visible> GUI::getRoot() {
    if (!isBuilt())
        throw GUINotBuilt("You cannot get the root component until the GUI is built");
    return root;
}

void GUI::show() {
    if (!isBuilt())
        throw GUINotBuilt("You cannot show the GUI until the GUI is built");
    if (root)
        root->show();
}

SmartPtr<Visible> GUI::findComponent(const std::wstring& id) const {
    auto it = ids.find(id);
    if (it == ids.end() || it->second.alive.expired())
        return SmartPtr<Visible>();
    return SmartPtr<Visible>(it->second.widget.get());
}

void GUI::addId(const std::wstring& id, RawPtr<Visible> widget) {
    // A repeated id replaces the earlier entry. A null widget gets an empty watch, which counts as
    // expired, so findComponent answers null for it.
    ids[id] = Entry{widget, widget ? widget->lifeWatch() : std::weak_ptr<const void>()};
}

SmartPtr<GUI> GUI::findSubDialog(const std::wstring& dialogName) const {
    auto it = subDialogs.find(dialogName);
    return it == subDialogs.end() ? SmartPtr<GUI>() : SmartPtr<GUI>(it->second.get());
}

SmartPtr<GUI> GUI::openSubDialog(const std::wstring& url) {
    auto previous = subDialogs.find(url);
    // Remembered now, because the new GUI's constructor overwrites the entry for this url.
    const RawPtr<GUI> replaced = previous == subDialogs.end() ? RawPtr<GUI>() : previous->second;
    SmartPtr<GUI> dialog;
    try {
        dialog = new GUI(toolkit, url, this);
        dialog->addDocumentPart(url);
        dialog->build();
    } catch (...) {
        // The failed GUI left the table with its release; the one it replaced returns.
        dialog = SmartPtr<GUI>();
        // The replaced dialog may have been released meanwhile, so it returns only if children_
        // still lists its address.
        if (replaced && children_.count(replaced.get()))
            subDialogs[url] = replaced;
        throw;
    }
    if (root && dialog->root)
        dialog->root->setParent(root.get());
    return dialog;
}

} // namespace Qvist::XUL
