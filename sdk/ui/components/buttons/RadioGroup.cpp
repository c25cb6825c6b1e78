#include "ui/components/buttons/RadioGroup.h"

#include "ui/components/buttons/RadioButton.h"

#include <algorithm>

namespace Qvist::XUL {

RadioGroup::~RadioGroup() = default;

void RadioGroup::addButton(RawPtr<RadioButton> button) {
    buttons.insert(button.get());
}

void RadioGroup::removeButton(RawPtr<RadioButton> button) {
    buttons.erase(button.get());
}

void RadioGroup::selectButton(RawPtr<RadioButton> button) {
    // A member may leave while another is unchecked; walk a copy.
    const std::set<RadioButton*> members = buttons;
    for (RadioButton* member : members)
        member->setChecked(member == button.get());
}

void RadioGroupV2::addButton(RawPtr<RadioButton> button) {
    orderedButtons.push_back(button);
}

void RadioGroupV2::removeButton(RawPtr<RadioButton> button) {
    auto it = std::find(orderedButtons.begin(), orderedButtons.end(), button);
    if (it != orderedButtons.end())
        orderedButtons.erase(it);
}

void RadioGroupV2::selectButton(RawPtr<RadioButton> button) {
    const std::vector<RawPtr<RadioButton>> members = orderedButtons;
    for (RawPtr<RadioButton> member : members)
        member->setChecked(member == button);
}

RawPtr<RadioButton> RadioGroupV2::selectNext(RawPtr<RadioButton> current) {
    return step(current, true);
}

RawPtr<RadioButton> RadioGroupV2::selectPrevious(RawPtr<RadioButton> current) {
    return step(current, false);
}

RawPtr<RadioButton> RadioGroupV2::step(RawPtr<RadioButton> current, bool forward) {
    if (!current->isChecked()) {
        current->setChecked(true);
        return current;
    }
    const size_t n = orderedButtons.size();
    auto found = std::find(orderedButtons.begin(), orderedButtons.end(), current);
    const size_t i = found == orderedButtons.end() ? 0 : size_t(found - orderedButtons.begin());
    RawPtr<RadioButton> result = current;
    for (size_t k = 1; k <= n; ++k) {
        result = orderedButtons[forward ? (i + k) % n : (i + n - k % n) % n];
        if (result->isEnabled()) {
            result->setChecked(true);
            if (result != current)
                current->setChecked(false);
            return result;
        }
    }
    return result;
}

SmartPtr<RadioGroupV2> RadioGroupV2::takeOuterGroup() {
    SmartPtr<RadioGroupV2> outer = outerGroup;
    outerGroup = SmartPtr<RadioGroupV2>();
    return outer;
}

} // namespace Qvist::XUL
