// What the drawer dialog's lists hold: the printer's custom forms in the drawer size lists, items
// and whole lists following the rules' enable states (user paper types with their base type in
// the weighted generation), and the paper type labels of the generation.
#include "DevDrawerSettings.h"

#include "ListLookup.h"
#include "PaperTypeLabels.h"
#include "core/Printer.h"
#include "core/TextConv.h"
#include "forms/Forms.h"
#include "properties/SettingText.h"
#include "ui/components/lists/DefaultListData.h"
#include "ui/components/statics/Label.h"

#include <algorithm>

namespace Qvist {

namespace {

const int kUserTypes = 10;
const char* const kCustomFormLists[] = {"Drawer1_PaperSize", "Drawer2_PaperSize", "Drawer3_PaperSize",
                                        "Drawer4_PaperSize"};

// The id of the drawer label of a size feature; null for the type and attribute features.
const wchar_t* labelOfSizeFeature(const std::string& feature) {
    for (const DrawerSource& source : kDrawerSources)
        if (feature == source.name + std::string("_PaperSize"))
            return source.label;
    return nullptr;
}

void showItem(XUL::DefaultListData& items, uint64_t index, bool shown) {
    items.setState(index, shown ? XUL::StateNormal : XUL::StateHidden);
}

} // namespace

void DevDrawerSettings::addCustomForms() {
    const std::vector<Form> forms =
        getCustomForms(Printer(settingTextW(m_host.getConfig()["orvelle.printer.name"])));
    for (const char* list : kCustomFormLists) {
        SmartPtr<XUL::ComboBox> box = widget<XUL::ComboBox>(list);
        SmartPtr<XUL::DefaultListData> items(box ? box->getData() : nullptr);
        if (!items)
            continue;
        for (const Form& form : forms)
            items->push_back(XUL::DefaultListItem(form.name, L"Custom_" + form.name));
    }
}

void DevDrawerSettings::onModelEnable(ModelEnableChange& change) {
    SmartPtr<XUL::ComboBox> box = widget<XUL::ComboBox>(change.feature);
    if (!box)
        return;
    const wchar_t* labelId = labelOfSizeFeature(change.feature);
    SmartPtr<XUL::Visible> label = labelId ? m_gui->findComponent(labelId) : SmartPtr<XUL::Visible>();
    const std::wstring option = settingTextW(change.option);
    if (option == L"Enable") {
        box->setEnabled(change.enabled);
        if (label)
            label->setEnabled(change.enabled);
        return;
    }
    SmartPtr<XUL::DefaultListData> items(box->getData());
    if (!items)
        return;
    if (modelValue("CvNModel") == "True") {
        std::vector<std::wstring> following;
        for (int n = 1; n <= kUserTypes; ++n) {
            const std::string userType = userTypeName(n);
            if (option == widen(userType))
                return;
            if (settingTextW(m_host.model()->getValue(userType + "_BasePaperType")) == option)
                following.push_back(widen(userType));
        }
        for (uint64_t index = 0; index < items->size(); ++index)
            if (std::find(following.begin(), following.end(), items->at(index).getId()) != following.end())
                showItem(*items, index, change.enabled);
    }
    if (const auto index = XUL::indexOf(*items, option))
        showItem(*items, *index, change.enabled);
}

void DevDrawerSettings::relabelPaperTypes() {
    const bool weighted = modelValue("CvNModel") == "True";
    Services::Localise& localise = m_host.getToolkit()->getLocalise();
    for (const DrawerSource& source : kDrawerSources) {
        SmartPtr<XUL::ComboBox> box = widget<XUL::ComboBox>(source.name + std::string("_PaperType"));
        SmartPtr<XUL::DefaultListData> items(box ? box->getData() : nullptr);
        if (!items)
            continue;
        for (uint64_t index = 0; index < items->size(); ++index) {
            const std::wstring& id = items->at(index).getId();
            const size_t position = id.find(L"UserType");
            if (position == std::wstring::npos) {
                items->setLabel(index, generationLabel(items->at(index).getLabel(), weighted));
                continue;
            }
            const std::wstring name =
                weighted ? settingTextW(m_host.model()->getValue(narrow(id.substr(position))))
                         : std::wstring();
            items->setLabel(index,
                            name.empty() ? userTypeLabelId(id, weighted) : literalLabel(localise, name));
        }
    }
}

} // namespace Qvist
