// The groups that keep at most one radio button checked. A group holds no reference on its
// members: each member joins and leaves through its own constructors, attachGroup, detachGroup
// and destructor, which are the only callers of the member operations.
#pragma once
#include "core/RefCount.h"
#include "core/SmartPtr.h"

#include <set>
#include <vector>

namespace Qvist::XUL {

class RadioButton;

// Members ordered by object address.
class RadioGroup : public virtual RefCount {
public:
    RadioGroup() = default;
    ~RadioGroup() override;

private:
    friend class RadioButton;

    void addButton(RawPtr<RadioButton> button);
    void removeButton(RawPtr<RadioButton> button);
    // Every member receives setChecked(member == button).
    void selectButton(RawPtr<RadioButton> button);

    std::set<RadioButton*> buttons;
};

// Members in the order they joined, with keyboard navigation among the enabled ones and the
// group it is nested in while a document is loaded.
class RadioGroupV2 : public RadioGroup {
public:
    RadioGroupV2() = default;

    // Steps from `current` to the next (previous) enabled member, wrapping round, checks it and
    // unchecks `current`; the member it stopped at. An unchecked `current` is only checked.
    RawPtr<RadioButton> selectNext(RawPtr<RadioButton> current);
    RawPtr<RadioButton> selectPrevious(RawPtr<RadioButton> current);

    void setOuterGroup(SmartPtr<RadioGroupV2> group) { outerGroup = group; }
    // The outer group, which this group no longer holds.
    SmartPtr<RadioGroupV2> takeOuterGroup();

    const std::vector<RawPtr<RadioButton>>& getButtons() const { return orderedButtons; }

private:
    friend class RadioButton;

    void addButton(RawPtr<RadioButton> button);
    void removeButton(RawPtr<RadioButton> button);
    void selectButton(RawPtr<RadioButton> button);
    RawPtr<RadioButton> step(RawPtr<RadioButton> current, bool forward);

    std::vector<RawPtr<RadioButton>> orderedButtons;
    SmartPtr<RadioGroupV2> outerGroup;
};

} // namespace Qvist::XUL
