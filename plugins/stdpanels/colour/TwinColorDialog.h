// The twin colour details dialog: one list of the colour render modes of twin colour printing.
// It works live on the model: a pick is a transition at once, the list follows the model's
// value and enabled modes, and OK commits while Cancel rolls back to the mode the model had when
// the dialog was shown.
#pragma once
#include "core/Signal.h"
#include "core/SmartPtr.h"
#include "model/ModelEnableChange.h"
#include "model/ModelSelectionChange.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/xul/GUI.h"

namespace Qvist {

class UIHost;

class TwinColorDialog : public SignalTarget {
public:
    // Opens the dialog's document under the parent GUI and connects the handlers; shows nothing.
    TwinColorDialog(UIHost& host, SmartPtr<XUL::GUI> parent);
    ~TwinColorDialog() override;

    // Re-applies the dialog's features, takes the savepoint and runs the dialog until it
    // closes; nothing when the document did not open.
    void show();

private:
    void onOkClicked(XUL::SubDialogEventArg& event);
    void onCancelClicked(XUL::SubDialogEventArg& event);
    void onRenderModeSelected(EventArg<XUL::ComboBox> event);
    void onRenderModeChanged(ModelSelectionChange& change);
    void onRenderModeEnableChanged(ModelEnableChange& change);

    SmartPtr<XUL::GUI> parentGUI_;
    SmartPtr<XUL::GUI> dialogGUI_;
    SmartPtr<XUL::ComboBox> list_;
    UIHost& host_;
};

} // namespace Qvist
