// The Finishing tab plug-in: 2-sided printing with booklet, n-up with its direction, border and
// rotation, hole punch, copy handling, staples, folding, custom margins and poster print of the
// document property sheet. Each control issues a transition for its own feature; the feature
// rules settle conflicts, and the handlers mirror the values, enabled states and pictures.
#pragma once
#include "commonleftbox/CommonLeftBox.h"
#include "core/EventArg.h"
#include "core/SmartPtr.h"
#include "model/UIHost.h"
#include "model/UIPlugin.h"
#include "previews/BitmapPreview.h"
#include "ui/components/base/Visible.h"
#include "ui/components/buttons/Button.h"
#include "ui/components/buttons/RadioButton.h"
#include "ui/components/buttons/Toggle.h"
#include "ui/components/dialogs/SubDialog.h"
#include "ui/components/lists/ListBox.h"
#include "ui/components/lists/ListBoxEventArg.h"
#include "ui/components/lists/ListData.h"
#include "ui/components/tabs/TabPanel.h"
#include "ui/xul/GUI.h"

#include <functional>
#include <memory>
#include <string>

namespace Qvist::XUL {

class FinishingPlugin : public UIPlugin {
public:
    FinishingPlugin(Host& host, const std::string& name, PropertyManager& settings,
                    SmartPtr<Services::Library> library);
    ~FinishingPlugin() override;

    void create() override {}
    void initialise() override {}
    // Adds the tab's document and connects its set-up in "DocProp" and "PDC" (also when the
    // plug-in is not enabled, in "PDC"); nothing in other modes.
    void configureUI(SmartPtr<GUI> newGui) override;

    // ---- Set-up (FinishingSetup.cpp) ----
    void onGuiBuilt(SmartPtr<GUI> built);
    void syncListSelection(ModelSelectionChange& change);
    void syncListItemEnabled(ModelEnableChange& change);
    static int indexOfItem(std::wstring id, SmartPtr<ListData> list);
    void onHelp(EventArg<TabPanel> event);

    // ---- Handlers (FinishingHandlers.cpp) ----
    void onListSelection(ListBoxEventArg event);
    void on2SidedSelection(ListBoxEventArg event);
    void prepareBookletPaper();
    void on2SidedChanged(ModelSelectionChange& change);
    void onNupChanged(ModelSelectionChange& change);
    void onNupBorderChanged(ModelSelectionChange& change);
    void onPosterChanged(ModelSelectionChange& change);
    void onCustomMarginChanged(ModelSelectionChange& change);
    void onFoldingEnabled(ModelEnableChange& change);
    void onPosterEnabled(ModelEnableChange& change);
    void onCustomMarginEnabled(ModelEnableChange& change);
    void onNupDirectionEnabled(ModelEnableChange& change);
    void onNupBorderToggled(EventArg<Toggle> event);
    void onCustomMarginToggled(EventArg<Toggle> event);
    void onPosterToggled(EventArg<Toggle> event);
    void onPosterLayoutEnabled(ModelEnableChange& change);
    void onPosterDialogAccept(SubDialogEventArg& event);
    void syncPosterRadios(ModelSelectionChange& change);
    void onLeftBoxRestoreDefaults(EventArg<Button> event);
    void onRestoreAllDefaults(EventArg<Button> event);
    void restoreDuplexDefaults();
    // The booklet details and margins dialogs' buttons: each click runs its dialog once.
    void onBookletDetailsClicked(EventArg<Button> event);
    void onCustomMarginClicked(EventArg<Button> event);

    // ---- Pictures and the poster print details (FinishingPictures.cpp, PosterDetails.cpp) ----
    void updateCopyHandlingPictures(ModelSelectionChange& change);
    void update2SidedPictures(ModelSelectionChange& change);
    void updateSaddlePicture(ModelSelectionChange& change);
    void updateNupRotationPictures(ModelSelectionChange& change);
    void updateNupPictures(ModelSelectionChange& change);
    void updateNupDirectionPictures(ModelSelectionChange& change);
    void onPosterDetailsClicked(EventArg<Button> event);

    // Told the name of each handler of the tab as it runs; empty in the product. Tests see
    // through it in which order the signals reach the handlers.
    std::function<void(const char*)> handlerProbe;

    SmartPtr<GUI> gui;
    BitmapPreview preview;
    std::unique_ptr<CommonLeftBox> leftBox;
    SmartPtr<GUI> posterDialog;
    SmartPtr<RadioButton> posterRadio1x2;
    SmartPtr<RadioButton> posterRadio2x2;
    SmartPtr<RadioButton> posterRadio3x3;
    SmartPtr<RadioButton> posterRadio4x4;
    std::string posterLayout = "_2x2";

private:
    UIHost& uiHost() { return dynamic_cast<UIHost&>(getHost()); }
    std::string uiMode();
    std::string modelText(const std::string& feature);
    void trace(const char* handler) {
        if (handlerProbe)
            handlerProbe(handler);
    }
    // The tab's widget with this id; null when the document lacks it or it is of another class.
    template <class W> SmartPtr<W> find(const wchar_t* id) { return SmartPtr<W>(gui->findComponent(id)); }
    void enableWidget(const wchar_t* id, bool enabled);
    void showWidget(const wchar_t* id, bool visible);
    void checkWidget(const wchar_t* id, bool checked);
    bool isChecked(const wchar_t* id);
    void runUserTransition(SmartPtr<State::Transition> transition);
    void connectSignals();
    void setInitialStates();
    void applyRotationCustomisation();
    void restoreDefaults();
    // The list data of the list box with this id, when the tab has it.
    SmartPtr<DefaultListData> listData(const std::wstring& id);
    // Sets a list item's picture from "chrome://base/content/bitmaps/" + file, by its id.
    void setItemPicture(DefaultListData& list, const std::wstring& id, const char* file);
};

} // namespace Qvist::XUL
