// The model of every two-state widget: a label, an optional picture and the checked state. A
// user's click sets the new state first and then raises onChange and onClick, in that order.
#pragma once
#include "core/EventArg.h"
#include "core/Signal.h"
#include "resources/Image.h"
#include "ui/components/base/Visible.h"

#include <string>

namespace Qvist::XUL {

class Toggle : public Visible {
public:
    Signal<EventArg<Toggle>> onClick;  // second
    Signal<EventArg<Toggle>> onChange; // first

    explicit Toggle(SmartPtr<Toolkit> toolkit);
    Toggle(SmartPtr<Toolkit> toolkit, const std::wstring& label);
    ~Toggle() override;

    // "checked" and "selected" are the state, "label" the label; "click" (value ignored) raises
    // onChange and onClick without touching the state.
    std::wstring getAttribute(const std::wstring& key) override;
    void setAttribute(const std::wstring& key, const std::wstring& value) override;
    // Stores the state and tells a realised peer; raises nothing.
    virtual void setChecked(bool value);

    // The label as given (localisation references included); the peer gets it localised.
    const std::wstring& getLabel() const { return label; }
    void setLabel(const std::wstring& value);
    SmartPtr<Image> getImage() const { return image; }
    void setImage(SmartPtr<Image> value);
    bool isChecked() const { return checked; }

    // onChange, then onClick, each with this toggle as sender.
    void emitChangeAndClick();

protected:
    // The peer of `kind`, then the label, picture and state through the virtual setChecked.
    void realiseAs(const std::string& kind);

    std::wstring label;
    SmartPtr<Image> image;
    bool checked = false;
};

} // namespace Qvist::XUL
