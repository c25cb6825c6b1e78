// The Others tab plug-in of the document property sheet: SNMP communication and its settings,
// the link to the device's web pages, version information, toner save, blank pages, letterhead,
// duplex adjustment, job retention, the LDAP server, the tab the sheet opens on, the nickname
// with the department and project codes, ID print, configuration export and import, custom
// paper sizes and restoring all defaults. At print time it adds no page, only the department
// code, LDAP server and project code prompts. It changes settings only through the host's
// transitions; controls never write settings.
#pragma once
#include "commonleftbox/CommonLeftBox.h"
#include "kvtc/snmp/DevicePorts.h"
#include "core/EventArg.h"
#include "core/SmartPtr.h"
#include "model/ImportExportEventArg.h"
#include "model/ModelEnableChange.h"
#include "model/ModelSelectionChange.h"
#include "model/UIHost.h"
#include "model/UIPlugin.h"
#include "paper/FormsListData.h"
#include "previews/BitmapPreview.h"
#include "properties/Transition.h"
#include "core/File.h"
#include "services/Archive.h"
#include "services/Library.h"
#include "ui/components/base/Visible.h"
#include "ui/components/buttons/Button.h"
#include "ui/components/buttons/CheckBox.h"
#include "ui/components/buttons/RadioButton.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/statics/Label.h"
#include "ui/components/tabs/PreAcceptEventArg.h"
#include "ui/components/tabs/TabPanel.h"
#include "ui/components/text/TextBox.h"
#include "ui/components/text/TextChangeEventArg.h"
#include "ui/xul/GUI.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class OthersPlugin : public Qvist::UIPlugin {
public:
    OthersPlugin(Qvist::Host& host, const std::string& name, Qvist::PropertyManager& settings,
                 Qvist::SmartPtr<Qvist::Services::Library> library);
    ~OthersPlugin() override;

    void create() override {}
    void initialise() override {}
    // "DocProp" and "PDC" (the latter even when disabled): adds the page and connects the
    // set-up; "PrePrint": connects the prompts the configuration asks for, unless the job was
    // cancelled.
    void configureUI(Qvist::SmartPtr<Qvist::XUL::GUI> gui) override;
    // Whether the print-time prompts must run.
    bool rootlessActivation() override;
    std::string getName() const override { return "others"; }

    // ---- Set-up (OthersSetup.cpp) ----
    void onGUIBuilt(Qvist::SmartPtr<Qvist::XUL::GUI> gui);

    // ---- Control handlers (OthersHandlers.cpp, OthersDevicePage.cpp) ----
    void onComboSelected(Qvist::EventArg<Qvist::XUL::ComboBox> event);
    void onComboFeatureChanged(Qvist::ModelSelectionChange& change);
    void onDefaultTabChanged(Qvist::ModelSelectionChange& change);
    void filterCodeCharacters(Qvist::SmartPtr<Qvist::XUL::TextChangeEventArg> event);
    void onNickNameChanged(Qvist::SmartPtr<Qvist::XUL::TextChangeEventArg> event);
    void onLetterHeadToggled(Qvist::EventArg<Qvist::XUL::Toggle> event);
    void onLetterHeadModeChanged(Qvist::ModelSelectionChange& change);
    void onBlankPagesEnableChanged(Qvist::ModelEnableChange& change);
    void onDuplexAdjustmentEnableChanged(Qvist::ModelEnableChange& change);
    void onDuplexAdjustmentSupportChanged(Qvist::ModelEnableChange& change);
    void onSnmpCommunicationToggled(Qvist::EventArg<Qvist::XUL::Toggle> event);
    void onSnmpSettingsClicked(Qvist::EventArg<Qvist::XUL::Button> event);
    void onVersionInfoClicked(Qvist::EventArg<Qvist::XUL::Button> event);
    void onDevicePageClicked(Qvist::EventArg<Qvist::XUL::Button> event);
    void onDevicePageClicked(Qvist::EventArg<Qvist::XUL::Label> event);
    void onCustomPaperClicked(Qvist::EventArg<Qvist::XUL::Button> event);
    void onHelp(Qvist::EventArg<Qvist::XUL::TabPanel> event);
    // The printer's custom forms the model family accepts, as a new list.
    Qvist::SmartPtr<Qvist::FormsListData> buildCustomFormsList(Qvist::UIHost& host);
    // A list over `forms`, with icons when the configuration supports user data.
    Qvist::SmartPtr<Qvist::FormsListData> makeFormsList(std::vector<Qvist::Form> forms);

    // ---- User and code fields, page shown and saving (OthersFields.cpp, OthersSaving.cpp) ----
    void onDepartmentCodeFeatureChanged(Qvist::ModelSelectionChange& change);
    void onProjectCodeFeatureChanged(Qvist::ModelSelectionChange& change);
    void onNickNameFeatureChanged(Qvist::ModelSelectionChange& change);
    void onOptionToggled(Qvist::EventArg<Qvist::XUL::Toggle> event);
    void onDepartmentCodeTextChanged(Qvist::SmartPtr<Qvist::XUL::TextChangeEventArg> event);
    void onProjectCodeTextChanged(Qvist::SmartPtr<Qvist::XUL::TextChangeEventArg> event);
    void onJobSnmpFeatureChanged(Qvist::ModelSelectionChange& change);
    void onJobSnmpEnableChanged(Qvist::ModelEnableChange& change);
    void onOptionFeatureChanged(Qvist::ModelSelectionChange& change);
    void onPageShown(Qvist::RawPtr<Qvist::XUL::Visible> page);
    void onPagePreAccept(Qvist::SmartPtr<Qvist::XUL::PreAcceptEventArg> event);

    // ---- Print-time prompts (OthersPrePrint.cpp) ----
    // Whether the department code must be asked for: the device's verdict, unless a
    // black-and-white job on a device that prints black free waives it.
    bool isDepartmentCodeNeeded();
    void onPrePrintDepartmentCode(Qvist::SmartPtr<Qvist::XUL::GUI> gui);
    void onPrePrintLdapServer(Qvist::SmartPtr<Qvist::XUL::GUI> gui);
    void onPrePrintProjectCode(Qvist::SmartPtr<Qvist::XUL::GUI> gui);

    // ---- Configuration export and import, restoring defaults, ID print ----
    // ---- Configuration import (OthersImport.cpp) ----
    void onImportClicked(Qvist::EventArg<Qvist::XUL::Button> event);
    void onImportConfirmed(Qvist::XUL::SubDialogEventArg& event);
    // ---- Configuration export (OthersExport.cpp) ----
    void onExportClicked(Qvist::EventArg<Qvist::XUL::Button> event);
    // True when the export may write the file (it does not exist, or the user agreed).
    bool confirmOverwrite(const Qvist::File& file);
    void onOverwriteAccepted(Qvist::XUL::SubDialogEventArg&) { overwriteConfirmed = true; }
    void onOverwriteCancelled(Qvist::XUL::SubDialogEventArg&) { overwriteConfirmed = false; }
    // Adds the PDL's folder of the base folder (in "PDC" mode the base folder, once, without the
    // target) and records what it added.
    void addPdlFolderToArchive(const Qvist::File& name, const Qvist::File& base,
                               Qvist::SmartPtr<Qvist::Services::Archive> archive, const Qvist::File& target,
                               std::vector<Qvist::File>& added);
    void onImportPapers(Qvist::ImportExportEventArg event);
    // ---- Restoring defaults (OthersRestore.cpp) ----
    // Asks first; a refusal stops the click's later handlers.
    void onRestoreAllDefaultsClicked(Qvist::EventArg<Qvist::XUL::Button> event);
    void onRestoreConfirmed(Qvist::XUL::SubDialogEventArg&) { restoreConfirmed = true; }
    void restoreAllDefaults();
    void onLeftBoxRestoreDefaults(Qvist::EventArg<Qvist::XUL::Button> event);
    void onIDPrintClicked(Qvist::EventArg<Qvist::XUL::Button> event);
    void onIDPrintDialogOK(Qvist::XUL::SubDialogEventArg& event);

    Qvist::SmartPtr<Qvist::XUL::GUI> gui;
    std::map<std::string, Qvist::SmartPtr<Qvist::XUL::ComboBox>> comboBoxes;
    std::map<std::string, Qvist::SmartPtr<Qvist::XUL::CheckBox>> checkBoxes;
    std::map<std::string, Qvist::SmartPtr<Qvist::XUL::Button>> buttons;
    std::map<std::string, Qvist::SmartPtr<Qvist::XUL::TextBox>> textBoxes;
    std::map<std::string, Qvist::SmartPtr<Qvist::XUL::Visible>> snmpControls;
    std::map<std::string, Qvist::SmartPtr<Qvist::XUL::Label>> labels;
    Qvist::SmartPtr<Qvist::XUL::RadioButton> letterHeadOffRadio;
    Qvist::SmartPtr<Qvist::XUL::RadioButton> letterHeadOnRadio;
    Qvist::SmartPtr<Qvist::XUL::RadioButton> letterHeadEnhanceRadio;
    Qvist::SmartPtr<Qvist::XUL::Button> importButton;
    Qvist::SmartPtr<Qvist::XUL::Button> exportButton;
    Qvist::SmartPtr<Qvist::XUL::Button> customPaperButton;
    Qvist::SmartPtr<Qvist::XUL::Button> snmpSettingsButton;
    std::wstring importLocation;
    Qvist::SmartPtr<Qvist::XUL::GUI> idPrintDialog;
    Qvist::BitmapPreview preview;
    std::unique_ptr<Qvist::CommonLeftBox> leftBox;
    Qvist::SmartPtr<Qvist::FormsListData> customForms;
    bool restoreConfirmed = false;
    bool overwriteConfirmed = false;
    bool parentIsControlPanel = false;
    std::wstring deviceAddress;

private:
    Qvist::UIHost& uiHost() { return dynamic_cast<Qvist::UIHost&>(getHost()); }
    Qvist::Model& model() { return *uiHost().model(); }
    // The model's value of `feature` as text (empty when it has none).
    std::string valueOf(const std::string& feature);
    std::string uiMode();
    // Applies the changes as one transition of the user's: unchanged values dropped, the sheet
    // marked changed.
    void apply(Qvist::SmartPtr<Qvist::State::Transition> transition);
    void apply(const std::string& feature, const std::string& value);
    // The widget of `gui` with this id as `T`; null when missing or of another kind.
    template <class T> Qvist::SmartPtr<T> find(const wchar_t* id) const {
        return gui ? Qvist::SmartPtr<T>(gui->findComponent(id)) : Qvist::SmartPtr<T>();
    }
    void hide(const wchar_t* id);

    // OthersFields.cpp: the printer's text value of this name; nothing when it has none or it
    // cannot be read.
    std::optional<std::wstring> printerText(const wchar_t* name);
    void showText(const char* box, const std::wstring& text);
    // The code of the box and its encoded form, as typed.
    void onCodeTyped(const char* box, const char* code, const char* encoded);
    // OthersPageShown.cpp: the address of the device's web pages; empty when none is known.
    std::wstring findDeviceAddress();
    // OthersSaving.cpp: the steps of the pre-accept.
    void clearOrEncodeCode(const char* code, const char* encoded, bool encryption);
    void commitCustomForms();
    bool acceptNickName(Qvist::XUL::PreAcceptEventArg& event);
    void storeSnmpSettings();

    // OthersRestore.cpp.
    // The printer's "ALIAS", else the Windows user name.
    std::wstring defaultNickName();
    void addRegionDefaults(Qvist::State::Transition& restore);
    void restoreCustomisedChoices(const Qvist::PropertyManager& customisation);
    void addDeviceSnmpDefaults(Qvist::State::Transition& restore);
    void applyPrintingDefaultsFile(Qvist::State::Transition& restore);

    // OthersImport.cpp.
    void showImportMessage(const std::wstring& text, const std::wstring& caption);
    void applyImportedSettings(const Qvist::File& document);
    // OthersExport.cpp.
    std::wstring configText(const char* key);
    void writeArchive(const Qvist::File& target, const Qvist::File& base,
                      const Qvist::PropertyManager& settings, std::vector<Qvist::File>& added);
    void removeExported(const Qvist::File& target, const std::vector<Qvist::File>& added);

    // OthersPrePrint.cpp.
    std::string storedCode(const char* code, const char* encoded);
    void setPopup(const char* flag, bool on);
    bool jobCancelled();
    // Shows `Dialog` until the device accepts the code or the job is cancelled, then stores the
    // device's encryption option and the encoded code.
    template <class Dialog>
    void askForCode(const char* code, const char* encoded,
                    bool (Qvist::DevicePorts::*check)(Qvist::MFPStatus&, const std::string&));

    // OthersIdPrint.cpp: the dialog's three lists and its size box; nothing when one is missing.
    struct IdPrintControls;
    std::optional<IdPrintControls> idPrintControls();

    // OthersSetup.cpp: the steps of the set-up that have rules of their own.
    void connectModelSignals();
    void setUpTextBoxes();
    bool setUpLetterHead(const std::string& modelSelection);
    void setUpProjectCode();
    void setUpLdap(const std::string& modelSelection);
    void setUpOptionBoxes();
    void setUpButtons();
    void setUpDeviceLink();
    void setUpPageSignals();
    void setUpSnmp();
    void fillDefaultTabList();
    void fillLdapList();
    void setUpIdPrint();
    void setUpJobRetention();
    void hideForZad();
    void applyLetterHeadCustomisation();
    // The device web page of `deviceAddress` in the user's browser, when `link` is enabled.
    void openDevicePage(Qvist::XUL::Visible& link);
};
