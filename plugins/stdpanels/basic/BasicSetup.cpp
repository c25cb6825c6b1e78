/*
 * Turns the freshly built page into a working tab. onGuiBuilt looks up the widgets, reads the
 * printer and its custom forms, connects the model's, the widgets' and the host's signals, and
 * appends the custom papers to both size lists. The steps share the widget members, customForms
 * and userDataIcon, so the lookups, the form list and the icon must be ready before the steps that
 * use them. What has to wait for the page to be visible is left to onShow, which shownSinceSetup_
 * tells that a new set-up has taken place.
 */
#include "basic/BasicPlugin.h"

#include "core/Exceptions.h"
#include "core/TextConv.h"
#include "forms/Forms.h"
#include "model/ConfigurationQueries.h"
#include "paper/CustomPaperSizeLimits.h"
#include "paper/PackageBitmap.h"
#include "properties/SettingText.h"
#include "resources/BmpImage.h"
#include "services/URLResolver.h"
#include "ui/components/Toolkit.h"
#include "ui/components/lists/DefaultListData.h"

using namespace Qvist;

namespace {

// Where the common left box and the settings preview are built.
const char* const kLeftBoxContainer = "basic_common_leftbox";
const wchar_t* const kUserDataIcon = L"chrome://base/content/bitmaps/fennick_UD_tb.bmp";
// The mask colour of the user-data icon.
const char* const kUserDataMask = "#FF0000";

// The paper-size elements of the large-capacity feeder.
const wchar_t* const kFeeder = L"basic_spc_LCF_PaperSize";
// Takes the place of kFeeder for a "Lomaris" model whose "Drawers" is "Drawer1_LCF".
const wchar_t* const kFeederLomaris1 = L"basic_spc_LCF_PaperSize_LomarisLCF1";
// The same for a "Lomaris" model with "Drawer1_2_LCF".
const wchar_t* const kFeederLomaris2 = L"basic_spc_LCF_PaperSize_LomarisLCF2";

// A form the package service downloaded for the user: its name ends in "_G" after at least one
// character of its own.
bool isUserDataName(const std::wstring& name) {
    // The size test also keeps size() - 2 from wrapping round on shorter names. "A_G" has three
    // characters and passes; "_G" alone has two and does not.
    return name.size() >= 3 && name.compare(name.size() - 2, 2, L"_G") == 0;
}

} // namespace

Printer BasicPlugin::configuredPrinter() {
    // std::as_const makes the lookup use the const operator[], so it works on a read-only view of
    // the configuration.
    return Printer(settingTextW(std::as_const(getHost().getConfig())["orvelle.printer.name"]));
}

// An id the page lacks gives a null pointer and is skipped, so callers may name elements that only
// some pages have.
void BasicPlugin::setWidgetVisible(const std::wstring& id, bool visible) {
    if (SmartPtr<XUL::Visible> widget = gui->findComponent(id))
        widget->setVisible(visible);
}

void BasicPlugin::runUserTransition(SmartPtr<State::Transition> transition) {
    uiHost().doTransition(transition, false, true);
}

// The set-up of the tab once the GUI is built; it works on the stored GUI.
void BasicPlugin::onGuiBuilt(SmartPtr<XUL::GUI>) {
    UIHost& host = uiHost();
    SmartPtr<Model> model = host.model();
    preview.setup(host, gui, kLeftBoxContainer);
    leftBox->setup(host, gui, kLeftBoxContainer);
    // Must come before connectWidgetSignals and addCustomPaperEntries: both skip null widget
    // members, so without the lookup they would connect and add nothing, with no error.
    findWidgets();
    printer = configuredPrinter();
    const std::string modelSelection = settingText(model->getValue("ModelSelection"));
    const std::string mervaleModel = settingText(model->getValue("MervaleModel"));
    // Emptied first because "PDC" reads no forms: the list then stays empty and
    // addCustomPaperEntries adds nothing. It also drops the forms of an earlier set-up.
    customForms.clear();
    if (uiMode() != "PDC") {
        customForms = getCustomForms(printer);
        // Filters before anything reads the list, so the size entries here and the labels made in
        // onShow cover the same accepted forms.
        CustomPaperSizeLimits(modelSelection, mervaleModel).filterForms(customForms);
        showFeederElements(modelSelection);
    } else {
        for (const wchar_t* id : {kFeeder, kFeederLomaris1, kFeederLomaris2})
            setWidgetVisible(id, false);
    }
    devicePicture.setup(host, gui);
    // Makes the next onShow count as a first show, which connects table C and remembers
    // "RulesBasedPrintings" for this set-up.
    shownSinceSetup_ = false;
    connectModelSignals();
    connectWidgetSignals();
    // Has to precede addCustomPaperEntries, which decides on the icon while it builds each entry
    // and does not return to it later.
    loadUserDataIcon();
    addCustomPaperEntries();
    if (settingIs(model->getValue("ModelNumber"), "ZVQ"))
        setWidgetVisible(L"ColourDetailsBox", false);
}

// A component the page lacks leaves its member null, so code that uses these members has to test
// them first.
void BasicPlugin::findWidgets() {
    const XUL::GUI& g = *gui;
    originalPaperSizeList = g.findComponent(L"OriginalPaperSize");
    printPaperSizeList = g.findComponent(L"PrintPaperSize");
    paperSourceList = g.findComponent(L"PaperSource");
    paperTypeList = g.findComponent(L"PaperType");
    destinationList = g.findComponent(L"Destination");
    colorList = g.findComponent(L"Color");
    tonerModeList = g.findComponent(L"TonerMode");
    tonerImage = g.findComponent(L"img_toner");
    tonerLabel = g.findComponent(L"lbl_toner");
    copiesBox = g.findComponent(L"NumberOfCopies");
    portraitRadio = g.findComponent(L"Portrait");
    landscapeRadio = g.findComponent(L"Landscape");
    manualScaleCheck = g.findComponent(L"ManualScale");
    manualScalingValueBox = g.findComponent(L"ManualScalingValue");
    colourDetailsButton = g.findComponent(L"ColourDetails");
}

void BasicPlugin::showFeederElements(const std::string& modelSelection) {
    const std::string drawers = settingText(uiHost().model()->getValue("Drawers"));
    const bool lomaris = modelSelection == "Lomaris";
    // The plain element is the fallback. "Lomaris" with "Drawer1_LCF" shows kFeederLomaris1 and
    // hides the other two; "Lomaris" with another drawer value, or another model with any drawers,
    // shows kFeeder.
    const wchar_t* shown = kFeeder;
    if (lomaris && drawers == "Drawer1_LCF")
        shown = kFeederLomaris1;
    else if (lomaris && drawers == "Drawer1_2_LCF")
        shown = kFeederLomaris2;
    // Comparing the pointers is enough, since shown is always one of these three constants.
    for (const wchar_t* id : {kFeeder, kFeederLomaris1, kFeederLomaris2})
        if (id != shown)
            setWidgetVisible(id, false);
    setWidgetVisible(shown, true);
}

// Table A: the model's signals. Where a feature has two handlers, their order is the order in
// which they must run.
void BasicPlugin::connectModelSignals() {
    Model& model = *uiHost().model();
    using Selection = void (BasicPlugin::*)(ModelSelectionChange&);
    using Enable = void (BasicPlugin::*)(ModelEnableChange&);
    const std::pair<const char*, Enable> enables[] = {
        {"OriginalPaperSize", &BasicPlugin::onPaperSizeEnableChanged},
        {"PrintPaperSize", &BasicPlugin::onPaperSizeEnableChanged},
        {"PaperSource", &BasicPlugin::onFeatureEnableChanged},
        {"PaperType", &BasicPlugin::onFeatureEnableChanged},
        {"Destination", &BasicPlugin::onFeatureEnableChanged},
        {"Color", &BasicPlugin::onFeatureEnableChanged},
        {"TonerMode", &BasicPlugin::onFeatureEnableChanged},
    };
    // Rows are connected from top to bottom, so moving a row can change behaviour. "PaperSource"
    // runs onFeatureSelectionChanged before onPaperSourceChanged, "Color" runs onColorChanged
    // first, and both paper sizes reach onLayoutFeatureChanged after their own handlers, although
    // those rows stand far apart. connectShowSignals later adds three more handlers for
    // "PaperSource" behind these.
    const std::pair<const char*, Selection> selections[] = {
        {"ColorGroup", &BasicPlugin::onColorGroupChanged},
        {"MaxNumCopies", &BasicPlugin::onMaxNumCopiesChanged},
        {"OriginalPaperSize", &BasicPlugin::onOriginalPaperSizeChanged},
        {"PrintPaperSize", &BasicPlugin::onPrintPaperSizeChanged},
        {"ThickPaperTypeForPostcard", &BasicPlugin::onThickPaperTypeForPostcardChanged},
        {"CustomOriginalPaperSize", &BasicPlugin::onCustomPaperSizeChanged},
        {"CustomPrintPaperSize", &BasicPlugin::onCustomPaperSizeChanged},
        {"PaperSource", &BasicPlugin::onFeatureSelectionChanged},
        {"PaperSource", &BasicPlugin::onPaperSourceChanged},
        {"PaperType", &BasicPlugin::onFeatureSelectionChanged},
        {"Destination", &BasicPlugin::onFeatureSelectionChanged},
        {"Color", &BasicPlugin::onColorChanged},
        {"Color", &BasicPlugin::onFeatureSelectionChanged},
        {"TonerMode", &BasicPlugin::onFeatureSelectionChanged},
        {"NumberOfCopies", &BasicPlugin::syncTextBox},
        {"Orientation", &BasicPlugin::onOrientationChanged},
        {"ManualScaling", &BasicPlugin::onManualScalingChanged},
        {"ManualScaleValue", &BasicPlugin::onManualScaleValueChanged},
        {"OriginalPaperSize", &BasicPlugin::onLayoutFeatureChanged},
        {"PrintPaperSize", &BasicPlugin::onLayoutFeatureChanged},
        {"Nin1", &BasicPlugin::onLayoutFeatureChanged},
        {"_2SidePrinting", &BasicPlugin::onLayoutFeatureChanged},
        {"GalwynModel", &BasicPlugin::onGalwynModelChanged},
        {"CvNModel", &BasicPlugin::onCvNModelChanged},
    };
    for (const auto& [feature, handler] : enables)
        model.onEnableChange(feature).connect(this, handler);
    for (const auto& [feature, handler] : selections)
        model.onSelectionChange(feature).connect(this, handler);
}

// Table B: the widgets', the tab panel's and the host's signals. A widget the page lacks
// connects nothing.
void BasicPlugin::connectWidgetSignals() {
    using Pick = void (BasicPlugin::*)(EventArg<XUL::ComboBox>);
    // The raw pointers are only borrowed for the loop below; the members keep the widgets alive.
    // The print size list gets a second onSelect handler, onTabPaperSizePicked, at the first show.
    const std::pair<XUL::ComboBox*, Pick> picks[] = {
        {originalPaperSizeList.get(), &BasicPlugin::onOriginalPaperSizePicked},
        {printPaperSizeList.get(), &BasicPlugin::onPrintPaperSizePicked},
        {paperSourceList.get(), &BasicPlugin::onPaperSourcePicked},
        {paperTypeList.get(), &BasicPlugin::onPaperTypePicked},
        {destinationList.get(), &BasicPlugin::onListPicked},
        {colorList.get(), &BasicPlugin::onColorSelected},
        {tonerModeList.get(), &BasicPlugin::onListPicked},
    };
    for (const auto& [box, handler] : picks)
        if (box)
            box->onSelect.connect(this, handler);
    if (copiesBox)
        copiesBox->onChange.connect(this, &BasicPlugin::onCopiesChanged);
    // Both signals lead to the same handler, which must therefore cope with being called more than
    // once for a single edit. The copies box above listens to onChange alone.
    if (manualScalingValueBox) {
        manualScalingValueBox->onChange.connect(this, &BasicPlugin::onManualScalingValueEdited);
        manualScalingValueBox->onInput.connect(this, &BasicPlugin::onManualScalingValueEdited);
    }
    // The casts bring both radio buttons to their common base, so one loop and one handler serve
    // them. Casting a null pointer gives null, so the test in the loop still catches a missing
    // button.
    for (XUL::Toggle* radio :
         {static_cast<XUL::Toggle*>(portraitRadio.get()), static_cast<XUL::Toggle*>(landscapeRadio.get())})
        if (radio)
            radio->onClick.connect(this, &BasicPlugin::onOrientationToggled);
    if (manualScaleCheck)
        manualScaleCheck->onClick.connect(this, &BasicPlugin::onManualScaleToggled);
    if (colourDetailsButton)
        colourDetailsButton->onClick.connect(this, &BasicPlugin::onColourDetailsClicked);
    if (SmartPtr<XUL::TabPanel> panel = gui->getRoot()) {
        panel->accepted.connect(this, &BasicPlugin::onSheetAccepted);
        panel->cancelling.connect(this, &BasicPlugin::onSheetCancelled);
        panel->shown.connect(this, &BasicPlugin::onShow);
        panel->helpRequested.connect(this, &BasicPlugin::onHelp);
    }
    // These connections depend on no widget, so an import, a loaded profile or a reset to defaults
    // reaches the plug-in even when the page lacks some of its elements.
    UIHost& host = uiHost();
    host.importSignal.connect(this, &BasicPlugin::onSettingsImported);
    host.loadProfileSignal.connect(this, &BasicPlugin::onProfileLoaded);
    host.setDefaultsSignal.connect(this, &BasicPlugin::onSetDefaults);
    // The plug-in listens to its own signal: postTabPaperRequest queues the emission, and
    // onTabPaperRequest does the work when it arrives.
    signalTabPaperRequest.connect(this, &BasicPlugin::onTabPaperRequest);
}

// Without the icon (no such file, or one that does not decode) the user-data forms get plain
// entries.
void BasicPlugin::loadUserDataIcon() {
    userDataIcon = loadPackageBitmap(*getHost().getToolkit(), kUserDataIcon);
}

void BasicPlugin::addCustomPaperEntries() {
    // Both lists are needed: if either is missing, neither gets custom entries.
    if (!originalPaperSizeList || !printPaperSizeList)
        return;
    SmartPtr<XUL::DefaultListData> original = originalPaperSizeList->getData();
    SmartPtr<XUL::DefaultListData> print = printPaperSizeList->getData();
    if (!original || !print)
        return;
    // The form's name serves as a first label; labelCustomPaperEntries replaces it when the page
    // is shown.
    for (const Form& form : customForms)
        appendCustomPaperEntries(*original, *print, form, form.name);
}

void BasicPlugin::appendCustomPaperEntries(XUL::DefaultListData& original, XUL::DefaultListData& print,
                                           const Form& form, const std::wstring& label) {
    // The icon needs all three: a loaded image, the configuration flag and a user-data name. The
    // test uses form.name rather than the label, which may be any text.
    const bool withIcon = userDataIcon &&
                          configFlag(getHost().getConfig(), "orvelle.fennick.userdata.support") &&
                          isUserDataName(form.name);
    // The prefix tells the lists' entries apart: a form "Card_G" becomes "OPS_Card_G" in the
    // original list and "PPS_Card_G" in the print list. labelCustomPaperEntries builds the same
    // ids to find the entries again, so a prefix must be changed in both places.
    for (auto [list, prefix] : {std::pair{&original, L"OPS_"}, std::pair{&print, L"PPS_"}}) {
        XUL::DefaultListItem item(label, prefix + form.name);
        if (withIcon) {
            item.setImage(userDataIcon);
            item.setMask(Colour(kUserDataMask));
        }
        list->push_back(item);
    }
}
