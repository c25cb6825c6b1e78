// The demo's settings dialog: a XUL document from two chrome packages (the main part and its
// strings, and an overlay that adds the finishing controls), built on a headless toolkit. Its
// control ids are feature names, or "Feature.Option" for the radio buttons of one feature. The
// controls are filled from a settings state; pressing OK hands every changed value on as a
// "Feature=Value" change.
#pragma once
#include "core/EventArg.h"
#include "core/Signal.h"
#include "core/SmartPtr.h"
#include "properties/BasicState.h"
#include "ui/components/buttons/Button.h"
#include "ui/xul/GUI.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class SettingsDialog : public Qvist::SignalTarget {
public:
    using Apply = std::function<void(const std::string& change)>;

    // `packages` is the platform folder (C:\...) that holds settings.zip and extras.zip.
    SettingsDialog(const std::wstring& packages, Apply apply);

    // Sets each control whose feature the state holds, and remembers what it shows.
    void fill(Qvist::State::BasicState& state);
    // Realises the whole tree: headless, this writes every widget's calls to the process log.
    void show();
    // What a user does through a control's own keys ("selectedItem", "value", "click").
    void set(const std::wstring& id, const std::wstring& key, const std::wstring& value);

private:
    void onOk(Qvist::EventArg<Qvist::XUL::Button> arg);
    // The value the control of `feature` shows; empty when the document has no such control.
    std::string valueOf(const std::string& feature) const;
    void showValue(const std::string& feature, const std::string& value);

    Qvist::SmartPtr<Qvist::XUL::Toolkit> toolkit_;
    Qvist::SmartPtr<Qvist::XUL::GUI> gui_;
    Apply apply_;
    std::map<std::string, std::string> shown_; // feature -> value filled in
};
