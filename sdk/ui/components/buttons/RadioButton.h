// A toggle that may belong to a radio group: checking it unchecks the other members. Without a
// group the user can check it but not uncheck it.
#pragma once
#include "ui/components/buttons/RadioGroup.h"
#include "ui/components/buttons/Toggle.h"

namespace Qvist::XUL {

class RadioButton : public virtual Toggle {
public:
    explicit RadioButton(SmartPtr<Toolkit> toolkit);
    RadioButton(SmartPtr<Toolkit> toolkit, SmartPtr<RadioGroup> group);
    RadioButton(SmartPtr<Toolkit> toolkit, const std::wstring& label, SmartPtr<RadioGroup> group);
    ~RadioButton() override;

    // Pushes the state to the peer even though it did not change, then unchecks the others.
    void realise() override;
    // "click" (value ignored) raises onChange only when checked, then onClick.
    void setAttribute(const std::wstring& key, const std::wstring& value) override;
    // The same state again does nothing (the peer is not told either); checking unchecks the
    // other members of the group; unchecking never checks another one.
    void setChecked(bool value) override;

    SmartPtr<RadioGroup> getGroup() const { return group; }
    // Leaves the current group and joins `newGroup` (null: none).
    void attachGroup(SmartPtr<RadioGroup> newGroup);
    void detachGroup();

private:
    void join();
    void leave();
    void selectInGroup();

    SmartPtr<RadioGroup> group;
};

} // namespace Qvist::XUL
