// The Finishing tab's handlers: the user's choices become transitions of the host, and model
// changes bring the controls' checked, enabled and visible states into line. Booklet gets a
// paper check first; every 2-sided change is recorded as explicit; restoring the defaults picks
// the configured 2-sided default.
#include "finishing/FinishingPlugin.h"

#include "core/TextConv.h"
#include "finishing/BookletDialog.h"
#include "finishing/MarginsDialog.h"
#include "finishing/TransitionOf.h"
#include "model/ConfigurationQueries.h"
#include "properties/SettingText.h"
#include "ui/components/lists/DefaultListData.h"

#include <initializer_list>

namespace Qvist::XUL {

namespace {

// The papers a booklet can be printed on as they are.
bool bookletTakesPaper(const std::string& paper) {
    // The match is exact and case-sensitive, so any other spelling falls through to false.
    // prepareBookletPaper then replaces the paper with A4, unless the model itself is exempt from
    // this list.
    for (const char* name :
         {"A4", "A3", "B4", "B5", "Folio", "A5", "Letter", "Ledger", "Legal", "Statement", "Computer",
          "Legal13", "Square85", "ROC16K", "ROC8K", "Legal135", "Executive", "Custom"})
        if (paper == name)
            return true;
    return false;
}

// The families whose folding the tab does not offer.
bool hidesFolding(const std::string& family, const std::string& mervale, const std::string& cv3) {
    // One hit among the three settings is enough. The families are compared with ModelSelection,
    // while the other two values come from MervaleModel and Cv3Model and apply whatever the family
    // is.
    return family == "Universal" || family == "EX-KELVARN" || mervale == "LOWLOW" || mervale == "LOW" ||
           family == "Dunmere" || family == "Ferrow" || family == "Lomaris" || cv3 == "True";
}

// Each row pairs a PosterPrint option with a radio id. The poster handlers below walk these rows
// and their own array of four radios with the same index, so the row order must stay 1x2, 2x2,
// 3x3, 4x4 in step with those arrays.
const std::pair<const char*, const char*> kPosterLayouts[] = {{"_1x2", "rad_posterprint_1x2"},
                                                              {"_2x2", "rad_posterprint_2x2"},
                                                              {"_3x3", "rad_posterprint_3x3"},
                                                              {"_4x4", "rad_posterprint_4x4"}};

} // namespace

// Handlers that answer a click or a selection send their transitions through here. Handlers that
// run because the model changed hand theirs to deferTransition instead.
void FinishingPlugin::runUserTransition(SmartPtr<State::Transition> transition) {
    uiHost().doTransition(transition, false, true);
}

// Serves any list box whose widget id is the name of its feature and whose item ids are that
// feature's options. Picking the item Group in the list CopyHandling, for example, yields the
// transition CopyHandling = Group. Renaming a list or an item in the tab's document therefore
// changes what is sent to the model.
void FinishingPlugin::onListSelection(ListBoxEventArg event) {
    trace("onListSelection");
    ListBox& list = event.getSender();
    const std::wstring value = list.getData()->at(static_cast<uint64_t>(event.selectedIndex())).getId();
    runUserTransition(transitionOf({{narrow(list.getId()).c_str(), PropertyValue(value)}}));
}

void FinishingPlugin::on2SidedSelection(ListBoxEventArg event) {
    trace("on2SidedSelection");
    if (event.getSender().getData()->at(static_cast<uint64_t>(event.selectedIndex())).getId() == L"Booklet")
        prepareBookletPaper();
    // The paper transition has to come first, so that Booklet is requested when the paper is
    // already settled. The selection itself is then sent like that of any other list.
    onListSelection(event);
}

// There are three outcomes. With PaperSize A5 and PrintPaperSize Original, both features are set
// to the original size by name. With a PaperSize outside the list, both become A4. With an
// accepted paper that was chosen explicitly, nothing is sent.
void FinishingPlugin::prepareBookletPaper() {
    const std::string original = modelText("OriginalPaperSize");
    const bool printIsOriginal = modelText("PrintPaperSize") == "Original";
    const std::string family = modelText("ModelSelection");
    // Two families and a model with CvNModel2 set to True keep their paper even when its name is
    // not in the list.
    const bool kept = bookletTakesPaper(modelText("PaperSize")) || family == "Dunmere" ||
                      family == "Ferrow" || modelText("CvNModel2") == "True";
    if (kept && printIsOriginal)
        runUserTransition(transitionOf({{"PrintPaperSize", original}, {"PaperSize", original}}));
    else if (!kept)
        runUserTransition(transitionOf({{"PrintPaperSize", "A4"}, {"PaperSize", "A4"}}));
}

void FinishingPlugin::on2SidedChanged(ModelSelectionChange& change) {
    trace("on2SidedChanged");
    const std::string value = settingText(change.newValue);
    if (value == "Booklet") {
        for (const wchar_t* id : {L"BookletDetails", L"Nin1Rotation", L"nuprot"})
            enableWidget(id, true);
        applyRotationCustomisation();
    } else {
        // Leaving booklet takes the rotation controls away just when n-up is off as well. With
        // Nin1 at _4in1 they stay enabled, which matches the test onNupChanged makes from the
        // other side.
        enableWidget(L"BookletDetails", false);
        if (modelText("Nin1") == "None")
            for (const wchar_t* id : {L"Nin1Rotation", L"nuprot"})
                enableWidget(id, false);
    }
    // Sent for every new value, including None, and deferred because this handler is itself
    // reacting to a model change.
    uiHost().deferTransition(transitionOf({{"_Explicit2SidePrinting", value}}));
}

void FinishingPlugin::onNupChanged(ModelSelectionChange& change) {
    trace("onNupChanged");
    if (settingIs(change.newValue, "None")) {
        enableWidget(L"Nin1Direction", false);
        enableWidget(L"nupdir", false);
        // This clears the check mark on the tab; the handler sends no Nin1Border transition of its
        // own.
        checkWidget(L"Nin1Border", false);
        enableWidget(L"Nin1Border", false);
        // Under booklet the rotation stays available.
        if (modelText("_2SidePrinting") != "Booklet")
            for (const wchar_t* id : {L"Nin1Rotation", L"nuprot"})
                enableWidget(id, false);
        return;
    }
    for (const wchar_t* id : {L"Nin1Direction", L"nupdir", L"Nin1Rotation", L"nuprot", L"Nin1Border"})
        enableWidget(id, true);
    applyRotationCustomisation();
}

void FinishingPlugin::onNupBorderChanged(ModelSelectionChange& change) {
    trace("onNupBorderChanged");
    checkWidget(L"Nin1Border", !settingIs(change.newValue, "None"));
}

// The model customisation may ask for rotated n-up sheets: once, while rotation is not yet on.
void FinishingPlugin::applyRotationCustomisation() {
    // The comparison is with lower-case true, unlike the True used by the other flags here, and
    // the text is case-sensitive.
    if (modelText("XMLCustomisation") != "true")
        return;
    PropertyManager customisation;
    uiHost().applyXMLCustomisation(customisation);
    // RotateNupEnabled is the latch. The deferred transition turns it to True together with the
    // rotation, so later calls find it set and leave a rotation the user has since switched off
    // alone.
    if (customisation.exists("RotateNup") && settingIs(customisation["RotateNup"], "True") &&
        modelText("RotateNupEnabled") == "False")
        uiHost().deferTransition(
            transitionOf({{"Nin1Rotation", "RotateEnabled"}, {"RotateNupEnabled", "True"}}));
}

void FinishingPlugin::onNupBorderToggled(EventArg<Toggle>) {
    trace("onNupBorderToggled");
    runUserTransition(transitionOf({{"Nin1Border", isChecked(L"Nin1Border") ? "Border" : "None"}}));
}

void FinishingPlugin::onNupDirectionEnabled(ModelEnableChange& change) {
    trace("onNupDirectionEnabled");
    const std::wstring option = settingTextW(change.option);
    if (option == L"None")
        return;
    // The option None is passed over above. An option without an item in the list is ignored too,
    // so a document offering fewer directions needs no change here.
    SmartPtr<DefaultListData> list = listData(L"Nin1Direction");
    if (list && indexOfItem(option, list) >= 0)
        list->setState(option, change.enabled ? StateNormal : StateDisabled);
}

void FinishingPlugin::onPosterChanged(ModelSelectionChange& change) {
    trace("onPosterChanged");
    const bool on = !settingIs(change.newValue, "None");
    checkWidget(L"chkPosterPrint", on);
    enableWidget(L"btn_FnshPosterPrint", on);
}

void FinishingPlugin::onPosterEnabled(ModelEnableChange& change) {
    trace("onPosterEnabled");
    // The _4x4 option stands in for the whole feature: its enable change alone drives the check
    // box, and those of the other layouts are dropped here. onPosterLayoutEnabled handles the
    // layouts one by one.
    if (!settingIs(change.option, "_4x4"))
        return;
    enableWidget(L"chkPosterPrint", change.enabled);
    // Disabling also clears the mark, but enabling does not bring it back; the mark is set again
    // when onPosterChanged sees a value other than None.
    if (!change.enabled)
        checkWidget(L"chkPosterPrint", false);
}

void FinishingPlugin::onPosterToggled(EventArg<Toggle>) {
    trace("onPosterToggled");
    const bool on = isChecked(L"chkPosterPrint");
    enableWidget(L"btn_FnshPosterPrint", on);
    // The box says just on or off, so the layout comes from posterLayout, which starts as _2x2.
    // Ticking the box at that point sends PosterPrint = _2x2, and clearing it sends None.
    runUserTransition(transitionOf({{"PosterPrint", on ? posterLayout : std::string("None")}}));
}

void FinishingPlugin::onPosterLayoutEnabled(ModelEnableChange& change) {
    trace("onPosterLayoutEnabled");
    if (change.feature != "PosterPrint")
        return;
    // The radios are members that may be null, so each one is tested before use, here and in the
    // two poster handlers below.
    const SmartPtr<RadioButton> radios[] = {posterRadio1x2, posterRadio2x2, posterRadio3x3, posterRadio4x4};
    for (size_t i = 0; i < 4; ++i)
        if (settingIs(change.option, kPosterLayouts[i].first) && radios[i])
            radios[i]->setEnabled(change.enabled);
}

void FinishingPlugin::onPosterDialogAccept(SubDialogEventArg&) {
    trace("onPosterDialogAccept");
    // The choice reaches the model when the dialog is accepted, not while radios are being
    // clicked. If no radio is checked, the transition carries no value.
    SmartPtr<State::Transition> transition(new State::Transition());
    const SmartPtr<RadioButton> radios[] = {posterRadio1x2, posterRadio2x2, posterRadio3x3, posterRadio4x4};
    for (size_t i = 0; i < 4; ++i)
        if (radios[i] && radios[i]->isChecked())
            transition->addValueTransition("PosterPrint", kPosterLayouts[i].first);
    runUserTransition(transition);
}

void FinishingPlugin::syncPosterRadios(ModelSelectionChange&) {
    trace("syncPosterRadios");
    // The layout is read from the model and not from the change. _3x3 checks the third radio and
    // clears the others, while None clears all four.
    const std::string layout = modelText("PosterPrint");
    const SmartPtr<RadioButton> radios[] = {posterRadio1x2, posterRadio2x2, posterRadio3x3, posterRadio4x4};
    for (size_t i = 0; i < 4; ++i)
        if (radios[i])
            radios[i]->setChecked(layout == kPosterLayouts[i].first);
}

void FinishingPlugin::onCustomMarginChanged(ModelSelectionChange& change) {
    trace("onCustomMarginChanged");
    const bool on = !settingIs(change.newValue, "None");
    checkWidget(L"chk_FnshCustomMargin", on);
    enableWidget(L"btn_FnshCustomMargin", on);
}

void FinishingPlugin::onCustomMarginEnabled(ModelEnableChange& change) {
    trace("onCustomMarginEnabled");
    // CustomMargin is the option that means on. An enable change for None must not reach the check
    // box, or it would switch the box for the wrong option.
    if (!settingIs(change.option, "CustomMargin"))
        return;
    enableWidget(L"chk_FnshCustomMargin", change.enabled);
    if (!change.enabled)
        checkWidget(L"chk_FnshCustomMargin", false);
}

void FinishingPlugin::onCustomMarginToggled(EventArg<Toggle> event) {
    trace("onCustomMarginToggled");
    const bool on = event.getSender().isChecked();
    enableWidget(L"btn_FnshCustomMargin", on);
    runUserTransition(transitionOf({{"CustomMargin", on ? "CustomMargin" : "None"}}));
}

void FinishingPlugin::onFoldingEnabled(ModelEnableChange& change) {
    trace("onFoldingEnabled");
    // The models are checked on each event, whatever its option, so the label and the list are
    // hidden together. On other models the event for None makes both visible, and events for other
    // folding options leave visibility as it is.
    if (hidesFolding(modelText("ModelSelection"), modelText("MervaleModel"), modelText("Cv3Model"))) {
        showWidget(L"Folding", false);
        showWidget(L"FoldingLbl", false);
    } else if (settingIs(change.option, "None")) {
        showWidget(L"Folding", true);
        showWidget(L"FoldingLbl", true);
    }
}

void FinishingPlugin::onLeftBoxRestoreDefaults(EventArg<Button>) {
    trace("onLeftBoxRestoreDefaults");
    restoreDefaults();
}

void FinishingPlugin::onRestoreAllDefaults(EventArg<Button>) {
    trace("onRestoreAllDefaults");
    restoreDefaults();
}

void FinishingPlugin::restoreDefaults() {
    // The remembered layout is reset even when restoreDuplexDefaults returns early. PosterPrint
    // itself is not touched here; the value matters the next time the poster box is ticked.
    posterLayout = "_2x2";
    restoreDuplexDefaults();
}

void FinishingPlugin::restoreDuplexDefaults() {
    const PropertyManager& config = std::as_const(getHost().getConfig());
    // The default applies when XMLCustomisation is true and neither configuration flag is set.
    // Otherwise the current 2-sided setting stays.
    if (configFlag(config, "orvelle.pdc.modified") || modelText("XMLCustomisation") != "true" ||
        configFlag(config, "defprofile.modified.duplex"))
        return;
    // 0 means None and 1 means LongEdge. 2 leaves it to DefaultDuplexMode: Duplex gives LongEdge,
    // Simplex gives None, and any other text lets the region decide. A number outside 0 to 2
    // leaves sides null, and nothing is sent.
    const int duplexing = static_cast<int>(uiHost().model()->getValue("DefaultDuplexing"));
    const char* sides = nullptr;
    if (duplexing == 0)
        sides = "None";
    else if (duplexing == 1)
        sides = "LongEdge";
    else if (duplexing == 2) {
        const std::string mode = modelText("DefaultDuplexMode");
        sides = mode == "Duplex"                             ? "LongEdge"
                : mode == "Simplex"                          ? "None"
                : isDuplexOnInRegion(modelText("MFPRegion")) ? "LongEdge"
                                                             : "None";
    }
    if (!sides)
        return;
    runUserTransition(transitionOf({{"_2SidePrinting", sides}}));
    // Rotation follows as a separate transition after the sides. It needs RotateNup to be present
    // in the initial device settings as well as True in the model.
    if (uiHost().getInitialDevSettings().exists("RotateNup") && modelText("RotateNup") == "True")
        runUserTransition(transitionOf({{"Nin1Rotation", "RotateEnabled"}}));
}

// Each dialog's visit is its construction; it is gone, with its connections, when the click
// returns.
void FinishingPlugin::onBookletDetailsClicked(EventArg<Button>) {
    trace("onBookletDetailsClicked");
    BookletDialog dialog(uiHost());
}

void FinishingPlugin::onCustomMarginClicked(EventArg<Button>) {
    trace("onCustomMarginClicked");
    MarginsDialog dialog(uiHost());
}

} // namespace Qvist::XUL
