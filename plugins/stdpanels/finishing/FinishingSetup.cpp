// The Finishing tab's set-up: its document, the preview and the left box, the connections in the
// order their handlers must run, the controls' first states, the trim for the "ZVQ" series, and
// the generic model-to-list handlers.
#include "finishing/FinishingPlugin.h"

#include "core/Exceptions.h"
#include "core/TextConv.h"
#include "properties/SettingText.h"
#include "ui/components/lists/DefaultListData.h"
#include "model/SelectedTabPage.h"

namespace Qvist::XUL {

namespace {

const wchar_t* const kTabDocument = L"chrome://base/content/tab_finishing.xul";
const char* const kLeftBoxContainer = "finishing_common_leftbox";

} // namespace

FinishingPlugin::FinishingPlugin(Host& host, const std::string& name, PropertyManager& settings,
                                 SmartPtr<Services::Library> library)
    : UIPlugin(host, name, settings, std::move(library)), leftBox(CommonLeftBox::make()) {}

FinishingPlugin::~FinishingPlugin() = default;

std::string FinishingPlugin::uiMode() {
    return settingText(getHost().getConfig()["UIMode"]);
}

std::string FinishingPlugin::modelText(const std::string& feature) {
    return settingText(uiHost().model()->getValue(feature));
}

void FinishingPlugin::configureUI(SmartPtr<GUI> newGui) {
    const std::string mode = uiMode();
    if (!isEnabled() && mode != "PDC")
        return;
    if (mode != "DocProp" && mode != "PDC")
        return;
    gui = newGui;
    gui->addDocumentPart(kTabDocument);
    gui->built.connect(this, &FinishingPlugin::onGuiBuilt);
}

void FinishingPlugin::enableWidget(const wchar_t* id, bool enabled) {
    if (SmartPtr<Visible> widget = gui->findComponent(id))
        widget->setEnabled(enabled);
}

void FinishingPlugin::showWidget(const wchar_t* id, bool visible) {
    if (SmartPtr<Visible> widget = gui->findComponent(id))
        widget->setVisible(visible);
}

void FinishingPlugin::checkWidget(const wchar_t* id, bool checked) {
    if (SmartPtr<Toggle> toggle = find<Toggle>(id))
        toggle->setChecked(checked);
}

bool FinishingPlugin::isChecked(const wchar_t* id) {
    SmartPtr<Toggle> toggle = find<Toggle>(id);
    return toggle && toggle->isChecked();
}

SmartPtr<DefaultListData> FinishingPlugin::listData(const std::wstring& id) {
    SmartPtr<ListBox> box = gui->findComponent(id);
    return box ? SmartPtr<DefaultListData>(box->getData()) : nullptr;
}

void FinishingPlugin::onGuiBuilt(SmartPtr<GUI>) {
    UIHost& host = uiHost();
    preview.setup(host, gui, kLeftBoxContainer);
    leftBox->setup(host, gui, kLeftBoxContainer);
    connectSignals();
    setInitialStates();
    if (SmartPtr<Button> restore = find<Button>(L"but_ResAllDef"))
        restore->onClick.connect(this, &FinishingPlugin::onRestoreAllDefaults);
    if (modelText("ModelNumber") == "ZVQ") {
        if (SmartPtr<DefaultListData> sides = listData(L"_2SidePrinting"))
            sides->remove(static_cast<uint64_t>(static_cast<int64_t>(indexOfItem(L"Booklet", sides))));
        for (const wchar_t* id :
             {L"BookletDetails", L"chkPosterPrint", L"btn_FnshPosterPrint", L"sepPosterPrint"})
            showWidget(id, false);
    }
}

// Until the model's first emission every detail control is off, whatever the settings.
void FinishingPlugin::setInitialStates() {
    for (const wchar_t* id : {L"BookletDetails", L"Nin1Direction", L"nupdir"})
        enableWidget(id, false);
    if (modelText("_2SidePrinting") != "Booklet" && modelText("Nin1") == "None")
        for (const wchar_t* id : {L"Nin1Rotation", L"nuprot"})
            enableWidget(id, false);
    for (const wchar_t* id : {L"Nin1Border", L"btn_FnshCustomMargin", L"btn_FnshPosterPrint"})
        enableWidget(id, false);
}

// The connections in the order the handlers of one signal must run. A control the document
// lacks connects nothing.
void FinishingPlugin::connectSignals() {
    Model& model = *uiHost().model();
    using Selection = void (FinishingPlugin::*)(ModelSelectionChange&);
    using Enable = void (FinishingPlugin::*)(ModelEnableChange&);
    using Pick = void (FinishingPlugin::*)(ListBoxEventArg);
    leftBox->signalRestoreDefaultClick().connect(this, &FinishingPlugin::onLeftBoxRestoreDefaults);
    const auto selection = [&](const char* feature, std::initializer_list<Selection> handlers) {
        for (Selection handler : handlers)
            model.onSelectionChange(feature).connect(this, handler);
    };
    const auto enable = [&](const char* feature, std::initializer_list<Enable> handlers) {
        for (Enable handler : handlers)
            model.onEnableChange(feature).connect(this, handler);
    };
    selection("HolePunch", {&FinishingPlugin::syncListSelection});
    selection("Folding", {&FinishingPlugin::syncListSelection});
    selection("Orientation", {&FinishingPlugin::updateSaddlePicture, &FinishingPlugin::updateNupPictures,
                              &FinishingPlugin::updateNupDirectionPictures});
    selection("_2SidePrinting", {&FinishingPlugin::updateSaddlePicture, &FinishingPlugin::syncListSelection,
                                 &FinishingPlugin::on2SidedChanged});
    selection("Nin1", {&FinishingPlugin::updateSaddlePicture, &FinishingPlugin::syncListSelection,
                       &FinishingPlugin::onNupChanged, &FinishingPlugin::updateNupDirectionPictures,
                       &FinishingPlugin::update2SidedPictures});
    selection("RealOrientation",
              {&FinishingPlugin::updateNupRotationPictures, &FinishingPlugin::updateCopyHandlingPictures,
               &FinishingPlugin::update2SidedPictures});
    enable("HolePunch", {&FinishingPlugin::syncListItemEnabled});
    enable("Folding", {&FinishingPlugin::syncListItemEnabled, &FinishingPlugin::onFoldingEnabled});
    for (const char* feature : {"CopyHandling", "Nin1Direction", "Nin1Rotation", "Staple"})
        selection(feature, {&FinishingPlugin::syncListSelection});
    selection("Nin1Border", {&FinishingPlugin::onNupBorderChanged});
    selection("PosterPrint", {&FinishingPlugin::onPosterChanged});
    selection("CustomMargin", {&FinishingPlugin::onCustomMarginChanged});
    for (const char* feature : {"CopyHandling", "_2SidePrinting", "Nin1", "Staple", "Nin1Rotation"})
        enable(feature, {&FinishingPlugin::syncListItemEnabled});
    enable("PosterPrint", {&FinishingPlugin::onPosterEnabled});
    enable("CustomMargin", {&FinishingPlugin::onCustomMarginEnabled});
    enable("Nin1Direction", {&FinishingPlugin::onNupDirectionEnabled});

    const auto pick = [&](const wchar_t* id, Pick handler) {
        if (SmartPtr<ListBox> list = find<ListBox>(id))
            list->onSelect.connect(this, handler);
    };
    pick(L"HolePunch", &FinishingPlugin::onListSelection);
    pick(L"Folding", &FinishingPlugin::onListSelection);
    pick(L"CopyHandling", &FinishingPlugin::onListSelection);
    pick(L"_2SidePrinting", &FinishingPlugin::on2SidedSelection);
    if (SmartPtr<Button> booklet = find<Button>(L"BookletDetails"))
        booklet->onClick.connect(this, &FinishingPlugin::onBookletDetailsClicked);
    pick(L"Nin1", &FinishingPlugin::onListSelection);
    pick(L"Nin1Direction", &FinishingPlugin::onListSelection);
    pick(L"Nin1Rotation", &FinishingPlugin::onListSelection);
    if (SmartPtr<Toggle> border = find<Toggle>(L"Nin1Border"))
        border->onClick.connect(this, &FinishingPlugin::onNupBorderToggled);
    pick(L"Staple", &FinishingPlugin::onListSelection);
    if (SmartPtr<Toggle> margin = find<Toggle>(L"chk_FnshCustomMargin"))
        margin->onClick.connect(this, &FinishingPlugin::onCustomMarginToggled);
    if (SmartPtr<Button> margins = find<Button>(L"btn_FnshCustomMargin"))
        margins->onClick.connect(this, &FinishingPlugin::onCustomMarginClicked);
    if (SmartPtr<Toggle> poster = find<Toggle>(L"chkPosterPrint"))
        poster->onClick.connect(this, &FinishingPlugin::onPosterToggled);
    if (SmartPtr<Button> details = find<Button>(L"btn_FnshPosterPrint"))
        details->onClick.connect(this, &FinishingPlugin::onPosterDetailsClicked);
    if (SmartPtr<TabPanel> panel = gui->getRoot())
        panel->helpRequested.connect(this, &FinishingPlugin::onHelp);
}

// A value the list does not hold leaves the list as it is.
void FinishingPlugin::syncListSelection(ModelSelectionChange& change) {
    trace("syncListSelection");
    SmartPtr<DefaultListData> list = listData(widen(change.feature));
    if (!list)
        return;
    try {
        list->setSelected(settingTextW(change.newValue));
    } catch (const Exception&) {
    }
}

// A disabled selection moves to the first item still available, and the list is always told of
// the new state, so its views show it.
void FinishingPlugin::syncListItemEnabled(ModelEnableChange& change) {
    trace("syncListItemEnabled");
    SmartPtr<DefaultListData> list = listData(widen(change.feature));
    if (!list)
        return;
    const int index = indexOfItem(settingTextW(change.option), list);
    if (index < 0)
        return;
    const uint64_t at = static_cast<uint64_t>(index);
    if (list->at(at).getState() == StateHidden)
        return;
    list->setState(at, change.enabled ? StateNormal : StateDisabled);
    if (change.enabled || list->selectedIndex() != at)
        return;
    for (uint64_t i = 0; i < list->size(); ++i)
        if (list->at(i).getState() == StateNormal) {
            list->setSelectedIndex(i);
            return;
        }
}

int FinishingPlugin::indexOfItem(std::wstring id, SmartPtr<ListData> list) {
    if (!list)
        return -1;
    for (uint64_t i = 0; i < list->size(); ++i)
        if (list->at(i).getId() == id)
            return static_cast<int>(i);
    return -1;
}

void FinishingPlugin::onHelp(EventArg<TabPanel>) {
    if (isSelectedTabPage(gui, L"tab_finishing"))
        showHelp();
}

} // namespace Qvist::XUL
