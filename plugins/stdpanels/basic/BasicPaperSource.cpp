// The paper source, paper type and tab paper handlers, the reactions to profiles and defaults,
// and the generic handlers of the option lists whose id is their feature's name.
#include "basic/BasicPlugin.h"

#include "bypass/BypassDialog.h"
#include "core/TextConv.h"
#include "lists/PickedItem.h"
#include "paper/PaperSources.h"
#include "properties/SettingText.h"
#include "ui/components/lists/DefaultListData.h"

#include <algorithm>

using namespace Qvist;

namespace {

const wchar_t* const kBookletDetails = L"chrome://base/content/dlg_bookletdetails.xul";
const wchar_t* const kRulesBasedPrintings = L"RulesBasedPrintings";
// A paper type list item that names no paper type (a heading of the weights).
const char* const kWeightMarker = "_WGT";

// The families whose drawers may be loaded with tab paper.
bool takesTabPaperInDrawers(const std::string& family) {
    return family == "Universal" || family == "EX-KELVARN" || family == "Brevan";
}

bool isNumberedDrawer(const std::string& source) {
    return source == "Drawer1" || source == "Drawer2" || source == "Drawer3" || source == "Drawer4";
}

// The list data of the combo box with this id, when the page has one.
SmartPtr<XUL::DefaultListData> listData(XUL::GUI& gui, const std::string& id) {
    SmartPtr<XUL::ComboBox> box = gui.findComponent(widen(id));
    return box ? SmartPtr<XUL::DefaultListData>(box->getData()) : nullptr;
}

// The index of the first item with the id; none when no item has it.
std::optional<uint64_t> firstItem(XUL::DefaultListData& list, const std::wstring& id) {
    for (uint64_t i = 0; i < list.size(); ++i)
        if (list.at(i).getId() == id)
            return i;
    return std::nullopt;
}

} // namespace

std::string BasicPlugin::modelText(const std::string& feature) {
    return settingText(uiHost().model()->getValue(feature));
}

void BasicPlugin::onPaperSourcePicked(EventArg<XUL::ComboBox> event) {
    trace("onPaperSourcePicked");
    const std::string source = narrow(pickedId(event));
    SmartPtr<State::Transition> transition(new State::Transition("PaperSource", source));
    if (isDrawerSource(source)) {
        transition->addValueTransition("PaperType", modelText(source + "_PaperType"));
        const std::string size = unrotatedPaperName(modelText(source + "_PaperSize"));
        transition->addValueTransition("PrintPaperSize", size);
        if (size == "Custom")
            transition->addValueTransition("CustomPrintPaperSize",
                                           modelText(drawerCustomFormFeature(source)));
    }
    runUserTransition(transition);
}

// A "_WGT" item sets no type, but a drawer source still gives way to a type it does not hold.
void BasicPlugin::onPaperTypePicked(EventArg<XUL::ComboBox> event) {
    trace("onPaperTypePicked");
    const std::string type = narrow(pickedId(event));
    SmartPtr<State::Transition> transition(new State::Transition());
    if (type.find(kWeightMarker) == std::string::npos)
        transition->addValueTransition("PaperType", type);
    const std::string source = modelText("PaperSource");
    if (isDrawerSource(source) && type != modelText(source + "_PaperType"))
        transition->addValueTransition("PaperSource", "Auto");
    runUserTransition(transition);
}

// A drawer chosen by rules, profiles or tickets brings its paper along; a print size of the
// user's own choice stays.
void BasicPlugin::onPaperSourceChanged(ModelSelectionChange& change) {
    trace("onPaperSourceChanged");
    const std::string source = settingText(change.newValue);
    if (!isDrawerSource(source))
        return;
    const std::string drawerSize = modelText(source + "_PaperSize");
    const std::string drawerType = modelText(source + "_PaperType");
    SmartPtr<State::Transition> transition(new State::Transition());
    bool changes = false;
    if (drawerSize == "Custom") {
        transition->addValueTransition("CustomPrintPaperSize", modelText(drawerCustomFormFeature(source)));
        changes = true;
    }
    const std::string size = unrotatedPaperName(drawerSize);
    const std::string print = modelText("PrintPaperSize");
    if (print == "Original" && print != size) {
        transition->addValueTransition("PrintPaperSize", size);
        changes = true;
    }
    if (modelText("PaperType") != drawerType) {
        transition->addValueTransition("PaperType", drawerType);
        changes = true;
    }
    if (changes)
        uiHost().deferTransition(transition);
}

void BasicPlugin::onDrawerTabPaperChanged(ModelSelectionChange& change) {
    trace("onDrawerTabPaperChanged");
    const std::string source = settingText(change.newValue);
    if (takesTabPaperInDrawers(modelText("ModelSelection")) && isNumberedDrawer(source) &&
        isTabPaperSize(modelText(source + "_PaperSize")))
        postTabPaperRequest();
}

// The booklet details dialog confirms the bypass tray itself while it is open.
void BasicPlugin::onBypassSourceChanged(ModelSelectionChange& change) {
    trace("onBypassSourceChanged");
    if (change.feature != "PaperSource" || !settingIs(change.newValue, "Bypass") ||
        settingIs(change.oldValue, "Bypass"))
        return;
    if (gui->findSubDialog(kBookletDetails))
        return;
    showBypassDialog(gui, uiHost());
}

void BasicPlugin::onThickPaperTypeForPostcardChanged(ModelSelectionChange& change) {
    trace("onThickPaperTypeForPostcardChanged");
    if (settingIs(change.newValue, "False") || !settingIs(change.oldValue, "False"))
        return;
    uiHost().deferTransition(
        SmartPtr<State::Transition>(new State::Transition("PaperType", change.newValue)));
}

// The size itself is set by onPrintPaperSizePicked, which runs first.
void BasicPlugin::onTabPaperSizePicked(EventArg<XUL::ComboBox> event) {
    trace("onTabPaperSizePicked");
    if (isTabPaperSize(narrow(pickedId(event))))
        postTabPaperRequest();
}

TabPaperDialog& BasicPlugin::tabPaper(bool reset) {
    if (!tabPaperDialog)
        tabPaperDialog = SmartPtr<TabPaperDialog>(new TabPaperDialog(uiHost(), gui, reset));
    return *tabPaperDialog;
}

void BasicPlugin::onTabPaperRequest(EventArg<XUL::Visible>) {
    trace("onTabPaperRequest");
    const std::string kind = modelText("PrintPaperSize");
    tabPaper(false).show(kind);
}

// Only a stored profile brings tab paper settings of its own; settings read from a document
// leave the store as it is.
void BasicPlugin::onProfileLoaded(LoadProfileEventArg event) {
    trace("onProfileLoaded");
    if (!event.applied)
        return;
    const std::string kind = modelText("PrintPaperSize");
    if (isTabPaperSize(kind))
        tabPaper(false).copyFromModel(kind);
}

void BasicPlugin::onSetDefaults(SetDefaultsEventArg event) {
    trace("onSetDefaults");
    twinColorRenderMode.clear();
    const std::vector<std::string>& features = event.features;
    if (std::find(features.begin(), features.end(), "PrintPaperSize") != features.end()) {
        if (tabPaperDialog)
            tabPaperDialog->loadSettings(true);
        else
            tabPaper(true);
    }
    writePrinterMultiString(kRulesBasedPrintings, {});
}

void BasicPlugin::onListPicked(EventArg<XUL::ComboBox> event) {
    trace("onListPicked");
    runUserTransition(SmartPtr<State::Transition>(
        new State::Transition(narrow(event.getSender().getId()), narrow(pickedId(event)))));
}

// A hidden item is not selected: the list keeps what it shows.
void BasicPlugin::onFeatureSelectionChanged(ModelSelectionChange& change) {
    trace("onFeatureSelectionChanged");
    SmartPtr<XUL::DefaultListData> list = listData(*gui, change.feature);
    if (!list)
        return;
    const std::optional<uint64_t> item = firstItem(*list, settingTextW(change.newValue));
    if (item && !(list->at(*item).getState() & XUL::StateHidden))
        list->setSelectedIndex(*item);
}

void BasicPlugin::onFeatureEnableChanged(ModelEnableChange& change) {
    trace("onFeatureEnableChanged");
    SmartPtr<XUL::DefaultListData> list = listData(*gui, change.feature);
    if (!list)
        return;
    if (const std::optional<uint64_t> item = firstItem(*list, settingTextW(change.option)))
        list->setHidden(*item, !change.enabled);
}
