// The UI plug-in base with ready-made slots: a combo-box choice becomes a settings change of
// the feature the combo box is named after; the other handlers are there to be connected and
// do nothing.
#pragma once
#include "core/EventArg.h"
#include "model/ModelEnableChange.h"
#include "model/ModelSelectionChange.h"
#include "model/UIPlugin.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/text/TextChangeEventArg.h"

namespace Qvist {

class DrvUIPlugin : public UIPlugin {
public:
    DrvUIPlugin(Host& host, const std::string& name, PropertyManager& settings,
                SmartPtr<Services::Library> library);

    // Runs one transition: the combo box's id = the id of the chosen item. Throws the standard
    // bad cast when the host is not a UI host.
    void userChangedComboBox(EventArg<XUL::ComboBox> arg);
    void userChangedTextBox(SmartPtr<XUL::TextChangeEventArg>) {}
    void modelComboBoxChanged(ModelSelectionChange&) {}
    void modelEnableComboBoxChanged(ModelEnableChange&) {}
    void modelRichListChanged(ModelSelectionChange&) {}
    void modelTextBoxChanged(ModelSelectionChange&) {}
};

// What the device settings panel tells a plug-in that is one: "Plugin.Enabled" or
// "Plugin.Disabled" when the user switches it.
class PluginCallback : public virtual RefCount {
public:
    PluginCallback() = default;
    virtual Property notify(std::string& event, Property& arguments) = 0;
};

} // namespace Qvist
