// The image-quality tab plug-in: the tab's widgets, its settings preview and common left box, where
// its profile files live, and the image-quality settings of print tickets. Nothing is read or
// looked up at construction: the widget references stay empty until the tab is built, so a
// plug-in that is never shown touches no widget.
#pragma once
#include "ImageQualityListData.h"
#include "commonleftbox/CommonLeftBox.h"
#include "core/File.h"
#include "core/SmartPtr.h"
#include "host/Host.h"
#include "core/EventArg.h"
#include "model/DrvUIPlugin.h"
#include "model/ImportExportEventArg.h"
#include "model/LoadProfileEventArg.h"
#include "model/ModelEnableChange.h"
#include "model/ModelSelectionChange.h"
#include "previews/BitmapPreview.h"
#include "properties/PropertyManager.h"
#include "services/Library.h"
#include "ticket/PTPlugin.h"
#include "ui/components/buttons/Button.h"
#include "ui/components/buttons/CheckBox.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/lists/RichList.h"
#include "ui/components/range/ScrollBar.h"
#include "ui/components/statics/Separator.h"
#include "ui/components/statics/StaticImage.h"
#include "ui/components/tabs/TabPanel.h"
#include "ui/components/text/IntegerTextBox.h"
#include "ui/xul/GUI.h"

#include <string>

class ImageQualityPlugin : public Qvist::DrvUIPlugin, public Qvist::PTPlugin {
public:
    // Called by createPlugin only.
    ImageQualityPlugin(Qvist::Host& host, const std::string& name, Qvist::PropertyManager& settings,
                       Qvist::SmartPtr<Qvist::Services::Library> library);
    ~ImageQualityPlugin() override;

    void create() override {}
    void initialise() override {}

    // ---- Print tickets (ImageQualityTicket.cpp) ----
    // The fragment "chrome://imagequality/content/schema_imgquality.xml", read anew on every call.
    Qvist::SmartPtr<Qvist::Dom::INode> getSchema() override;
    // A "psk:PrintTicket" element holding the image-quality features of the settings at the
    // level. The settings are only read, except that the ticket-only "RedSealFeature" and
    // "AutoTrappingFeature" are removed from them at the end.
    Qvist::SmartPtr<Qvist::Dom::INode> convertPMtoPT(Qvist::Property& settings,
                                                     Qvist::PTLevel level) override;
    // Sets the settings the ticket carries, and those derived from them; the others keep their
    // values.
    void convertPTtoPM(Qvist::SmartPtr<Qvist::Dom::INode> ticket, Qvist::Property& settings) override;

    // ---- Profiles (ImageQualityProfileDefaults.cpp) ----
    // The printer-data value that mirrors the working profile file: "imagequality" and the
    // output language.
    std::wstring printerDataValueName() const;
    // The identifier of the first profile row shown with the name (or, for colour models with
    // downloaded user data, with the name and "_G"); empty when none.
    std::wstring findProfileId(const std::wstring& label);
    // Replaces, in the target (all profiles of a colour model, "General_Mono" of a monochrome
    // one), the entries the printer's defaults file also holds: a colour model's in the profile
    // the file names ("General_BW" for a black-and-white or twin colour file). Adds nothing.
    void applyPrinterDefaults(Qvist::Property& target);

    // ---- Profile operations (ImageQualityProfileOperations.cpp) ----
    // The profile of that identifier in the list's profiles (created empty when missing).
    Qvist::Property& profileNode(const std::wstring& id);
    // Sets the model's values to the profile's in one transition, with "ImageQualityProfile" its
    // name; monochrome models apply only "General_Mono". Under "XPS" the custom RGB profile is
    // "-1" outside the large colour-profile family or for a profile of the printer's profiles.
    void applyProfile(const std::wstring& id);
    // Merges the package's monochrome profile into the list (unless the model's profile is
    // "General Black and White") with the model-family adjustments; nothing is applied or saved.
    void loadMonochromeDefaults();
    // Copies the model's direct monochrome settings into "General_Mono".
    void storeMonochromeProfile();
    // Writes the profiles when the sheet may: from the control panel or in "PDC" mode.
    void saveProfileFile();

    // ---- List handlers (ImageQualityListHandlers.cpp) ----
    // An option of "ImageQualityType" enabled or not: the rows of that type available,
    // unavailable or (advanced profiles a PCL XL model cannot use) hidden.
    void onProfileTypeEnabled(Qvist::ModelEnableChange& change);
    // "ShowAdvancedProfile": shows or hides the advanced rows; turning it off while the default
    // advanced profile is applied applies "General".
    void onShowAdvancedProfileChanged(Qvist::ModelSelectionChange& change);
    // "Color": the general profile of the new colour mode shown, applied and selected, the rows
    // of other types unavailable in black and white.
    void onColourModeChanged(Qvist::ModelSelectionChange& change);
    // "ImageQualityProfile": selects the row of the profile of that name.
    void onCurrentProfileChanged(Qvist::ModelSelectionChange& change);
    // A row of the list chosen: its profile applied.
    void onProfileListSelection(Qvist::XUL::ListDataEventArg event);
    // A driver settings profile applied: when the selected profile carries the model's profile
    // name, the model's values go into the entries it has, a user profile is stored again and
    // the file saved; otherwise the selection is announced again.
    void onProfileLoaded(Qvist::LoadProfileEventArg event);
    // The sheet cancelled: the list's edits since the sheet opened are reverted and saved.
    void onSheetCancel(Qvist::EventArg<Qvist::XUL::TabPanel> event);
    // The sheet accepted: the monochrome profile taken from the model, the edits kept, saved.
    void onSheetAccept(Qvist::EventArg<Qvist::XUL::TabPanel> event);
    // A configuration imported: the profiles read again from the working file (the package's
    // copy when it holds none) and the settings corrected.
    void onConfigurationImported(Qvist::ImportExportEventArg event);
    // A configuration exported with user data: every profile into the user-data folder.
    void onConfigurationExport(Qvist::ImportExportEventArg event);
    // The confirmed delete of the selected user profile (a built-in row or an empty slot is
    // refused): the list is marked for undo once, the profile removed, the file saved and
    // "General" applied.
    void deleteSelectedProfile();

    // ---- Settings dialog (ImageQualitySettingsButton.cpp) ----
    // A settings button clicked: the advanced settings dialog on the chosen profile
    // ("General_BW" in black and white or twin colour, "General_Mono" on monochrome models); a
    // profile saved under a new name is stored, selected and applied, and an accepted dialog
    // saves the profile file.
    void onSettingsButton(Qvist::EventArg<Qvist::XUL::Button> click);
    // The localised name of the first free user slot ("$IDS_ICT_SETTINGS<n>;"); empty when all
    // twenty are taken.
    std::wstring nextSettingsName();

    // The tab's widgets, found by control id when the tab is built.
    Qvist::SmartPtr<Qvist::XUL::RichList> profileList;
    Qvist::SmartPtr<Qvist::XUL::Button> monoSettingsButton;
    Qvist::SmartPtr<Qvist::XUL::Button> settingsButton;
    Qvist::SmartPtr<Qvist::XUL::Button> deleteButton;
    Qvist::SmartPtr<Qvist::XUL::ComboBox> halftoneCombo;
    Qvist::SmartPtr<Qvist::XUL::CheckBox> smoothingCheck;
    Qvist::SmartPtr<Qvist::XUL::CheckBox> thinLinesCheck;
    Qvist::SmartPtr<Qvist::XUL::CheckBox> blackTextCheck;
    Qvist::SmartPtr<Qvist::XUL::ComboBox> resolutionCombo;
    Qvist::SmartPtr<Qvist::XUL::CheckBox> darknessOnCheck;
    Qvist::SmartPtr<Qvist::XUL::IntegerTextBox> darknessText;
    Qvist::SmartPtr<Qvist::XUL::ScrollBar> darknessScroll;
    Qvist::SmartPtr<Qvist::XUL::StaticImage> darknessImage;
    Qvist::SmartPtr<Qvist::XUL::Separator> darknessSeparator;
    // The profile list model, made when the profiles are first loaded.
    Qvist::SmartPtr<ImageQualityListData> listData;
    // The document the tab lives in, given to configureUI.
    Qvist::SmartPtr<Qvist::XUL::GUI> gui;
    Qvist::BitmapPreview preview;
    Qvist::CommonLeftBox leftBox;
    // An undo mark has been set on the profile list's properties since the sheet opened.
    bool listMarked = false;
    // The model's "MonochromeModel" is "True".
    bool monochromeModel = false;
    // Shown from the control panel, or "UIMode" is "PDC": only then are profile files written
    // and user profiles deletable.
    bool adminContext = false;
    // The folder of the per-model profile files.
    Qvist::File settingsFolder;
    // The model's "OutputPDL": the printer-data copy of the profile file is "imagequality" and it.
    std::wstring outputPdlSuffix;
    // The model is one of the eco thin-line models, whose monochrome profile turns thin lines on.
    bool thinLinesByDefault = false;
    // The configuration value "orvelle.pdc.modified" exists and is true.
    bool pdcModified = false;

private:
    // Copies the working profile file into the printer's data when "PostPrintDefaultEvent" is
    // "True"; a refused write is logged.
    void mirrorProfileFile();
};
