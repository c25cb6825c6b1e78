// The entry of one new custom paper size: a name, a width and a height in millimetres or inches,
// kept within the limits of the printer's model family. A name that already denotes a paper
// size keeps OK disabled. OK turns the entry into a form in micrometres with the width not above
// the height, remembers the unit in "CusPapSizUnit" and, unless "CusDoNotShowDialog" says not to,
// warns about sizes beyond 297 x 431.8 mm. The list dialog shows it and takes the form; an empty
// name means the user cancelled.
#pragma once
#include "commonleftbox/SubDialogHelper.h"
#include "core/EventArg.h"
#include "core/Printer.h"
#include "core/SmartPtr.h"
#include "forms/Form.h"
#include "model/ModelSelectionChange.h"
#include "paper/CustomPaperSizeLimits.h"
#include "ui/components/buttons/Toggle.h"
#include "ui/components/statics/Label.h"
#include "ui/components/text/FloatTextBox.h"
#include "ui/components/text/TextBox.h"
#include "ui/components/text/TextChangeEventArg.h"
#include "ui/xul/GUI.h"

#include <string>
#include <vector>

namespace Qvist {

class UIHost;

class DlgCustomPaperSizeDetail : public SubDialogHelper {
public:
    DlgCustomPaperSizeDetail(UIHost& host, SmartPtr<XUL::GUI> parent);
    ~DlgCustomPaperSizeDetail() override;

    void preShow() override;
    // A width or height that is no number keeps the dialog open and stores nothing.
    bool onClickOk() override;
    Form getForm() const { return form; }

    void onNameChanged(SmartPtr<XUL::TextChangeEventArg> event);
    void onSizeTextChanged(SmartPtr<XUL::TextChangeEventArg> event);
    void onInchSelected(EventArg<XUL::Toggle> event);
    void onMillimetreSelected(EventArg<XUL::Toggle> event);
    void onUnitChanged(ModelSelectionChange& change);
    void onDoNotShowAgainToggled(EventArg<XUL::Toggle> event);

    // The leading decimal number of the text; throws std::ios_base::failure for a text that does
    // not begin with one.
    static double parseNumber(const std::wstring& text);
    // Micrometres of a length in the unit, to the nearest micrometre.
    static int32_t micrometres(double length, bool inches);

private:
    void showInInches();
    void showInMillimetres();
    void showSize(double width, double height, bool inches);
    void clampToLimits(double& width, double& height) const;
    bool isNameUnique(const std::wstring& name) const;
    void collectExistingNames();
    std::vector<std::wstring> listPrinterFormNames(Printer printer) const;

    Form form;
    SmartPtr<XUL::TextBox> nameBox;
    SmartPtr<XUL::FloatTextBox> widthBox;
    SmartPtr<XUL::FloatTextBox> heightBox;
    SmartPtr<XUL::Label> widthLabel;
    SmartPtr<XUL::Label> heightLabel;
    SmartPtr<XUL::Toggle> inchRadio;
    SmartPtr<XUL::Toggle> mmRadio;
    std::vector<std::wstring> documentSizeNames;
    std::vector<std::wstring> outputSizeNames;
    std::vector<std::wstring> printerFormNames;
    SmartPtr<CustomPaperSizeLimits> limits;
    bool inchMode = false;
    bool sizeFrozen = false;
};

// "CusPapSizUnit" as the dialogs use it: "RegionUnit" becomes "INCH" in a North American
// shipment and "MM" elsewhere, and the concrete value is stored through the dialog.
std::wstring concreteCustomPaperUnit(SubDialogHelper& dialog);

} // namespace Qvist
