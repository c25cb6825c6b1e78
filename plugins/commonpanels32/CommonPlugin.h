// The x86 hosts' common plug-in: it takes part in the plug-in life cycle under the name of its
// package and, in the document property sheet ("DocProp", when enabled) and in "PDC", keeps a
// reference to the host's widget tree. It adds nothing to the tree.
#pragma once
#include "core/SmartPtr.h"
#include "model/UIPlugin.h"
#include "ui/xul/GUI.h"

#include <string>

namespace Qvist::XUL {

class CommonPlugin : public UIPlugin {
public:
    CommonPlugin(Host& host, const std::string& name, PropertyManager& settings,
                 SmartPtr<Services::Library> library);
    ~CommonPlugin() override;

    void create() override {}
    void initialise() override {}
    // Keeps the tree (releasing one kept before) in "PDC", or in "DocProp" when enabled.
    void configureUI(SmartPtr<GUI> gui) override;

    SmartPtr<GUI> gui;
};

} // namespace Qvist::XUL
