// The user paper types dialog: the names the user gives the ten user paper types and the ordinary
// paper types they are based on. Every edit runs at once as a transition under a savepoint of the
// host's model, which OK commits and Cancel rolls back. A type without a name shows its default
// name, and committing that same text stores nothing.
#pragma once
#include "DeviceDialogHandlers.h"

#include "core/EventArg.h"
#include "ui/components/buttons/Button.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/text/TextChangeEventArg.h"

#include <string>
#include <vector>

namespace Qvist {

namespace XUL {
class SubDialogEventArg;
}

class DevUserPaperTypeSettings : public DeviceDialogHandlers {
public:
    // `settings` is the device settings plug-in's, kept and not used.
    DevUserPaperTypeSettings(UIHost* host, SmartPtr<XUL::GUI> ownerGui, PropertyManager* settings);
    ~DevUserPaperTypeSettings() override { disconnectAll(); }

    void show();

    void onModelSelection(ModelSelectionChange& change);
    void onModelEnable(ModelEnableChange& change);
    void onBaseTypeSelected(EventArg<XUL::ComboBox> event);
    void onModelNameChange(ModelSelectionChange& change);
    void onNameCommitted(SmartPtr<XUL::TextChangeEventArg> event);
    void onRestoreDefaults(EventArg<XUL::Button> event);
    void onOK(XUL::SubDialogEventArg& event);
    void onCancel(XUL::SubDialogEventArg& event);

    // The localised default name of user type `name` ("UserType1").
    std::wstring defaultName(const std::string& name);

    std::vector<std::string> baseTypeProperties;
    std::vector<std::string> nameProperties;

private:
    // The name shown for a stored value: the value, or the default name when it is empty.
    std::wstring shownName(const std::string& name, const std::wstring& value);

    SmartPtr<XUL::GUI> ownerGui_;
    [[maybe_unused]] PropertyManager* pluginSettings_; // kept for the plug-in, read by nothing yet
};

} // namespace Qvist
