// One user-interface document: it collects the document parts, builds them once into a tree of
// widget models, keeps the table from element ids to widgets and opens sub-dialogs as child
// GUIs. The GUI owns its root widget (and through it the tree); it owns neither the widgets of
// its id table, nor its sub-dialogs (their callers do), nor its parent.
#pragma once
#include "core/Exceptions.h"
#include "core/RefCount.h"
#include "core/Signal.h"
#include "core/SmartPtr.h"
#include "ui/components/Forward.h"

#include <map>
#include <memory>
#include <set>
#include <string>

namespace Qvist {
class BackingStore;
}

namespace Qvist::XUL {

QV_DECLARE_EXCEPTION(GUIAlreadyBuilt, "GUIAlreadyBuilt");
QV_DECLARE_EXCEPTION(GUINotBuilt, "GUINotBuilt");

class GUI : public RefCount {
public:
    // Raised once, at the end of build, when every id, tab order and context menu is resolved.
    Signal<SmartPtr<GUI>> built;

    // A GUI with a parent is entered in the parent's sub-dialogs under `name`.
    GUI(SmartPtr<Toolkit> toolkit, const std::wstring& name, RawPtr<GUI> parent);
    ~GUI() override;
    GUI(const GUI&) = delete;
    GUI& operator=(const GUI&) = delete;

    // The main part first, then overlays; only before build.
    void addDocumentPart(SmartPtr<BackingStore> part);
    void addDocumentPart(const std::wstring& url);
    void addDocumentPart(const wchar_t* url);
    // Builds the widget tree once (unrealised) and raises built.
    void build();
    SmartPtr<Visible> getRoot();
    // Shows the root (a dialog runs its window); nothing without a root.
    void show();

    // The widget registered last under exactly this id in this GUI; null for an id never
    // registered and for a widget released since.
    SmartPtr<Visible> findComponent(const std::wstring& id) const;
    void addId(const std::wstring& id, RawPtr<Visible> widget);

    SmartPtr<GUI> findSubDialog(const std::wstring& name) const;
    // A child GUI built from the document at `url`, its root parented to this GUI's root. A
    // failure reaches the caller and leaves the sub-dialogs as they were.
    SmartPtr<GUI> openSubDialog(const std::wstring& url);

    RawPtr<GUI> getParent() const { return parent; }
    SmartPtr<Toolkit> getToolkit() const;
    const std::wstring& getName() const { return name; }
    bool isBuilt() const { return !loader; }

private:
    struct Entry {
        RawPtr<Visible> widget;
        std::weak_ptr<const void> alive;
    };

    void leaveParent();
    // Throws once the GUI is built.
    void refuseNewParts() const;

    SmartPtr<Toolkit> toolkit;
    SmartPtr<Visible> root;
    std::wstring name;
    RawPtr<GUI> parent;
    SmartPtr<Services::XULDocLoader> loader;
    std::map<std::wstring, Entry> ids;
    std::map<std::wstring, RawPtr<GUI>> subDialogs;
    // Every child still alive, also those whose entry a later one with the same name took.
    std::set<GUI*> children_;
};

} // namespace Qvist::XUL
