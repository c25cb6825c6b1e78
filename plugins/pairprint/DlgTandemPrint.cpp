#include "DlgTandemPrint.h"

#include "TandemPrintPlugin.h"
#include "TandemTree.h"

#include "core/TextConv.h"
#include "model/Model.h"
#include "properties/SettingText.h"
#include "properties/Transition.h"
#include "ui/components/lists/DefaultListData.h"

#include <algorithm>
#include <utility>

namespace Qvist {

namespace {

const wchar_t kDialog[] = L"chrome://tandemprint/content/dlg_tandemprint.xul";

template <class Kind> SmartPtr<Kind> find(const SmartPtr<XUL::GUI>& gui, const wchar_t* id) {
    return SmartPtr<Kind>(dynamic_cast<Kind*>(gui->findComponent(id).get()));
}

bool isNone(const std::wstring& name) {
    return name == L"None";
}

// The count feature of a partner's name feature or list.
std::string countFeatureOf(const std::wstring& nameFeature) {
    return nameFeature == L"CTP_Device0Name" ? "CTPDevice0Value" : "CTPDevice1Value";
}

} // namespace

DlgTandemPrint::DlgTandemPrint(TandemPrintPlugin& owner) : plugin(&owner) {}

DlgTandemPrint::~DlgTandemPrint() = default;

std::string DlgTandemPrint::cappedCopies() {
    return std::to_string(
        std::min(int(plugin->uiHost().model()->getValue("NumberOfCopies")), kMostTandemCopies));
}

std::wstring DlgTandemPrint::selectedText(const XUL::ComboBox* list) {
    if (!list || !list->getData())
        return {};
    XUL::ListData& data = *list->getData();
    return data.selectedIndex() < data.size() ? data.selectedItem().getLabel() : std::wstring();
}

int DlgTandemPrint::valueOf(const SmartPtr<XUL::IntegerTextBox>& box) {
    return box ? box->getIntValue() : 0;
}

void DlgTandemPrint::enable(const SmartPtr<XUL::Visible>& widget, bool enabled) {
    if (widget)
        widget->setEnabled(enabled);
}

void DlgTandemPrint::enable(const wchar_t* id, bool enabled) {
    enable(dialogGui->findComponent(id), enabled);
}

void DlgTandemPrint::show(SmartPtr<XUL::GUI> parentGui, bool skipFile) {
    dialogGui = parentGui->openSubDialog(kDialog);
    if (!dialogGui)
        return;
    UIHost& host = plugin->uiHost();
    SmartPtr<Model> model = host.model();
    model->savepoint();
    SmartPtr<XUL::SubDialog> root(dynamic_cast<XUL::SubDialog*>(dialogGui->getRoot().get()));
    if (!root)
        return;
    root->accepting.connect(this, &DlgTandemPrint::onOK);
    root->cancelling.connect(this, &DlgTandemPrint::onCancel);
    root->helpRequested.connect(this, &DlgTandemPrint::onHelp);

    relayRadio = find<XUL::RadioButton>(dialogGui, L"Relay");
    splitRadio = find<XUL::RadioButton>(dialogGui, L"Split");
    totalBox = find<XUL::IntegerTextBox>(dialogGui, L"ctp_total");
    firstCountBox = find<XUL::IntegerTextBox>(dialogGui, L"ctp_total_0");
    secondCountBox = find<XUL::IntegerTextBox>(dialogGui, L"ctp_total_1");
    alwaysUseBox = find<XUL::CheckBox>(dialogGui, L"ctp_always_use");
    autoBox = find<XUL::CheckBox>(dialogGui, L"ctp_auto");
    firstDeviceList = find<XUL::ComboBox>(dialogGui, L"CTP_Device0Name");
    secondDeviceList = find<XUL::ComboBox>(dialogGui, L"CTP_Device1Name");

    plugin->collectPartnerPrinters();
    fillPrinterList(firstDeviceList);
    fillPrinterList(secondDeviceList);

    model->onSelectionChange("AlwaysUseSetting").connect(this, &DlgTandemPrint::onAlwaysUseChanged);
    model->onSelectionChange("AutoOutputDevice").connect(this, &DlgTandemPrint::onAutoOutputDeviceChanged);
    for (const char* feature : {"CTPTotalValue", "CTPDevice0Value", "CTPDevice1Value"})
        model->onSelectionChange(feature).connect(this, &DlgTandemPrint::onCountValueChanged);
    model->onSelectionChange("CTPModeOptions").connect(this, &DlgTandemPrint::onModeChanged);
    for (const char* feature : {"CTP_Device0Name", "CTP_Device1Name"})
        model->onSelectionChange(feature).connect(this, &DlgTandemPrint::onDeviceNameChanged);
    for (const char* feature : {"CTP_Total_0", "CTP_Total_1", "CTP_Total"})
        model->onEnableChange(feature).connect(this, &DlgTandemPrint::onCountEnableChanged);

    for (const SmartPtr<XUL::RadioButton>& radio : {relayRadio, splitRadio})
        if (radio)
            radio->onClick.connect(this, &DlgTandemPrint::onModeToggled);
    if (alwaysUseBox)
        alwaysUseBox->onClick.connect(this, &DlgTandemPrint::onAlwaysUseToggled);
    if (autoBox)
        autoBox->onClick.connect(this, &DlgTandemPrint::onAutoToggled);
    for (const SmartPtr<XUL::ComboBox>& list : {firstDeviceList, secondDeviceList})
        if (list)
            list->onSelect.connect(this, &DlgTandemPrint::onDeviceSelected);
    for (const SmartPtr<XUL::IntegerTextBox>& box : {totalBox, firstCountBox, secondCountBox}) {
        if (!box)
            continue;
        box->onChange.connect(this, &DlgTandemPrint::onCountEdited);
        box->onInput.connect(this, &DlgTandemPrint::onCountInput);
    }

    const bool hadSettings = plugin->tandemSettings.size() > 0;
    plugin->loadTandemSettings(skipFile);
    if (!hadSettings)
        plugin->applyCopies(int(model->getValue("NumberOfCopies")), nullptr);
    host.validateFeaturesByAnnotation("dependency", "dlg_tandemprint");
    dialogGui->show();
}

void DlgTandemPrint::fillPrinterList(SmartPtr<XUL::ComboBox> list) {
    if (!list)
        return;
    auto* data = dynamic_cast<XUL::DefaultListData*>(list->getData().get());
    if (!data)
        return;
    for (const std::wstring& name : plugin->partnerPrinters)
        data->push_back(XUL::DefaultListItem(name, name));
}

void DlgTandemPrint::recalculate() {
    const std::wstring dev0 = selectedText(firstDeviceList.get());
    const std::wstring dev1 = selectedText(secondDeviceList.get());
    const int a = valueOf(firstCountBox);
    const int b1 = valueOf(secondCountBox);
    int t = valueOf(totalBox);
    const std::string c = cappedCopies();
    if (totalBox) {
        const bool one = isNone(dev0) != isNone(dev1);
        totalBox->setMaxLen(one ? 3 : 4);
        totalBox->setMinMax(1, one ? kMostTandemCopies : 2 * kMostTandemCopies);
    }
    SmartPtr<State::Transition> transition(new State::Transition());
    auto set = [&](const char* feature, int value) {
        transition->addValueTransition(feature, PropertyValue(std::to_string(value)));
    };
    const bool relay = relayRadio && relayRadio->isChecked();
    const bool automatic = autoBox && autoBox->isChecked();
    if (relay || !automatic) {
        int f = a;
        if (isNone(dev0)) {
            set("CTPDevice0Value", 1);
            f = 0;
        }
        if (isNone(dev1))
            set("CTPDevice1Value", 1);
        else
            f += b1;
        transition->addValueTransition("CTPTotalValue", PropertyValue(f == 0 ? c : std::to_string(f)));
    } else if (!isNone(dev0) && !isNone(dev1)) {
        if (t < 2) {
            set("CTPTotalValue", 2);
            t = 2;
        }
        set("CTPDevice0Value", (t + 1) / 2);
        set("CTPDevice1Value", t / 2);
    } else {
        t = std::min(t, kMostTandemCopies);
        set("CTPTotalValue", t);
        const int first = !isNone(dev0) ? t : 1;
        const int second = isNone(dev0) && !isNone(dev1) ? t : 1;
        set("CTPDevice0Value", first);
        set("CTPDevice1Value", second);
    }
    plugin->uiHost().doTransition(transition, false, true);
}

void DlgTandemPrint::onOK(XUL::SubDialogEventArg&) {
    UIHost& host = plugin->uiHost();
    SmartPtr<Model> model = host.model();
    model->commit(host.engine());
    plugin->runTransition({{"PSCompatible", PropertyValue("False")}});
    const int first = valueOf(firstCountBox) == 0 ? 1 : valueOf(firstCountBox);
    const int second = valueOf(secondCountBox) == 0 ? 1 : valueOf(secondCountBox);
    plugin->runTransition({{"CTPDevice0Value", PropertyValue(std::to_string(first))}});
    plugin->runTransition({{"CTPDevice1Value", PropertyValue(std::to_string(second))}});
    int total = 0;
    if (namesPartner(settingTextW(model->getValue("CTP_Device0Name"))))
        total += first;
    if (namesPartner(settingTextW(model->getValue("CTP_Device1Name"))))
        total += second;
    if (total == 0)
        total = valueOf(totalBox) == 0 ? 1 : valueOf(totalBox);
    plugin->runTransition({{"CTPTotalValue", PropertyValue(std::to_string(total))}});
    PropertyManager tree;
    plugin->storeTandemSettings(tree);
}

void DlgTandemPrint::onCancel(XUL::SubDialogEventArg&) {
    UIHost& host = plugin->uiHost();
    host.model()->rollback(host.engine());
}

void DlgTandemPrint::onHelp(XUL::SubDialogEventArg&) {
    plugin->showHelp();
}

void DlgTandemPrint::onAlwaysUseChanged(ModelSelectionChange& change) {
    if (alwaysUseBox)
        alwaysUseBox->setChecked(settingIs(change.newValue, "True"));
}

void DlgTandemPrint::onCountValueChanged(ModelSelectionChange& change) {
    const SmartPtr<XUL::IntegerTextBox>& box = change.feature == "CTPTotalValue"     ? totalBox
                                               : change.feature == "CTPDevice0Value" ? firstCountBox
                                                                                     : secondCountBox;
    if (box)
        box->setValue(settingTextW(change.newValue));
}

void DlgTandemPrint::onDeviceNameChanged(ModelSelectionChange& change) {
    const SmartPtr<XUL::ComboBox>& list = change.feature == "CTP_Device0Name" ? firstDeviceList : secondDeviceList;
    if (!list || !list->getData())
        return;
    XUL::ListData& data = *list->getData();
    const std::wstring name = settingTextW(change.newValue);
    for (uint64_t i = 0; i < data.size(); ++i)
        if (data.at(i).getLabel() == name) {
            data.setSelectedIndex(i);
            return;
        }
}

void DlgTandemPrint::onAutoOutputDeviceChanged(ModelSelectionChange& change) {
    const bool on = !settingIs(change.newValue, "False");
    if (autoBox)
        autoBox->setChecked(on);
    enable(totalBox, on);
    enable(L"ctp_total_lbl", on);
}

void DlgTandemPrint::onModeChanged(ModelSelectionChange& change) {
    if (!relayRadio || !splitRadio || !autoBox || !firstCountBox || !secondCountBox)
        return;
    const bool relay = settingIs(change.newValue, "Relay");
    relayRadio->setChecked(relay);
    splitRadio->setChecked(!relay);
    enable(autoBox, !relay);
    if (relay) {
        enable(firstCountBox, false);
        enable(secondCountBox, false);
        enable(L"ctp0_MinMax", false);
        enable(L"ctp1_MinMax", false);
    }
}

void DlgTandemPrint::onCountEnableChanged(ModelEnableChange& change) {
    if (settingIs(change.option, "None"))
        return;
    if (change.feature == "CTP_Total_0") {
        enable(firstCountBox, change.enabled);
        enable(L"ctp0_MinMax", change.enabled);
    } else if (change.feature == "CTP_Total_1") {
        enable(secondCountBox, change.enabled);
        enable(L"ctp1_MinMax", change.enabled);
    } else {
        enable(totalBox, change.enabled);
        enable(L"ctp_total_lbl", change.enabled);
    }
}

void DlgTandemPrint::onAlwaysUseToggled(EventArg<XUL::Toggle> event) {
    plugin->runTransition({{"AlwaysUseSetting", PropertyValue(event.getSender().isChecked() ? "True" : "False")}});
}

void DlgTandemPrint::onAutoToggled(EventArg<XUL::Toggle> event) {
    plugin->runTransition({{"AutoOutputDevice", PropertyValue(event.getSender().isChecked() ? "True" : "False")}});
    recalculate();
}

void DlgTandemPrint::onModeToggled(EventArg<XUL::Toggle> event) {
    const std::string mode = narrow(event.getSender().getId());
    const bool named0 = namesPartner(settingTextW(plugin->uiHost().model()->getValue("CTP_Device0Name")));
    const bool named1 = namesPartner(settingTextW(plugin->uiHost().model()->getValue("CTP_Device1Name")));
    const PropertyValue capped(cappedCopies());
    SmartPtr<State::Transition> transition(new State::Transition("CTPModeOptions", PropertyValue(mode)));
    if (mode == "Relay") {
        transition->addValueTransition("AutoOutputDevice", PropertyValue("False"));
        if (named0)
            transition->addValueTransition("CTPDevice0Value", capped);
        if (named1)
            transition->addValueTransition("CTPDevice1Value", capped);
    } else if (!named0 && !named1) {
        transition->addValueTransition("CTPTotalValue", capped);
    }
    plugin->uiHost().doTransition(transition, false, true);
    recalculate();
}

void DlgTandemPrint::onDeviceSelected(EventArg<XUL::ComboBox> event) {
    XUL::ComboBox& list = event.getSender();
    const std::wstring name = selectedText(&list);
    const std::wstring feature = list.getId();
    const std::wstring old = settingTextW(plugin->uiHost().model()->getValue(narrow(feature)));
    SmartPtr<State::Transition> transition(new State::Transition(narrow(feature), PropertyValue(narrow(name))));
    if (!namesPartner(old) && namesPartner(name)) {
        transition->addValueTransition(countFeatureOf(feature), PropertyValue(cappedCopies()));
        transition->addValueTransition(
            "CTPTotalValue", PropertyValue(std::to_string(std::min(valueOf(totalBox), kMostTandemCopies))));
    }
    plugin->uiHost().doTransition(transition, false, true);
    recalculate();
}

void DlgTandemPrint::onCountEdited(SmartPtr<XUL::TextChangeEventArg> event) {
    const std::wstring& id = event->getSender().getId();
    const char* feature = id == L"ctp_total" ? "CTPTotalValue" : id == L"ctp_total_0" ? "CTPDevice0Value" : "CTPDevice1Value";
    plugin->runTransition({{feature, PropertyValue(narrow(event->value))}});
    recalculate();
}

void DlgTandemPrint::onCountInput(SmartPtr<XUL::TextChangeEventArg>) {
    recalculate();
}

} // namespace Qvist
