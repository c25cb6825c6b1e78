/*
 * Brings the page into line with the model each time it is shown, and keeps some widgets in step
 * with it in between. onShow sets the colour controls, loads the margins, and refreshes the scale
 * box and the custom paper labels. The first show after onGuiBuilt also connects table C and
 * remembers the printer value that Cancel restores. The remaining handlers are connected during
 * set-up and answer single model changes or a help request.
 */
#include "basic/BasicPlugin.h"
#include "basic/DriverMarginLoader.h"

#include "core/PrinterRegistry.h"
#include "core/ShipmentCulture.h"
#include "core/TextConv.h"
#include "forms/Forms.h"
#include "paper/CustomPaperLabel.h"
#include "properties/SettingText.h"
#include "ui/components/lists/DefaultListData.h"
#include "model/SelectedTabPage.h"

#include <map>
#include <set>

using namespace Qvist;

namespace {

const char* const kMarginDocument = "chrome://base/content/margin.xml";
const wchar_t* const kRulesBasedPrintings = L"RulesBasedPrintings";

// The model families whose colour mode the page does not offer.
const std::set<std::string>& monoFamilies() {
    static const std::set<std::string> families = {"EX-ISTREL", "EX-KELVARN", "Ferrow",
                                                   "Brevan",    "Hollet",     "Galwyn"};
    return families;
}

// Whether a unit text means millimetres: "CustomPapers" writes "mm", "CusPapSizUnit" holds "MM".
bool isMillimetres(const std::wstring& unit) {
    // Each letter is tested in both cases, so "mm", "MM" and "Mm" all match; "inch" or an empty
    // text gives false.
    return unit.size() == 2 && (unit[0] == L'm' || unit[0] == L'M') && (unit[1] == L'm' || unit[1] == L'M');
}

// Labels every entry whose id is `id`.
void labelEntries(XUL::DefaultListData& list, const std::wstring& id, const std::wstring& label) {
    // Runs to the end of the list without stopping at a match, so entries that share an id all get
    // the label.
    for (uint64_t i = 0; i < list.size(); ++i)
        if (list.at(i).getId() == id)
            list.setLabel(i, label);
}

} // namespace

void BasicPlugin::onShow(EventArg<XUL::Visible>) {
    UIHost& host = uiHost();
    SmartPtr<Model> model = host.model();
    // Read before the flag is set, because the answer is needed twice: here for the connections
    // and at the end for the remembered value.
    const bool firstShow = !shownSinceSetup_;
    shownSinceSetup_ = true;
    // Connected once per set-up: a connection per show would repeat every prompt.
    if (firstShow)
        connectShowSignals();
    const bool colour = monoFamilies().count(settingText(model->getValue("ModelSelection"))) == 0;
    if (colorList)
        colorList->setEnabled(colour);
    for (const wchar_t* id : {L"Color", L"lblColorMenu"})
        if (SmartPtr<XUL::Visible> widget = gui->findComponent(id))
            widget->setEnabled(colour);
    DriverMarginLoader{host, kMarginDocument}.load(host.getConfig());
    updatePaperSizeAndScale();
    showScale();
    labelCustomPaperEntries();
    // What Cancel puts back is the value from before the user could change anything.
    if (firstShow) {
        // Presence is kept apart from the value because readPrinterMultiString returns an empty
        // list for an absent value too, and Cancel has to tell the two cases apart.
        rulesBasedPrintingsPresent_ = PrinterRegistry::exists(configuredPrinter(), kRulesBasedPrintings);
        rulesBasedPrintings = readPrinterMultiString(kRulesBasedPrintings);
    }
}

// Table C.
void BasicPlugin::connectShowSignals() {
    // These three join the "PaperSource" handlers from connectModelSignals and come after them, in
    // the order onBypassSourceChanged, onDrawerTabPaperChanged, onPaperSourceSelected.
    Model::SelectionSignal& source = uiHost().model()->onSelectionChange("PaperSource");
    source.connect(this, &BasicPlugin::onBypassSourceChanged);
    if (printPaperSizeList)
        printPaperSizeList->onSelect.connect(this, &BasicPlugin::onTabPaperSizePicked);
    source.connect(this, &BasicPlugin::onDrawerTabPaperChanged);
    source.connect(this, &BasicPlugin::onPaperSourceSelected);
}

void BasicPlugin::showScale() {
    if (!manualScalingValueBox)
        return;
    Model& model = *uiHost().model();
    if (settingIs(model.getValue("ManualScaling"), "ManualScaling")) {
        manualScalingValueBox->enable();
        const int scale = static_cast<int>(model.getValue("CustomSquareScale"));
        // Both limits are allowed: 25 and 400 stay, while 24 or 401 becomes 100. The box and the
        // model are set together so that they agree.
        if (scale < 25 || scale > 400) {
            manualScalingValueBox->setValue(L"100");
            runUserTransition(
                SmartPtr<State::Transition>(new State::Transition("CustomSquareScale", L"100")));
        }
        return;
    }
    manualScalingValueBox->disable();
    const std::string original = settingText(model.getValue("OriginalPaperSize"));
    const std::string print = settingText(model.getValue("PrintPaperSize"));
    // 100 is written only where the settings call for no scaling: the same paper, no N-in-1 and no
    // booklet. With "A4" onto "A3" the box keeps its text.
    if ((print == "Original" || print == original) && settingIs(model.getValue("Nin1"), "None") &&
        !settingIs(model.getValue("_2SidePrinting"), "Booklet"))
        manualScalingValueBox->setValue(L"100");
}

void BasicPlugin::labelCustomPaperEntries() {
    if (!originalPaperSizeList || !printPaperSizeList)
        return;
    SmartPtr<XUL::DefaultListData> original = originalPaperSizeList->getData();
    SmartPtr<XUL::DefaultListData> print = printPaperSizeList->getData();
    if (!original || !print)
        return;
    std::wstring defaultUnit = settingTextW(uiHost().model()->getValue("CusPapSizUnit"));
    // "RegionUnit" is not a unit itself and must be resolved before isMillimetres sees it.
    if (defaultUnit == L"RegionUnit")
        defaultUnit = isNorthAmericanShipment() ? L"inch" : L"mm";
    std::map<std::wstring, std::wstring> units;
    Printer named = configuredPrinter();
    const std::vector<std::wstring> pairs = readCustomFormsRegistry(named);
    // The list alternates name and unit. Testing i + 1 drops a last name without a unit and copes
    // with an empty list: "Card", "mm", "Long" records only "Card". A repeated name keeps its last
    // unit.
    for (size_t i = 0; i + 1 < pairs.size(); i += 2)
        units[pairs[i]] = pairs[i + 1];
    for (const Form& form : customForms) {
        auto unit = units.find(form.name);
        // A form's own recorded unit wins over the default.
        const std::wstring label =
            customPaperLabel(form, isMillimetres(unit == units.end() ? defaultUnit : unit->second));
        labelEntries(*original, L"OPS_" + form.name, label);
        labelEntries(*print, L"PPS_" + form.name, label);
    }
}

void BasicPlugin::onColorChanged(ModelSelectionChange& change) {
    if (colourDetailsButton)
        colourDetailsButton->setEnabled(settingIs(change.newValue, "TwinColor"));
}

void BasicPlugin::onOrientationChanged(ModelSelectionChange& change) {
    if (!portraitRadio || !landscapeRadio)
        return;
    const std::string value = settingText(change.newValue);
    // Any value other than these two, even an empty one, selects landscape, so exactly one button
    // ends up checked.
    const bool portrait = value == "Portrait" || value == "ReversePortrait";
    portraitRadio->setChecked(portrait);
    landscapeRadio->setChecked(!portrait);
}

void BasicPlugin::syncTextBox(ModelSelectionChange& change) {
    // Uses the feature's name as the widget id, which works for "NumberOfCopies" because the
    // copies box has that same id.
    if (SmartPtr<XUL::TextBox> box = gui->findComponent(widen(change.feature)))
        box->setValue(settingTextW(change.newValue));
}

void BasicPlugin::onHelp(EventArg<XUL::TabPanel>) {
    // The request comes from the whole tab panel, so the plug-in answers only while its own page
    // is selected.
    if (isSelectedTabPage(gui, L"tab_basic"))
        showHelp();
}
