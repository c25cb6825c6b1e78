#include "ui/components/dialogs/DocumentRef.h"

#include "ui/components/layout/BoxLayout.h"

namespace Qvist::XUL {

DocumentRef::DocumentRef(SmartPtr<Toolkit> toolkit, SmartPtr<GUI> document) : Panel(toolkit), gui(document) {
    layout = new VBox(0);
    if (gui)
        if (SmartPtr<Visible> root = gui->getRoot())
            addChild(root);
}

DocumentRef::~DocumentRef() = default;

SmartPtr<Visible> DocumentRef::findComponent(const std::wstring& id) const {
    return gui ? gui->findComponent(id) : SmartPtr<Visible>();
}

} // namespace Qvist::XUL
