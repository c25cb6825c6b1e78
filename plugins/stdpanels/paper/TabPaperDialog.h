// The tab paper dialog and the user's tab paper settings: the stock loaded for tab paper, the
// tab's extension and shift (micrometres) and the unit the user works in, remembered apart for
// each tab kind ("A4Tab", "LetterTab"), so that switching between the kinds brings back the
// values last used for that kind. The dialog edits the settings of one kind and hands them to
// the model in one transition on OK.
#pragma once
#include "core/RefCount.h"
#include "core/SignalTarget.h"
#include "core/SmartPtr.h"
#include "paper/TabPaperFiles.h"
#include "properties/PropertyManager.h"
#include "ui/components/buttons/Toggle.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/statics/Label.h"
#include "ui/components/text/FloatTextBox.h"
#include "ui/xul/GUI.h"

#include <string>

namespace Qvist {

class UIHost;

class TabPaperDialog : public RefCount, public SignalTarget {
public:
    TabPaperDialog(UIHost& host, SmartPtr<XUL::GUI> parent, bool reset);
    ~TabPaperDialog() override;

    // The defaults, then (unless `reset`) the shared file and this application's file over them.
    void loadSettings(bool reset);
    // The whole store to the shared file from an administrator's Control Panel sheet, otherwise
    // to this application's file.
    void saveSettings();
    // The model's four tab paper features into the store under `kind`.
    void copyFromModel(const std::string& kind);
    // Runs the dialog for `kind` modally; nothing when its document does not open.
    void show(const std::string& kind);

    // The settings of every kind; a node per kind.
    PropertyManager& store() { return store_; }

private:
    // A length box and the micrometres it shows, so that an untouched length keeps its value.
    struct LengthField {
        SmartPtr<XUL::FloatTextBox> box;
        double micrometres = 0;
        std::wstring shownText;
    };

    void writeDefaults();
    void copyInitialSettingsToModel();
    void applyManufacturerPreset(const std::string& manufacturer, const std::string& kind);
    void updateManufacturerControls();
    void fillValues();
    void setMilliMeterRanges();
    void setInchRanges();
    void showLength(LengthField& field, double micrometres, double perUnit);
    double enteredLength(const LengthField& field, double perUnit) const;
    void switchUnit(double fromPerUnit, double toPerUnit);
    Property& current(const char* child) { return store_[kind_][child]; }

    void onManufacturerChanged(EventArg<XUL::ComboBox> event);
    void onInchSelected(EventArg<XUL::Toggle> event);
    void onMilliMeterSelected(EventArg<XUL::Toggle> event);
    void onOk(XUL::SubDialogEventArg& event);
    void onCancel(XUL::SubDialogEventArg& event);

    UIHost& host_;
    SmartPtr<XUL::GUI> parentGUI_;
    SmartPtr<XUL::GUI> dialogGUI_;
    PropertyManager store_;
    TabPaperFiles files_;
    std::string kind_;
    std::wstring savedManufacturer_;
    std::wstring savedShift_;
    std::wstring savedExtension_;
    std::wstring savedUnits_;
    SmartPtr<XUL::ComboBox> manufacturerList_;
    LengthField extension_;
    LengthField shift_;
    SmartPtr<XUL::Toggle> inchToggle_;
    SmartPtr<XUL::Toggle> milliMeterToggle_;
    SmartPtr<XUL::Label> extensionRangeLabel_;
    SmartPtr<XUL::Label> shiftRangeLabel_;
};

} // namespace Qvist
