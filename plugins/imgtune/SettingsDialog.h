// The advanced image-quality settings dialog of one profile: "dlg_iqsetting" (a tab panel with
// the basic, colour-management, colour balance and image attribute pages) for colour models,
// "dlg_monoiqsetting" (black balance and image attributes) for monochrome ones. Every user
// action is a transition on the host at once and the controls follow the model's signals; the
// visit is bracketed by a model savepoint that OK commits and Cancel rolls back. On OK the
// model's values go into the profile, or into the working copy that the caller stores as a new
// profile.
//
// A local of the tab's settings-button handler: construction opens the document and wires it,
// run shows it, destruction ends every connection.
#pragma once
#include "ModelSavepointGuard.h"

#include "core/EventArg.h"
#include "core/SignalTarget.h"
#include "core/SmartPtr.h"
#include "model/ModelEnableChange.h"
#include "model/ModelSelectionChange.h"
#include "properties/Property.h"
#include "properties/PropertyManager.h"
#include "ui/components/base/Visible.h"
#include "ui/components/buttons/Button.h"
#include "ui/components/buttons/Toggle.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/lists/DefaultListData.h"
#include "ui/components/lists/ListDataEventArg.h"
#include "ui/components/range/ScrollBar.h"
#include "ui/components/tabs/TabPanel.h"
#include "ui/components/text/TextChangeEventArg.h"
#include "ui/xul/GUI.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Qvist {
class UIHost;
namespace State {
class Transition;
}
} // namespace Qvist

namespace Qvist::XUL {

class SettingsDialog : public SignalTarget {
public:
    SettingsDialog(UIHost& host, Property& profile, Property& workingCopy, PropertyManager& pluginSettings,
                   bool adminContext);
    ~SettingsDialog() override;
    SettingsDialog(const SettingsDialog&) = delete;
    SettingsDialog& operator=(const SettingsDialog&) = delete;

    // Pushes the profile's values into the model, lays the dialog out and shows it modally;
    // the saved-as-profile and accepted flags. Nothing for a document that did not open.
    std::pair<bool, bool> run();

    // Set by the caller before run.
    bool readOnly = false;
    std::wstring suggestedName;

    // ---- The OK step and the dialog's end (SettingsDialog.cpp) ----
    void onPreAccept(SmartPtr<PreAcceptPanel> panel);
    void onOverwriteOK();
    void onOverwriteCancel();
    void onQueryCancel(EventArg<TabPanel> event);
    void onHelpClick(EventArg<TabPanel> event);
    void onMonoOKClick(SubDialogEventArg& event);
    void onCancelClick(SubDialogEventArg& event);
    void onMonoHelpClick(SubDialogEventArg& event);

    // ---- Naming, combo boxes, check boxes, layouts (SettingsDialogHandlers.cpp) ----
    void showProfileName();
    void updateOkButton();
    void layoutColourProfiles();
    void setProfileImage(const std::wstring& id, const std::wstring& name);
    void updateGroupEnabling(std::string group);
    void layoutBlackOverPrint();
    void applyValue(std::string name, std::string value);
    void fillProfileCombo(SmartPtr<ComboBox> combo, std::vector<std::wstring> names);
    void restoreDefaults(std::vector<std::string>& names);

    void userToggledSaveSettings(EventArg<Toggle> event);
    void userChangedName(SmartPtr<TextChangeEventArg> event);
    void userChangedSelection(EventArg<ComboBox> event);
    void userChangedColourProfile(EventArg<ComboBox> event);
    void userToggledCheckBox(EventArg<Toggle> event);
    void userToggledProfileSource(EventArg<Toggle> event);
    void userToggledPureBlack(EventArg<Toggle> event);
    void userToggledBlackOverPrint(EventArg<Toggle> event);
    void userToggledBalanceDetail(EventArg<Toggle> event);
    void userToggledSharpness(EventArg<Toggle> event);

    void onModelShowAdvancedProfileChange(ModelSelectionChange& change);
    void onModelComboBoxChange(ModelSelectionChange& change);
    void onModelColourProfileChange(ModelSelectionChange& change);
    void onModelAdvancedProfileChange(ModelSelectionChange& change);
    void onModelPureBlackChange(ModelSelectionChange& change);
    void onModelBlackOverPrintChange(ModelSelectionChange& change);
    void onModelCheckBoxChange(ModelSelectionChange& change);
    void onModelSaveSettingsEnable(ModelEnableChange& change);
    void onModelResolutionEnable(ModelEnableChange& change);
    void onModelSharpnessOnEnable(ModelEnableChange& change);
    void onModelAutoTrappingEnable(ModelEnableChange& change);
    void onModelPostscriptOverPrintEnable(ModelEnableChange& change);
    void onModelRedSealModeEnable(ModelEnableChange& change);
    void onModelRedSealModeSupportEnable(ModelEnableChange& change);

    // ---- Value sliders, restore buttons, colour-profile lists (SettingsDialogValues.cpp) ----
    void userChangedValueText(SmartPtr<TextChangeEventArg> event);
    void userMovedSlider(EventArg<ScrollBar> event);
    void onModelValueChange(ModelSelectionChange& change);
    void setSliderFromValue(const std::wstring& id, const std::string& valueText);
    void userClickedStepAll(EventArg<Button> event);
    void userClickedRestoreDefaultBasic(EventArg<Button> event);
    void userClickedRestoreDefaultBalance(EventArg<Button> event);
    void userClickedRestoreDefaultAttributes(EventArg<Button> event);
    void userClickedAdvRestoreDefault(EventArg<Button> event);
    void userClickedRestoreDefaultMono(EventArg<Button> event);
    void userClickedBalanceDetailEdit(EventArg<Button> event);
    void showStoredProfileList(SmartPtr<ComboBox> combo, const std::string& listNode);
    void onProfileListDataChange(ListDataEventArg event);
    void refreshDeviceProfileLists();
    void userClickedAdvUpdate(EventArg<Button> event);

    SmartPtr<GUI> getGUI() const { return gui_; }

private:
    // ---- Construction (SettingsDialog.cpp) ----
    void constructMono();
    void constructColour();
    void findControls(const std::vector<const wchar_t*>& ids);
    void connectModel();
    void setInitialState();
    bool autoTrappingShown();
    bool redSealSupported();
    bool deviceListsReachable();
    bool deviceListsMissing();

    // ---- Helpers (SettingsDialogHandlers.cpp) ----
    template <class W = Visible> SmartPtr<W> control(const std::wstring& id) const {
        const auto it = controls_.find(id);
        return it == controls_.end() ? SmartPtr<W>() : SmartPtr<W>(it->second);
    }
    std::string model(const char* feature) const;
    bool largeFamily() const;
    bool largeColourProfileFamily() const;
    void apply(SmartPtr<State::Transition> transition, bool keepUnchanged);
    void applyOne(const std::string& name, const PropertyValue& value);
    void setEnabled(const std::vector<const wchar_t*>& ids, bool enabled);
    void setShown(const std::vector<const wchar_t*>& ids, bool shown);
    void setChecked(const std::wstring& id, bool checked);
    bool isChecked(const std::wstring& id) const;
    std::wstring nameText() const;
    std::wstring selectedTypeId() const;
    size_t profileCount() const;
    // The items of "ImageQualityType", null without the box; whether a list has an item of the id
    // (setHidden and setState by id throw for one it lacks).
    SmartPtr<DefaultListData> typeItems() const;
    static bool hasItem(DefaultListData& items, const std::wstring& id);
    void copyModelValuesInto(Property& target, const Property& names);
    void toggleMemory(EventArg<Toggle>& event, const char* feature, const wchar_t* combo, std::wstring& memory);
    void enableWhenBothOptions(const char* feature, bool hideOnCv3);
    void setBalanceSliders(bool on);
    void showHelpTopic(const char* key);

    // The four colour-profile lists: combo id, stored list node, fixed entries, device list.
    struct ProfileList {
        const wchar_t* combo;
        const char* node;
        size_t fixed;
        int deviceList;
    };
    static const ProfileList kProfileLists[4];
    void connectProfileList(const ProfileList& list);
    const ProfileList* profileListOf(const ListData& data) const;

    std::wstring openingType_;
    bool balanceEdited_ = false;
    bool savedAsProfile_ = false;
    bool accepted_ = false;
    UIHost& host_;
    Property& profile_;
    Property& workingCopy_;
    bool overwriteConfirmed_ = false;
    PropertyManager& pluginSettings_;
    SmartPtr<GUI> gui_;
    SmartPtr<TabPanel> root_;
    std::map<std::wstring, SmartPtr<Visible>> controls_;
    std::wstring pureBlackMemory_ = L"Auto";
    std::wstring blackOverPrintMemory_ = L"Text_Graphics";
    std::vector<std::string> colourManagementList_;
    std::vector<std::string> basicList_;
    std::vector<std::string> colourBalanceList_;
    std::vector<std::string> imageAttributeList_;
    std::vector<std::string> monoList_;
    bool adminContext_;
    bool monochrome_ = false;
    ModelSavepointGuard savepoint_;
};

} // namespace Qvist::XUL
