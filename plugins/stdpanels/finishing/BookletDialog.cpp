#include "finishing/BookletDialog.h"

#include "bypass/BypassDialog.h"
#include "core/Printer.h"
#include "core/ShipmentCulture.h"
#include "core/TextConv.h"
#include "finishing/DialogDocument.h"
#include "finishing/LengthUnits.h"
#include "finishing/TransitionOf.h"
#include "forms/Forms.h"
#include "lists/PickedItem.h"
#include "model/ConfigurationQueries.h"
#include "model/UIHost.h"
#include "paper/PaperSizeTable.h"
#include "properties/SettingText.h"
#include "ui/components/lists/DefaultListData.h"
#include "ui/components/statics/Label.h"

#include <cmath>
#include <tuple>

namespace Qvist::XUL {

namespace {

const wchar_t* const kDocument = L"chrome://base/content/dlg_bookletdetails.xul";
// The labels that go grey with the margin boxes.
const wchar_t* const kMarginLabels[] = {L"lbl_BookletCMargin", L"txt_BookletCMarginUnit",
                                        L"lbl_BookletOMargin", L"txt_BookletOMarginUnit",
                                        L"lbl_BookletUnits"};

// Inches to two decimals and millimetres to one, each rounded half up.
float mmToInch(float x) {
    return static_cast<float>(std::trunc(double(x) * 100 * 0.0393700787401575 + 0.5) / 100);
}
float inchToMm(float x) {
    return static_cast<float>(std::trunc(double(x) * 25.4 * 10 + 0.5) / 10);
}

bool available(const DefaultListData& items, uint64_t index) {
    ListItemState state = StateNormal;
    return items.getState(index, state) && state == StateNormal;
}

} // namespace

BookletDialog::BookletDialog(UIHost& host) : host_(host), model_(host.model()) {
    gui_ = openDialogDocument(*host_.getGUI(), kDocument);
    SmartPtr<SubDialog> root = gui_ ? SmartPtr<SubDialog>(gui_->getRoot()) : nullptr;
    if (!root || !findControls())
        return;
    root->accepting.connect(this, &BookletDialog::onOkClicked);
    root->cancelling.connect(this, &BookletDialog::onCancelClicked);
    connectHandlers();
    readLimits();
    host_.setDefaultsSignal.connect(this, &BookletDialog::onSetDefaults);
    customForms_ = getCustomForms(Printer(settingTextW(host_.getConfig()["orvelle.printer.name"])));
    initControls();
    host_.validateFeaturesByAnnotation("dependency", "dlg_bookletdetails");
    host_.modelSavepoint();
    gui_->show();
}

BookletDialog::~BookletDialog() = default;

// A document without one of the controls is not shown: the dialog would edit half its features.
bool BookletDialog::findControls() {
    outputLayout_ = gui_->findComponent(L"cmb_BookletOutputLayout");
    leftToRight_ = gui_->findComponent(L"PageOrder_LtR");
    rightToLeft_ = gui_->findComponent(L"PageOrder_RtL");
    centreMargin_ = gui_->findComponent(L"edt_BookletCMargin");
    outerMargin_ = gui_->findComponent(L"edt_BookletOMargin");
    inch_ = gui_->findComponent(L"inch");
    mm_ = gui_->findComponent(L"mm");
    withoutCentreMargin_ = gui_->findComponent(L"chk_BookletWithoutCMargin");
    folding_ = gui_->findComponent(L"chk_BookletFolding");
    stapleCentre_ = gui_->findComponent(L"chk_BookletStapleCenter");
    defaults_ = gui_->findComponent(L"btnBookletDetailDefault");
    return outputLayout_ && outputItems() && leftToRight_ && rightToLeft_ && centreMargin_ && outerMargin_ &&
           inch_ && mm_ && withoutCentreMargin_ && folding_ && stapleCentre_ && defaults_;
}

void BookletDialog::connectHandlers() {
    leftToRight_->onClick.connect(this, &BookletDialog::onPageOrderToggled);
    rightToLeft_->onClick.connect(this, &BookletDialog::onPageOrderToggled);
    outputLayout_->onSelect.connect(this, &BookletDialog::onOutputLayoutSelected);
    withoutCentreMargin_->onClick.connect(this, &BookletDialog::onWithoutCenterMarginToggled);
    folding_->onClick.connect(this, &BookletDialog::onFoldingToggled);
    defaults_->onClick.connect(this, &BookletDialog::onDefaultClicked);
    inch_->onClick.connect(this, &BookletDialog::onUnitToggled);
    mm_->onClick.connect(this, &BookletDialog::onUnitToggled);
    centreMargin_->onChange.connect(this, &BookletDialog::onCenterMarginEdited);
    outerMargin_->onChange.connect(this, &BookletDialog::onOuterMarginEdited);
    stapleCentre_->onClick.connect(this, &BookletDialog::onStapleToggled);

    for (const char* feature : {"Folding", "Staple", "PageOrder", "PrintPaperSize", "PaperSource"})
        model_->onSelectionChange(feature).connect(this, &BookletDialog::onModelSelectionChanged);
    model_->onSelectionChange("BookletCenterMarginValue")
        .connect(this, &BookletDialog::onCenterMarginValueChanged);
    model_->onSelectionChange("BookletOuterMarginValue")
        .connect(this, &BookletDialog::onOuterMarginValueChanged);
    model_->onSelectionChange("BookletCenterMarginUnit").connect(this, &BookletDialog::onMarginUnitChanged);
    model_->onSelectionChange("BookletCenterMargin").connect(this, &BookletDialog::onModelSelectionChanged);
    model_->onEnableChange("Staple").connect(this, &BookletDialog::onStapleEnableChanged);
    model_->onEnableChange("Folding").connect(this, &BookletDialog::onFoldingEnableChanged);
}

// A modified configuration takes the limits of the unit its document checks from the boxes'
// ranges, and works out the other unit's.
void BookletDialog::readLimits() {
    if (!configFlag(std::as_const(host_.getConfig()), "orvelle.pdc.modified"))
        return;
    const Limits given{
        wideToFloat(outerMargin_->getAttribute(L"min")), wideToFloat(outerMargin_->getAttribute(L"max")),
        wideToFloat(centreMargin_->getAttribute(L"min")), wideToFloat(centreMargin_->getAttribute(L"max"))};
    if (mm_->isChecked()) {
        mmLimits_ = given;
        inchLimits_ = {mmToInch(given.outerMin), mmToInch(given.outerMax), mmToInch(given.centreMin),
                       mmToInch(given.centreMax)};
    } else if (inch_->isChecked()) {
        inchLimits_ = given;
        mmLimits_ = {inchToMm(given.outerMin), inchToMm(given.outerMax), inchToMm(given.centreMin),
                     inchToMm(given.centreMax)};
    }
}

void BookletDialog::initControls() {
    selectOutputLayout();
    SmartPtr<DefaultListData> items = outputItems();
    for (uint64_t i = 0; i < items->size(); ++i)
        if (!model_->getEnabled("PrintPaperSize", narrow(items->at(i).getId())))
            items->setHidden(i, true);
    const std::string family = text("ModelSelection");
    const bool customOffered =
        !customForms_.empty() && (family == "Dunmere" || family == "Ferrow" || text("CvNModel2") == "True");
    for (uint64_t i = 0; i < items->size(); ++i)
        if (items->at(i).getId() == L"Custom" && !customOffered)
            items->setHidden(i, true);

    folding_->setVisible(tabShowsFolding());
    folding_->setEnabled(model_->getEnabled("Folding", "Folding"));
    folding_->setChecked(text("Folding") == "Folding");
    stapleCentre_->setEnabled(model_->getEnabled("Staple", "Saddle"));
    stapleCentre_->setChecked(text("Staple") == "Saddle");
    if (text("Staple") == "Saddle")
        folding_->setEnabled(false);
    const bool rightToLeft = text("PageOrder") == "R2L";
    rightToLeft_->setChecked(rightToLeft);
    leftToRight_->setChecked(!rightToLeft);
    // Before the savepoint, so that Cancel keeps the unit the region stands for.
    if (text("BookletCenterMarginUnit") == "RegionUnit")
        run(transitionOf({{"BookletCenterMarginUnit", resolvedRegionUnit()}}));
}

// The paper the sheet is printed on, unrotated, when the list offers it; otherwise the first
// paper it offers. A paper the list lacks counts as not offered.
void BookletDialog::selectOutputLayout() {
    SmartPtr<DefaultListData> items = outputItems();
    const std::wstring paper = widen(unrotatedPaperName(text("PaperSize")));
    if (std::optional<uint64_t> index = availableItem(paper)) {
        items->setSelectedIndex(*index);
        return;
    }
    for (uint64_t i = 0; i < items->size(); ++i)
        if (available(*items, i)) {
            items->setSelectedIndex(i);
            return;
        }
}

SmartPtr<DefaultListData> BookletDialog::outputItems() const {
    return outputLayout_ ? SmartPtr<DefaultListData>(outputLayout_->getData()) : nullptr;
}

std::optional<uint64_t> BookletDialog::availableItem(const std::wstring& id) const {
    SmartPtr<DefaultListData> items = outputItems();
    for (uint64_t i = 0; i < items->size(); ++i)
        if (items->at(i).getId() == id)
            return available(*items, i) ? std::optional<uint64_t>(i) : std::nullopt;
    return std::nullopt;
}

bool BookletDialog::tabShowsFolding() const {
    SmartPtr<Visible> list = host_.getGUI()->findComponent(L"Folding");
    return list && list->isVisible();
}

std::string BookletDialog::text(const std::string& feature) const {
    return settingText(model_->getValue(feature));
}

std::string BookletDialog::marginUnit() const {
    const std::string unit = text("BookletCenterMarginUnit");
    return unit == "RegionUnit" ? resolvedRegionUnit() : unit;
}

void BookletDialog::run(SmartPtr<State::Transition> transition) {
    host_.doTransition(transition, false, true);
}

void BookletDialog::showMargin(FloatTextBox& box, double micrometres, bool inches) {
    box.setFloatValue(static_cast<float>(shownLength(micrometres, inches)));
}

void BookletDialog::commitMargin(FloatTextBox& box, const char* feature) {
    const double value =
        micrometresOf(double(box.getFloatValue()), text("BookletCenterMarginUnit") == "INCH");
    run(transitionOf({{feature, PropertyValue(value)}}));
}

void BookletDialog::enableMarginControls(bool enabled) {
    for (Visible* control :
         {static_cast<Visible*>(centreMargin_.get()), static_cast<Visible*>(outerMargin_.get()),
          static_cast<Visible*>(inch_.get()), static_cast<Visible*>(mm_.get())})
        control->setEnabled(enabled);
    for (const wchar_t* id : kMarginLabels)
        if (SmartPtr<Visible> label = gui_->findComponent(id))
            label->setEnabled(enabled);
}

bool BookletDialog::finishingLocked() const {
    return text("GalwynMode") == "True" && text("Lumeta") == "False" && text("TonerMode") == "Erasable";
}

void BookletDialog::onOkClicked(SubDialogEventArg&) {
    SmartPtr<State::Transition> scale;
    if (text("ManualScaling") == "None")
        scale = transitionOf({{"ScaleType", "ContentSizeToPageImageableSize"}});
    host_.modelCommit();
    if (scale)
        run(scale);
}

// The boxes commit once more as the dialog closes; after the rollback nothing may reach the model.
void BookletDialog::onCancelClicked(SubDialogEventArg&) {
    host_.modelRollback();
    centreMargin_->onChange.disconnectAll();
    outerMargin_->onChange.disconnectAll();
}

void BookletDialog::onPageOrderToggled(EventArg<Toggle> event) {
    const std::wstring id = event.getSender().getId();
    leftToRight_->setChecked(id == L"PageOrder_LtR");
    rightToLeft_->setChecked(id == L"PageOrder_RtL");
    if (id == L"PageOrder_LtR")
        run(transitionOf({{"PageOrder", "L2R"}}));
    else if (id == L"PageOrder_RtL")
        run(transitionOf({{"PageOrder", "R2L"}}));
}

void BookletDialog::onOutputLayoutSelected(EventArg<ComboBox> event) {
    const std::wstring id = pickedId(event);
    SmartPtr<State::Transition> transition = transitionOf({{"PrintPaperSize", PropertyValue(id)}});
    if (id == L"Custom" && text("CustomPrintPaperSize").empty() && !customForms_.empty())
        transition->addValueTransition("CustomPrintPaperSize", PropertyValue(customForms_.front().name));
    run(transition);
}

void BookletDialog::onWithoutCenterMarginToggled(EventArg<Toggle> event) {
    if (event.getSender().isChecked())
        run(transitionOf({{"BookletCenterMargin", "BookletCenterMargin"},
                          {"BookletCenterMarginValue", 0},
                          {"BookletOuterMarginValue", 8400}}));
    else
        run(transitionOf({{"BookletCenterMargin", "None"}}));
}

void BookletDialog::onFoldingToggled(EventArg<Toggle> event) {
    run(transitionOf({{"Folding", event.getSender().isChecked() ? "Folding" : "None"}}));
}

void BookletDialog::onDefaultClicked(EventArg<Button>) {
    host_.setDefaultsV2("booklet", true);
}

// The unit goes first, so that the boxes have its steps and limits when the values are shown.
void BookletDialog::onUnitToggled(EventArg<Toggle> event) {
    const double centre = model_->getValue("BookletCenterMarginValue");
    const double outer = model_->getValue("BookletOuterMarginValue");
    const std::wstring id = event.getSender().getId();
    if (id != L"mm" && id != L"inch")
        return;
    const bool inches = id == L"inch";
    run(transitionOf({{"BookletCenterMarginUnit", inches ? "INCH" : "MM"}}));
    showMargin(*centreMargin_, centre, inches);
    showMargin(*outerMargin_, outer, inches);
}

void BookletDialog::onCenterMarginEdited(SmartPtr<TextChangeEventArg>) {
    commitMargin(*centreMargin_, "BookletCenterMarginValue");
}

void BookletDialog::onOuterMarginEdited(SmartPtr<TextChangeEventArg>) {
    commitMargin(*outerMargin_, "BookletOuterMarginValue");
}

// A saddle staple folds the booklet where the tab offers folding; each change is its own
// transition, folding first.
void BookletDialog::onStapleToggled(EventArg<Toggle> event) {
    if (event.getSender().isChecked()) {
        folding_->setEnabled(false);
        if (tabShowsFolding() && model_->getEnabled("Folding", "Folding")) {
            folding_->setChecked(true);
            run(transitionOf({{"Folding", "Folding"}}));
        }
        if (model_->getEnabled("Staple", "Saddle"))
            run(transitionOf({{"Staple", "Saddle"}}));
    } else {
        folding_->setEnabled(folding_->isChecked());
        if (model_->getEnabled("Staple", "Saddle"))
            run(transitionOf({{"Staple", "None"}}));
    }
}

void BookletDialog::onModelSelectionChanged(ModelSelectionChange& change) {
    const std::string value = settingText(change.newValue);
    if (change.feature == "PageOrder") {
        if (value == "L2R" || value == "R2L") {
            leftToRight_->setChecked(value == "L2R");
            rightToLeft_->setChecked(value == "R2L");
        }
    } else if (change.feature == "Folding") {
        folding_->setChecked(value != "None");
    } else if (change.feature == "Staple") {
        stapleCentre_->setChecked(value != "None");
    } else if (change.feature == "BookletCenterMargin") {
        const bool margins = value == "None";
        withoutCentreMargin_->setChecked(!margins);
        enableMarginControls(margins);
    } else if (change.feature == "PrintPaperSize") {
        selectOutputLayout();
    } else if (change.feature == "PaperSource") {
        if (value == "Bypass" && settingText(change.oldValue) != "Bypass")
            showBypassDialog(gui_, host_);
    }
}

void BookletDialog::onCenterMarginValueChanged(ModelSelectionChange& change) {
    showMargin(*centreMargin_, double(change.newValue), marginUnit() != "MM");
}

void BookletDialog::onOuterMarginValueChanged(ModelSelectionChange& change) {
    showMargin(*outerMargin_, double(change.newValue), marginUnit() != "MM");
}

void BookletDialog::onMarginUnitChanged(ModelSelectionChange& change) {
    std::string unit = settingText(change.newValue);
    if (unit == "RegionUnit") {
        unit = resolvedRegionUnit();
        host_.deferTransition(transitionOf({{"BookletCenterMarginUnit", unit}}));
    }
    if (unit == "INCH" || unit == "MM") {
        const bool inches = unit == "INCH";
        const Limits& limits = inches ? inchLimits_ : mmLimits_;
        if (SmartPtr<Label> range = gui_->findComponent(L"txt_BookletCMarginUnit"))
            range->setLabel(inches ? L"$IDS_ST_BKLTCMARGINRANGEINCH;" : L"$IDS_ST_BKLTCMARGINRANGE;");
        if (SmartPtr<Label> range = gui_->findComponent(L"txt_BookletOMarginUnit"))
            range->setLabel(inches ? L"$IDS_ST_BKLTOMARGINRANGEINCH;" : L"$IDS_ST_BKLTOMARGINRANGE;");
        const float step = inches ? 0.01f : 0.1f;
        for (auto [box, minimum, maximum] :
             {std::tuple{centreMargin_.get(), limits.centreMin, limits.centreMax},
              std::tuple{outerMargin_.get(), limits.outerMin, limits.outerMax}}) {
            box->setIncrement(step);
            box->setDecimalPlaces(2);
            box->setMinimum(minimum);
            box->setMaximum(maximum);
        }
        (inches ? mm_ : inch_)->setChecked(false);
        (inches ? inch_ : mm_)->setChecked(true);
    }
    if (SmartPtr<Visible> dialog = gui_->findComponent(L"bookletdetails"))
        dialog->resizeWindow();
}

void BookletDialog::onStapleEnableChanged(ModelEnableChange& change) {
    if (settingText(change.option) == "Saddle")
        stapleCentre_->setEnabled(!finishingLocked() && change.enabled);
}

void BookletDialog::onFoldingEnableChanged(ModelEnableChange& change) {
    if (settingText(change.option) == "Folding")
        folding_->setEnabled(!finishingLocked() && change.enabled);
}

// Whatever group is restored while the dialog is open, the booklet's paper goes back to the
// default print paper when the list offers it, otherwise to the region's standard paper.
void BookletDialog::onSetDefaults(SetDefaultsEventArg event) {
    const std::wstring paper = event.defaults.exists("PrintPaperSize")
                                   ? settingTextW(event.defaults["PrintPaperSize"])
                                   : std::wstring();
    if (!paper.empty() && availableItem(paper))
        event.transition->addValueTransition("PrintPaperSize", PropertyValue(paper));
    else
        event.transition->addValueTransition("PrintPaperSize", isNorthAmericanShipment() ? "Letter" : "A4");
}

} // namespace Qvist::XUL
