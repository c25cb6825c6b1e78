// The custom margins dialog of the Finishing tab: the four page margins and their unit, the
// extended print area, the gutter (position, effect, width) and the image shift, with pictures
// of the gutter and of each shift. It works live on the model: every edit is a transition at
// once, the rules' answers come back through the model's signals, and the visit is bracketed by
// a savepoint that OK commits and Cancel rolls back to.
//
// The whole visit is the constructor: it opens the document, wires the handlers, fills the
// controls, shows the dialog modally and returns once it has closed.
#pragma once
#include "core/EventArg.h"
#include "core/SignalTarget.h"
#include "core/SmartPtr.h"
#include "model/ModelSelectionChange.h"
#include "properties/PropertyManager.h"
#include "ui/components/buttons/Button.h"
#include "ui/components/buttons/CheckBox.h"
#include "ui/components/buttons/RadioButton.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/components/lists/ComboBox.h"
#include "ui/components/statics/Label.h"
#include "ui/components/text/FloatTextBox.h"
#include "ui/xul/GUI.h"

#include <array>
#include <string>

namespace Qvist {

class UIHost;

class MarginsDialog : public SignalTarget {
public:
    explicit MarginsDialog(UIHost& host);
    ~MarginsDialog() override;

    MarginsDialog(const MarginsDialog&) = delete;
    MarginsDialog& operator=(const MarginsDialog&) = delete;

private:
    bool findControls();
    void connectHandlers();
    void buildPreviewTable();
    std::string text(const std::string& feature) const;
    void run(const std::string& feature, const PropertyValue& value);
    // The unit's ranges, range texts and shown values on one kind of field.
    void applyMarginUnit(const std::string& unit);
    void applyGutterUnit(const std::string& unit);
    void applyImageShiftUnit(const std::string& unit);
    void setupInchField(XUL::FloatTextBox& box);
    void setupMmField(XUL::FloatTextBox& box);
    void setupField(XUL::FloatTextBox& box, bool inches);
    // The picture of the table's entry into the image; false when the document lacks the image.
    bool showPicture(const wchar_t* image, const std::string& file);
    std::string picture(const std::string& key, const std::string& effect = std::string());
    void resizeRoot();
    // The seven number fields.
    std::array<XUL::FloatTextBox*, 7> numberFields() const;

    void onMarginUnitChanged(ModelSelectionChange& change);
    void onExtendPrintAreaChanged(ModelSelectionChange& change);
    void onGutterChanged(ModelSelectionChange& change);
    void onGutterPositionChanged(ModelSelectionChange& change);
    void onGutterEffectChanged(ModelSelectionChange& change);
    void updatePreview(ModelSelectionChange& change);
    void onFieldCommitted(SmartPtr<XUL::TextChangeEventArg> event);
    void onLeftMarginTyped(SmartPtr<XUL::TextChangeEventArg> event);
    void onImageShiftTyped(SmartPtr<XUL::TextChangeEventArg> event);
    void onUnitSelected(EventArg<XUL::Toggle> event);
    void onGutterEffectSelected(EventArg<XUL::Toggle> event);
    void onGutterPositionSelected(EventArg<XUL::ComboBox> event);
    void onExtendPrintAreaToggled(EventArg<XUL::Toggle> event);
    void onDefaultClicked(EventArg<XUL::Button> event);
    void onOk(XUL::SubDialogEventArg& event);
    void onCancel(XUL::SubDialogEventArg& event);

    UIHost& host_;
    SmartPtr<XUL::GUI> gui_;
    SmartPtr<XUL::FloatTextBox> left_, right_, top_, bottom_;
    SmartPtr<XUL::RadioButton> inch_, mm_;
    SmartPtr<XUL::Label> leftRange_, rightRange_, topRange_, bottomRange_;
    SmartPtr<XUL::CheckBox> extendPrintArea_;
    SmartPtr<XUL::FloatTextBox> gutterOffset_;
    SmartPtr<XUL::ComboBox> gutterPosition_;
    SmartPtr<XUL::RadioButton> parallelShift_, autoReduction_;
    SmartPtr<XUL::FloatTextBox> shiftHorizontal_, shiftVertical_;
    SmartPtr<XUL::Label> gutterRange_, shiftHorizontalRange_, shiftVerticalRange_;
    bool leftMarginTyped_ = false;
    PropertyManager pictures_;
};

} // namespace Qvist
