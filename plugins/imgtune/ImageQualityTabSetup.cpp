// The image-quality tab coming to life: added to a property sheet by mode, its widgets found and
// its connections made once built, the print-time activation without a window, the reactions to
// a changed "MonochromeModel", and the delete button's confirmation.
#include "ImageQualityPlugin.h"

#include "ProfileModelQueries.h"

#include "core/TextConv.h"
#include "model/ConfigurationQueries.h"
#include "model/UIHost.h"
#include "properties/SettingText.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/components/tabs/TabPage.h"

#include <initializer_list>

using namespace Qvist;

namespace {

// The control of that id when it is of the widget class asked for; empty otherwise.
template <class Kind> SmartPtr<Kind> control(XUL::GUI& gui, const wchar_t* id) {
    // The cast is dynamic, so an id that the document gives to another widget class reads just
    // like a missing one. Code that uses the result has to test it first.
    return SmartPtr<Kind>(dynamic_cast<Kind*>(gui.findComponent(id).get()));
}

std::string uiMode(Host& host) {
    return settingText(host.getConfig()["UIMode"]);
}

// The families whose monochrome models keep the resolution choice.
bool keepsResolutionChoice(const std::string& family) {
    // The comparison is exact. "Lomaris" is not among the four and is named separately where
    // "PrintJob" is connected.
    return family == "Ferrow" || family == "Brevan" || family == "Hollet" || family == "Galwyn";
}

} // namespace

// Decides whether the sheet gets the tab, adds its document and leaves the rest to onGuiBuilt,
// since the controls can be looked up only once the sheet is built. Mode "PDC" gets the tab even
// when the plug-in is disabled or the model is "Universal"; "DocProp" needs an enabled plug-in and
// another model. Every other mode returns with nothing added.
void ImageQualityPlugin::configureUI(SmartPtr<XUL::GUI> built) {
    // A reference cast: a host that is not a UIHost ends the call with std::bad_cast instead of
    // giving a null to test.
    UIHost& host = dynamic_cast<UIHost&>(getHost());
    const std::string mode = uiMode(host);
    if (!isEnabled() && mode != "PDC")
        return;
    if (modelText(host, "ModelSelection") == "Universal" && mode != "PDC")
        return;
    if (mode != "DocProp" && mode != "PDC")
        return;
    // Set only after the checks have passed, so a sheet that does not get the tab leaves gui as it
    // was.
    gui = built;
    built->addDocumentPart(L"chrome://imagequality/content/tab_imagequality.xul");
    built->built.connect(this, &ImageQualityPlugin::onGuiBuilt);
}

// Finds the controls first, then makes the list data, connects the signals and loads the profiles
// last, when monochromeModel, listData and settingsFolder have their values. rootlessActivation
// also loads them after these three.
void ImageQualityPlugin::onGuiBuilt(SmartPtr<XUL::GUI> built) {
    UIHost& host = dynamic_cast<UIHost&>(getHost());
    SmartPtr<Model> model = host.model();
    gui = built;
    // Read early because the "PrintJob" connection and the resolution row below depend on it;
    // onMonochromeModelChanged keeps it current afterwards.
    monochromeModel = modelText(host, "MonochromeModel") == "True";

    XUL::GUI& document = *gui;
    // A control that the document lacks leaves its member empty. Each connection below is guarded
    // by its own test, so one missing control does not keep the others from being connected.
    profileList = control<XUL::RichList>(document, L"ImageQualityList");
    monoSettingsButton = control<XUL::Button>(document, L"MonoImageQualitySettings");
    settingsButton = control<XUL::Button>(document, L"ImageQualitySettings");
    deleteButton = control<XUL::Button>(document, L"ImageQualityDelete");
    // The trailing numbers count the connections in order. A loop takes one number per feature, so
    // the six features starting at 5 run to 10, and a connection under a condition has its number
    // whether or not it is made.
    if (deleteButton)
        deleteButton->onClick.connect(this, &ImageQualityPlugin::onDeleteProfile); // 1
    halftoneCombo = control<XUL::ComboBox>(document, L"ImageQualityHalfTone");
    smoothingCheck = control<XUL::CheckBox>(document, L"ImageQualitySmoothing");
    thinLinesCheck = control<XUL::CheckBox>(document, L"ImageQualityThinLines");
    blackTextCheck = control<XUL::CheckBox>(document, L"ImageQualityBlackText");
    resolutionCombo = control<XUL::ComboBox>(document, L"ImageQualityResolution");
    darknessOnCheck = control<XUL::CheckBox>(document, L"PrinterDarknessOn");
    darknessScroll = control<XUL::ScrollBar>(document, L"PrinterDarkness");
    darknessText = control<XUL::IntegerTextBox>(document, L"txtPrinterDarkness");
    darknessImage = control<XUL::StaticImage>(document, L"imgPrinterDarkness");
    darknessSeparator = control<XUL::Separator>(document, L"sepPrinterDarkness");

    listData = SmartPtr<ImageQualityListData>(
        new ImageQualityListData(host.getToolkit(), configFlag(host.getConfig(), "orvelle.fennick.userdata.support")));

    model->onSelectionChange("Color").connect(this, &ImageQualityPlugin::onColourModeChanged);             // 2
    model->onSelectionChange("ModelNumber").connect(this, &ImageQualityPlugin::onLayoutFeatureChanged);    // 3
    model->onSelectionChange("MonochromeModel").connect(this, &ImageQualityPlugin::onMonochromeModelChanged); // 4
    // Enable changes are followed for six features and value changes, in the next loop, for seven:
    // "PrinterDarkness" is watched for its value alone.
    for (const char* feature :
         {"Halftone", "DistinguishThinLines", "AllTextBlack", "Smoothing", "Resolution", "PrinterDarknessOn"})
        model->onEnableChange(feature).connect(this, &ImageQualityPlugin::onControlOptionEnabled); // 5-10
    model->onSelectionChange("TonerMode").connect(this, &ImageQualityPlugin::onTonerModeChanged); // 11
    for (const char* feature : {"Smoothing", "DistinguishThinLines", "AllTextBlack", "Halftone", "Resolution",
                                "PrinterDarknessOn", "PrinterDarkness"})
        model->onSelectionChange(feature).connect(this, &ImageQualityPlugin::onControlValueChanged); // 12-18
    model->onEnableChange("ImageQualityType").connect(this, &ImageQualityPlugin::onProfileTypeEnabled); // 19
    model->onSelectionChange("ImageQualityProfile").connect(this, &ImageQualityPlugin::onCurrentProfileChanged); // 20
    model->onSelectionChange("ShowAdvancedProfile")
        .connect(this, &ImageQualityPlugin::onShowAdvancedProfileChanged); // 21

    const std::string family = modelText(host, "ModelSelection");
    // Colour models follow "PrintJob" whatever they print with. A monochrome one does so only with
    // "PS" output and a family that is one of the four above or "Lomaris".
    if (!monochromeModel ||
        (modelText(host, "OutputPDL") == "PS" && (keepsResolutionChoice(family) || family == "Lomaris")))
        model->onSelectionChange("PrintJob").connect(this, &ImageQualityPlugin::onPrintJobChanged); // 22
    // Monochrome "Ferrow" keeps the row, monochrome "Lomaris" loses it, and a colour model keeps
    // it whatever its family.
    if (monochromeModel && !keepsResolutionChoice(family))
        if (SmartPtr<XUL::Visible> resolutionRow = gui->findComponent(L"hbx_resolution")) {
            resolutionRow->disable();
            resolutionRow->hide();
        }
    // The number box takes no input: it is disabled, loses its spinner and gets no connection
    // here, which leaves darknessScroll as the control that reports a new level.
    if (darknessText) {
        darknessText->disable();
        darknessText->hideSpinnerOnly(true);
    }

    if (profileList)
        profileList->onSelect.connect(this, &ImageQualityPlugin::onProfileListSelection); // 23
    listData->onSelectionChange.connect(this, &ImageQualityPlugin::onListDataSelection);  // 24
    if (monoSettingsButton)
        monoSettingsButton->onClick.connect(this, &ImageQualityPlugin::onSettingsButton); // 25
    if (settingsButton)
        settingsButton->onClick.connect(this, &ImageQualityPlugin::onSettingsButton); // 26
    if (halftoneCombo)
        halftoneCombo->onSelect.connect(this, &ImageQualityPlugin::onHalftoneChosen); // 27
    if (smoothingCheck)
        smoothingCheck->onClick.connect(this, &ImageQualityPlugin::onSmoothingToggled); // 28
    if (thinLinesCheck)
        thinLinesCheck->onClick.connect(this, &ImageQualityPlugin::onThinLinesToggled); // 29
    if (blackTextCheck)
        blackTextCheck->onClick.connect(this, &ImageQualityPlugin::onBlackTextToggled); // 30
    if (resolutionCombo)
        resolutionCombo->onSelect.connect(this, &ImageQualityPlugin::onResolutionChosen); // 31
    if (darknessOnCheck)
        darknessOnCheck->onClick.connect(this, &ImageQualityPlugin::onDarknessOnToggled); // 32
    if (darknessScroll)
        darknessScroll->onChange.connect(this, &ImageQualityPlugin::onDarknessMoved); // 33
    host.importSignal.connect(this, &ImageQualityPlugin::onConfigurationImported);     // 34
    host.exportSignal.connect(this, &ImageQualityPlugin::onConfigurationExport);       // 35
    host.loadProfileSignal.connect(this, &ImageQualityPlugin::onProfileLoaded);        // 36
    host.setDefaultsSignal.connect(this, &ImageQualityPlugin::onSetDefaults);          // 37

    // Both helpers are set up on the same box of the document, hence the same id twice.
    preview.setup(host, gui, "imagequality_common_leftbox");
    leftBox.setup(host, gui, "imagequality_common_leftbox");

    SmartPtr<XUL::Visible> root = gui->getRoot();
    if (root)
        root->shown.connect(this, &ImageQualityPlugin::onRootShown); // 38
    // Help, cancel and accept are signals of a tab panel, so a root of another class gets the
    // shown connection alone. A null root ends up here as a null panel and is skipped too.
    if (auto* panel = dynamic_cast<XUL::TabPanel*>(root.get())) {
        panel->helpRequested.connect(this, &ImageQualityPlugin::onHelp);     // 39
        panel->cancelling.connect(this, &ImageQualityPlugin::onSheetCancel); // 40
        panel->accepted.connect(this, &ImageQualityPlugin::onSheetAccept);   // 41
    }
    if (SmartPtr<XUL::TabPage> page = control<XUL::TabPage>(document, L"tab_imagequality"))
        page->initialised.connect(this, &ImageQualityPlugin::onPageInitialised); // 42

    // The model's own folder is the default, and "PDC" mode replaces it with the user path. The
    // choice is settled before loadProfiles runs.
    settingsFolder = File(getModelNameSettingsPath(host.getConfig()));
    if (uiMode(host) == "PDC")
        settingsFolder = File(settingTextW(host.getConfig()["orvelle.user.path"]));
    loadProfiles();
}

// Sets up what onGuiBuilt sets up apart from controls and connections, for use without a window.
// It returns false whether or not the work was done, so the result does not tell a caller if the
// profiles were loaded. A disabled plug-in leaves its members untouched.
bool ImageQualityPlugin::rootlessActivation() {
    if (!isEnabled())
        return false;
    UIHost& host = dynamic_cast<UIHost&>(getHost());
    monochromeModel = modelText(host, "MonochromeModel") == "True";
    settingsFolder = File(getModelNameSettingsPath(host.getConfig()));
    listData = SmartPtr<ImageQualityListData>(
        new ImageQualityListData(host.getToolkit(), configFlag(host.getConfig(), "orvelle.fennick.userdata.support")));
    loadProfiles();
    return false;
}

// The flag is stored before updateLayout is called, so the layout step already finds the new
// value.
void ImageQualityPlugin::onMonochromeModelChanged(ModelSelectionChange& change) {
    monochromeModel = settingText(change.newValue) == "True";
    updateLayout();
    // A signal that repeats the value, "True" after "True", lays the tab out again but does not
    // reload the profiles.
    if (uiMode(getHost()) == "PDC" && settingText(change.newValue) != settingText(change.oldValue))
        loadProfiles();
}

// Deletes nothing itself: the dialog's accepting signal leads to onDeleteConfirmed, which does.
// Without a sheet, a dialog or a root in it, the click has no effect.
void ImageQualityPlugin::onDeleteProfile(EventArg<XUL::Button>) {
    SmartPtr<XUL::GUI> parent = getHost().getGUI();
    SmartPtr<XUL::GUI> confirm = parent ? parent->openSubDialog(L"chrome://base/content/dlg_confirmdelete.xul")
                                        : SmartPtr<XUL::GUI>();
    SmartPtr<XUL::SubDialog> root = confirm ? SmartPtr<XUL::SubDialog>(confirm->getRoot()) : nullptr;
    if (!root)
        return;
    // Connected before show, so that an answer given while the dialog is up finds its handler.
    root->accepting.connect(this, &ImageQualityPlugin::onDeleteConfirmed);
    confirm->show();
}

void ImageQualityPlugin::onDeleteConfirmed(XUL::SubDialogEventArg&) {
    deleteSelectedProfile();
}
