// The list of the printer's custom paper sizes: shows them with their sizes, adds one through the
// entry dialog (or replaces one of the same name after asking), deletes the selected one after
// asking. OK commits the list to the printer's forms database, rebuilds the custom entries of the
// two paper size lists of the pages, selects the chosen custom sizes again, resets drawers whose
// custom size is gone and records each form's unit in "CustomPapers". Cancel gives back the list
// as it was when the dialog opened; the printer is touched only on OK.
#pragma once
#include "commonleftbox/SubDialogHelper.h"
#include "core/EventArg.h"
#include "core/SmartPtr.h"
#include "paper/FormsListData.h"
#include "properties/PropertyManager.h"
#include "properties/Transition.h"
#include "ui/components/buttons/Button.h"
#include "ui/components/lists/ListDataEventArg.h"
#include "ui/components/lists/ListView.h"
#include "ui/xul/GUI.h"

namespace Qvist {

class UIHost;

class DlgCustomPaperSize : public SubDialogHelper {
public:
    DlgCustomPaperSize(UIHost& host, SmartPtr<XUL::GUI> parent, SmartPtr<FormsListData> forms);
    ~DlgCustomPaperSize() override;

    void preShow() override;
    bool onClickOk() override;
    bool onClickCancel() override;

    void updateAddButton(XUL::ListDataEventArg event);
    void updateDeleteButton(XUL::ListDataEventArg event);
    void onAddClicked(EventArg<XUL::Button> event);
    void onDeleteClicked(EventArg<XUL::Button> event);
    void onDeleteConfirmed(XUL::SubDialogEventArg& event);
    // Adds to `transition` the reset of every drawer set to a custom size the printer no longer
    // has: "A4", and the cleared custom size its port kind asks for. False only when all four
    // drawers hold custom sizes the printer has.
    bool resetDrawerCustomSizes(PropertyManager& values, SmartPtr<State::Transition> transition);

private:
    int customPaperLimit();
    void enableButtons();
    void rebuildPaperSizeEntries();
    void selectCustomSizesAgain();
    void writeUnits();

    SmartPtr<XUL::GUI> parent_;
    SmartPtr<XUL::ListView> listView;
    SmartPtr<FormsListData> forms;
    SmartPtr<XUL::Button> addButton;
    SmartPtr<XUL::Button> deleteButton;
};

} // namespace Qvist
