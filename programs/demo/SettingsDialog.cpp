/*
 * Fills the controls of a settings document from a state and reports what differs from that
 * filling when OK is pressed. fill writes each value through showValue and reads it back with
 * valueOf into shown_, which onOk later compares with the controls. So fill has to run before OK
 * can report anything. The control id ties it together: it is the feature name, or feature and
 * option joined by a dot.
 */
#include "SettingsDialog.h"

#include "DemoDocument.h"

#include "core/TextConv.h"
#include "ui/components/Toolkit.h"
#include "ui/components/buttons/Button.h"
#include "ui/components/buttons/CheckBox.h"
#include "ui/components/buttons/RadioButton.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/lists/ListData.h"
#include "ui/components/text/TextBox.h"

using namespace Qvist;
using namespace Qvist::XUL;

SettingsDialog::SettingsDialog(const std::wstring& packages, Apply apply)
    : toolkit_(new Toolkit(nullptr, true)), apply_(std::move(apply)) {
    gui_ = buildDemoDocument(
        toolkit_, packages, L"settings",
        {L"chrome://settings/content/settings.xul", L"chrome://extras/content/finishing.xul"});
    if (SmartPtr<Button> ok = gui_->findComponent(L"ok"))
        ok->onClick.connect(this, &SettingsDialog::onOk);
}

void SettingsDialog::fill(State::BasicState& state) {
    for (const auto& [feature, value] : state.getFeatureMap()) {
        showValue(feature, std::string(value));
        // What the control shows is remembered, not the state's value. If a control cannot show a
        // value, that alone does not count as a change on OK.
        const std::string shown = valueOf(feature);
        // A feature without a control, or with nothing chosen, is not tracked, so onOk passes over
        // it.
        if (!shown.empty())
            shown_[feature] = shown;
    }
}

void SettingsDialog::show() {
    gui_->show();
}

void SettingsDialog::set(const std::wstring& id, const std::wstring& key, const std::wstring& value) {
    if (SmartPtr<Visible> widget = gui_->findComponent(id))
        widget->setAttribute(key, value);
}

void SettingsDialog::onOk(EventArg<Button>) {
    for (const auto& [feature, before] : shown_) {
        const std::string now = valueOf(feature);
        // With "A4" remembered for PaperSize and "Letter" shown now, this hands on
        // "PaperSize=Letter". Changes go out in order of feature name, the map's order.
        if (now != before)
            apply_(feature + "=" + now);
    }
}

std::string SettingsDialog::valueOf(const std::string& feature) const {
    SmartPtr<Visible> widget = gui_->findComponent(widen(feature));
    if (SmartPtr<ComboBox> list = widget) {
        SmartPtr<ListData> data = list->getData();
        return data->selectedIndex() < data->size() ? narrow(data->selectedItem().getId()) : "";
    }
    if (SmartPtr<TextBox> box = widget)
        return narrow(box->getValue());
    if (SmartPtr<CheckBox> check = widget)
        return check->isChecked() ? "On" : "Off";
    if (SmartPtr<Container> group = widget)
        for (const SmartPtr<Visible>& child : group->getChildren())
            if (SmartPtr<RadioButton> radio = child)
                if (radio->isChecked())
                    return narrow(radio->getId()).substr(feature.size() + 1);
    return "";
}

// For radio buttons only the one named by feature and value is touched; a value without a matching
// button changes nothing.
void SettingsDialog::showValue(const std::string& feature, const std::string& value) {
    SmartPtr<Visible> widget = gui_->findComponent(widen(feature));
    if (SmartPtr<ComboBox> list = widget)
        list->setAttribute(L"selectedItem", widen(value));
    else if (SmartPtr<TextBox> box = widget)
        box->setValue(widen(value));
    else if (SmartPtr<CheckBox> check = widget)
        check->setChecked(value == "On");
    else if (SmartPtr<RadioButton> radio = gui_->findComponent(widen(feature + "." + value)))
        radio->setChecked(true);
}
