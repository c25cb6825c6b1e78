// The drawer paper settings dialog: the paper size, type and attribute each paper source holds
// and "OverrideDPS". Every choice runs at once as a transition on the host's model; the dialog
// keeps the values from before each property's first change in its own undo store, which OK
// forgets and Cancel puts back. On the first opening the drawers get the region's size, or the
// XML customisation's values.
#pragma once
#include "DeviceDialogHandlers.h"

#include "core/EventArg.h"
#include "ui/components/buttons/Button.h"
#include "ui/components/buttons/Toggle.h"
#include "ui/components/lists/ComboBox.h"

#include <array>
#include <string>
#include <vector>

namespace Qvist {

// A paper source of the dialog: the prefix of its three features and the id of its label.
struct DrawerSource {
    const char* name;
    const wchar_t* label;
};
// The sources in the dialog's order.
extern const std::array<DrawerSource, 7> kDrawerSources;

namespace XUL {
class SubDialogEventArg;
}

class DevDrawerSettings : public DeviceDialogHandlers {
public:
    // `settings` is the device settings plug-in's, kept and not used.
    DevDrawerSettings(UIHost* host, SmartPtr<XUL::GUI> ownerGui, PropertyManager* settings);
    // The handlers connected through the widget-handler base go while the whole dialog stands.
    ~DevDrawerSettings() override { disconnectAll(); }

    // Opens the dialog over the owner GUI, wires it and runs it to its end.
    void show();

    void onModelSelection(ModelSelectionChange& change);
    void onPaperSelected(EventArg<XUL::ComboBox> event);
    void onOverrideToggled(EventArg<XUL::Toggle> event);
    void onRestoreDefaults(EventArg<XUL::Button> event);
    // One transition of the tree's values of the dialog's properties, through the undo store.
    void applyDrawerDefaults(const Property& defaults);
    void onOK(XUL::SubDialogEventArg& event);
    void onCancel(XUL::SubDialogEventArg& event);

    // ---- The lists (DevDrawerSettingsLists.cpp) ----
    // Appends the printer's custom forms to the four drawer size lists.
    void addCustomForms();
    void onModelEnable(ModelEnableChange& change);
    void relabelPaperTypes();

    PropertyManager& undoStore() { return m_workingSettings; }
    std::vector<std::string> drawerProperties;

private:
    std::string modelValue(const std::string& feature);
    void connectFeatures();
    void firstTimeDefaults();
    // Runs one transition of name = value pairs through the undo store.
    void runEdit(SmartPtr<State::Transition> transition, bool includeNoOps);

    SmartPtr<XUL::GUI> ownerGui_;
    PropertyManager* pluginSettings_;
};

} // namespace Qvist
