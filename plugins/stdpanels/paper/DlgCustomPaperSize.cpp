#include "paper/DlgCustomPaperSize.h"

#include "core/ShipmentCulture.h"
#include "core/TextConv.h"
#include "forms/Forms.h"
#include "model/ConfigurationQueries.h"
#include "model/LoadingSettingsScope.h"
#include "model/UIHost.h"
#include "paper/CustomPaperLabel.h"
#include "paper/DlgCustomPaperSizeDetail.h"
#include "paper/FormsPrinter.h"
#include "properties/SettingText.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/lists/DefaultListData.h"

#include <map>
#include <string>

namespace Qvist {

namespace {

const wchar_t* const kConfirmDelete = L"chrome://base/content/dlg_confirmdelete.xul";
constexpr int kDrawers = 4;

std::string drawerFeature(int drawer) {
    return "Drawer" + std::to_string(drawer) + "_PaperSize";
}

} // namespace

DlgCustomPaperSize::DlgCustomPaperSize(UIHost& host, SmartPtr<XUL::GUI> parent, SmartPtr<FormsListData> forms)
    : SubDialogHelper(L"dlg_custompapersize", host, parent, L"base"), parent_(parent), forms(forms) {
    forms->onSelectionChange.connect(this, &DlgCustomPaperSize::updateAddButton);
    forms->onContentChange.connect(this, &DlgCustomPaperSize::updateAddButton);
    forms->onSelectionChange.connect(this, &DlgCustomPaperSize::updateDeleteButton);
    forms->onContentChange.connect(this, &DlgCustomPaperSize::updateDeleteButton);
}

DlgCustomPaperSize::~DlgCustomPaperSize() = default;

int DlgCustomPaperSize::customPaperLimit() {
    return static_cast<int>(configInteger(getHost().getConfig(), "orvelle.custompaper.limit"));
}

void DlgCustomPaperSize::updateAddButton(XUL::ListDataEventArg) {
    addButton = find<XUL::Button>(L"button_add");
    if (addButton)
        addButton->setEnabled(forms->size() < static_cast<uint64_t>(std::max(customPaperLimit(), 0)));
}

void DlgCustomPaperSize::updateDeleteButton(XUL::ListDataEventArg) {
    if (deleteButton)
        deleteButton->setEnabled(forms->selectedIndex() < forms->size());
}

void DlgCustomPaperSize::enableButtons() {
    const XUL::ListDataEventArg none(*forms, 0, XUL::ItemUpdated);
    updateAddButton(none);
    updateDeleteButton(none);
}

void DlgCustomPaperSize::preShow() {
    addButton = find<XUL::Button>(L"button_add");
    deleteButton = find<XUL::Button>(L"buton_delete");
    if (addButton)
        addButton->onClick.connect(this, &DlgCustomPaperSize::onAddClicked);
    if (deleteButton)
        deleteButton->onClick.connect(this, &DlgCustomPaperSize::onDeleteClicked);
    listView = find<XUL::ListView>(L"CustomPapers");
    forms->savedRows = forms->rows;
    concreteCustomPaperUnit(*this);
    Printer printer(settingTextW(getHost().getConfig()["orvelle.printer.name"]));
    const std::vector<std::wstring> pairs = readCustomFormsRegistry(printer);
    std::map<std::wstring, std::wstring> units;
    // A name without its unit at the end is left out.
    for (size_t i = 0; i + 1 < pairs.size(); i += 2)
        units[pairs[i]] = pairs[i + 1];
    forms->setUnits(units, isNorthAmericanShipment() ? L"inch" : L"mm");
    if (listView)
        listView->setData(forms);
    enableButtons();
}

void DlgCustomPaperSize::onAddClicked(EventArg<XUL::Button>) {
    SmartPtr<DlgCustomPaperSizeDetail> entry(new DlgCustomPaperSizeDetail(getHost(), getGUI()));
    entry->show();
    const Form form = entry->getForm();
    if (form.name.empty())
        return;
    const bool inInches = settingIs(getModelValue("CusPapSizUnit", PropertyValue("")), "INCH");
    forms->appendForm(form, getGUI(), inInches, true);
}

void DlgCustomPaperSize::onDeleteClicked(EventArg<XUL::Button>) {
    if (forms->size() == 0)
        return;
    SmartPtr<XUL::GUI> confirm = getGUI()->openSubDialog(kConfirmDelete);
    SmartPtr<XUL::SubDialog> root = confirm ? SmartPtr<XUL::SubDialog>(confirm->getRoot()) : nullptr;
    if (!root)
        return;
    root->accepting.connect(this, &DlgCustomPaperSize::onDeleteConfirmed);
    confirm->show();
}

void DlgCustomPaperSize::onDeleteConfirmed(XUL::SubDialogEventArg&) {
    if (forms->selectedIndex() < forms->size())
        forms->removeAt(forms->selectedIndex());
}

bool DlgCustomPaperSize::onClickCancel() {
    forms->rows = forms->savedRows;
    forms->savedRows.clear();
    return true;
}

bool DlgCustomPaperSize::onClickOk() {
    forms->commitForms(formsPrinter(getHost().getConfig()));
    {
        LoadingSettingsScope loading(getHost());
        rebuildPaperSizeEntries();
        selectCustomSizesAgain();
        Model& model = *getModel();
        bool customDrawer = false;
        for (int drawer = 1; drawer <= kDrawers; ++drawer)
            customDrawer = customDrawer || settingIs(model.getValue(drawerFeature(drawer)), "Custom");
        if (settingIs(model.getValue("ModelSupportCustomDrawers"), "True") && customDrawer) {
            SmartPtr<State::Transition> transition(new State::Transition());
            if (resetDrawerCustomSizes(model.toPropManager(), transition))
                getHost().doTransition(transition, true, true);
        }
        writeUnits();
    }
    forms->savedRows.clear();
    return true;
}

// The custom entries of both lists again, from the rows in their (name) order, labelled in each
// row's unit.
void DlgCustomPaperSize::rebuildPaperSizeEntries() {
    const auto rebuild = [&](const wchar_t* list, const std::wstring& prefix) {
        SmartPtr<XUL::ComboBox> box =
            parent_ ? SmartPtr<XUL::ComboBox>(parent_->findComponent(list)) : nullptr;
        SmartPtr<XUL::DefaultListData> items = box ? SmartPtr<XUL::DefaultListData>(box->getData()) : nullptr;
        if (!items)
            return;
        for (uint64_t i = items->size(); i-- > 0;)
            if (items->at(i).getId().rfind(prefix, 0) == 0)
                items->remove(i);
        for (const FormData& row : forms->rows)
            items->push_back(XUL::DefaultListItem(customPaperLabel(row, !row.inInches), prefix + row.name));
    };
    rebuild(L"OriginalPaperSize", L"OPS_");
    rebuild(L"PrintPaperSize", L"PPS_");
}

// A custom size chosen before is chosen again, so that its list selects the rebuilt entry.
void DlgCustomPaperSize::selectCustomSizesAgain() {
    Model& model = *getModel();
    for (auto [size, custom] : {std::pair{"OriginalPaperSize", "CustomOriginalPaperSize"},
                                std::pair{"PrintPaperSize", "CustomPrintPaperSize"}}) {
        if (!settingIs(model.getValue(size), "Custom"))
            continue;
        getHost().doTransition(
            SmartPtr<State::Transition>(new State::Transition(custom, model.getValue(custom))), true, true);
        getHost().doTransition(SmartPtr<State::Transition>(new State::Transition(size, "Custom")), true,
                               true);
    }
}

void DlgCustomPaperSize::writeUnits() {
    std::vector<std::wstring> entries;
    for (const FormData& row : forms->rows) {
        entries.push_back(row.name);
        entries.push_back(row.inInches ? L"inch" : L"mm");
    }
    if (entries.empty())
        return;
    Printer printer(settingTextW(getHost().getConfig()["orvelle.printer.name"]));
    writeCustomFormsRegistry(entries, printer);
}

// The host's own rule, with the model's values as both the current and the drawers' settings.
bool DlgCustomPaperSize::resetDrawerCustomSizes(PropertyManager& values,
                                                SmartPtr<State::Transition> transition) {
    return getHost().resetCustomSizesinDrawers(values, values, transition);
}

} // namespace Qvist
