// The partner printer dialog: up to two partner printers of the family, the tandem mode and the
// copy counts. It edits model features only; the widgets follow the model through its signals,
// and every change is followed by one recalculation of the counts. OK keeps the changes and
// stores them as the host's tandem settings, Cancel goes back to where the dialog opened.
#pragma once
#include "core/EventArg.h"
#include "core/SignalTarget.h"
#include "core/SmartPtr.h"
#include "model/ModelEnableChange.h"
#include "model/ModelSelectionChange.h"
#include "ui/components/buttons/CheckBox.h"
#include "ui/components/buttons/RadioButton.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/text/IntegerTextBox.h"
#include "ui/components/text/TextChangeEventArg.h"
#include "ui/xul/GUI.h"

#include <string>

namespace Qvist {

class TandemPrintPlugin;

class DlgTandemPrint : public SignalTarget {
public:
    explicit DlgTandemPrint(TandemPrintPlugin& plugin);
    ~DlgTandemPrint() override;

    // Opens the dialog from the parent GUI and returns when it has closed.
    void show(SmartPtr<XUL::GUI> parentGui, bool skipFile);
    // The partners appended to the list after the entries of the document.
    void fillPrinterList(SmartPtr<XUL::ComboBox> list);
    // The counts and the total box's range from the partners, the mode and the boxes.
    void recalculate();

    void onOK(XUL::SubDialogEventArg& event);
    void onCancel(XUL::SubDialogEventArg& event);
    void onHelp(XUL::SubDialogEventArg& event);
    void onAlwaysUseChanged(ModelSelectionChange& change);
    void onCountValueChanged(ModelSelectionChange& change);
    void onDeviceNameChanged(ModelSelectionChange& change);
    void onAutoOutputDeviceChanged(ModelSelectionChange& change);
    void onModeChanged(ModelSelectionChange& change);
    void onCountEnableChanged(ModelEnableChange& change);
    void onAlwaysUseToggled(EventArg<XUL::Toggle> event);
    void onAutoToggled(EventArg<XUL::Toggle> event);
    void onModeToggled(EventArg<XUL::Toggle> event);
    void onDeviceSelected(EventArg<XUL::ComboBox> event);
    void onCountEdited(SmartPtr<XUL::TextChangeEventArg> event);
    void onCountInput(SmartPtr<XUL::TextChangeEventArg> event);

    TandemPrintPlugin* plugin;
    SmartPtr<XUL::GUI> dialogGui;
    SmartPtr<XUL::RadioButton> relayRadio;
    SmartPtr<XUL::RadioButton> splitRadio;
    SmartPtr<XUL::IntegerTextBox> totalBox;
    SmartPtr<XUL::IntegerTextBox> firstCountBox;
    SmartPtr<XUL::IntegerTextBox> secondCountBox;
    SmartPtr<XUL::CheckBox> alwaysUseBox;
    SmartPtr<XUL::CheckBox> autoBox;
    SmartPtr<XUL::ComboBox> firstDeviceList;
    SmartPtr<XUL::ComboBox> secondDeviceList;

private:
    // The model's copies, at most 999, as text.
    std::string cappedCopies();
    // The text of the list's selected entry; empty without one.
    static std::wstring selectedText(const XUL::ComboBox* list);
    static int valueOf(const SmartPtr<XUL::IntegerTextBox>& box);
    void enable(const wchar_t* id, bool enabled);
    void enable(const SmartPtr<XUL::Visible>& widget, bool enabled);
};

} // namespace Qvist
