// A separately built document embedded as a panel; its widgets are found through it.
#pragma once
#include "ui/components/containers/Panel.h"
#include "ui/xul/GUI.h"

#include <string>

namespace Qvist::XUL {

class DocumentRef : public Panel {
public:
    // The GUI must be built; a GUI without a root leaves the reference empty.
    DocumentRef(SmartPtr<Toolkit> toolkit, SmartPtr<GUI> gui);
    ~DocumentRef() override;

    // Among the embedded document's own ids only.
    SmartPtr<Visible> findComponent(const std::wstring& id) const;

protected:
    SmartPtr<GUI> gui;
};

} // namespace Qvist::XUL
