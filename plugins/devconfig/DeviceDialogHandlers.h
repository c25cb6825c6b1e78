// The handlers that keep a device dialog's feature widgets (a widget's id is its feature's name)
// in step with a settings model: selection changes become the widget's value, enable changes its
// enabled, visible or item-hidden state. A dialog derives from this base, which holds its GUI,
// its host and the dialog's own settings tree, and connects the handlers it needs.
#pragma once
#include "core/RefCount.h"
#include "core/SignalTarget.h"
#include "core/SmartPtr.h"
#include "core/TextConv.h"
#include "model/ModelEnableChange.h"
#include "model/ModelSelectionChange.h"
#include "model/UIHost.h"
#include "properties/PropertyManager.h"
#include "ui/xul/GUI.h"

#include <string>

namespace Qvist {

class DeviceDialogHandlers : public virtual RefCount, public virtual SignalTarget {
public:
    DeviceDialogHandlers(UIHost& host, SmartPtr<XUL::GUI> gui) : m_host(host), m_gui(std::move(gui)) {}
    ~DeviceDialogHandlers() override = default;

    // Selection changes.
    void onModelComboSelection(ModelSelectionChange& change);
    void onModelToggleSelection(ModelSelectionChange& change);
    void onModelBoldValue(ModelSelectionChange& change);
    // Enable changes: the option "Enable" stands for a combo box as a whole, "True" and "Show"
    // for a plug-in check box's enabled and visible state.
    void onModelComboEnable(ModelEnableChange& change);
    void onModelToggleEnable(ModelEnableChange& change);
    void onModelPluginEnable(ModelEnableChange& change);
    void onModelToggleEnableReset(ModelEnableChange& change);
    // Empties the dialog's own settings tree.
    void clearWorkingSettings();

    PropertyManager& workingSettings() { return m_workingSettings; }

protected:
    // Opens the document as a sub-dialog of `owner` and keeps it as the dialog's GUI; false,
    // with a Warning naming `dialogName` when it cannot be opened, when the document's root is
    // not a sub-dialog.
    bool openSubDialog(const SmartPtr<XUL::GUI>& owner, const wchar_t* document, const char* dialogName);

    // Runs "feature = value" as one transition of the host, marking the sheet changed.
    void runTransition(const std::string& feature, const PropertyValue& value);
    // The host model's value of the feature as text; empty when it holds none.
    std::string modelText(const std::string& feature) const;
    // The dialog's widget of that id and kind; null when missing or of another kind.
    template <class Kind> SmartPtr<Kind> widget(const std::string& id) const {
        return m_gui ? SmartPtr<Kind>(m_gui->findComponent(widen(id))) : SmartPtr<Kind>();
    }

    UIHost& m_host;
    SmartPtr<XUL::GUI> m_gui;
    // Values the dialog keeps for itself (the drawer dialog's store of values saved for undo).
    PropertyManager m_workingSettings;
};

} // namespace Qvist
