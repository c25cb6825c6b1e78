// The booklet details dialog of the Finishing tab: the paper the booklet is printed on, its page
// order, the centre and outer margins with their unit, a booklet without centre margin, folding
// and a saddle staple. It keeps no settings of its own: every user action is a transition at
// once and every model change is mirrored into the controls. Opening takes a savepoint that OK
// commits and Cancel rolls back to.
//
// The whole visit is the constructor: it opens the document, wires the handlers, fills the
// controls, shows the dialog modally and returns once it has closed.
#pragma once
#include "core/EventArg.h"
#include "core/SignalTarget.h"
#include "core/SmartPtr.h"
#include "forms/Form.h"
#include "model/Model.h"
#include "model/ModelEnableChange.h"
#include "model/ModelSelectionChange.h"
#include "model/SetDefaultsEventArg.h"
#include "ui/components/buttons/Button.h"
#include "ui/components/buttons/CheckBox.h"
#include "ui/components/buttons/RadioButton.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/text/FloatTextBox.h"
#include "ui/xul/GUI.h"

#include <optional>
#include <string>
#include <vector>

namespace Qvist {
class UIHost;
}

namespace Qvist::XUL {

class DefaultListData;

class BookletDialog : public SignalTarget {
public:
    explicit BookletDialog(UIHost& host);
    ~BookletDialog() override;

    BookletDialog(const BookletDialog&) = delete;
    BookletDialog& operator=(const BookletDialog&) = delete;

private:
    // Margin limits of one unit: outer and centre, each a minimum and a maximum.
    struct Limits {
        float outerMin, outerMax, centreMin, centreMax;
    };

    bool findControls();
    void connectHandlers();
    void readLimits();
    void initControls();
    void selectOutputLayout();
    SmartPtr<DefaultListData> outputItems() const;
    // The item's index when the output list holds it and it is neither hidden nor disabled.
    std::optional<uint64_t> availableItem(const std::wstring& id) const;
    bool tabShowsFolding() const;
    std::string text(const std::string& feature) const;
    // The margin unit in effect: "RegionUnit" read as the regional unit.
    std::string marginUnit() const;
    void run(SmartPtr<State::Transition> transition);
    void showMargin(FloatTextBox& box, double micrometres, bool inches);
    void commitMargin(FloatTextBox& box, const char* feature);
    void enableMarginControls(bool enabled);
    // Staple and folding stay off on erasable toner of the families that cannot finish it.
    bool finishingLocked() const;

    void onOkClicked(SubDialogEventArg& event);
    void onCancelClicked(SubDialogEventArg& event);
    void onPageOrderToggled(EventArg<Toggle> event);
    void onOutputLayoutSelected(EventArg<ComboBox> event);
    void onWithoutCenterMarginToggled(EventArg<Toggle> event);
    void onFoldingToggled(EventArg<Toggle> event);
    void onDefaultClicked(EventArg<Button> event);
    void onUnitToggled(EventArg<Toggle> event);
    void onCenterMarginEdited(SmartPtr<TextChangeEventArg> event);
    void onOuterMarginEdited(SmartPtr<TextChangeEventArg> event);
    void onStapleToggled(EventArg<Toggle> event);
    void onModelSelectionChanged(ModelSelectionChange& change);
    void onCenterMarginValueChanged(ModelSelectionChange& change);
    void onOuterMarginValueChanged(ModelSelectionChange& change);
    void onMarginUnitChanged(ModelSelectionChange& change);
    void onStapleEnableChanged(ModelEnableChange& change);
    void onFoldingEnableChanged(ModelEnableChange& change);
    void onSetDefaults(SetDefaultsEventArg event);

    UIHost& host_;
    SmartPtr<Model> model_;
    SmartPtr<GUI> gui_;
    SmartPtr<ComboBox> outputLayout_;
    SmartPtr<RadioButton> leftToRight_;
    SmartPtr<RadioButton> rightToLeft_;
    SmartPtr<FloatTextBox> centreMargin_;
    SmartPtr<FloatTextBox> outerMargin_;
    SmartPtr<RadioButton> inch_;
    SmartPtr<RadioButton> mm_;
    SmartPtr<CheckBox> withoutCentreMargin_;
    SmartPtr<CheckBox> folding_;
    SmartPtr<CheckBox> stapleCentre_;
    SmartPtr<Button> defaults_;
    std::vector<Form> customForms_;
    Limits mmLimits_{4.2f, 29.6f, 0.0f, 16.9f};
    Limits inchLimits_{0.17f, 1.17f, 0.0f, 0.67f};
};

} // namespace Qvist::XUL
